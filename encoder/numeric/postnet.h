// POSTNET pieces that tests reach directly.
#ifndef LUMODB_ENCODER_NUMERIC_POSTNET_H
#define LUMODB_ENCODER_NUMERIC_POSTNET_H

namespace lumodb {

// The digit that brings the digit sum to a multiple of 10: the sum of all digits, or of all but
// the last when checkIncluded.
char PostnetCheckDigit(const char* digits, int length, int checkIncluded);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_NUMERIC_POSTNET_H
