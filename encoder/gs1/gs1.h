// SPDX-License-Identifier: MIT
// GS1 element strings as a person writes them in a field: AIs in brackets, "(01)09506000134352
// (17)271231(10)ABC123" (a "(" inside a value written "\("), or run together as for UCC/EAN-128
// with "%" ending a variable-length value, "0109506000134352172712311OABC123". Read into
// elements, checked against the AI table (format, character sets, the dictionary's checks, the
// rules between AIs), and written again for a symbol, for people and for a Digital Link URI.
#ifndef LUMODB_ENCODER_GS1_GS1_H
#define LUMODB_ENCODER_GS1_GS1_H

#include <string_view>

#include "encoder/gs1/ai_table.h"

namespace lumodb {

// The error codes of the 2-D symbologies (their texts: kMatrixErrors in the registry); the GS1
// checks answer with the GS1 ones, which UCC/EAN-128 maps onto its own list.
enum MatrixError : int {
  kMatrixTooLong = 1,
  kGs1UnknownAi = 2,
  kGs1BadData = 3,
  kGs1BadCheckDigit = 4,
  kNotDigitalLink = 5,
  kGs1BadAssociation = 6,
};

// Where a check writes why it failed ("AI (17): month 13 does not exist"); no text when null.
struct Gs1Report {
  char* text = nullptr;
  int capacity = 0;
};

inline constexpr int kMaxGs1Elements = 48;
// Room for unescaped values: no element string is longer than the largest symbol's data.
inline constexpr int kGs1StorageSize = 7200;

struct Gs1Element {
  char ai[5];              // NUL-terminated
  std::string_view value;  // without a check digit that flag A adds or replaces
  char check = '\0';       // a check digit that follows value (flag A); NUL when value holds all
  const Gs1Ai* row = nullptr;

  int Length() const { return static_cast<int>(value.size()) + (check ? 1 : 0); }
  // The i-th character of the whole value, the added check digit last.
  char At(int i) const { return i < static_cast<int>(value.size()) ? value[i] : check; }
};

struct Gs1Elements {
  int count = 0;
  Gs1Element element[kMaxGs1Elements];
  char storage[kGs1StorageSize];  // values that differ from the text they were read from
  int used = 0;
};

// The row of the AI that starts text ("0109…" → 01), or null; *aiDigits receives its length.
const Gs1Ai* FindAiAtStart(std::string_view text, int* aiDigits);

// Reads an element string and checks it whole. Flag A (addCheck) supplies the check digit of an
// SSCC or GTIN (AI 00 to 02) written without it, or replaces the one written with flag I
// (checkIncluded); every other check digit is verified. Returns 0 or a MatrixError, with its
// reason in report.
int ParseElementString(std::string_view message, bool checkIncluded, bool addCheck,
                       Gs1Elements& out, Gs1Report report = {});

// Checks one element's value against its row: length, character sets, the dictionary's checks.
int CheckElementValue(const Gs1Element& element, Gs1Report report = {});
// Checks the rules between the elements of one symbol: a repeated AI repeats its value, no
// invalid pair, every mandatory association present.
int CheckAssociations(const Gs1Elements& elements, Gs1Report report = {});

// The data of a GS1 symbol: the AIs and values run together, with GS (0x1D) after every element
// whose AI has no predefined length, unless it is the last. The length, or -1 when it does not
// fit capacity (terminator included).
int WriteSeparatedData(const Gs1Elements& elements, char* out, int capacity);

// "(01) 09506000134352 (17) 271231 (10) ABC123"; the length, or -1 when it does not fit.
int WriteGs1Text(const Gs1Elements& elements, char* out, int capacity);

// "(01)09506000134352(17)271231" with every "(" of a value written "\("; the length or -1.
int WriteBracketedElements(const Gs1Elements& elements, char* out, int capacity);

// The part of list before the first separator (all of it when there is none); list keeps what
// follows the separator. Reads the dictionary's lists: "01+21,03+21", "22,10,21|235".
std::string_view TakeUntil(std::string_view& list, char separator);

// Appends text to out[*length, capacity - 1) with a terminator; false when it does not fit.
bool AppendText(std::string_view text, char* out, int capacity, int* length);

// Writes a reason into report (cut to fit) and returns code.
int Explain(Gs1Report report, int code, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace lumodb

#endif  // LUMODB_ENCODER_GS1_GS1_H
