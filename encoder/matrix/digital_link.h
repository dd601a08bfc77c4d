// SPDX-License-Identifier: MIT
// GS1 Digital Link URIs: the canonical URI of an element string (the primary key and its
// qualifiers in the path in the standard's order, every other element in the query), and the
// check of a URI given whole.
#ifndef LUMODB_ENCODER_MATRIX_DIGITAL_LINK_H
#define LUMODB_ENCODER_MATRIX_DIGITAL_LINK_H

#include <string_view>

#include "encoder/matrix/gs1.h"

namespace lumodb {

inline constexpr char kDigitalLinkDomain[] = "https://id.gs1.org";

// Writes the canonical URI of elements into out (capacity counts the terminator). Returns its
// length, -kNotDigitalLink when no element is a primary key, or -kMatrixTooLong when it does not
// fit.
int WriteDigitalLink(const Gs1Elements& elements, char* out, int capacity);

// True when text is meant as a URI rather than an element string.
bool LooksLikeUri(std::string_view text);

// Checks a URI given whole: https, a host, a primary key in the path whose value (and check
// digit) is right, and the qualifiers and AI query parameters after it. The elements found are
// written to out for the human-readable text, their values percent-decoded into scratch. Returns 0
// or a MatrixError.
int ReadDigitalLinkUri(std::string_view uri, Gs1Elements& out, char* scratch, int scratchCapacity);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_DIGITAL_LINK_H
