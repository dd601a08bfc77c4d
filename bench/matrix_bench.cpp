// SPDX-License-Identifier: MIT
// Each 2-D form made into its font string, against libzint's own encode of the same data with the
// same options (symbol created, encoded and freed, as the adapter does), in one run: the font
// string may cost at most 1.3 times the library's encode.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <string>

#include "encoder/matrix/matrix.h"
#include "encoder/registry.h"

namespace {

using lumodb::EncodeDataMatrix;
using lumodb::EncodeDigitalLinkQr;
using lumodb::EncodeGs1DataMatrix;
using lumodb::EncodeQrCode;

struct MatrixCase {
  const char* name;
  lumodb::SymbologyEncoder encode;  // the registry row's
  const char* message;
  int symbology;  // libzint's form of the same symbol
  int inputMode;
  int option1, option3;
  const char* data;
};

const MatrixCase kMatrixCases[] = {
    {"QR", EncodeQrCode, "https://example.com/shelf/42?lot=ABC123", BARCODE_QRCODE, DATA_MODE, 2, 0,
     "https://example.com/shelf/42?lot=ABC123"},
    {"DM", EncodeDataMatrix, "LOT ABC123 SERIAL 000042", BARCODE_DATAMATRIX, DATA_MODE, 0,
     DM_SQUARE, "LOT ABC123 SERIAL 000042"},
    {"GDM", EncodeGs1DataMatrix, "(01)09506000134352(17)271231(10)ABC123", BARCODE_DATAMATRIX,
     GS1_MODE, 0, DM_SQUARE, "[01]09506000134352[17]271231[10]ABC123"},
    {"DLQR", EncodeDigitalLinkQr, "(01)09506000134352(17)271231(10)ABC123", BARCODE_QRCODE,
     DATA_MODE, 2, 0, "https://id.gs1.org/01/09506000134352/10/ABC123?17=271231"},
};

void FontString(benchmark::State& state, const MatrixCase& c) {
  static char bar[lumodb::kMatrixResultLength + 1], human[lumodb::kMatrixResultLength + 1];
  for (auto _ : state) {
    lumodb::EncodeResult result{
        .human = human, .bar = bar, .capacity = lumodb::kMatrixResultLength};
    benchmark::DoNotOptimize(c.encode({.message = c.message, .option = '0'}, result));
    benchmark::ClobberMemory();
  }
}

void LibraryEncode(benchmark::State& state, const MatrixCase& c) {
  const int length = static_cast<int>(std::char_traits<char>::length(c.data));
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = c.symbology;
    symbol->input_mode = c.inputMode;
    symbol->option_1 = c.option1;
    symbol->option_3 = c.option3;
    benchmark::DoNotOptimize(
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(c.data), length));
    ZBarcode_Delete(symbol);
  }
}

const int kRegistered = [] {
  for (const MatrixCase& c : kMatrixCases) {
    benchmark::RegisterBenchmark((std::string("Matrix/") + c.name + "/lumodb").c_str(),
                                 [&c](benchmark::State& s) { FontString(s, c); });
    benchmark::RegisterBenchmark((std::string("Matrix/") + c.name + "/zint").c_str(),
                                 [&c](benchmark::State& s) { LibraryEncode(s, c); });
  }
  return 0;
}();

}  // namespace
