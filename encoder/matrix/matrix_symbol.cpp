// SPDX-License-Identifier: MIT
// The adapter over libzint. libzint was chosen over libqrencode with libdmtx: it makes QR Code and
// Data Matrix ECC 200 alike, puts FNC1 where GS1 asks and checks every AI's data against GS1's
// tables (neither alternative does both), is BSD-licensed and is in Debian 12 (2.11).
#include "encoder/matrix/matrix_symbol.h"

#include <zint.h>

#include <memory>

namespace lumodb {
namespace {

// libzint's Data Matrix sizes 25 to 30 are the six rectangles, smallest first.
constexpr int kFirstRectangle = 25;
constexpr int kLastRectangle = 30;

// No symbol holds more than this many bytes (QR Code version 40 holds 7,089 digits); longer data
// is refused before the library sees it.
constexpr std::size_t kMaxMatrixData = 7089;

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolHandle = std::unique_ptr<zint_symbol, SymbolDeleter>;

// True when data is well-formed UTF-8 holding at least one character above ASCII: such text is
// encoded as characters (with the ECI that tells a reader so) rather than as raw bytes.
bool IsUtf8Text(std::string_view data) {
  bool beyondAscii = false;
  for (std::size_t i = 0; i < data.size();) {
    const auto lead = static_cast<unsigned char>(data[i]);
    int follow = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3;
    } else {
      return false;
    }
    if (i + follow >= data.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      if ((static_cast<unsigned char>(data[i + k]) & 0xC0) != 0x80) return false;
    }
    beyondAscii = true;
    i += follow + 1;
  }
  return beyondAscii;
}

// Copies the library's rows of bits; libzint keeps module x of a row at bit x % 8 of byte x / 8.
void CopyModules(const zint_symbol& symbol, ModuleMatrix& matrix) {
  matrix.rows = symbol.rows;
  matrix.columns = symbol.width;
  matrix.bits.fill(0);
  int index = 0;
  for (int row = 0; row < symbol.rows; ++row) {
    for (int column = 0; column < symbol.width; ++column, ++index) {
      if ((symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1) {
        matrix.bits[index >> 3] |= static_cast<std::uint8_t>(1u << (index & 7));
      }
    }
  }
}

int Encode(zint_symbol& symbol, std::string_view data) {
  return ZBarcode_Encode(&symbol, reinterpret_cast<const unsigned char*>(data.data()),
                         static_cast<int>(data.size()));
}

}  // namespace

MatrixStatus EncodeMatrix(const MatrixRequest& request, ModuleMatrix& matrix) {
  matrix.rows = matrix.columns = 0;
  if (request.data.size() > kMaxMatrixData) return MatrixStatus::kTooLong;
  const SymbolHandle symbol(ZBarcode_Create());
  if (!symbol) return MatrixStatus::kTooLong;

  if (request.gs1) {
    symbol->input_mode = GS1_MODE;
    // The library reports data that breaks GS1's rules (a 13th month) as a warning and makes the
    // symbol anyway; here that is a refusal.
    symbol->warn_level = WARN_FAIL_ALL;
  } else if (!request.bytes && IsUtf8Text(request.data)) {
    symbol->input_mode = UNICODE_MODE;
  } else {
    symbol->input_mode = DATA_MODE;
  }
  int result = 0;
  if (request.kind == MatrixKind::kQrCode) {
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = static_cast<int>(request.level);
    result = Encode(*symbol, request.data);
  } else if (!request.rectangular) {
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->option_3 = DM_SQUARE;
    result = Encode(*symbol, request.data);
  } else {
    // The library picks among squares only; a rectangle is found by trying each, smallest first.
    for (int size = kFirstRectangle; size <= kLastRectangle; ++size) {
      ZBarcode_Clear(symbol.get());
      symbol->symbology = BARCODE_DATAMATRIX;
      symbol->option_2 = size;
      result = Encode(*symbol, request.data);
      if (result != ZINT_ERROR_TOO_LONG) break;
    }
  }
  if (result >= ZINT_ERROR) {
    if (result == ZINT_ERROR_TOO_LONG) return MatrixStatus::kTooLong;
    return request.gs1 ? MatrixStatus::kInvalidGs1 : MatrixStatus::kTooLong;
  }
  CopyModules(*symbol, matrix);
  return MatrixStatus::kOk;
}

}  // namespace lumodb
