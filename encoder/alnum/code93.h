// SPDX-License-Identifier: MIT
// Code 93 pieces that tests and other code of the family reach directly.
#ifndef LUMODB_ENCODER_ALNUM_CODE93_H
#define LUMODB_ENCODER_ALNUM_CODE93_H

namespace lumodb {

inline constexpr int kCode93AsciiAbove127 = 1;

// The two check characters, both characters of the symbol character set.
struct Code93Check {
  char c;
  char k;
};

// The check characters C and K over the first n characters of text (symbol characters only).
Code93Check Code93CheckChars(const char* text, int n);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_ALNUM_CODE93_H
