// SPDX-License-Identifier: MIT
// What the EAN/UPC encoders share: the digit sets of the font characters (eanupc_font.h) and the
// check-digit policy; the digit test and the check digit are digits.h's.
#ifndef LUMODB_ENCODER_EANUPC_EANUPC_COMMON_H
#define LUMODB_ENCODER_EANUPC_EANUPC_COMMON_H

#include <cstddef>

#include "encoder/digits.h"
#include "encoder/eanupc/eanupc_font.h"

namespace lumodb {

// The family's first error code; CheckPolicy gives the others (2 to 4).
inline constexpr int kEanIncorrectLength = 1;

// The option character that asks for the margin markers.
inline constexpr char kMarkerOption = '1';

// The character of digit character d in the set that starts at setFirst.
inline char DigitInSet(char setFirst, char d) {
  return static_cast<char>(setFirst + (d - '0'));
}

// The character of digit d in the odd or the even set, as one letter of a parity pattern says
// ("A" or "O" odd, "B" or "E" even).
char ParityDigitChar(char patternLetter, char oddFirst, char evenFirst, char d);

// What to do with the check digit once the message has passed CheckPolicy.
enum class CheckDecision {
  kAppend,   // compute it and append it
  kReplace,  // compute it from the first N digits and let it replace the last one
  kKeep,     // take the message's last digit unchanged
};

// The length and flag test shared by every main and add-on encoder: the message must have
// shortLength or shortLength + 1 characters (1); the longer one needs checkIncluded (2), the
// shorter one must not have it (3). Returns 0 when the message passes.
int CheckLengthAndFlags(std::size_t length, std::size_t shortLength, int checkIncluded);

// The check-digit policy for a symbol of dataLength data digits: returns an error code 1 to 4,
// or 0 with the decision stored in *decision.
int CheckPolicy(std::size_t length, int dataLength, int checkIncluded, int addCheck,
                CheckDecision* decision);

// Writes the human-readable text of a message that passed CheckPolicy into human: the
// dataLength data digits, then the check digit as decision says. Returns its length.
int EanHumanText(const char* message, int dataLength, CheckDecision decision, char* human);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_EANUPC_EANUPC_COMMON_H
