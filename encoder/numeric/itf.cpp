// SPDX-License-Identifier: MIT
// Interleaved 2 of 5: the digits in pairs, each pair drawn by two font characters, with an
// optional check digit and a leading zero that makes the count even.
#include "encoder/numeric/itf.h"

#include "encoder/numeric/numeric.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The message counts all its characters against this limit; the digit string (check digit and
// leading zero included) may not grow beyond it either.
constexpr int kMaxMessage = 512;
constexpr int kMaxDigits = 512;
constexpr int kMaxBar = kMaxDigits + 2;
constexpr char kStartChar = '(';
constexpr char kStopChar = ')';

// Puts the check digit in place of the included one, or after the digits; returns the new count.
int ItfApplyCheckDigit(char* digits, int count, int checkIncluded) {
  // An included check digit takes no part.
  const char check = Gs1CheckDigit(std::string_view(digits, checkIncluded ? count - 1 : count));
  if (checkIncluded) {
    digits[count - 1] = check;
    return count;
  }
  digits[count] = check;
  return count + 1;
}

int ItfBarString(const char* digits, int count, char* bar) {
  int barLen = 0;
  bar[barLen++] = kStartChar;
  for (int i = 0; i < count; i += 2) {
    const int pair = 10 * DigitValue(digits[i]) + DigitValue(digits[i + 1]);
    bar[barLen++] = ItfPairTable[2 * pair];
    bar[barLen++] = ItfPairTable[2 * pair + 1];
  }
  bar[barLen++] = kStopChar;
  return barLen;
}

}  // namespace

int EncodeItf(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const bool checkIncluded = request.checkIncluded;
  const bool addCheck = request.addCheck;
  const int messageLength = BoundedLength(message, kMaxMessage + 1);
  if (messageLength > kMaxMessage) return kMessageTooLong;

  // One place in front of the digits is kept free for the leading zero.
  char buffer[1 + kMaxDigits];
  char* digits = buffer + 1;
  int count = KeepDigits(message, messageLength, digits);
  if (count == 0) return kOk;
  if (checkIncluded) {
    if (count == 1) return kTooShortForCheck;
  } else if (addCheck && count > kMaxDigits - 1) {
    return kMessageTooLong;
  }

  if (addCheck) count = ItfApplyCheckDigit(digits, count, checkIncluded);
  if (count % 2 != 0) {
    if (count + 1 > kMaxDigits) return kMessageTooLong;
    *--digits = '0';
    ++count;
  }

  char bar[kMaxBar];
  const int barLen = ItfBarString(digits, count, bar);
  WriteEncoderResult(digits, count, bar, barLen, result);
  return kOk;
}

}  // namespace lumodb
