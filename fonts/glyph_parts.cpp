// SPDX-License-Identifier: OFL-1.1
#include "fonts/glyph_parts.h"

#include <stdexcept>

namespace lumodb::fonts {

void Push(std::vector<GlyphPart>& parts, GlyphPart part) {
  if (!parts.empty() && parts.back().kind == part.kind && parts.back().reach == part.reach &&
      (part.kind == PartKind::kBar || part.kind == PartKind::kSpace)) {
    parts.back().width += part.width;
    return;
  }
  parts.push_back(part);
}

void PushWidths(std::vector<GlyphPart>& parts, std::string_view widths, bool barFirst) {
  bool bar = barFirst;
  for (char w : widths) {
    Push(parts, {bar ? PartKind::kBar : PartKind::kSpace, w - '0'});
    bar = !bar;
  }
}

void PushNarrowWide(std::vector<GlyphPart>& parts, std::string_view pattern, int wide,
                    bool barFirst) {
  bool bar = barFirst;
  for (char e : pattern) {
    Push(parts, {bar ? PartKind::kBar : PartKind::kSpace, e == 'w' ? wide : kNarrow});
    bar = !bar;
  }
}

void PushBits(std::vector<GlyphPart>& parts, std::string_view bits, BarReach reach) {
  for (char b : bits) {
    if (b == '1') {
      Push(parts, {PartKind::kBar, 1, 0, reach});
    } else {
      Push(parts, {PartKind::kSpace, 1});
    }
  }
}

void PushTextCell(std::vector<GlyphPart>& parts, char text, int width, TextSize size) {
  parts.push_back({PartKind::kTextCell, width, text, BarReach::kLineBox, size});
}

void SetReach(std::vector<GlyphPart>& parts, BarReach reach) {
  for (GlyphPart& part : parts) {
    if (part.kind == PartKind::kBar) part.reach = reach;
  }
}

void Add(std::vector<Glyph>& glyphs, char character, std::vector<GlyphPart> parts) {
  glyphs.push_back({character, std::move(parts)});
}

void AddOnce(std::vector<Glyph>& glyphs, char character, std::vector<GlyphPart> parts) {
  for (const Glyph& glyph : glyphs) {
    if (glyph.character != character) continue;
    if (glyph.parts != parts) throw std::logic_error("a font character drawn two ways");
    return;
  }
  Add(glyphs, character, std::move(parts));
}

void PushBitPairs(std::vector<GlyphPart>& parts, std::string_view bits, int wide) {
  for (char b : bits) PushNarrowWide(parts, b == '1' ? "wn" : "nw", wide, true);
}

std::string Nibble(int value, bool lowFirst) {
  std::string bits;
  for (int i = 0; i < 4; ++i) {
    const int bit = lowFirst ? i : 3 - i;
    bits += (value >> bit) & 1 ? '1' : '0';
  }
  return bits;
}

}  // namespace lumodb::fonts
