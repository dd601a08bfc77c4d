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
enum class MatrixKind : unsigned char { kQrCode, kDataMatrix, kPdf417, kMicroPdf417, kAztec };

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

// QR Code's error correction levels, weakest first.
enum class QrLevel : unsigned char { kL = 1, kM, kQ, kH };

struct MatrixRequest {
  MatrixKind kind = MatrixKind::kQrCode;
  std::string_view data;  // bytes; for gs1, AIs and values run together, GS (0x1D) separating
  bool gs1 = false;       // FNC1 in first position: GS1 QR Code or GS1 DataMatrix
  QrLevel level = QrLevel::kM;
  bool rectangular = false;  // Data Matrix only: a rectangular symbol instead of a square one
  char option = '\0';        // the Topic's option, for a kind whose case reads it itself
  bool bytes = false;  // the data's bytes as they are, never converted to another character set
};

// Dark and light modules, row by row from the top, one bit each: any rows × columns within
// kMaxMatrixModules.
struct ModuleMatrix {
  int rows = 0;
  int columns = 0;
  std::array<std::uint8_t, (kMaxMatrixModules + 7) / 8> bits{};

  bool Dark(int row, int column) const {
    const int index = row * columns + column;
    return (bits[index >> 3] >> (index & 7)) & 1;
  }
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
