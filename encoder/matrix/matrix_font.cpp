// SPDX-License-Identifier: MIT
#include "encoder/matrix/matrix_font.h"

namespace lumodb {
namespace {

// Writes the blocks of matrix with its quiet zone, the modules that `light` names written light,
// and `extra` (unless '\0') before block `extraBlock` of line `extraBlock`.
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
  return WriteBlocks(
      matrix, quietZone, [](int, int) { return false; }, 0, '\0', out, capacity);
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
