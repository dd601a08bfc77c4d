// SPDX-License-Identifier: MIT
// GS1 element strings as a person writes them in a field: AIs in brackets, "(01)09506000134352
// (17)271231(10)ABC123", or run together as for UCC/EAN-128 with "%" ending a variable-length
// value, "0109506000134352172712311OABC123". Read into elements, checked against the AI table
// (format, length, check digit), and written again for the symbol library, for people and for a
// Digital Link URI.
#ifndef LUMODB_ENCODER_MATRIX_GS1_H
#define LUMODB_ENCODER_MATRIX_GS1_H

#include <string_view>

namespace lumodb {

// The error codes of the 2-D symbologies (their texts: kMatrixErrors in the registry).
enum MatrixError : int {
  kMatrixTooLong = 1,
  kGs1UnknownAi = 2,
  kGs1BadData = 3,
  kGs1BadCheckDigit = 4,
  kNotDigitalLink = 5,
};

// What the table knows of one AI.
struct AiFormat {
  int first, last;  // the AIs it covers, as numbers (3100 to 3169 for 310n to 316n)
  int aiDigits;     // 2, 3 or 4
  int minLength;    // of the value
  int maxLength;
  int leadingDigits;  // how many leading characters of the value are digits (kAllDigits: all)
  int checkedLength;  // the leading digits whose last is a GS1 check digit; 0: none
};
inline constexpr int kAllDigits = 99;

// The format of the AI at the start of text, or null; *aiDigits receives its length.
const AiFormat* FindAi(std::string_view text, int* aiDigits);

inline constexpr int kMaxGs1Elements = 48;

struct Gs1Element {
  char ai[5];              // NUL-terminated
  std::string_view value;  // as written, without a check digit that flag A adds or replaces
  char check = '\0';       // a check digit that follows value (flag A); NUL when value holds all
  const AiFormat* format = nullptr;

  int Length() const { return static_cast<int>(value.size()) + (check ? 1 : 0); }
  // The i-th character of the whole value, the added check digit last.
  char At(int i) const { return i < static_cast<int>(value.size()) ? value[i] : check; }
};

struct Gs1Elements {
  int count = 0;
  Gs1Element element[kMaxGs1Elements];
};

// Reads an element string. Flag A (addCheck) supplies the check digit of an SSCC or GTIN (AI 00
// to 03) written without it, or replaces the one written with flag I (checkIncluded); every other
// check digit is verified. Returns 0 or a MatrixError.
int ParseElementString(std::string_view message, bool checkIncluded, bool addCheck,
                       Gs1Elements& out);

// The elements with each AI in square brackets, as the symbol library reads them; the length
// written, or -1 when capacity (terminator included) is too small.
int WriteBracketedAis(const Gs1Elements& elements, char* out, int capacity);

// "(01) 09506000134352 (17) 271231 (10) ABC123"; the length, or -1 when it does not fit.
int WriteGs1Text(const Gs1Elements& elements, char* out, int capacity);

// Checks an element's value against its AI's format, length and check digit: 0 or a MatrixError.
int CheckElementValue(const Gs1Element& element);

// Appends text to out[*length, capacity - 1) with a terminator; false when it does not fit.
bool AppendText(std::string_view text, char* out, int capacity, int* length);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_GS1_H
