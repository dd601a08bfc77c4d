// SPDX-License-Identifier: MIT
// ISBN and ISSN pieces that tests reach directly.
#ifndef LUMODB_ENCODER_EANUPC_ISBN_ISSN_H
#define LUMODB_ENCODER_EANUPC_ISBN_ISSN_H

namespace lumodb {

// The ISBN-10 check character ("0" to "9" or "X") of nine digits.
char IsbnCheckChar(const char* digits);

// The ISSN check character ("0" to "9" or "X") of seven digits.
char IssnCheckChar(const char* digits);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_EANUPC_ISBN_ISSN_H
