// SPDX-License-Identifier: OFL-1.1
// Interleaved 2 of 5: two characters per digit pair, as the encoder's pair table gives them.
#include "encoder/numeric/itf.h"
#include "fonts/glyph_parts.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {

constexpr int kWide = FactsOf(BarcodeFont::kItf).wide;

// From the encoder's table: digit pair p is drawn by characters 2p (bars 1 to 3 of the first
// digit with spaces 1 and 2 of the second) and 2p + 1 (space 3, bar 4, space 4, bar 5, space 5).
std::vector<Glyph> ItfGlyphs() {
  constexpr std::string_view kTable = ItfPairTable;
  static_assert(kTable.size() == 200);
  constexpr char kStart = '(';
  constexpr char kStop = ')';
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushNarrowWide(start, kItfStart, kWide, true);
  Add(glyphs, kStart, std::move(start));
  std::vector<GlyphPart> stop;
  PushNarrowWide(stop, kItfStop, kWide, true);
  Add(glyphs, kStop, std::move(stop));
  for (int pair = 0; pair < 100; ++pair) {
    const std::string_view bars = kItfDigitPatterns[pair / 10];
    const std::string_view spaces = kItfDigitPatterns[pair % 10];
    const char first[] = {bars[0], spaces[0], bars[1], spaces[1], bars[2]};
    const char second[] = {spaces[2], bars[3], spaces[3], bars[4], spaces[4]};
    std::vector<GlyphPart> firstParts;
    PushNarrowWide(firstParts, {first, 5}, kWide, true);
    AddOnce(glyphs, kTable[2 * pair], std::move(firstParts));
    std::vector<GlyphPart> secondParts;
    PushNarrowWide(secondParts, {second, 5}, kWide, false);
    AddOnce(glyphs, kTable[2 * pair + 1], std::move(secondParts));
  }
  return glyphs;
}

}  // namespace lumodb::fonts
