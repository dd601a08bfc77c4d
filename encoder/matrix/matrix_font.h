// SPDX-License-Identifier: MIT
// A module matrix as text in the "Lumo Matrix" font: each character draws a block of 2 × 2
// modules, a line of characters one row of blocks, lines joined by line feeds. The quiet zone is
// drawn inside the string (light blocks), so a symbol is whole wherever it is set.
#ifndef LUMODB_ENCODER_MATRIX_MATRIX_FONT_H
#define LUMODB_ENCODER_MATRIX_MATRIX_FONT_H

#include <iterator>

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

// The Swiss QR-bill prints its QR Code 46 mm square (quiet zone apart) whatever its version, with
// the Swiss cross over its centre: a black square bearing the white cross, in a white border, 7 mm
// in all. Lengths in hundredths of a millimetre.
inline constexpr int kSwissSymbolSide = 4600;
inline constexpr int kSwissCrossSide = 700;    // the white border's outer edge
inline constexpr int kSwissCrossSquare = 600;  // the black square
// The white cross in the flag's proportions, in units of the square's side: arms 6 wide and 7 long
// beyond the centre, 20 from end to end.
inline constexpr int kSwissFlagUnits = 32;
inline constexpr int kSwissCrossArmWidth = 6;
inline constexpr int kSwissCrossSpan = 20;
// The cross at the scale of each QR Code version a Swiss payload takes at level M (its shortest
// payload, 74 bytes, needs version 5; its longest, 997 bytes, version 25): one character each, of
// zero advance, set just before the block that holds the symbol's centre (SwissCrossBlock) and
// drawing the cross centred on it. Set there, it moves with that block wherever a word processor
// places the blocks of a line a little apart from the font's advances. Capitals and '#' only,
// which no word processor corrects or capitalises.
inline constexpr int kSwissFirstVersion = 5;
inline constexpr int kSwissLastVersion = 25;
inline constexpr char kSwissCrossCharacters[] = "#GHIJKLMNOPQRSTUVWXYZ";
static_assert(sizeof(kSwissCrossCharacters) - 1 == kSwissLastVersion - kSwissFirstVersion + 1);

constexpr int QrSide(int version) {
  return 17 + 4 * version;
}
// The block of a symbol's string that holds the symbol's centre: its line (0 on top) and its place
// on the line are this number, as the centre lies as far from the top as from the left. The side
// is odd, so the centre lies half a module into the block's right column and bottom row.
constexpr int SwissCrossBlock(int side) {
  return (side + 2 * kQrQuietZone) / 2 / kMatrixBlockModules;
}
// True for a module row or column (0 at the symbol's edge) that the cross with its border covers,
// in whole or in part: written light, so that the border is white all round.
constexpr bool SwissCrossCovers(int module, int side) {
  return 2 * kSwissSymbolSide * module < (kSwissSymbolSide + kSwissCrossSide) * side &&
         2 * kSwissSymbolSide * (module + 1) > (kSwissSymbolSide - kSwissCrossSide) * side;
}

// The length of the string of a symbol of rows × columns modules with its quiet zone.
constexpr int MatrixStringLength(int rows, int columns, int quietZone) {
  const int blockRows = (rows + 2 * quietZone + kMatrixBlockModules - 1) / kMatrixBlockModules;
  const int blockColumns =
      (columns + 2 * quietZone + kMatrixBlockModules - 1) / kMatrixBlockModules;
  return blockRows * blockColumns + blockRows - 1;
}
// The longest string of a kind's symbols: the room its registry rows state. A symbol of R × C
// modules within the shape makes at most (R + 2q + 1)(C + 2q + 1) / 4 blocks, and R × C is at most
// maxModules: for a kind whose tallest symbol is not its widest, that bounds the string closer
// than the tallest by the widest does.
constexpr int MatrixResultLength(MatrixKind kind) {
  const MatrixShape& shape = ShapeOf(kind);
  const int box = MatrixStringLength(shape.maxRows, shape.maxColumns, shape.quietZone);
  const int k = 2 * shape.quietZone + 1;
  const int blocks = (shape.maxModules + k * (shape.maxRows + shape.maxColumns) + k * k) / 4;
  const int lineBreaks = (shape.maxRows + 2 * shape.quietZone + 1) / kMatrixBlockModules - 1;
  return blocks + lineBreaks < box ? blocks + lineBreaks : box;
}
// The longest string of any kind.
inline constexpr int kMaxMatrixStringLength = [] {
  int longest = 0;
  for (int kind = 0; kind < static_cast<int>(std::size(kMatrixShapes)); ++kind) {
    const int length = MatrixResultLength(static_cast<MatrixKind>(kind));
    longest = length > longest ? length : longest;
  }
  return longest;
}();

// Writes the string of matrix with its quiet zone into out (capacity counts the terminator; an
// odd number of rows or columns gets one more light row at the bottom or column at the right). The
// length, or -1 when it does not fit (or matrix and quiet zone are wider than any kind's).
int WriteMatrixString(const ModuleMatrix& matrix, int quietZone, char* out, int capacity);

// Writes a Swiss QR-bill's string: the QR Code's with the modules under the cross light (they are
// cleared in matrix) and the version's cross character before the block holding the centre. The
// length, or -1 when it does not fit or the version has no cross character.
int WriteSwissQrString(ModuleMatrix& matrix, char* out, int capacity);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_MATRIX_FONT_H
