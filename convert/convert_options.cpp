// SPDX-License-Identifier: MIT
// The checks of a run's options before any file is touched, their texts, the reading of a typed
// whole number, and what a finished run's counts say.
#include <climits>

#include "convert/convert_file.h"
#include "convert/record_format.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr char kFieldOutOfRange[] = "Field To Convert, out of range.";

}  // namespace

namespace {

// The kinds that leave a record without a usable bar code rather than lose input.
constexpr bool MissesBarcode(int kind) {
  return kind == static_cast<int>(NoticeKind::kEncoderError) ||
         kind == static_cast<int>(NoticeKind::kEmptyField) ||
         kind == static_cast<int>(NoticeKind::kRoundedNumber);
}

}  // namespace

bool ConvertReport::InputLost() const {
  for (int kind = 0; kind < kNoticeKindCount; ++kind) {
    if (!MissesBarcode(kind) && counts[kind]) return true;
  }
  return false;
}

bool ConvertReport::BarcodesMissing() const {
  return encoderErrors > 0 || Count(NoticeKind::kEmptyField) || Count(NoticeKind::kRoundedNumber);
}

bool IsUsableSeparator(char separator, bool forInput) {
  if (separator == '"' || separator == '\r' || separator == '\0') return false;
  return !(forInput && separator == '\n');
}

OptionProblem CheckConvertOptions(const ConvertOptions& options, std::string_view topicText) {
  if (options.inPath.size() > kMaxPathLength) return OptionProblem::kInPathTooLong;
  if (options.outPath.size() > kMaxPathLength) return OptionProblem::kOutPathTooLong;
  if (topicText.size() > kMaxTopicLength) return OptionProblem::kTopicTooLong;
  if (!options.topic.found) return OptionProblem::kUnknownSymbology;
  // No record holds a field past kMaxFields: refused before the output is emptied.
  if (options.aiFields.empty() && (options.fieldNumber < 1 || options.fieldNumber > kMaxFields)) {
    return OptionProblem::kFieldOutOfRange;
  }
  if (!IsUsableSeparator(options.separator, false) ||
      !IsUsableSeparator(options.inputSeparator, true)) {
    return OptionProblem::kBadSeparator;
  }
  return OptionProblem::kNone;
}

const char* OptionProblemText(OptionProblem problem) {
  switch (problem) {
    case OptionProblem::kNone:
      return "";
    case OptionProblem::kInPathTooLong:
      return "Input file name is too long.";
    case OptionProblem::kOutPathTooLong:
      return "Output file name is too long.";
    case OptionProblem::kTopicTooLong:
      return "Topic is too long.";
    case OptionProblem::kUnknownSymbology:
      return "Symbology ID not found.";
    case OptionProblem::kFieldOutOfRange:
      return kFieldOutOfRange;
    case OptionProblem::kBadSeparator:
      return "A separator cannot be a double quote, a carriage return or NUL.";
  }
  return "";
}

TypedNumber ReadTypedNumber(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  const std::size_t digitsStart = i;
  TypedNumber number;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Once above INT_MAX the value stops growing, so that it cannot overflow.
    if (number.value <= INT_MAX) number.value = number.value * 10 + (text[i] - '0');
  }
  const bool hasDigits = i > digitsStart;
  while (i < text.size() && isBlank(text[i])) ++i;
  number.whole = hasDigits && i == text.size();
  return number;
}

int ParseFieldNumber(std::string_view text, bool* whole) {
  const TypedNumber typed = ReadTypedNumber(text);
  const int number = typed.value > INT_MAX ? 0 : static_cast<int>(typed.value);
  if (whole) *whole = typed.whole && number >= 1;
  return number;
}

}  // namespace lumodb
