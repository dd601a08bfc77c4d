// SPDX-License-Identifier: MIT
// MSI Plessey: the digits between start and stop characters, with one or two check characters
// chosen by the format option.
#include "encoder/numeric/msi.h"

#include "encoder/numeric/numeric.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The message counts all its characters against this limit.
constexpr int kMaxMessage = 512;
// Start, digits, check characters and stop must fit in this many characters.
constexpr int kMaxFramed = 512;
constexpr int kMaxDigits = 512;
constexpr char kStartChar = '(';
constexpr char kStopChar = ')';
// The mod-11 value 10 has no digit of its own.
constexpr char kMod11Ten = '?';
constexpr int kMod11MaxWeight = 7;
constexpr int kMsiFormatNotRecognised = 1;

// How many check characters the option writes; 0 for an option that is not recognised.
int MsiCheckCount(char optionChar) {
  switch (optionChar) {
    case '0':
      return 1;
    case '1':
    case '2':
      return 2;
    default:
      return 0;
  }
}

// The option and length tests that come before the check characters are computed.
int MsiCheckFlags(int count, int checkIncluded, int addCheck, char optionChar) {
  if (!checkIncluded && !addCheck) return kOk;
  const int checkCount = MsiCheckCount(optionChar);
  if (checkCount == 0) return kMsiFormatNotRecognised;
  if (checkIncluded) return count < checkCount + 1 ? kTooShortForCheck : kOk;
  return count + checkCount + 2 > kMaxFramed ? kMessageTooLong : kOk;
}

int MsiBarString(const char* digits, int count, char* bar) {
  int barLen = 0;
  bar[barLen++] = kStartChar;
  for (int i = 0; i < count; ++i) bar[barLen++] = digits[i];
  bar[barLen++] = kStopChar;
  return barLen;
}

}  // namespace

// The Luhn form: each digit in an odd position from the right (the last is position 1) is
// doubled and the digits of its product are added.
char MsiMod10(const char* digits, int count) {
  int sum = 0;
  bool odd = true;
  for (int i = count - 1; i >= 0; --i) {
    int value = DigitValue(digits[i]);
    if (odd) {
      value *= 2;
      value = value / 10 + value % 10;
    }
    sum += value;
    odd = !odd;
  }
  return DigitChar((10 - sum % 10) % 10);
}

namespace {

// The mod-11 check character of the first count digits: "0" to "9", or "?" for 10. Weights 2 to
// 7 from the last digit leftwards, repeating.
char MsiMod11(const char* digits, int count) {
  int sum = 0;
  int weight = 2;
  for (int i = count - 1; i >= 0; --i) {
    sum += weight * DigitValue(digits[i]);
    weight = weight == kMod11MaxWeight ? 2 : weight + 1;
  }
  const int r = (11 - sum % 11) % 11;
  return r == 10 ? kMod11Ten : DigitChar(r);
}

// The check characters of option "0" (one mod-10 digit), "1" (two mod-10 digits) or "2" (mod-10
// then mod-11) written after the data digits: all of digits, or all but the included check
// characters when checkIncluded. Returns the new length; another option writes nothing.
int MsiAppendCheck(char* digits, int length, int checkIncluded, char optionChar) {
  const int checkCount = MsiCheckCount(optionChar);
  if (checkCount == 0) return length;
  const int n = checkIncluded ? length - checkCount : length;
  digits[n] = MsiMod10(digits, n);
  if (optionChar == '1') digits[n + 1] = MsiMod10(digits, n + 1);
  if (optionChar == '2') digits[n + 1] = MsiMod11(digits, n + 1);
  return n + checkCount;
}

}  // namespace

int EncodeMsi(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const bool checkIncluded = request.checkIncluded;
  const bool addCheck = request.addCheck;
  const char optionChar = request.option;
  const int messageLength = BoundedLength(message, kMaxMessage + 1);
  if (messageLength > kMaxMessage) return kMessageTooLong;

  char digits[kMaxDigits];
  int count = KeepDigits(message, messageLength, digits);
  if (count == 0) return kOk;
  if (const int error = MsiCheckFlags(count, checkIncluded, addCheck, optionChar)) return error;

  if (addCheck) count = MsiAppendCheck(digits, count, checkIncluded, optionChar);
  char bar[kMaxDigits + 2];
  const int barLen = MsiBarString(digits, count, bar);
  WriteEncoderResult(digits, count, bar, barLen, result);
  return kOk;
}

}  // namespace lumodb
