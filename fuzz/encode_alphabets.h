// SPDX-License-Identifier: MIT
// The characters each symbology's bar code string and human-readable text may hold: what its font
// draws (read from the glyph model) and what its text shows. The encode fuzzer checks every
// success against them, and the normal test suite runs the same checks, so that a fault shows
// there too, not only in a fuzz build.
#ifndef LUMODB_FUZZ_ENCODE_ALPHABETS_H
#define LUMODB_FUZZ_ENCODE_ALPHABETS_H

#include <cstring>
#include <string>
#include <string_view>

#include "encoder/registry.h"
#include "fonts/glyphs.h"

namespace lumodb::fuzz {

// The alphabets that the rows below name.
inline constexpr char kDigits[] = "0123456789";
inline constexpr char kCodabarText[] = "0123456789-$:/.+ABCDabcd";
inline constexpr char kMsiText[] = "0123456789?";
inline constexpr char kPlesseyText[] = "0123456789ABCDEFX";
inline constexpr char kIssnFont[] = "ISN -0123456789X";
inline constexpr char kIsbnFont[] = "ISBN -0123456789X";
inline constexpr char kCheckText[] = "0123456789X";
inline constexpr char kImbText[] = "0123456789 ";
inline constexpr char kCode11Text[] = "0123456789-";
// HIBC's caption: its 43 characters between asterisks, a space check character as "_".
inline constexpr char kHibcText[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%_*";
// Marks an output that stays empty: no encoder serves the code.
inline constexpr char kNothing[] = "";
// Marks an output of 7-bit text copied from the message.
inline constexpr const char* kAscii = nullptr;
// Marks an output of the message's bytes with control characters shown as spaces.
inline constexpr char kMessageText[] = "(message text)";
// GS1 DataBar's GTIN forms print "(01)" and the 14 digits.
inline constexpr char kDataBarGtinText[] = "0123456789()";
// Lumo Matrix: the 16 block characters, the lines joined by line feeds.
inline constexpr char kMatrixFont[] = "0123456789ABCDEF\n";

struct Alphabets {
  SymbologyId id;
  const char* bar;    // null: the characters that the row's font draws, from the glyph model
  const char* human;  // null: 7-bit text (kAscii)
};

// The rows whose strings hold less than that rule allows, or whose font the glyph model does not
// draw (the block font, OCR-A). A row missing here gets the rule: a new code drawn by a font of
// its own, or in the block font, needs no line. Only rows with an encoder are listed (the
// encoder contract test checks it: GCC cannot compare a function's address in a constant
// expression under the sanitizers).
// clang-format off
inline constexpr Alphabets kAlphabetTable[] = {
    {kItfId,           nullptr,     kDigits},
    {kEan13Id,         nullptr,     kDigits},
    {kEan13Plus2Id,    nullptr,     kDigits},
    {kEan13Plus5Id,    nullptr,     kDigits},
    {kUpcAId,          nullptr,     kDigits},
    {kUpcAPlus2Id,     nullptr,     kDigits},
    {kUpcAPlus5Id,     nullptr,     kDigits},
    {kUpcEId,          nullptr,     kDigits},
    {kUpcEPlus2Id,     nullptr,     kDigits},
    {kUpcEPlus5Id,     nullptr,     kDigits},
    {kCodabarId,       nullptr,     kCodabarText},
    {kEan8Id,          nullptr,     kDigits},
    {kEan8Plus2Id,     nullptr,     kDigits},
    {kEan8Plus5Id,     nullptr,     kDigits},
    {kPostnetId,       nullptr,     kDigits},
    {kMsiId,           nullptr,     kMsiText},
    {kPlesseyId,       nullptr,     kPlesseyText},
    {kIssnId,          kIssnFont,   kCheckText},
    {kIsbnId,          kIsbnFont,   kCheckText},
    {kGs1DataMatrixId, kMatrixFont, kAscii},
    {kDigitalLinkQrId, kMatrixFont, kAscii},
    {kImbId,           nullptr,     kImbText},
    {kHibcCode39Id,    nullptr,     kHibcText},
    {kHibcCode128Id,   nullptr,     kHibcText},
    {kHibcDataMatrixId, kMatrixFont, kHibcText},
    {kHibcQrCodeId,    kMatrixFont, kHibcText},
    {kMatrix25Id,      nullptr,     kDigits},
    {kCode25Id,        nullptr,     kDigits},
    {kCode11Id,        nullptr,     kCode11Text},
    {kTelepenId,       nullptr,     kMessageText},
    {kDataBarOmniId,            kMatrixFont, kDataBarGtinText},
    {kDataBarTruncatedId,       kMatrixFont, kDataBarGtinText},
    {kDataBarStackedId,         kMatrixFont, kDataBarGtinText},
    {kDataBarStackedOmniId,     kMatrixFont, kDataBarGtinText},
    {kDataBarLimitedId,         kMatrixFont, kDataBarGtinText},
    {kDataBarExpandedId,        kMatrixFont, kAscii},
    {kDataBarExpandedStackedId, kMatrixFont, kAscii},
};
// clang-format on

// The listed alphabets of a row, or the rule's (bar null: its font's characters). A row without
// an encoder writes nothing. The block font's rows show their message's text.
inline Alphabets AlphabetsOf(int id) {
  const SymbologyInfo& row = kSymbologyTable[id];
  if (!row.encoder) return {row.id, kNothing, kNothing};
  for (const Alphabets& a : kAlphabetTable) {
    if (a.id == id) return a;
  }
  if (std::string_view(row.fontFamily) == kFontMatrix) return {row.id, kMatrixFont, kMessageText};
  return {row.id, nullptr, kAscii};
}

// The characters that the glyph model's font of family draws; empty when it has no such font.
inline std::string FontCharacters(std::string_view family) {
  std::string characters;
  for (const fonts::FontFacts& facts : fonts::kFonts) {
    if (facts.family != family) continue;
    for (const fonts::Glyph& glyph : fonts::FontGlyphs(facts.font)) characters += glyph.character;
  }
  return characters;
}

// The characters a row's bar code string may hold.
inline std::string BarAlphabet(int id) {
  const Alphabets alphabets = AlphabetsOf(id);
  return alphabets.bar ? alphabets.bar : FontCharacters(kSymbologyTable[id].fontFamily);
}

// Whether every character of text belongs to alphabet (kAscii and kMessageText by their rules).
inline bool InAlphabet(const char* text, const char* alphabet) {
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (alphabet == kMessageText) {
      if (c < 0x20 || c == 0x7F) return false;
    } else if (alphabet == kAscii ? c > 127 : std::strchr(alphabet, c) == nullptr) {
      return false;
    }
  }
  return true;
}

}  // namespace lumodb::fuzz

#endif  // LUMODB_FUZZ_ENCODE_ALPHABETS_H
