// SPDX-License-Identifier: MIT
// The names in the import file's first record, for the field box to offer when the first row
// names the fields.
#ifndef LUMODB_APP_FIELD_NAMES_H
#define LUMODB_APP_FIELD_NAMES_H

#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog_logic.h"

namespace lumodb::dialog {

// The fields of the import file's first record as the run splits them (quotes, the chosen
// separator, a byte order mark), in their order; empty when the first row does not name the
// fields or the file cannot be read.
std::vector<std::string> FieldNames(const DialogEntries& entries);

// What the field box offers for a field: its number, then its name ("2: EAN"). The number leads,
// so the box still reads as the field number.
std::string FieldChoiceText(int number, std::string_view name);

// The field number of a field box's text: the digits before a choice's name.
std::string FieldNumberOf(std::string_view text);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_FIELD_NAMES_H
