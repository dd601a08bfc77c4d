// SPDX-License-Identifier: MIT
// Matrix 2 of 5 and Code 25 (Industrial 2 of 5): each digit one font character between a start
// and a stop character, with the optional modulo 10 check digit. Both codes write the same string;
// each row's font draws its own bars for it.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "encoder/numeric/numeric.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The message counts all its characters against this limit; with the check digit, start and stop
// the bar code string still fits the result.
constexpr int kMaxDigits = 512;
constexpr int kMaxBar = kMaxDigits + 3;
static_assert(kMaxBar <= kMaxOutputLength);
constexpr char kStartChar = '(';
constexpr char kStopChar = ')';
constexpr int kCheckDigitMismatch = 1;  // kTwoOfFiveErrors[0]
constexpr int kWhereSize = 48;

// The byte offset of the first character that is not a digit, or -1.
int FirstNonDigit(const char* message, int length) {
  for (int i = 0; i < length; ++i) {
    if (!IsDigit(message[i])) return i;
  }
  return -1;
}

// The located reason: the error's own text with where and what in place of its full stop.
void WriteReason(std::string_view text, const char* where, EncodeResult& result) {
  if (!result.detail || result.detailCapacity < 1) return;
  std::snprintf(result.detail, static_cast<std::size_t>(result.detailCapacity), "%.*s: %s.",
                static_cast<int>(text.size()) - 1, text.data(), where);
}

void WriteNotADigitReason(const char* message, int at, EncodeResult& result) {
  char where[kWhereSize];
  const auto byte = static_cast<unsigned char>(message[at]);
  if (byte > ' ' && byte < 0x7F) {
    std::snprintf(where, sizeof where, "'%c' at byte %d", byte, at + 1);
  } else {
    std::snprintf(where, sizeof where, "0x%02X at byte %d", byte, at + 1);
  }
  char common[kDetailSize];
  TopicErrorText(kDigitsOnly, Topic{}, common, sizeof common);
  WriteReason(common, where, result);
}

void WriteMismatchReason(char given, char computed, EncodeResult& result) {
  char where[kWhereSize];
  std::snprintf(where, sizeof where, "%c given, %c computed", given, computed);
  WriteReason(kTwoOfFiveErrors[kCheckDigitMismatch - 1], where, result);
}

int TwoOfFiveBarString(const char* digits, int count, char* bar) {
  bar[0] = kStartChar;
  std::memcpy(bar + 1, digits, static_cast<std::size_t>(count));
  bar[count + 1] = kStopChar;
  return count + 2;
}

}  // namespace

// Flag A or option '1' appends the check digit; flag I says that the message ends with it, and it
// is verified there (never replaced, so that a wrong digit in the data is not printed over in
// silence).
int EncodeTwoOfFive(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const int length = BoundedLength(message, kMaxDigits + 1);
  if (length > kMaxDigits) return kMessageTooLong;
  if (const int at = FirstNonDigit(message, length); at >= 0) {
    WriteNotADigitReason(message, at, result);
    return kDigitsOnly;
  }

  char digits[kMaxDigits + 1];
  std::memcpy(digits, message, static_cast<std::size_t>(length));
  int count = length;
  if (request.checkIncluded) {
    if (count < 2) return kTooShortForCheck;
    const char computed = Gs1CheckDigit({digits, static_cast<std::size_t>(count - 1)});
    if (digits[count - 1] != computed) {
      WriteMismatchReason(digits[count - 1], computed, result);
      return kCheckDigitMismatch;
    }
  } else if (request.addCheck || request.option == '1') {
    digits[count] = Gs1CheckDigit({digits, static_cast<std::size_t>(count)});
    ++count;
  }

  char bar[kMaxBar];
  const int barLen = TwoOfFiveBarString(digits, count, bar);
  WriteEncoderResult(digits, count, bar, barLen, result);
  return kOk;
}

}  // namespace lumodb
