// SPDX-License-Identifier: MIT
// HIBC's four carriers: the data rules of hibc.cpp, then the carrier's own encoder (Code 39 without
// its full ASCII extension, Code 128) or the 2-D adapter, and HIBC's caption as the text.
#include <cstring>
#include <iterator>

#include "encoder/hibc/hibc.h"
#include "encoder/matrix/matrix_font.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// Code 39's option that keeps "+" and "%" as themselves instead of full ASCII shift pairs.
constexpr char kCode39PlainOption = '1';
static_assert(kHibcMaxCaption <= kMaxOutputLength);
static_assert(std::size(kHibcErrors) == kHibcCheckCharacter);

// The caption as the human-readable text, where it is wanted.
void WriteCaption(const HibcSymbolData& symbol, EncodeResult& result) {
  char caption[kHibcMaxCaption + 1];
  result.humanLength = WriteHibcCaption(symbol, caption);
  if (result.human)
    std::memcpy(result.human, caption, static_cast<std::size_t>(result.humanLength) + 1);
}

// A 1-D carrier: its encoder draws the symbol's data, and the caption replaces its text.
int EncodeLinear(SymbologyEncoder carrier, char option, const EncodeRequest& request,
                 EncodeResult& result) {
  HibcSymbolData symbol;
  const int error = ReadHibcMessage(request.message, request.checkIncluded, symbol);
  if (error != kOk) return error;
  EncodeResult bars{.human = nullptr, .bar = result.bar, .capacity = result.capacity};
  const int carried = carrier({.message = symbol.text, .option = option}, bars);
  if (carried != kOk) return carried;  // the longest data fits either carrier; kept for safety
  result.barLength = bars.barLength;
  WriteCaption(symbol, result);
  return kOk;
}

int EncodeMatrixCarrier(MatrixKind kind, const EncodeRequest& request, EncodeResult& result) {
  HibcSymbolData symbol;
  const int error = ReadHibcMessage(request.message, request.checkIncluded, symbol);
  if (error != kOk) return error;
  ModuleMatrix matrix;
  if (EncodeMatrix({.kind = kind, .data = symbol.View()}, matrix) != MatrixStatus::kOk) {
    return kMessageTooLong;
  }
  const int quietZone = kind == MatrixKind::kQrCode ? kQrQuietZone : kDataMatrixQuietZone;
  const int barLength = MatrixStringLength(matrix.rows, matrix.columns, quietZone);
  if (barLength > result.capacity) return kMessageTooLong;
  result.barLength = barLength;
  if (result.bar) WriteMatrixString(matrix, quietZone, result.bar, result.capacity + 1);
  WriteCaption(symbol, result);
  return kOk;
}

}  // namespace

int EncodeHibcCode39(const EncodeRequest& request, EncodeResult& result) {
  return EncodeLinear(EncodeCode39, kCode39PlainOption, request, result);
}

int EncodeHibcCode128(const EncodeRequest& request, EncodeResult& result) {
  return EncodeLinear(EncodeCode128, '0', request, result);
}

int EncodeHibcDataMatrix(const EncodeRequest& request, EncodeResult& result) {
  return EncodeMatrixCarrier(MatrixKind::kDataMatrix, request, result);
}

int EncodeHibcQrCode(const EncodeRequest& request, EncodeResult& result) {
  return EncodeMatrixCarrier(MatrixKind::kQrCode, request, result);
}

}  // namespace lumodb
