// SPDX-License-Identifier: MIT
// The four 2-D forms that the registry offers: QR Code, Data Matrix, GS1 DataMatrix and GS1
// Digital Link in a QR Code, each made into a "Lumo Matrix" string and its human-readable text.
#ifndef LUMODB_ENCODER_MATRIX_MATRIX_H
#define LUMODB_ENCODER_MATRIX_MATRIX_H

#include "encoder/gs1/gs1.h"
#include "encoder/matrix/matrix_font.h"
#include "encoder/symbology.h"

namespace lumodb {

enum class MatrixForm : unsigned char { kQrCode, kDataMatrix, kGs1DataMatrix, kDigitalLinkQr };

// Room that a 2-D result needs in either string (terminator not counted): the largest symbol's
// font string, longer than any human-readable text a symbol's data gives.
inline constexpr int kMatrixResultLength = kMaxMatrixStringLength;
// The room of each kind's rows in the registry.
inline constexpr int kQrResultLength = MatrixResultLength(MatrixKind::kQrCode);
inline constexpr int kDataMatrixResultLength = MatrixResultLength(MatrixKind::kDataMatrix);

// Encodes the request's message in one form. Its option: QR Code's error correction level "L",
// "M", "Q" or "H" (NUL or "0": M); Data Matrix "R" for a rectangle (NUL or "0": square). Flags I
// and A act on GS1 check digits. A Digital Link QR takes an element string (its URI on GS1's
// domain), a URI given whole, or a brand's domain followed by an element string
// ("https://example.com(01)…"). Returns 0 or a MatrixError; on an error nothing is written but
// the reason in result.detail.
int EncodeMatrixForm(MatrixForm form, const EncodeRequest& request, EncodeResult& result);

// Encodes the message as it is in a symbol of kind, the option passed to the kind's case.
int EncodeMatrixKind(MatrixKind kind, const EncodeRequest& request, EncodeResult& result);
// The encoder of a registry row for a 2-D code that the library makes: the row names
// EncodeMatrixSymbol<MatrixKind::kX> and states MatrixResultLength(MatrixKind::kX) as its room.
template <MatrixKind kind>
int EncodeMatrixSymbol(const EncodeRequest& request, EncodeResult& result) {
  return EncodeMatrixKind(kind, request, result);
}

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_MATRIX_H
