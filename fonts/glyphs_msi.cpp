// SPDX-License-Identifier: OFL-1.1
// MSI: each digit its four bits, the start and stop, '?' for the mod-11 value 10.
#include "fonts/glyph_parts.h"

namespace lumodb::fonts {

constexpr int kWide = FactsOf(BarcodeFont::kMsi).wide;

std::vector<Glyph> MsiGlyphs() {
  constexpr int kMod11Ten = 10;  // '?' stands for the value 10, drawn as the digits 1 and 0
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushBitPairs(start, "1", kWide);
  Add(glyphs, '(', std::move(start));
  std::vector<GlyphPart> stop;
  PushNarrowWide(stop, "nwn", kWide, true);
  Add(glyphs, ')', std::move(stop));
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    PushBitPairs(parts, Nibble(d, false), kWide);
    Add(glyphs, static_cast<char>('0' + d), std::move(parts));
  }
  std::vector<GlyphPart> ten;
  PushBitPairs(ten, Nibble(kMod11Ten / 10, false) + Nibble(kMod11Ten % 10, false), kWide);
  Add(glyphs, '?', std::move(ten));
  return glyphs;
}

}  // namespace lumodb::fonts
