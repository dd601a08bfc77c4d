// SPDX-License-Identifier: MIT
// Text that has the shape of UTF-8 but is not UTF-8 (an overlong form, a surrogate, a code point
// past U+10FFFF): the symbol library refuses it as text, so the 2-D codes name it where it is.
// Bytes that are not UTF-8 in shape at all (a Latin-1 file) are encoded as bytes, as before.
#ifndef LUMODB_ENCODER_MATRIX_UTF8_CHECK_H
#define LUMODB_ENCODER_MATRIX_UTF8_CHECK_H

#include <string_view>

#include "encoder/registry.h"

namespace lumodb {

// The offset of the first malformed sequence in text shaped as UTF-8, or -1 when the text is
// well-formed UTF-8 or not shaped as UTF-8.
int MalformedUtf8At(std::string_view text);

// The located reason of a malformed sequence at offset at of message, for the encoder's detail:
// "Message contains invalid character: malformed UTF-8 at byte 3 (0xED)." (bytes from 1), cut to
// capacity - 1 characters.
void WriteMalformedUtf8Reason(std::string_view message, int at, char* text, int capacity);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_UTF8_CHECK_H
