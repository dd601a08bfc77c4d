// SPDX-License-Identifier: MIT
// The glyph model of "Lumo Matrix", the font that draws 2-D symbols: each character a block of
// 2 × 2 square modules, the line exactly one block high (ascent = block, descent 0, no line gap)
// so that lines of blocks stack into the symbol at single line spacing.
#ifndef LUMODB_FONTS_MATRIX_GLYPHS_H
#define LUMODB_FONTS_MATRIX_GLYPHS_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encoder/matrix/matrix_font.h"
#include "fonts/glyphs.h"

namespace lumodb::fonts {

// As the registry rows name it; its file names follow from it as every font's do (FileStem).
inline constexpr std::string_view kMatrixFamily = kFontMatrix;

// A module is a tenth of the em: at 12 pt a module is 1.2 pt (0.42 mm), 5 dots at 300 dpi.
inline constexpr int kMatrixModuleUnits = 100;
inline constexpr int kMatrixBlockUnits = kMatrixBlockModules * kMatrixModuleUnits;
inline constexpr int kMatrixAscent = kMatrixBlockUnits;  // the line height
inline constexpr int kMatrixDescent = 0;

struct MatrixGlyph {
  char character;
  std::vector<Rect> rects;  // the dark modules, joined where they meet
  int advance = kMatrixBlockUnits;
};

// The 16 block characters and the Swiss crosses, in ascending character code.
std::vector<MatrixGlyph> MatrixGlyphs();

// The Swiss cross of a QR Code version (kSwissCrossCharacters): the black square less the white
// cross, at 7/46 of the symbol's side, of zero advance; set before the block that holds the
// symbol's centre, its centre falls on the symbol's. The rects overlap; their union is the cross.
MatrixGlyph SwissCrossGlyph(int version);

// The module picture of a "Lumo Matrix" string, one string of '1' (dark) and '0' per module
// row; nothing when it holds a character that the font does not draw or lines of unequal length.
// A Swiss cross takes no room and draws over the modules: it is left out of the picture.
std::optional<std::vector<std::string>> MatrixModules(std::string_view text);

// The font's entry in the model that the font builder reads (an element of its "fonts" list).
std::string MatrixFontJson();

}  // namespace lumodb::fonts

#endif  // LUMODB_FONTS_MATRIX_GLYPHS_H
