// SPDX-License-Identifier: MIT
#include "encoder/matrix/matrix_font.h"

namespace lumodb {

namespace {

// Modules `column` and `column + 1` of the matrix row that starts at module index rowStart, as
// bits 1 and 0: light outside the symbol (the quiet zone and the padding to whole blocks), and
// for a row of -1.
int ModulePair(const ModuleMatrix& matrix, int rowStart, int column) {
  if (rowStart < 0) return 0;
  const int index = rowStart + column;
  if (column >= 0 && column + 1 < matrix.columns) {
    // Both inside: two neighbouring bits, the second in the next byte when the first ends one.
    unsigned bits = matrix.bits[index >> 3];
    if ((index & 7) == 7) bits |= static_cast<unsigned>(matrix.bits[(index >> 3) + 1]) << 8;
    bits >>= index & 7;
    return static_cast<int>((bits & 1) << 1 | (bits >> 1 & 1));
  }
  auto dark = [&](int c) {
    return c >= 0 && c < matrix.columns
               ? (matrix.bits[(rowStart + c) >> 3] >> ((rowStart + c) & 7)) & 1
               : 0;
  };
  return dark(column) << 1 | dark(column + 1);
}

// Writes the blocks of matrix with its quiet zone, the modules that `light` names written light,
// and `extra` (unless '\0') before block `extraBlock` of line `extraBlock`. Module by module:
// only the Swiss QR-bill takes this way; every other symbol the pairwise one below.
template <typename Light>
int WriteBlocks(const ModuleMatrix& matrix, int quietZone, Light light, int extraBlock, char extra,
                char* out, int capacity) {
  const int length = MatrixStringLength(matrix.rows, matrix.columns, quietZone) + (extra != '\0');
  if (length >= capacity) return -1;
  // Module (row, column) of the string's picture, the quiet zone included.
  auto dark = [&](int row, int column) {
    row -= quietZone;
    column -= quietZone;
    return row >= 0 && column >= 0 && row < matrix.rows && column < matrix.columns &&
           !light(row, column) && matrix.Dark(row, column);
  };
  const int height = matrix.rows + 2 * quietZone;
  const int width = matrix.columns + 2 * quietZone;
  int n = 0;
  for (int row = 0; row < height; row += kMatrixBlockModules) {
    if (row > 0) out[n++] = kMatrixLineBreak;
    for (int column = 0; column < width; column += kMatrixBlockModules) {
      if (extra != '\0' && row == extraBlock * kMatrixBlockModules &&
          column == extraBlock * kMatrixBlockModules) {
        out[n++] = extra;
      }
      const int value = dark(row, column) << 3 | dark(row, column + 1) << 2 |
                        dark(row + 1, column) << 1 | static_cast<int>(dark(row + 1, column + 1));
      out[n++] = kMatrixBlockCharacters[value];
    }
  }
  out[n] = '\0';
  return n;
}

}  // namespace

int WriteMatrixString(const ModuleMatrix& matrix, int quietZone, char* out, int capacity) {
  const int length = MatrixStringLength(matrix.rows, matrix.columns, quietZone);
  if (length >= capacity) return -1;
  const int height = matrix.rows + 2 * quietZone;
  const int width = matrix.columns + 2 * quietZone;
  int n = 0;
  for (int row = 0; row < height; row += kMatrixBlockModules) {
    if (row > 0) out[n++] = kMatrixLineBreak;
    const int top = row - quietZone, bottom = top + 1;
    const int topStart = top >= 0 && top < matrix.rows ? top * matrix.columns : -1;
    const int bottomStart = bottom >= 0 && bottom < matrix.rows ? bottom * matrix.columns : -1;
    for (int column = -quietZone; column < width - quietZone; column += kMatrixBlockModules) {
      const int value =
          ModulePair(matrix, topStart, column) << 2 | ModulePair(matrix, bottomStart, column);
      out[n++] = kMatrixBlockCharacters[value];
    }
  }
  out[n] = '\0';
  return n;
}

int WriteSwissQrString(const ModuleMatrix& matrix, char* out, int capacity) {
  const int side = matrix.rows;
  const int version = (side - 17) / 4;
  if (matrix.columns != side || side != QrSide(version) || version < kSwissFirstVersion ||
      version > kSwissLastVersion) {
    return -1;
  }
  const auto covered = [side](int row, int column) {
    return SwissCrossCovers(row, side) && SwissCrossCovers(column, side);
  };
  return WriteBlocks(matrix, kQrQuietZone, covered, SwissCrossBlock(side),
                     kSwissCrossCharacters[version - kSwissFirstVersion], out, capacity);
}

}  // namespace lumodb
