// SPDX-License-Identifier: OFL-1.1
// Code 128: two characters per symbol value, as the encoder's font table pairs them.
#include "encoder/alnum/code128.h"
#include "fonts/glyph_parts.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {

// From the encoder's table: value v is drawn by characters 2v (the first half of its pattern:
// bar, space, bar) and 2v + 1 (the second half: space, bar, space); the last character draws
// the whole STOP pattern.
std::vector<Glyph> Code128Glyphs() {
  constexpr std::string_view kTable = Code128FontTable;
  static_assert(kTable.size() == 2 * kCode128Stop + 1);
  std::vector<Glyph> glyphs;
  for (int v = 0; v < kCode128Stop; ++v) {
    std::vector<GlyphPart> first;
    PushWidths(first, kCode128Patterns[v].substr(0, 3), true);
    AddOnce(glyphs, kTable[2 * v], std::move(first));
    std::vector<GlyphPart> second;
    PushWidths(second, kCode128Patterns[v].substr(3, 3), false);
    AddOnce(glyphs, kTable[2 * v + 1], std::move(second));
  }
  std::vector<GlyphPart> stop;
  PushWidths(stop, kCode128Patterns[kCode128Stop], true);
  AddOnce(glyphs, kTable.back(), std::move(stop));
  return glyphs;
}

}  // namespace lumodb::fonts
