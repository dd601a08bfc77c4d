// SPDX-License-Identifier: MIT
// MSI Plessey pieces that tests reach directly.
#ifndef LUMODB_ENCODER_NUMERIC_MSI_H
#define LUMODB_ENCODER_NUMERIC_MSI_H

namespace lumodb {

// The mod-10 check digit of the first count digits.
char MsiMod10(const char* digits, int count);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_NUMERIC_MSI_H
