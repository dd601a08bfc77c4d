// SPDX-License-Identifier: MIT
// The Health Industry Bar Code's data rules, shared by its four carriers (Code 39, Code 128, Data
// Matrix, QR Code): the primary data (labeler code, product number, unit of measure), the
// secondary data (quantity, expiry date, lot or serial number), the '+' flag and the modulo 43
// check character.
#ifndef LUMODB_ENCODER_HIBC_HIBC_H
#define LUMODB_ENCODER_HIBC_HIBC_H

#include <string_view>

namespace lumodb {

// Codes of kHibcErrors, in the order the checks run.
inline constexpr int kHibcCharacterSet = 1;
inline constexpr int kHibcLabeler = 2;
inline constexpr int kHibcProduct = 3;
inline constexpr int kHibcUnitOfMeasure = 4;
inline constexpr int kHibcSecondaryForm = 5;
inline constexpr int kHibcQuantity = 6;
inline constexpr int kHibcDate = 7;
inline constexpr int kHibcLotOrSerial = 8;
inline constexpr int kHibcCheckCharacter = 9;

// The longest data between the flag and the check character. The longest structure (primary,
// "/", secondary with a quantity, a dated format and an 18-character serial) takes 61; the rest is
// room for supplemental fields, and every carrier holds it.
inline constexpr int kHibcMaxData = 110;
// Flag, data and check character.
inline constexpr int kHibcMaxSymbolData = kHibcMaxData + 2;
// The caption: the symbol's data between two asterisks.
inline constexpr int kHibcMaxCaption = kHibcMaxSymbolData + 2;

// What a symbol carries: "+", the data, the check character.
struct HibcSymbolData {
  char text[kHibcMaxSymbolData + 1];
  int length = 0;
  std::string_view View() const { return {text, static_cast<std::size_t>(length)}; }
};

// Reads a message in either form: the data as printed under the bars without flag and check
// ("A123BJC5D6E71"), or the symbol's whole data with both ("+A123BJC5D6E71G"), whose check
// character must be right; with checkIncluded (flag I) a message without the flag ends with its
// check character too. The data is primary data, optionally "/" and secondary data, or secondary
// data alone (it starts with "$" or a five-digit date) ending with its link character. Returns 0
// with the symbol's data written, or an error code.
int ReadHibcMessage(const char* message, bool checkIncluded, HibcSymbolData& symbol);

// Writes the caption printed under the bars: the symbol's data between asterisks, a space check
// character shown as "_" (a space there could not be seen). Returns its length.
int WriteHibcCaption(const HibcSymbolData& symbol, char* out);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_HIBC_HIBC_H
