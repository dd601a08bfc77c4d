// SPDX-License-Identifier: MIT
// The adapter over libzint. libzint was chosen over libqrencode with libdmtx: it makes QR Code and
// Data Matrix ECC 200 alike, puts FNC1 where GS1 asks and checks every AI's data against GS1's
// tables (neither alternative does both), is BSD-licensed and is in Debian 12 (2.11).
#include "encoder/matrix/matrix_symbol.h"

#include <zint.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <numeric>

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

// The height in modules of each of the library's rows. A stacked symbol (PDF417, GS1 DataBar)
// states its rows' heights; a row of height 0 shares what the symbol's height leaves over, and a
// 2-D matrix (QR Code, Data Matrix) has rows one module high. Heights are whole modules, so that
// the block font draws them exactly; 0 when a row has none or the symbol is taller than fits.
int RowHeights(const zint_symbol& symbol, int (&heights)[200]) {
  int fixed = 0, shared = 0;
  for (int row = 0; row < symbol.rows; ++row) {
    if (symbol.row_height[row] > 0) {
      fixed += static_cast<int>(symbol.row_height[row] + 0.5f);
    } else {
      ++shared;
    }
  }
  const int share = shared ? (static_cast<int>(symbol.height + 0.5f) - fixed) / shared : 0;
  int total = 0;
  for (int row = 0; row < symbol.rows; ++row) {
    heights[row] =
        symbol.row_height[row] > 0 ? static_cast<int>(symbol.row_height[row] + 0.5f) : share;
    if (heights[row] < 1) return 0;
    total += heights[row];
  }
  return total;
}

// Fills data[at, at + count) with what lies `period` bytes before each byte, copying the whole run
// already made each time: a few copies for a tall row rather than one a period.
void RepeatBack(std::uint8_t* data, int at, int count, int period) {
  const int base = at - period;
  while (count > 0) {
    const int length = std::min(at - base, count);
    std::memcpy(data + at, data + base, static_cast<std::size_t>(length));
    at += length;
    count -= length;
  }
}

// Copies the library's rows of bits, each repeated for its height. libzint keeps module x of a
// row at bit x % 8 of byte x / 8, the order of ModuleMatrix, so a row goes over a byte (8 modules)
// at a time, shifted to where it starts. A symbol beyond its kind's stated shape is refused: every
// buffer after this one is sized from it.
bool CopyModules(const zint_symbol& symbol, MatrixKind kind, ModuleMatrix& matrix) {
  const MatrixShape& shape = ShapeOf(kind);
  int heights[200];
  if (symbol.rows < 1 || symbol.rows > 200) return false;
  const int rows = RowHeights(symbol, heights);
  if (rows < 1 || rows > shape.maxRows || symbol.width > shape.maxColumns ||
      rows * symbol.width > shape.maxModules) {
    return false;
  }
  matrix.rows = rows;
  matrix.columns = symbol.width;
  // The byte after the modules too: a reader takes two bytes at a time.
  std::fill_n(matrix.bits.begin(), (rows * symbol.width + 7) / 8 + 1, std::uint8_t{0});
  matrix.repeatsAbove.fill(0);
  const int rowBytes = (symbol.width + 7) / 8;
  const auto lastByteMask = static_cast<std::uint8_t>(0xFFu >> (rowBytes * 8 - symbol.width));
  int index = 0;
  for (int row = 0, moduleRow = 0; row < symbol.rows; moduleRow += heights[row++]) {
    // Every module row of this one but its first repeats the row above: set a word's bits at once.
    for (int at = moduleRow + 1, last = moduleRow + heights[row]; at < last;) {
      const int count = std::min(64 - (at & 63), last - at);
      const std::uint64_t ones = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
      matrix.repeatsAbove[at >> 6] |= ones << (at & 63);
      at += count;
    }
    const int start = index;
    const int end = start + heights[row] * symbol.width;
    // A row repeated for its height repeats every `width` bits; after `cycle` copies a copy starts
    // at the same bit of a byte again, so the copies repeat every `distance` bytes. Once the first
    // cycle + 1 copies are in, the rest is copied from `distance` bytes back (a
    // DataBar row is 33 modules high). Narrow rows and short heights go bit by bit.
    const int cycle = 8 / std::gcd(symbol.width, 8);
    const int distance = cycle * symbol.width / 8;
    const bool periodic = heights[row] > cycle + 1 && symbol.width >= 8;
    const int bitwise = periodic ? cycle + 1 : heights[row];
    for (int repeat = 0; repeat < bitwise; ++repeat, index += symbol.width) {
      // The bits beyond the copy before are still clear: whole bytes are written, the first
      // keeping that copy's last bits.
      const int shift = index & 7;
      const int first = index >> 3;
      unsigned carry = matrix.bits[first];
      for (int k = 0; k < rowBytes; ++k) {
        unsigned byte = symbol.encoded_data[row][k];
        if (k == rowBytes - 1) byte &= lastByteMask;
        carry |= byte << shift;
        matrix.bits[first + k] = static_cast<std::uint8_t>(carry);
        carry >>= 8;
      }
      // Only a byte that holds modules reaches past the row, and those lie inside the matrix.
      if (carry) matrix.bits[first + rowBytes] = static_cast<std::uint8_t>(carry);
    }
    if (!periodic) continue;
    // From the first byte whose source lies wholly in this row's copies (all written: the first
    // copies reach cycle + 1 widths, past cycle widths and a byte) to the last byte wholly in
    // them; then the bits of the byte the copies end in, which the next row shares.
    const int from = (start + 8 * distance + 7) >> 3;
    const int to = end >> 3;
    if (to > from) RepeatBack(matrix.bits.data(), from, to - from, distance);
    if (end & 7) {
      matrix.bits[to] |=
          static_cast<std::uint8_t>(matrix.bits[to - distance] & ((1u << (end & 7)) - 1));
    }
    index = end;
  }
  return true;
}

// libzint's GS1 mode reads "[AI]value" and decides itself where FNC1 separators go (wrongly for
// AI 235, and it refuses AIs newer than it). Handed "[]" and a run of AIs and values, with its
// checks off, it takes the run as it is and puts an FNC1 before each further "[]": so every GS
// of our data becomes "[]", and the separators are exactly ours. GS1 data never holds "[" or "]".
int ToLibraryGs1Data(std::string_view data, char* out, int capacity) {
  int length = 0;
  auto put = [&](char c) {
    if (length + 1 >= capacity) return false;
    out[length++] = c;
    return true;
  };
  if (!put('[') || !put(']')) return -1;
  for (char c : data) {
    if (c == '\x1D' ? !(put('[') && put(']')) : !put(c)) return -1;
  }
  out[length] = '\0';
  return length;
}

// The Topic's option for PDF417: "1" to "8" an error correction level with the columns the data
// needs, "A" to "Z" 1 to 26 data columns at the level recommended for the data; anything else
// leaves both to the library (the recommended level, columns near a square symbol). The width in
// modules that fixed columns give, or 0.
int SetPdf417Options(zint_symbol& symbol, char option) {
  if (option >= '1' && option <= '8') symbol.option_1 = option - '0';
  if (option < 'A' || option > 'Z') return 0;
  symbol.option_2 = option - 'A' + 1;
  return 69 + 17 * symbol.option_2;  // start, stop and the row indicators, then 17 a column
}

// MicroPDF417's option: "1" to "4" data columns, else the library's choice. The width in modules
// that fixed columns give, or 0.
int SetMicroPdf417Columns(zint_symbol& symbol, char option) {
  constexpr int kWidths[] = {38, 55, 82, 99};  // indexed by data columns - 1
  if (option < '1' || option > '4') return 0;
  symbol.option_2 = option - '0';
  return kWidths[symbol.option_2 - 1];
}

// GS1 DataBar's forms in the library: Truncated is Omnidirectional at 13 modules high. Indexed by
// MatrixKind from kDataBarOmni.
constexpr int kDataBarSymbologies[] = {BARCODE_DBAR_OMN,    BARCODE_DBAR_OMN, BARCODE_DBAR_STK,
                                       BARCODE_DBAR_OMNSTK, BARCODE_DBAR_LTD, BARCODE_DBAR_EXP,
                                       BARCODE_DBAR_EXPSTK};
static_assert(std::size(kDataBarSymbologies) ==
              static_cast<int>(MatrixKind::kDataBarExpandedStacked) -
                  static_cast<int>(MatrixKind::kDataBarOmni) + 1);
constexpr float kDataBarTruncatedHeight = 13;

bool IsDataBar(MatrixKind kind) {
  return kind >= MatrixKind::kDataBarOmni && kind <= MatrixKind::kDataBarExpandedStacked;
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
  // Stacked symbols then come at their standards' row heights (PDF417 3 modules, DataBar 33).
  symbol->output_options |= COMPLIANT_HEIGHT;

  std::string_view data = request.data;
  char gs1Data[2 * kMaxMatrixData + 3];
  if (request.gs1) {
    const int length = ToLibraryGs1Data(request.data, gs1Data, sizeof gs1Data);
    if (length < 0) return MatrixStatus::kTooLong;
    data = std::string_view(gs1Data, static_cast<std::size_t>(length));
    symbol->input_mode = GS1_MODE | GS1NOCHECK_MODE;
  } else if (!request.bytes && IsUtf8Text(request.data)) {
    symbol->input_mode = UNICODE_MODE;
  } else {
    symbol->input_mode = DATA_MODE;
  }
  int result = 0;
  int fixedWidth = 0;  // the width that columns fixed by the option give
  if (IsDataBar(request.kind)) {
    // The GTIN forms take the GTIN's 13 digits (the library adds the check digit we verified);
    // Expanded takes the GS1 data above.
    symbol->symbology = kDataBarSymbologies[static_cast<int>(request.kind) -
                                            static_cast<int>(MatrixKind::kDataBarOmni)];
    if (request.kind == MatrixKind::kDataBarTruncated) symbol->height = kDataBarTruncatedHeight;
    // The library counts Expanded Stacked's width in pairs of segments.
    if (request.kind == MatrixKind::kDataBarExpandedStacked) {
      symbol->option_2 = request.segmentsPerRow / 2;
    }
    result = Encode(*symbol, data);
  } else if (request.kind == MatrixKind::kQrCode) {
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = static_cast<int>(request.level);
    result = Encode(*symbol, data);
  } else if (request.kind == MatrixKind::kPdf417) {
    symbol->symbology = BARCODE_PDF417;
    fixedWidth = SetPdf417Options(*symbol, request.option);
    result = Encode(*symbol, data);
  } else if (request.kind == MatrixKind::kMicroPdf417) {
    symbol->symbology = BARCODE_MICROPDF417;
    fixedWidth = SetMicroPdf417Columns(*symbol, request.option);
    result = Encode(*symbol, data);
  } else if (request.kind == MatrixKind::kAztec) {
    // "1" 10 %, "3" 36 %, "4" 50 % of the data (and 3 codewords) for error correction; else 23 %.
    symbol->symbology = BARCODE_AZTEC;
    if (request.option == '1' || request.option == '3' || request.option == '4') {
      symbol->option_1 = request.option - '0';
    }
    result = Encode(*symbol, data);
  } else if (!request.rectangular) {
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->option_3 = DM_SQUARE;
    result = Encode(*symbol, data);
  } else {
    // The library picks among squares only; a rectangle is found by trying each, smallest first.
    for (int size = kFirstRectangle; size <= kLastRectangle; ++size) {
      ZBarcode_Clear(symbol.get());
      symbol->symbology = BARCODE_DATAMATRIX;
      symbol->option_2 = size;
      result = Encode(*symbol, data);
      if (result != ZINT_ERROR_TOO_LONG) break;
    }
  }
  // The library widens columns that the option fixed rather than refuse (with a warning that an
  // ECI's warning replaces): a symbol wider than asked would not fit the label it was asked for.
  if (result < ZINT_ERROR && fixedWidth && symbol->width != fixedWidth) {
    return MatrixStatus::kTooLongForOption;
  }
  const bool optionLimits =
      request.option != '0' && request.option != '\0' &&
      (request.kind == MatrixKind::kPdf417 || request.kind == MatrixKind::kMicroPdf417 ||
       request.kind == MatrixKind::kAztec);
  if (optionLimits && result == ZINT_ERROR_TOO_LONG) return MatrixStatus::kTooLongForOption;
  if (result >= ZINT_ERROR) {
    return result == ZINT_ERROR_TOO_LONG || !request.gs1 ? MatrixStatus::kTooLong
                                                         : MatrixStatus::kInvalidGs1;
  }
  if (!CopyModules(*symbol, request.kind, matrix)) {
    matrix.rows = matrix.columns = 0;
    return MatrixStatus::kTooLong;
  }
  return MatrixStatus::kOk;
}

}  // namespace lumodb
