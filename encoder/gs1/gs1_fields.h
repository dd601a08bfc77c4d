// SPDX-License-Identifier: MIT
// One GS1 element string from values kept apart (a GTIN column, a batch column, an expiry date
// cell): each (AI, value) pair written as "(AI)value", a date in the form its AI takes. Every GS1
// code reads the bracketed string, so its own checks then run on the joined text.
#ifndef LUMODB_ENCODER_GS1_GS1_FIELDS_H
#define LUMODB_ENCODER_GS1_GS1_FIELDS_H

#include <span>
#include <string_view>

namespace lumodb {

// No GS1 symbol holds more elements than this.
inline constexpr int kMaxGs1Fields = 48;
// Room for any reason JoinGs1Fields gives, terminator included.
inline constexpr int kGs1FieldsWhySize = 160;

struct Gs1Field {
  std::string_view ai;     // 2 to 4 digits
  std::string_view value;  // as stored; a date AI's value may be a date serial or an ISO date
};

// Writes "(01)09506000134352(10)ABC(17)271231" into out (capacity bytes, terminator included). A
// "(" inside a value is written "\(". A date AI's value becomes YYMMDD (or YYYYMMDD where the AI
// takes the year whole) from a spreadsheet date serial (days since 1899-12-30, as spreadsheets
// store dates) or an ISO date 2027-12-31; digits of the AI's own form pass as they are.
// Returns the length written, or -1 with the reason in why ("AI (17): '31/12/2027' is not a date:
// write 2027-12-31 or 271231"); out then holds the values as given, as far as they fit, so that
// a message can show the record. Allocates nothing.
int JoinGs1Fields(std::span<const Gs1Field> fields, char* out, int capacity, char* why,
                  int whySize);

// The codes whose message is a GS1 element string: they take fields joined by JoinGs1Fields.
bool TakesGs1Fields(int symbologyId);

// True for 2 to 4 digits, the shape of every AI.
bool IsAiShape(std::string_view ai);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_GS1_GS1_FIELDS_H
