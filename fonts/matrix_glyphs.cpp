// SPDX-License-Identifier: MIT
#include "fonts/matrix_glyphs.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lumodb::fonts {
namespace {

// Bit of a block value that stands for the module at (row, column) of the block, row 0 on top.
constexpr int BlockBit(int row, int column) {
  return 1 << (3 - (row * kMatrixBlockModules + column));
}

// The block value drawn by a character, or -1.
int BlockValue(char c) {
  for (int v = 0; v < kMatrixBlockValues; ++v) {
    if (kMatrixBlockCharacters[v] == c) return v;
  }
  return -1;
}

// The dark modules of one block row: none, one or both columns, always one run.
struct Span {
  int first = 0, last = -1;  // empty when last < first
  bool Empty() const { return last < first; }
  bool operator==(const Span&) const = default;
};

Span RowSpan(int value, int row) {
  Span span;
  for (int column = kMatrixBlockModules - 1; column >= 0; --column) {
    if (!(value & BlockBit(row, column))) continue;
    if (span.Empty()) span.last = column;
    span.first = column;
  }
  return span;
}

// The rectangle of a run of modules over block rows topRow to bottomRow (row 0 on top).
Rect RunRect(const Span& span, int topRow, int bottomRow) {
  return Rect{span.first * kMatrixModuleUnits, (1 - bottomRow) * kMatrixModuleUnits,
              (span.last + 1) * kMatrixModuleUnits, (2 - topRow) * kMatrixModuleUnits};
}

bool IsSwissCross(char c) {
  for (const char* p = kSwissCrossCharacters; *p; ++p) {
    if (*p == c) return true;
  }
  return false;
}

}  // namespace

MatrixGlyph SwissCrossGlyph(int version) {
  const int side = QrSide(version);
  // The symbol's centre from the glyph's origin (the baseline where the centre's block begins): it
  // lies as far from the string's top as from its left edge.
  const int fromEdge = kMatrixModuleUnits * (side + 2 * kQrQuietZone) / 2;
  const int centreX = fromEdge - kMatrixBlockUnits * SwissCrossBlock(side);
  const int centreY = kMatrixBlockUnits * (SwissCrossBlock(side) + 1) - fromEdge;
  // A length in hundredths of a millimetre at the version's scale (the side is 46 mm), in font
  // units from the centre; rounded alike either side, so the centre stays exact.
  const auto units = [side](double length) {
    return static_cast<int>(std::lround(length * side * kMatrixModuleUnits / kSwissSymbolSide));
  };
  const int a = units(kSwissCrossSquare / 2.0);
  const int span = units(kSwissCrossSquare * kSwissCrossSpan / (2.0 * kSwissFlagUnits));
  const int arm = units(kSwissCrossSquare * kSwissCrossArmWidth / (2.0 * kSwissFlagUnits));
  const auto at = [&](int left, int bottom, int right, int top) {
    return Rect{centreX + left, centreY + bottom, centreX + right, centreY + top};
  };
  MatrixGlyph glyph{kSwissCrossCharacters[version - kSwissFirstVersion], {}, 0};
  // The square beyond the cross's ends on each side, then the four squares between its arms.
  glyph.rects = {at(-a, -a, -span, a),   at(span, -a, a, a),  at(-a, -a, a, -span),
                 at(-a, span, a, a),     at(arm, arm, a, a),  at(-a, arm, -arm, a),
                 at(-a, -a, -arm, -arm), at(arm, -a, a, -arm)};
  return glyph;
}

std::vector<MatrixGlyph> MatrixGlyphs() {
  std::vector<MatrixGlyph> glyphs;
  for (int value = 0; value < kMatrixBlockValues; ++value) {
    MatrixGlyph glyph{kMatrixBlockCharacters[value], {}};
    const Span top = RowSpan(value, 0), bottom = RowSpan(value, 1);
    if (top == bottom) {
      if (!top.Empty()) glyph.rects.push_back(RunRect(top, 0, 1));
    } else {
      // The diagonal blocks draw two squares that meet at a corner.
      if (!top.Empty()) glyph.rects.push_back(RunRect(top, 0, 0));
      if (!bottom.Empty()) glyph.rects.push_back(RunRect(bottom, 1, 1));
    }
    glyphs.push_back(std::move(glyph));
  }
  for (int version = kSwissFirstVersion; version <= kSwissLastVersion; ++version) {
    glyphs.push_back(SwissCrossGlyph(version));
  }
  std::sort(glyphs.begin(), glyphs.end(),
            [](const MatrixGlyph& a, const MatrixGlyph& b) { return a.character < b.character; });
  return glyphs;
}

std::optional<std::vector<std::string>> MatrixModules(std::string_view text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(kMatrixLineBreak, start);
    if (end == std::string_view::npos) end = text.size();
    std::string upper, lower;
    for (char c : text.substr(start, end - start)) {
      if (IsSwissCross(c)) continue;
      const int value = BlockValue(c);
      if (value < 0) return std::nullopt;
      for (int column = 0; column < kMatrixBlockModules; ++column) {
        upper += value & BlockBit(0, column) ? '1' : '0';
        lower += value & BlockBit(1, column) ? '1' : '0';
      }
    }
    if (!rows.empty() && upper.size() != rows.front().size()) return std::nullopt;
    rows.push_back(std::move(upper));
    rows.push_back(std::move(lower));
    start = end + 1;
  }
  return rows;
}

std::string MatrixFontJson() {
  auto number = [](int n) { return std::to_string(n); };
  std::string json = "    {\"family\": \"" + std::string(kMatrixFamily) + "\", \"fileStem\": \"" +
                     FileStem(kMatrixFamily) + "\", \"ascent\": " + number(kMatrixAscent) +
                     ", \"descent\": " + number(kMatrixDescent) +
                     ", \"notdefAdvance\": " + number(kMatrixBlockUnits) + ", \"glyphs\": [";
  const std::vector<MatrixGlyph> glyphs = MatrixGlyphs();
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    json += g ? ",\n" : "\n";
    json += "      {\"code\": " + number(static_cast<unsigned char>(glyphs[g].character)) +
            ", \"advance\": " + number(glyphs[g].advance) + ", \"rects\": [";
    for (std::size_t r = 0; r < glyphs[g].rects.size(); ++r) {
      const Rect& rect = glyphs[g].rects[r];
      json += (r ? ", [" : "[") + number(rect.left) + ", " + number(rect.bottom) + ", " +
              number(rect.right) + ", " + number(rect.top) + "]";
    }
    json += "], \"polygons\": []}";
  }
  json += "\n    ]}";
  return json;
}

}  // namespace lumodb::fonts
