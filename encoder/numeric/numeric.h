// SPDX-License-Identifier: MIT
// Helpers shared by the numeric and postal encoders.
#ifndef LUMODB_ENCODER_NUMERIC_NUMERIC_H
#define LUMODB_ENCODER_NUMERIC_NUMERIC_H

#include "encoder/digits.h"

namespace lumodb {

// The length of text, counting no further than limit: enough to tell "too long" without reading
// a long message to its end.
inline int BoundedLength(const char* text, int limit) {
  int length = 0;
  while (length < limit && text[length] != '\0') ++length;
  return length;
}

// Copies the digits of the first length characters of text to out, in their order, dropping
// everything else; returns how many were copied.
inline int KeepDigits(const char* text, int length, char* out) {
  int count = 0;
  for (int i = 0; i < length; ++i) {
    if (IsDigit(text[i])) out[count++] = text[i];
  }
  return count;
}

}  // namespace lumodb

#endif  // LUMODB_ENCODER_NUMERIC_NUMERIC_H
