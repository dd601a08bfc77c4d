// SPDX-License-Identifier: OFL-1.1
// Matrix 2 of 5: one character per digit (three bars, two spaces, then the narrow gap before the
// next character), the start and the stop.
#include "fonts/glyph_parts.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {

// The font's facts say 0 (its start bar gives a third width); the digits' wide elements are 3.
constexpr int kWide = kWideOf3;
constexpr char kGap[] = "0";

std::vector<Glyph> Matrix25Glyphs() {
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushWidths(start, kMatrix25Start, true);
  PushBits(start, kGap);
  Add(glyphs, '(', std::move(start));
  std::vector<GlyphPart> stop;
  PushWidths(stop, kMatrix25Stop, true);
  Add(glyphs, ')', std::move(stop));
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    PushNarrowWide(parts, kItfDigitPatterns[d], kWide, true);
    PushBits(parts, kGap);
    Add(glyphs, static_cast<char>('0' + d), std::move(parts));
  }
  return glyphs;
}

}  // namespace lumodb::fonts
