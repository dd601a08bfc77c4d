// SPDX-License-Identifier: MIT
// The four 2-D forms that the registry offers: QR Code, Data Matrix, GS1 DataMatrix and GS1
// Digital Link in a QR Code, each made into a "Lumo Matrix" string and its human-readable text.
#ifndef LUMODB_ENCODER_MATRIX_MATRIX_H
#define LUMODB_ENCODER_MATRIX_MATRIX_H

#include "encoder/matrix/gs1.h"
#include "encoder/matrix/matrix_font.h"

namespace lumodb {

enum class MatrixForm : unsigned char { kQrCode, kDataMatrix, kGs1DataMatrix, kDigitalLinkQr };

// Room that a 2-D result needs in either string (terminator not counted): the largest symbol's
// font string, longer than any human-readable text a symbol's data gives.
inline constexpr int kMatrixResultLength = kMaxMatrixStringLength;

struct MatrixResult {
  char* human = nullptr;  // null when not wanted, else room for capacity characters and a NUL
  char* bar = nullptr;
  int capacity = 0;
  int humanLength = 0;
  int barLength = 0;
};

// Encodes message (never null nor empty) in one form. option: QR Code's error correction level
// "L", "M", "Q" or "H" (NUL or "0": M); Data Matrix "R" for a rectangle (NUL or "0": square).
// Returns 0 or a MatrixError; on an error nothing is written.
int EncodeMatrixForm(MatrixForm form, const char* message, char option, bool checkIncluded,
                     bool addCheck, MatrixResult& result);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_MATRIX_H
