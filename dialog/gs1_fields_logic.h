// SPDX-License-Identifier: MIT
// The GS1 fields table of the dialog, without widgets: when it is offered, which AI fields its
// rows give the run, and how the command line says them. For a payment code the same table names
// the payment's fields (iban, amount, ...) in place of AIs, as --ai does.
#ifndef LUMODB_APP_GS1_FIELDS_LOGIC_H
#define LUMODB_APP_GS1_FIELDS_LOGIC_H

#include <string>
#include <vector>

#include "convert/gs1_message.h"
#include "dialog/dialog_logic.h"

namespace lumodb::dialog {

// True when the chosen type takes a GS1 element string or a payment's named fields: the table is
// shown.
bool OffersAiFields(const DialogEntries& entries);

// The chosen payment type's field names in payload order, offered in the table's first column;
// empty for every other type.
std::vector<std::string> OfferedPaymentFields(const DialogEntries& entries);

// True when the table is shown and one of its rows names an AI: the message is then joined from
// the table's fields and the field box is not read.
bool UsesAiFields(const DialogEntries& entries);

// The run's AI fields from the table's rows, in order; rows with neither AI nor field are passed
// over. A field reads as a number when it is one (a choice "2: GTIN" as 2), else as a name.
// Returns an empty text, or why a row cannot be used ("Row 2 of the GS1 fields: ...", "Row 2 of
// the payment fields: ...") with no sources.
std::string ReadAiFieldRows(const DialogEntries& entries, std::vector<AiFieldSource>* sources);

// The arguments that say the AI fields on the command line ("--ai 01=GTIN", "--ai 17=3"), each
// a word before shell quoting.
std::vector<std::string> AiFieldArguments(const std::vector<AiFieldSource>& sources);

// The rows as one text to keep in the settings, "01=GTIN" per line, and back.
std::string AiFieldRowsText(const std::vector<AiFieldRow>& rows);
std::vector<AiFieldRow> ReadAiFieldRowsText(const std::string& text);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_GS1_FIELDS_LOGIC_H
