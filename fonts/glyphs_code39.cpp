// SPDX-License-Identifier: OFL-1.1
// Code 39: each character of the set at its own code, space at '_', '*' the start/stop; every
// glyph ends with the narrow inter-character gap.
#include "fonts/glyph_parts.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {

constexpr int kWide = FactsOf(BarcodeFont::kCode39).wide;

std::vector<Glyph> Code39Glyphs() {
  constexpr char kInterCharacterGap[] = "0";
  std::vector<Glyph> glyphs;
  auto add = [&](char c, std::string_view pattern) {
    std::vector<GlyphPart> parts;
    PushNarrowWide(parts, pattern, kWide, true);
    PushBits(parts, kInterCharacterGap);
    Add(glyphs, c, std::move(parts));
  };
  for (std::size_t v = 0; v < kCode39Characters.size(); ++v) {
    const char c = kCode39Characters[v];
    add(c == ' ' ? '_' : c, kCode39Patterns[v]);
  }
  add('*', kCode39StartStop);
  return glyphs;
}

}  // namespace lumodb::fonts
