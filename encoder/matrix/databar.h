// SPDX-License-Identifier: MIT
// GS1 DataBar in its seven forms: the GTIN forms (Omnidirectional, Truncated, Stacked, Stacked
// Omnidirectional, Limited) take a GTIN or "(01)…", Expanded and Expanded Stacked any element
// string; the GS1 table checks the data, the library draws the modules, the block font the rows.
#ifndef LUMODB_ENCODER_MATRIX_DATABAR_H
#define LUMODB_ENCODER_MATRIX_DATABAR_H

#include "encoder/matrix/matrix_font.h"
#include "encoder/symbology.h"

namespace lumodb {

// A GTIN form's message: 13 digits (flag A adds the check digit) or 14 with it (flag I with flag
// A replaces it), or the element string "(01)…" alone. Expanded's: any element string, checked
// whole (the AIs' values, which AIs must or may not stand together). The human-readable text is
// the bracketed element string, "(01)09506000134352". Expanded Stacked's option: "0" 4 segments
// per row, "1" to "9" 2 to 18, "A" 20. Returns 0 or a MatrixError, with its reason in
// result.detail; nothing else is written on an error.
int EncodeDataBar(MatrixKind kind, const EncodeRequest& request, EncodeResult& result);

// The encoder of a DataBar registry row: EncodeDataBarSymbol<MatrixKind::kDataBarX>.
template <MatrixKind kind>
int EncodeDataBarSymbol(const EncodeRequest& request, EncodeResult& result) {
  return EncodeDataBar(kind, request, result);
}

// Segments per row of Expanded Stacked for a Topic's option.
int DataBarSegmentsPerRow(char option);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_DATABAR_H
