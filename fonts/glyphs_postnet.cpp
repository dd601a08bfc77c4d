// SPDX-License-Identifier: OFL-1.1
// POSTNET: each digit its five full or half bars on the bar pitch, the frame bars.
#include "fonts/glyph_parts.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {

std::vector<Glyph> PostnetGlyphs() {
  std::vector<Glyph> glyphs;
  Add(glyphs, '<', {{PartKind::kFullBar, 1}});
  Add(glyphs, '>', {{PartKind::kFullBar, 1}});
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    for (char bar : kPostnetPatterns[d]) {
      parts.push_back({bar == 'F' ? PartKind::kFullBar : PartKind::kHalfBar, 1});
    }
    Add(glyphs, static_cast<char>('0' + d), std::move(parts));
  }
  return glyphs;
}

}  // namespace lumodb::fonts
