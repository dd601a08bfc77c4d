// SPDX-License-Identifier: OFL-1.1
// USPS Intelligent Mail: one bar per character, in its pitch, in each of the four states.
#include "fonts/glyph_parts.h"

namespace lumodb::fonts {

std::vector<Glyph> ImbGlyphs() {
  std::vector<Glyph> glyphs;
  Add(glyphs, 'F', {{PartKind::kImbFull, 1}});
  Add(glyphs, 'A', {{PartKind::kImbAscender, 1}});
  Add(glyphs, 'D', {{PartKind::kImbDescender, 1}});
  Add(glyphs, 'T', {{PartKind::kImbTracker, 1}});
  return glyphs;
}

}  // namespace lumodb::fonts
