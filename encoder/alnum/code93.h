// Code 93 pieces that tests and other code of the family reach directly.
#ifndef LUMODB_ENCODER_ALNUM_CODE93_H
#define LUMODB_ENCODER_ALNUM_CODE93_H

namespace lumodb {

inline constexpr int kCode93AsciiAbove127 = 1;

// The font characters in value order: a character's value is its position. "(", ")", "[" and
// "]" draw the shift characters ($), (%), (/) and (+).
inline constexpr char Code93CharSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%()[]";
inline constexpr int kCode93Modulus = 47;
static_assert(sizeof(Code93CharSet) - 1 == kCode93Modulus);

// The two check characters, both characters of Code93CharSet.
struct Code93Check {
  char c;
  char k;
};

// The check characters C and K over the first n characters of text (characters of
// Code93CharSet only).
Code93Check Code93CheckChars(const char* text, int n);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_ALNUM_CODE93_H
