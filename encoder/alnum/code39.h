// SPDX-License-Identifier: MIT
// Code 39 pieces that tests and other code of the family reach directly.
#ifndef LUMODB_ENCODER_ALNUM_CODE39_H
#define LUMODB_ENCODER_ALNUM_CODE39_H

namespace lumodb {

// The modulo 43 check character of text (characters of the set only), over all its characters,
// or all but the last when checkIncluded.
char Code39CheckChar(const char* text, int length, int checkIncluded);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_ALNUM_CODE39_H
