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
inline constexpr int kQrQuietZone = 4;
inline constexpr int kDataMatrixQuietZone = 1;

// The length of the string of a symbol of rows × columns modules with its quiet zone.
constexpr int MatrixStringLength(int rows, int columns, int quietZone) {
  const int blockRows = (rows + 2 * quietZone + kMatrixBlockModules - 1) / kMatrixBlockModules;
  const int blockColumns =
      (columns + 2 * quietZone + kMatrixBlockModules - 1) / kMatrixBlockModules;
  return blockRows * blockColumns + blockRows - 1;
}
// The longest string: QR Code version 40.
inline constexpr int kMaxMatrixStringLength =
    MatrixStringLength(kMaxMatrixSide, kMaxMatrixSide, kQrQuietZone);

// Writes the string of matrix with its quiet zone into out (capacity counts the terminator; an
// odd side gets one more light row or column at the bottom or right). The length, or -1 when it
// does not fit.
int WriteMatrixString(const ModuleMatrix& matrix, int quietZone, char* out, int capacity);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_MATRIX_FONT_H
