// SPDX-License-Identifier: OFL-1.1
// MSI: each digit its four bits, the start and stop, '?' for the mod-11 value 10.
#include "fonts/glyph_parts.h"

namespace lumodb::fonts {

constexpr int kWide = FactsOf(BarcodeFont::kMsi).wide;
namespace {

// One MSI bit: a bar and a space, the bar wide for 1.
void PushMsiBits(std::vector<GlyphPart>& parts, std::string_view bits) {
  for (char b : bits) PushNarrowWide(parts, b == '1' ? "wn" : "nw", kWide, true);
}

}  // namespace

std::vector<Glyph> MsiGlyphs() {
  constexpr int kMod11Ten = 10;  // '?' stands for the value 10, drawn as the digits 1 and 0
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushMsiBits(start, "1");
  Add(glyphs, '(', std::move(start));
  std::vector<GlyphPart> stop;
  PushNarrowWide(stop, "nwn", kWide, true);
  Add(glyphs, ')', std::move(stop));
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    PushMsiBits(parts, Nibble(d, false));
    Add(glyphs, static_cast<char>('0' + d), std::move(parts));
  }
  std::vector<GlyphPart> ten;
  PushMsiBits(ten, Nibble(kMod11Ten / 10, false) + Nibble(kMod11Ten % 10, false));
  Add(glyphs, '?', std::move(ten));
  return glyphs;
}

}  // namespace lumodb::fonts
