// SPDX-License-Identifier: OFL-1.1
// Code 93: the 47 characters at their own codes, the start, and the stop with its termination
// bar.
#include "fonts/glyph_parts.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {

std::vector<Glyph> Code93Glyphs() {
  // Font characters in value order; the shift characters ($) (%) (/) (+) are "()[]".
  constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-._$/+%()[]";
  static_assert(kCharacters.size() == kCode93Patterns.size());
  constexpr char kTerminationBar[] = "1";
  std::vector<Glyph> glyphs;
  for (std::size_t v = 0; v < kCharacters.size(); ++v) {
    std::vector<GlyphPart> parts;
    PushWidths(parts, kCode93Patterns[v], true);
    Add(glyphs, kCharacters[v], std::move(parts));
  }
  std::vector<GlyphPart> start;
  PushWidths(start, kCode93StartStop, true);
  Add(glyphs, '<', start);
  PushBits(start, kTerminationBar);
  Add(glyphs, '>', std::move(start));
  return glyphs;
}

}  // namespace lumodb::fonts
