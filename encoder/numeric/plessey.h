// SPDX-License-Identifier: MIT
// Plessey pieces that tests reach directly.
#ifndef LUMODB_ENCODER_NUMERIC_PLESSEY_H
#define LUMODB_ENCODER_NUMERIC_PLESSEY_H

namespace lumodb {

// How the check characters are written; derived from the format option on every call.
struct PlesseySettings {
  bool aToX;        // the value 10 is written "X" rather than "A"
  bool inverseCrc;  // all eight CRC bits are inverted
};

// The 8-bit CRC of the data characters (all of chars, or all but the last two when
// checkIncluded), written after them as two check characters, low four bits first. Returns the
// new length.
int PlesseyAppendCrc(char* chars, int length, int checkIncluded, PlesseySettings settings);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_NUMERIC_PLESSEY_H
