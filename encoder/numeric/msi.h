// MSI Plessey pieces that tests reach directly.
#ifndef LUMODB_ENCODER_NUMERIC_MSI_H
#define LUMODB_ENCODER_NUMERIC_MSI_H

namespace lumodb {

inline constexpr int kMsiFormatNotRecognised = 1;

// The check characters of option "0" (one mod-10 digit), "1" (two mod-10 digits) or "2" (mod-10
// then mod-11) written after the data digits: all of digits, or all but the included check
// characters when checkIncluded. Returns the new length; another option writes nothing.
int MsiAppendCheck(char* digits, int length, int checkIncluded, char optionChar);

// The mod-10 check digit of the first count digits.
char MsiMod10(const char* digits, int count);

// The mod-11 check character of the first count digits: "0" to "9", or "?" for 10.
char MsiMod11(const char* digits, int count);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_NUMERIC_MSI_H
