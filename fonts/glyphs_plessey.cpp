// SPDX-License-Identifier: OFL-1.1
// Plessey: hex characters by their four bits, the start and the stop.
#include "fonts/glyph_parts.h"

namespace lumodb::fonts {

constexpr int kWide = FactsOf(BarcodeFont::kPlessey).wide;

std::vector<Glyph> PlesseyGlyphs() {
  constexpr std::string_view kHexCharacters = "0123456789ABCDEF";
  constexpr char kStartBits[] = "1101";
  constexpr int kXValue = 10;  // 'X' is a second character for the value 10
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushBitPairs(start, kStartBits, kWide);
  Add(glyphs, '(', std::move(start));
  // The termination bar, then the stop bits 0 0 1 1 drawn mirrored (space first), so that a scan
  // from the right meets the same bar-space order as the data.
  std::vector<GlyphPart> stop;
  PushNarrowWide(stop, "w", kWide, true);
  PushNarrowWide(stop, "wnwnnwnw", kWide, false);
  Add(glyphs, ')', std::move(stop));
  for (std::size_t v = 0; v < kHexCharacters.size(); ++v) {
    std::vector<GlyphPart> parts;
    PushBitPairs(parts, Nibble(static_cast<int>(v), true), kWide);
    Add(glyphs, kHexCharacters[v], std::move(parts));
  }
  std::vector<GlyphPart> x;
  PushBitPairs(x, Nibble(kXValue, true), kWide);
  Add(glyphs, 'X', std::move(x));
  return glyphs;
}

}  // namespace lumodb::fonts
