// SPDX-License-Identifier: OFL-1.1
// Codabar: one character per Codabar character with the narrow gap after it.
#include "fonts/glyph_parts.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {

constexpr int kWide = FactsOf(BarcodeFont::kCodabar).wide;

std::vector<Glyph> CodabarGlyphs() {
  constexpr char kInterCharacterGap[] = "0";
  std::vector<Glyph> glyphs;
  for (std::size_t i = 0; i < kCodabarCharacters.size(); ++i) {
    std::vector<GlyphPart> parts;
    PushNarrowWide(parts, kCodabarPatterns[i], kWide, true);
    PushBits(parts, kInterCharacterGap);
    const char c = kCodabarCharacters[i];
    Add(glyphs, c, parts);
    // The lowercase start/stop letters draw the same bars.
    if (c >= 'A' && c <= 'D') Add(glyphs, static_cast<char>(c - 'A' + 'a'), std::move(parts));
  }
  return glyphs;
}

}  // namespace lumodb::fonts
