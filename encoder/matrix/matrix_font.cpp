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

}  // namespace lumodb
