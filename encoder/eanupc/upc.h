// SPDX-License-Identifier: MIT
// UPC pieces that tests reach directly.
#ifndef LUMODB_ENCODER_EANUPC_UPC_H
#define LUMODB_ENCODER_EANUPC_UPC_H

namespace lumodb {

// Writes the UPC-A number of a UPC-E message (6 or 7 characters, number system 0) into upcA,
// terminated: 11 characters, and the message's seventh as the twelfth. Every character of the
// message is copied, digit or not. Returns the length written.
int ExpandUpcE(const char* message, int length, char* upcA);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_EANUPC_UPC_H
