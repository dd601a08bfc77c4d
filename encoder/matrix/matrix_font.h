// SPDX-License-Identifier: MIT
// A module matrix as text in the "Lumo Matrix" font: each character draws a block of 2 × 2
// modules, a line of characters one row of blocks, lines joined by line feeds. The quiet zone is
// drawn inside the string (light blocks), so a symbol is whole wherever it is set.
#ifndef LUMODB_ENCODER_MATRIX_MATRIX_FONT_H
#define LUMODB_ENCODER_MATRIX_MATRIX_FONT_H

#include "encoder/matrix/matrix_symbol.h"

namespace lumodb {

inline constexpr int kMatrixBlockModules = 2;
// Indexed by a block's value: the character that draws it. Bit 3 is the top-left module, 2 the
// top-right, 1 the bottom-left, 0 the bottom-right; a set bit is dark. Digits and capitals A to F
// only: no word processor corrects, quotes, hyphenates or stretches them, and none is a space.
inline constexpr char kMatrixBlockCharacters[] = "0123456789ABCDEF";
inline constexpr int kMatrixBlockValues = 16;
static_assert(sizeof(kMatrixBlockCharacters) - 1 == kMatrixBlockValues);
inline constexpr char kMatrixLineBreak = '\n';

// Light modules around the symbol: what QR Code and Data Matrix ask for.
inline constexpr int kQrQuietZone = ShapeOf(MatrixKind::kQrCode).quietZone;
inline constexpr int kDataMatrixQuietZone = ShapeOf(MatrixKind::kDataMatrix).quietZone;

// The length of the string of a symbol of rows × columns modules with its quiet zone.
constexpr int MatrixStringLength(int rows, int columns, int quietZone) {
  const int blockRows = (rows + 2 * quietZone + kMatrixBlockModules - 1) / kMatrixBlockModules;
  const int blockColumns =
      (columns + 2 * quietZone + kMatrixBlockModules - 1) / kMatrixBlockModules;
  return blockRows * blockColumns + blockRows - 1;
}
// The length of the string of a kind's largest symbol: the room its registry rows state.
constexpr int MatrixResultLength(MatrixKind kind) {
  const MatrixShape& shape = ShapeOf(kind);
  return MatrixStringLength(shape.maxRows, shape.maxColumns, shape.quietZone);
}
// The longest string of any kind.
inline constexpr int kMaxMatrixStringLength = [] {
  int longest = 0;
  for (const MatrixShape& shape : kMatrixShapes) {
    const int length = MatrixStringLength(shape.maxRows, shape.maxColumns, shape.quietZone);
    longest = length > longest ? length : longest;
  }
  return longest;
}();

// Writes the string of matrix with its quiet zone into out (capacity counts the terminator; an
// odd number of rows or columns gets one more light row at the bottom or column at the right). The
// length, or -1 when it does not fit (or matrix and quiet zone are wider than any kind's).
int WriteMatrixString(const ModuleMatrix& matrix, int quietZone, char* out, int capacity);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_MATRIX_FONT_H
