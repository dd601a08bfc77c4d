// SPDX-License-Identifier: MIT
// Digits as every encoder reads them: the one digit test, digit values, and the GS1 modulo 10
// check digit that EAN/UPC, UCC/EAN-128 and Interleaved 2 of 5 share.
#ifndef LUMODB_ENCODER_DIGITS_H
#define LUMODB_ENCODER_DIGITS_H

#include <string_view>

namespace lumodb {

// A digit is a character 0x30 to 0x39; nothing else passes, whatever the locale.
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr int DigitValue(char digit) {
  return digit - '0';
}

// True when every character of text is a digit (an empty text too).
constexpr bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// The character of a digit value 0 to 9.
constexpr char DigitChar(int value) {
  return static_cast<char>('0' + value);
}

// The GS1 modulo 10 check digit ("0" to "9") of the digits of text: weights 3, 1, 3 ... from the
// rightmost digit; characters other than digits are passed over.
constexpr char Gs1CheckDigit(std::string_view text) {
  // Two sums, one per weight, so that no multiplication waits on the one before.
  int weighsThree = 0, weighsOne = 0;
  bool three = true;
  for (auto i = text.size(); i-- > 0;) {
    if (!IsDigit(text[i])) continue;
    (three ? weighsThree : weighsOne) += DigitValue(text[i]);
    three = !three;
  }
  const int sum = 3 * weighsThree + weighsOne;
  return DigitChar((10 - sum % 10) % 10);
}

}  // namespace lumodb

#endif  // LUMODB_ENCODER_DIGITS_H
