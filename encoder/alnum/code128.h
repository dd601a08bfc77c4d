// SPDX-License-Identifier: MIT
// Code 128 pieces that tests and other code of the family reach directly.
#ifndef LUMODB_ENCODER_ALNUM_CODE128_H
#define LUMODB_ENCODER_ALNUM_CODE128_H

#include <string_view>

namespace lumodb {

// Error codes of the two symbology codes (1 to 5); the common ones are in lumodb/barcode.h.
inline constexpr int kCode128AsciiAbove127 = 1;
inline constexpr int kCode128OddDigitsInC = 3;
inline constexpr int kCode128LowerCaseInA = 4;
inline constexpr int kCode128ControlInB = 5;
// UCC/EAN-128 given a bracketed GS1 element string: the AI table's verdicts.
inline constexpr int kUccUnknownAi = 6;
inline constexpr int kUccBadData = 7;
inline constexpr int kUccBadCheckDigit = 8;
inline constexpr int kUccBadAssociation = 9;

// The most symbol values from the start character to STOP.
inline constexpr int kCode128MaxValues = 256;
// The longest working text that can fit: digit pairs are the densest content, and start, check
// and STOP take three of the values.
inline constexpr int kCode128MaxText = 2 * (kCode128MaxValues - 3);

// Indexed by symbol value (0 to 105): the two font characters that draw it, at 2v and 2v + 1;
// the last character draws STOP (106).
inline constexpr char Code128FontTable[] =
    "?hCZCg4i4s8h5e5p9dBeBpEd1l5^5k2h6Z6gDcB^Bk@dDVI]HhLZLgIdMVMc?[?rFY0t8[8r1q9W9o>qEWEo1_1u9]2[2r"
    ":YJY>uE]@W@o@]H[HrNYIWIoOUKUBwTU0j0z4\\4y<Z<g1f1x5X5w=V=cGcBXRUGV;U0n4a4m3d7V7cPdSVSc?`"
    "AYQY0b0v8`"
    "3W3oPWPo2`3]H`P]>x>f>l#";
static_assert(sizeof(Code128FontTable) - 1 == 213);

enum class Code128Subset { kA = 0, kB = 1, kC = 2 };

// Plain Code 128 ("C128"), or the UCC/EAN-128 form ("E128"): FNC1 after the start, every "%" as
// FNC1, and with flag A the modulo 10 check digit. A message that starts with a bracketed AI,
// "(01)…(17)…", is a GS1 element string: the AI table decides FNC1s, checks and flag A.
enum class Code128Form { kPlain, kUcc };

// What one call encodes: the form and, when the option limits the symbol to one subset, that
// subset (every data character in it, no SHIFT and no change of subset).
struct Code128Mode {
  Code128Form form = Code128Form::kPlain;
  bool limited = false;
  Code128Subset subset = Code128Subset::kB;
  char fnc1 = '%';  // the UCC/EAN-128 form's character for FNC1 in the text
};

// The mode that an option character of the form's symbology code asks for; an option that names
// no subset (none included) leaves the choice of subsets automatic.
Code128Mode Code128ModeFor(Code128Form form, char optionChar);

// A value sequence from the start character on. Values beyond the capacity are counted but not
// kept, so an overlong symbol is noticed without writing past the buffer.
struct Code128Values {
  unsigned char value[kCode128MaxValues];
  int count = 0;
  void Append(int v) {
    if (count < kCode128MaxValues) value[count] = static_cast<unsigned char>(v);
    ++count;
  }
};

// The outcome of one encoding: the working text (which is the human-readable text) and the
// symbol values from the start character to STOP.
struct Code128Symbol {
  char text[kCode128MaxText + 2];
  int textLength = 0;
  Code128Values values;
};

// The subset a text starts in: C for four or more leading digits, else A when a control character
// comes before any lower-case one, else B.
Code128Subset Code128StartSet(const char* text);
// From position on: true at the first control character, false at the first character of the
// lower-case group or at the end of the text.
bool NeedsSubsetA(const char* text, int position);
// The number of consecutive digits from position.
int DigitRunLength(const char* text, int position);
// Appends the value of every digit pair from position on; returns the position after the last
// pair (at a lone digit or a non-digit).
int PackDigitPairs(const char* text, int position, Code128Values& values);
// The modulo 103 check value of a sequence that starts with the start character.
int Code128CheckValue(const Code128Values& values);
// The check digit that flag A appends to a working text: for a whole SSCC ("00" and 17 digits) or
// GTIN-14 ("01" or "02" and 13 digits) over the data after the application identifier, as GS1
// defines it; for any other text over every digit.
char UccWorkingCheckDigit(std::string_view text);
// A character's value in subset A or B (codes 1 to 127).
int Code128CharValue(char c);

// Builds the working text and the value sequence of a message (not empty) and returns an error
// code.
int BuildCode128Symbol(const char* message, int checkIncluded, int addCheck, Code128Mode mode,
                       Code128Symbol& symbol);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_ALNUM_CODE128_H
