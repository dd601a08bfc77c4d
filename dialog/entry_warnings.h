// SPDX-License-Identifier: MIT
// What the dialog tells before Process, under the preview: entries that would make the run fail
// or go wrong, each with the file it is about and what to do.
#ifndef LUMODB_APP_ENTRY_WARNINGS_H
#define LUMODB_APP_ENTRY_WARNINGS_H

#include <string>
#include <vector>

#include "dialog/dialog_logic.h"

namespace lumodb::dialog {

// The warnings about the entries, in the order of the boxes: the export file is the import file;
// the export folder is missing or cannot be written; the import file's first record is one field
// that holds semicolons or tabs while another separator is chosen. Empty when none applies.
std::vector<std::string> EntryWarnings(const DialogEntries& entries);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_ENTRY_WARNINGS_H
