// SPDX-License-Identifier: MIT
// BarcodeEncode on one representative message per Topic family, and zint's encode of the same
// data where zint has the symbology, so that the two can be compared within one run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "encoder/typed_topic.h"
#include "lumodb/barcode.h"
#include "lumodb/lumodb.h"

#ifdef LUMODB_HAVE_ZINT
#include <zint.h>

#include "tests/fonts/glyph_model_rows.h"
#endif

namespace {

struct EncodeCase {
  const char* topic;
  const char* message;
};

// One row per Topic family.
const EncodeCase kEncodeCases[] = {
    {"C39-0.BA", "CODE39 TEST 12345"},
    {"C128-0.BH", "Code 128 abc 123456"},
    {"E128-0.BHA", "0010614141234567890"},
    {"C93-0.BA", "CODE93 TEST 12345"},
    {"E13-0.BA", "590123412345"},
    {"E8-0.BA", "9638507"},
    {"E135-0.BA", "97803064061551995"},
    {"UA-0.BA", "03600029145"},
    {"UE-0.BA", "425261"},
    {"ITF-0.BA", "1234567890123"},
    {"CODA-A.BH", "40156"},
    {"MSI-1.BA", "1234567"},
    {"MSI-2.BA", "1234567"},
    {"PLY-0.BA", "1234ABCD"},
    {"PNET-0.BA", "123456789"},
    {"ISBN-0.BH", "0-306-40615"},
    {"IMB-0.BH", "0123456709498765432101234567891"},
    {"H39-0.BH", "A123BJC5D6E71/$$52001510X3"},
    {"H128-0.BH", "A123BJC5D6E71/$$52001510X3"},
    {"HDM-0.BH", "A123BJC5D6E71/$$52001510X3"},
    {"HQR-0.BH", "A123BJC5D6E71/$$52001510X3"},
    {"M25-0.BHA", "1234567890123"},
    {"C25-0.BHA", "1234567890123"},
};

#ifdef LUMODB_HAVE_ZINT
struct ZintCase {
  const char* topic;  // the row of kEncodeCases with the same content
  int symbology;
  const char* data;
  int option2;      // zint's check-digit option where it has one
  int option1 = 0;  // zint's QR Code level where ours is not its default (2: M)
};

// The same content in zint's input form: GS1 data with the AI in brackets, an EAN add-on after
// "+", Codabar with its start and stop characters. zint's MSI option 2 is two mod-10 check
// digits, the scheme of "MSI-1"; it has no mod-10 mod-11 scheme in that order, nor ISBN text.
const ZintCase kZintCases[] = {
    {"C39-0.BA", BARCODE_CODE39, "CODE39 TEST 12345", 1},
    {"C128-0.BH", BARCODE_CODE128, "Code 128 abc 123456", 0},
    {"E128-0.BHA", BARCODE_GS1_128, "[00]106141412345678908", 0},
    {"C93-0.BA", BARCODE_CODE93, "CODE93 TEST 12345", 0},
    {"E13-0.BA", BARCODE_EANX, "590123412345", 0},
    {"E8-0.BA", BARCODE_EANX, "9638507", 0},
    {"E135-0.BA", BARCODE_EANX, "978030640615+51995", 0},
    {"UA-0.BA", BARCODE_UPCA, "03600029145", 0},
    {"UE-0.BA", BARCODE_UPCE, "425261", 0},
    {"ITF-0.BA", BARCODE_C25INTER, "1234567890123", 1},
    {"CODA-A.BH", BARCODE_CODABAR, "A40156A", 0},
    {"MSI-1.BA", BARCODE_MSI_PLESSEY, "1234567", 2},
    {"PLY-0.BA", BARCODE_PLESSEY, "1234ABCD", 0},
    {"PNET-0.BA", BARCODE_POSTNET, "123456789", 0},
    {"IMB-0.BH", BARCODE_USPS_IMAIL, "01234567094987654321-01234567891", 0},
    {"H39-0.BH", BARCODE_HIBC_39, "A123BJC5D6E71/$$52001510X3", 0},
    {"H128-0.BH", BARCODE_HIBC_128, "A123BJC5D6E71/$$52001510X3", 0},
    {"HDM-0.BH", BARCODE_HIBC_DM, "A123BJC5D6E71/$$52001510X3", 0},
    {"HQR-0.BH", BARCODE_HIBC_QR, "A123BJC5D6E71/$$52001510X3", 0, 2},
    {"M25-0.BHA", BARCODE_C25STANDARD, "1234567890123", 1},
    {"C25-0.BHA", BARCODE_C25IND, "1234567890123", 1},
};
#endif

void EncodeBarcode(benchmark::State& state, const EncodeCase& c) {
  char human[lumodb::kOutputBufferSize];
  char bar[lumodb::kOutputBufferSize];
  const int code = lumodb::BarcodeEncode(c.message, human, bar, c.topic, nullptr, nullptr);
  if (code != lumodb::kOk || (bar[0] == '\0' && human[0] == '\0')) {
    state.SkipWithError("no result: the encoder is not built or refuses the message");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        lumodb::BarcodeEncode(c.message, human, bar, c.topic, nullptr, nullptr));
    benchmark::ClobberMemory();
  }
}

// The entries users call, with the Topic forms the documentation teaches: a typed Topic (an
// option, flags) is checked as typed on every C call, a plain one only looked up; both beside the
// C++ call, whose Topic is only read. "Topic/" names the form, the message is the same.
const EncodeCase kTopicForms[] = {
    {"E13-0.BHA", "590123412345"},
    {"E13.BHA", "590123412345"},
    {"C128-0.BH", "Code 128 abc 123456"},
    {"C128.BH", "Code 128 abc 123456"},
};

void EncodeThroughC(benchmark::State& state, const EncodeCase& c) {
  char human[LUMODB_OUTPUT_SIZE];
  char bar[LUMODB_OUTPUT_SIZE];
  if (lumodb_encode(c.topic, c.message, bar, sizeof bar, human, sizeof human) != LUMODB_OK) {
    state.SkipWithError("no result: the C entry refuses the Topic or the message");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        lumodb_encode(c.topic, c.message, bar, sizeof bar, human, sizeof human));
    benchmark::ClobberMemory();
  }
}

const bool kTopicFormsRegistered = [] {
  for (const EncodeCase& c : kTopicForms) {
    benchmark::RegisterBenchmark((std::string("Topic/BarcodeEncode/") + c.topic).c_str(),
                                 EncodeBarcode, c);
    benchmark::RegisterBenchmark((std::string("Topic/lumodb_encode/") + c.topic).c_str(),
                                 EncodeThroughC, c);
  }
  return true;
}();

// The Topic lookup alone, which every call makes before its encoder runs.
void ParseOneTopic(benchmark::State& state) {
  int id = 0, flagI = 0, flagA = 0, flagB = 0, flagH = 0;
  char option = '\0';
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        lumodb::ParseTopic("E13-0.BA", &id, &flagI, &flagA, &flagB, &flagH, &option));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ParseOneTopic)->Name("Frame/ParseTopic");

// What a typed Topic costs the C entry, which checks it before it encodes: the documented form with
// an option beside the plain one and beside BarcodeEncode, which does not check. The three should
// lie within a few per cent of each other.
void EncodeThroughC(benchmark::State& state, const char* topic) {
  char bar[LUMODB_OUTPUT_SIZE], human[LUMODB_OUTPUT_SIZE];
  if (lumodb_encode(topic, "590123412345", bar, sizeof bar, human, sizeof human) != LUMODB_OK) {
    state.SkipWithError("the C entry refuses the Topic");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        lumodb_encode(topic, "590123412345", bar, sizeof bar, human, sizeof human));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(EncodeThroughC, typed, "E13-0.BHA")->Name("Topic/C/E13-0.BHA");
BENCHMARK_CAPTURE(EncodeThroughC, plain, "E13.BHA")->Name("Topic/C/E13.BHA");
BENCHMARK_CAPTURE(EncodeBarcode, core, EncodeCase{"E13-0.BHA", "590123412345"})
    ->Name("Topic/BarcodeEncode/E13-0.BHA");

// The check alone beside the parse alone.
void CheckOneTypedTopic(benchmark::State& state, const char* topic) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(lumodb::CheckTypedTopic(topic));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(CheckOneTypedTopic, typed, "E13-0.BHA")->Name("Topic/CheckTypedTopic/E13-0.BHA");
BENCHMARK_CAPTURE(CheckOneTypedTopic, codabar, "CODA-p.BH")
    ->Name("Topic/CheckTypedTopic/CODA-p.BH");

#ifdef LUMODB_HAVE_ZINT
// One symbol reused for every call, as a caller encoding many records would; clearing it is part
// of reuse (zint adds a row per encode otherwise). No rendering.
void EncodeWithZint(benchmark::State& state, const ZintCase& c) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = c.symbology;
  symbol->option_2 = c.option2;
  if (c.option1 != 0) symbol->option_1 = c.option1;
  const auto* data = reinterpret_cast<const unsigned char*>(c.data);
  const int length = static_cast<int>(std::strlen(c.data));
  if (ZBarcode_Encode(symbol, data, length) >= ZINT_ERROR) {
    state.SkipWithError(symbol->errtxt);
    ZBarcode_Delete(symbol);
    return;
  }
  for (auto _ : state) {
    ZBarcode_Clear(symbol);
    benchmark::DoNotOptimize(ZBarcode_Encode(symbol, data, length));
    benchmark::ClobberMemory();
  }
  ZBarcode_Delete(symbol);
}

// What clearing alone costs, to tell it apart from zint's encoding.
void ClearZintSymbol(benchmark::State& state) {
  zint_symbol* symbol = ZBarcode_Create();
  for (auto _ : state) {
    ZBarcode_Clear(symbol);
    benchmark::ClobberMemory();
  }
  ZBarcode_Delete(symbol);
}
BENCHMARK(ClearZintSymbol)->Name("Zint/Clear");
#endif

// Each zint benchmark right after ours on the same content, so that both meet the same load.
const bool kRegistered = [] {
  for (const EncodeCase& c : kEncodeCases) {
    benchmark::RegisterBenchmark((std::string("Encode/") + c.topic).c_str(), EncodeBarcode, c);
#ifdef LUMODB_HAVE_ZINT
    for (const ZintCase& z : kZintCases) {
      if (std::strcmp(z.topic, c.topic) != 0) continue;
      benchmark::RegisterBenchmark((std::string("Zint/") + z.topic).c_str(), EncodeWithZint, z);
    }
#endif
  }
  return true;
}();

#ifdef LUMODB_HAVE_ZINT
// The glyph model's rows that start from a Topic and a message, each beside zint's encode of the
// same symbol: a new code's model row is its benchmark too.
const bool kModelRowsRegistered = [] {
  for (const lumodb::fonts::test::ModelRow& row : lumodb::fonts::test::kModelRows) {
    if (!row.topic) continue;
    const std::string name = std::string(row.topic) + "/" + row.name;
    benchmark::RegisterBenchmark(("Encode/" + name).c_str(), EncodeBarcode,
                                 EncodeCase{row.topic, row.message});
    benchmark::RegisterBenchmark(
        ("Zint/" + name).c_str(), EncodeWithZint,
        ZintCase{row.topic, row.zintSymbology, row.zintData.c_str(), row.zintOption2});
  }
  return true;
}();
#endif

}  // namespace
