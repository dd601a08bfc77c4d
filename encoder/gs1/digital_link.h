// SPDX-License-Identifier: MIT
// GS1 Digital Link URIs: the URI of an element string (the primary key and its qualifiers in the
// path in the dictionary's order, data attributes in the query), and the check of a URI given
// whole by the same rules as an element string.
#ifndef LUMODB_ENCODER_GS1_DIGITAL_LINK_H
#define LUMODB_ENCODER_GS1_DIGITAL_LINK_H

#include <string_view>

#include "encoder/gs1/gs1.h"

namespace lumodb {

inline constexpr char kDigitalLinkDomain[] = "https://id.gs1.org";

// Writes the URI of elements on domain ("https://id.gs1.org", or a brand's own, without a
// trailing "/") into out (capacity counts the terminator). Returns its length, or the negated
// MatrixError (-kNotDigitalLink: no primary key, or an AI the URI cannot carry) with its reason.
int WriteDigitalLink(const Gs1Elements& elements, std::string_view domain, char* out, int capacity,
                     Gs1Report report = {});

// True when text is meant as a URI rather than an element string.
bool LooksLikeUri(std::string_view text);

// Checks a URI given whole: https, a host, a primary key in the path with its qualifiers in
// order, AI query parameters that are data attributes, every value and the rules between them
// as for an element string. The elements found go to out, their values percent-decoded into its
// storage. Returns 0 or a MatrixError with its reason.
int ReadDigitalLinkUri(std::string_view uri, Gs1Elements& out, Gs1Report report = {});

}  // namespace lumodb

#endif  // LUMODB_ENCODER_GS1_DIGITAL_LINK_H
