// What the EAN/UPC encoders share: the digit test, the font characters (eanupc_font.h), the
// modulo 10 check digit and the check-digit policy.
#ifndef LUMODB_ENCODER_EANUPC_EANUPC_COMMON_H
#define LUMODB_ENCODER_EANUPC_EANUPC_COMMON_H

#include <cstddef>

#include "eanupc/eanupc_font.h"

namespace lumodb {

// Error codes of the family (1 to 4); the common codes are in lumodb/barcode.h.
inline constexpr int kEanIncorrectLength = 1;
inline constexpr int kEanCheckDigitIncluded = 2;
inline constexpr int kEanCheckDigitMissingButIncluded = 3;
inline constexpr int kEanCheckDigitMissingNoAdd = 4;

// The option character that asks for the margin markers.
inline constexpr char kMarkerOption = '1';

// A character is a digit when its code is 0x30 to 0x39; nothing else passes.
inline bool IsEanDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when all length characters of text are digits.
bool AllEanDigits(const char* text, std::size_t length);

// The character of digit character d in the set that starts at setFirst.
inline char DigitChar(char setFirst, char d) {
  return static_cast<char>(setFirst + (d - '0'));
}

// The character of digit d in the odd or the even set, as one letter of a parity pattern says
// ("A" or "O" odd, "B" or "E" even).
char ParityDigitChar(char patternLetter, char oddFirst, char evenFirst, char d);

// The GS1 modulo 10 check digit (0 to 9) of count data digits, weights 3, 1, 3 ... from the right.
int EanCheckDigit(const char* digits, int count);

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
