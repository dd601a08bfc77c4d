// SPDX-License-Identifier: MIT
// The one door to the 2-D symbol library: a message in, a module matrix out. Nothing else in the
// program knows which library draws the symbols.
#ifndef LUMODB_ENCODER_MATRIX_MATRIX_SYMBOL_H
#define LUMODB_ENCODER_MATRIX_MATRIX_SYMBOL_H

#include <array>
#include <cstdint>
#include <string_view>

namespace lumodb {

enum class MatrixKind : unsigned char { kQrCode, kDataMatrix };

// QR Code's error correction levels, weakest first.
enum class QrLevel : unsigned char { kL = 1, kM, kQ, kH };

struct MatrixRequest {
  MatrixKind kind = MatrixKind::kQrCode;
  std::string_view data;  // bytes; for gs1, the element string with each AI in square brackets
  bool gs1 = false;       // FNC1 in first position: GS1 QR Code or GS1 DataMatrix
  QrLevel level = QrLevel::kM;
  bool rectangular = false;  // Data Matrix only: a rectangular symbol instead of a square one
  bool bytes = false;  // the data's bytes as they are, never converted to another character set
};

// The largest symbol: QR Code version 40 (Data Matrix stops at 144 × 144).
inline constexpr int kMaxMatrixSide = 177;

// Dark and light modules, row by row from the top, one bit each.
struct ModuleMatrix {
  int rows = 0;
  int columns = 0;
  std::array<std::uint8_t, (kMaxMatrixSide * kMaxMatrixSide + 7) / 8> bits{};

  bool Dark(int row, int column) const {
    const int index = row * columns + column;
    return (bits[index >> 3] >> (index & 7)) & 1;
  }
};

// Why a symbol was not made.
enum class MatrixStatus : unsigned char {
  kOk,
  kTooLong,     // more data than the largest symbol holds
  kInvalidGs1,  // the library refused the GS1 data (an AI's value, a date)
};

// Makes the symbol; on success matrix holds it, else matrix is left empty (0 × 0).
MatrixStatus EncodeMatrix(const MatrixRequest& request, ModuleMatrix& matrix);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_MATRIX_SYMBOL_H
