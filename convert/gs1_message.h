// SPDX-License-Identifier: MIT
// A GS1 code's message built from several fields of a record (--ai 01=GTIN --ai 17=3): each AI
// takes its field, by number or by the name the first row gives it, and the values are joined
// into one element string.
#ifndef LUMODB_CONVERT_GS1_MESSAGE_H
#define LUMODB_CONVERT_GS1_MESSAGE_H

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/record_format.h"
#include "encoder/gs1/gs1_fields.h"
#include "encoder/registry.h"

namespace lumodb {

// Where one AI's value comes from; for a payment code, one named value's ("iban=IBAN").
struct AiFieldSource {
  std::string ai;    // 2 to 4 digits, or a payment code's field name
  int field = 0;     // counts from 1; 0: the field the first row names name
  std::string name;  // the field's name in the first row, when field is 0
};

// Room for a reason given about the AI fields, terminator included.
inline constexpr int kAiFieldsWhySize = 256;

// Reads "01=GTIN" or "17=3" (AI, "=", a field name or number), or "iban=IBAN" (a payment
// code's field name in place of the AI); false with why when it is not that.
bool ReadAiFieldSource(std::string_view text, AiFieldSource* source, char* why, int whySize);

// Checks the AI fields against the Topic and the first row before any file is touched: a GS1
// code with AIs or a payment code with its field names, at most kMaxGs1Fields, fields 1 to
// kMaxFields, names only where the first row holds them. False with why.
bool CheckAiFieldSources(std::span<const AiFieldSource> sources, const Topic& topic,
                         bool firstRowNames, char* why, int whySize);

// The message of each record, joined from its AI fields into a buffer allocated once.
class Gs1Message {
 public:
  // symbologyId: the Topic's code, which says whether the values join as GS1 (-1: always) or
  // as a payment.
  explicit Gs1Message(std::span<const AiFieldSource> sources, int symbologyId = -1);

  // Takes the field numbers of named fields from the first record's names (blanks around a name
  // and the case of ASCII letters aside). False with why when a name is there none or more times.
  bool TakeNames(const FieldSlot* fields, int count, char* why, int whySize);
  // The first field a record of count fields lacks (counting from 1), or 0 when it has them all;
  // *ai receives its AI. Named fields not yet taken are not asked.
  int MissingField(int count, const char** ai) const;
  // Joins the record's fields into message(). False with why (message() then shows the values
  // as given).
  bool Build(const FieldSlot* fields, char* why, int whySize);
  const char* message() const { return message_.get(); }

 private:
  std::vector<AiFieldSource> sources_;
  int symbologyId_;
  int fieldNumbers_[kMaxGs1Fields] = {};
  std::unique_ptr<char[]> message_;
};

}  // namespace lumodb

#endif  // LUMODB_CONVERT_GS1_MESSAGE_H
