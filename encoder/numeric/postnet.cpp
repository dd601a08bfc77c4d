// SPDX-License-Identifier: MIT
// POSTNET: the digits between two full frame bars, with a check digit that brings the digit sum
// to a multiple of 10.
#include "encoder/numeric/numeric.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// Only this much of the message is read; the rest is ignored without an error.
constexpr int kMessageWindow = 511;
// The most digits encoded, the check digit included.
constexpr int kMaxDigits = 255;
constexpr char kOpeningFrame = '<';
constexpr char kClosingFrame = '>';

int PostnetBarString(const char* digits, int count, char* bar) {
  int barLen = 0;
  bar[barLen++] = kOpeningFrame;
  for (int i = 0; i < count; ++i) bar[barLen++] = digits[i];
  bar[barLen++] = kClosingFrame;
  return barLen;
}

char PostnetCheckDigit(const char* digits, int length, int checkIncluded) {
  const int summed = checkIncluded ? length - 1 : length;
  int sum = 0;
  for (int i = 0; i < summed; ++i) sum += DigitValue(digits[i]);
  return DigitChar((10 - sum % 10) % 10);
}

}  // namespace

int EncodePostnet(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const bool checkIncluded = request.checkIncluded;
  const bool addCheck = request.addCheck;
  const int messageLength = BoundedLength(message, kMessageWindow);

  char digits[kMessageWindow + 1];
  int count = KeepDigits(message, messageLength, digits);
  if (count == 0) return kOk;
  if (checkIncluded && count == 1) return kMessageTooShort;
  const bool appendsCheck = addCheck && !checkIncluded;
  if (count + (appendsCheck ? 1 : 0) > kMaxDigits) return kMessageTooLong;

  if (addCheck) {
    const char check = PostnetCheckDigit(digits, count, checkIncluded);
    if (checkIncluded) {
      digits[count - 1] = check;
    } else {
      digits[count++] = check;
    }
  }
  char bar[kMaxDigits + 2];
  const int barLen = PostnetBarString(digits, count, bar);
  WriteEncoderResult(digits, count, bar, barLen, result);
  return kOk;
}

}  // namespace lumodb
