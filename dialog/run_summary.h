// SPDX-License-Identifier: MIT
// What the dialog says after a run: one line next to Records done, and the whole report behind
// its Details button.
#ifndef LUMODB_APP_RUN_SUMMARY_H
#define LUMODB_APP_RUN_SUMMARY_H

#include <string>
#include <string_view>

#include "convert/convert_file.h"

namespace lumodb::dialog {

// One line: how the run ended, the records written and where, and what did not reach the output
// whole.
std::string RunSummaryText(const ConvertReport& report, std::string_view outPath);

// The summary and every notice kept, one a line with its input line (the summary counts those
// not kept); empty when the run noticed nothing, so there is nothing more to show.
std::string RunDetailsText(const ConvertReport& report, std::string_view outPath);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_RUN_SUMMARY_H
