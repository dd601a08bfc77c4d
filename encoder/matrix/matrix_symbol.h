// SPDX-License-Identifier: MIT
// The one door to the 2-D symbol library: a message in, a module matrix out. Nothing else in the
// program knows which library draws the symbols.
#ifndef LUMODB_ENCODER_MATRIX_MATRIX_SYMBOL_H
#define LUMODB_ENCODER_MATRIX_MATRIX_SYMBOL_H

#include <array>
#include <cstdint>
#include <string_view>

namespace lumodb {

// The symbologies the library makes for us; each is one case of EncodeMatrix and one row of
// kMatrixShapes.
enum class MatrixKind : unsigned char {
  kQrCode,
  kDataMatrix,
  kPdf417,
  kMicroPdf417,
  kAztec,
  // GS1 DataBar's seven forms, in the order of their registry rows.
  kDataBarOmni,
  kDataBarTruncated,
  kDataBarStacked,
  kDataBarStackedOmni,
  kDataBarLimited,
  kDataBarExpanded,
  kDataBarExpandedStacked,
};

// A kind's largest symbol in modules (rows counted in modules too, a stacked symbol's rows at
// their heights), and the light modules it asks for around every symbol. A kind whose tallest
// symbol is not its widest (PDF417) states the most modules any one symbol has, so that rooms
// follow from its real largest symbol rather than from the tallest by the widest.
struct MatrixShape {
  int maxRows;
  int maxColumns;
  int quietZone;
  int maxModules = maxRows * maxColumns;
};
// Indexed by MatrixKind.
// clang-format off
inline constexpr MatrixShape kMatrixShapes[] = {
    {177, 177, 4},  // QR Code version 40
    {144, 144, 1},  // Data Matrix 144 x 144 (every rectangle is smaller both ways)
    // PDF417: 3 to 90 rows of 3 modules, 1 to 30 data columns (69 + 17 per column modules wide),
    // at most 928 codewords: the largest is 90 rows of 10 columns (270 x 239).
    {270, 579, 2, 270 * 239},
    {88, 99, 1},    // MicroPDF417: 44 rows of 2 modules, 4 data columns
    {151, 151, 1},  // Aztec Code, 32 layers (needs no quiet zone; one module keeps rules off it)
    // GS1 DataBar needs no quiet zone; one light module keeps a reader off the neighbours' ink.
    {33, 96, 1},    // DataBar Omnidirectional: one row 33 modules high
    {13, 96, 1},    // DataBar Truncated: 13 modules high
    {13, 50, 1},    // DataBar Stacked: rows of 5 and 7 modules, a 1-module separator between
    {69, 50, 1},    // DataBar Stacked Omnidirectional: 33 + 3 separator rows + 33
    {10, 79, 1},    // DataBar Limited: 10 modules high
    {34, 543, 1},   // DataBar Expanded: 22 segments in one row 34 modules high
    // Expanded Stacked: 11 rows of 2 segments (and 3-row separators), or 2 rows of 20 (the
    // library's widest; 22 segments at most): the most modules are those 2 rows, 71 x 494.
    {404, 494, 1, 71 * 494},
};
// clang-format on
constexpr const MatrixShape& ShapeOf(MatrixKind kind) {
  return kMatrixShapes[static_cast<int>(kind)];
}

// The most modules of any kind's largest symbol: the room of a ModuleMatrix.
inline constexpr int kMaxMatrixModules = [] {
  int most = 0;
  for (const MatrixShape& shape : kMatrixShapes) {
    most = shape.maxModules > most ? shape.maxModules : most;
  }
  return most;
}();

// The most columns of any kind's largest symbol, and the widest quiet zone.
inline constexpr int kMaxMatrixColumns = [] {
  int most = 0;
  for (const MatrixShape& shape : kMatrixShapes) {
    most = shape.maxColumns > most ? shape.maxColumns : most;
  }
  return most;
}();
inline constexpr int kMaxMatrixRows = [] {
  int most = 0;
  for (const MatrixShape& shape : kMatrixShapes) {
    most = shape.maxRows > most ? shape.maxRows : most;
  }
  return most;
}();
inline constexpr int kMaxQuietZone = [] {
  int most = 0;
  for (const MatrixShape& shape : kMatrixShapes) {
    most = shape.quietZone > most ? shape.quietZone : most;
  }
  return most;
}();

// QR Code's error correction levels, weakest first.
enum class QrLevel : unsigned char { kL = 1, kM, kQ, kH };

struct MatrixRequest {
  MatrixKind kind = MatrixKind::kQrCode;
  std::string_view data;  // bytes; for gs1, AIs and values run together, GS (0x1D) separating
  bool gs1 = false;       // FNC1 in first position: GS1 QR Code or GS1 DataMatrix
  QrLevel level = QrLevel::kM;
  bool rectangular = false;  // Data Matrix only: a rectangular symbol instead of a square one
  char option = '\0';        // the Topic's option, for a kind whose case reads it itself
  int segmentsPerRow = 0;    // DataBar Expanded Stacked: even, 2 to 20; 0 the library's 4
  bool bytes = false;  // the data's bytes as they are, never converted to another character set
};

// Dark and light modules, row by row from the top, one bit each: any rows × columns within
// kMaxMatrixModules. Only the bytes of the first rows × columns bits and the one after them are
// read (a reader takes two bytes at a time); EncodeMatrix clears those itself, so that a large
// room costs nothing for a small symbol (ModuleMatrix{} clears it all).
struct ModuleMatrix {
  int rows = 0;
  int columns = 0;
  std::array<std::uint8_t, (kMaxMatrixModules + 7) / 8 + 1> bits;  // a spare byte: see below

  // Bit r (of word r / 64) set: row r is known to repeat row r - 1, as a stacked symbol repeats
  // its rows for their heights; a writer may copy such rows rather than read them again. Clear
  // says nothing: a matrix made by hand may leave it so.
  std::array<std::uint64_t, (kMaxMatrixRows + 63) / 64> repeatsAbove{};

  bool Dark(int row, int column) const {
    const int index = row * columns + column;
    return (bits[index >> 3] >> (index & 7)) & 1;
  }
  bool RepeatsAbove(int row) const { return (repeatsAbove[row >> 6] >> (row & 63)) & 1; }
};

// Why a symbol was not made.
enum class MatrixStatus : unsigned char {
  kOk,
  kTooLong,           // more data than the largest symbol holds
  kInvalidGs1,        // the library refused the GS1 data (an AI's value, a date)
  kTooLongForOption,  // more data than the symbol the Topic's option asks for holds
};

// Makes the symbol; on success matrix holds it, else matrix is left empty (0 × 0).
MatrixStatus EncodeMatrix(const MatrixRequest& request, ModuleMatrix& matrix);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_MATRIX_SYMBOL_H
