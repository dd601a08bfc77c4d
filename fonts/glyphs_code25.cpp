// SPDX-License-Identifier: OFL-1.1
// Code 25 (Industrial 2 of 5): one character per digit, five bars each followed by a narrow space;
// the start and the stop.
#include "fonts/glyph_parts.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {

constexpr int kWide = FactsOf(BarcodeFont::kCode25).wide;
constexpr char kSpace[] = "0";

// Bars from a narrow/wide pattern, a narrow space after each but the last when closed.
void PushBarsOnly(std::vector<GlyphPart>& parts, std::string_view bars, bool closed) {
  for (std::size_t i = 0; i < bars.size(); ++i) {
    PushNarrowWide(parts, bars.substr(i, 1), kWide, true);
    if (!closed || i + 1 < bars.size()) PushBits(parts, kSpace);
  }
}

std::vector<Glyph> Code25Glyphs() {
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushBarsOnly(start, kCode25Start, false);
  Add(glyphs, '(', std::move(start));
  std::vector<GlyphPart> stop;
  PushBarsOnly(stop, kCode25Stop, true);
  Add(glyphs, ')', std::move(stop));
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    PushBarsOnly(parts, kItfDigitPatterns[d], false);
    Add(glyphs, static_cast<char>('0' + d), std::move(parts));
  }
  return glyphs;
}

}  // namespace lumodb::fonts
