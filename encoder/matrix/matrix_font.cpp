// SPDX-License-Identifier: MIT
#include "encoder/matrix/matrix_font.h"

namespace lumodb {

int WriteMatrixString(const ModuleMatrix& matrix, int quietZone, char* out, int capacity) {
  const int length = MatrixStringLength(matrix.rows, matrix.columns, quietZone);
  if (length >= capacity) return -1;
  // Module (row, column) of the string's picture, the quiet zone included.
  auto dark = [&](int row, int column) {
    row -= quietZone;
    column -= quietZone;
    return row >= 0 && column >= 0 && row < matrix.rows && column < matrix.columns &&
           matrix.Dark(row, column);
  };
  const int height = matrix.rows + 2 * quietZone;
  const int width = matrix.columns + 2 * quietZone;
  int n = 0;
  for (int row = 0; row < height; row += kMatrixBlockModules) {
    if (row > 0) out[n++] = kMatrixLineBreak;
    for (int column = 0; column < width; column += kMatrixBlockModules) {
      const int value = dark(row, column) << 3 | dark(row, column + 1) << 2 |
                        dark(row + 1, column) << 1 | static_cast<int>(dark(row + 1, column + 1));
      out[n++] = kMatrixBlockCharacters[value];
    }
  }
  out[n] = '\0';
  return n;
}

}  // namespace lumodb
