// SPDX-License-Identifier: OFL-1.1
// The steps that the font builders (glyphs_*.cpp) share: a glyph's parts from the standards'
// element widths, narrow/wide patterns and module bits.
#ifndef LUMODB_FONTS_GLYPH_PARTS_H
#define LUMODB_FONTS_GLYPH_PARTS_H

#include <string>
#include <string_view>
#include <vector>

#include "fonts/glyphs.h"

namespace lumodb::fonts {

inline constexpr int kNarrow = 1;  // a narrow element's modules

// Appends a part, joining it to the previous one when both are bars of one reach or both are
// spaces.
void Push(std::vector<GlyphPart>& parts, GlyphPart part);
// Alternating bars and spaces from element widths written as digits.
void PushWidths(std::vector<GlyphPart>& parts, std::string_view widths, bool barFirst);
// Alternating bars and spaces from a narrow/wide pattern.
void PushNarrowWide(std::vector<GlyphPart>& parts, std::string_view pattern, int wide,
                    bool barFirst);
// Modules written as bits: '1' dark, '0' light.
void PushBits(std::vector<GlyphPart>& parts, std::string_view bits,
              BarReach reach = BarReach::kLineBox);
void PushTextCell(std::vector<GlyphPart>& parts, char text, int width,
                  TextSize size = TextSize::kNormal);
// Gives every bar of the parts the reach.
void SetReach(std::vector<GlyphPart>& parts, BarReach reach);

void Add(std::vector<Glyph>& glyphs, char character, std::vector<GlyphPart> parts);
// Adds the glyph of a character, or makes sure that the glyph it already has draws the same:
// fonts built from an encoder's table must not give one character two pictures.
void AddOnce(std::vector<Glyph>& glyphs, char character, std::vector<GlyphPart> parts);

// Bits drawn as MSI and Plessey draw them: each a bar and a space, the bar wide for 1.
void PushBitPairs(std::vector<GlyphPart>& parts, std::string_view bits, int wide);

// Four bits of a digit, most significant first (MSI) or least significant first (Plessey).
std::string Nibble(int value, bool lowFirst);

}  // namespace lumodb::fonts

#endif  // LUMODB_FONTS_GLYPH_PARTS_H
