// SPDX-License-Identifier: MIT
// Each 2-D form made into its font string, against libzint's own encode of the same data with the
// same options (symbol created, encoded and freed, as the adapter does), in one run: the font
// string may cost at most 1.3 times the library's encode, and 2 times for PDF417, MicroPDF417,
// Aztec Code and GS1 DataBar: their encodes are short beside the modules a block string goes over
// (and, for DataBar, the GS1 checks).
#include <benchmark/benchmark.h>
#include <zint.h>

#include <span>
#include <string>

#include "encoder/matrix/matrix.h"
#include "encoder/matrix/payment.h"
#include "encoder/registry.h"

namespace {

using lumodb::EncodeDataBarSymbol;
using lumodb::EncodeDataMatrix;
using lumodb::EncodeDigitalLinkQr;
using lumodb::EncodeGs1DataMatrix;
using lumodb::EncodeQrCode;
using lumodb::MatrixKind;

struct MatrixCase {
  const char* name;
  lumodb::SymbologyEncoder encode;  // the registry row's
  const char* message;
  int symbology;  // libzint's form of the same symbol
  int inputMode;
  int option1, option3;
  const char* data;
};

// A boarding pass's length of text, as PDF417 and Aztec Code carry it.
constexpr char kTicket[] = "M1LUMO/DB            EABC123 FRAJFKLH 0401 352Y012A0042 100";

const MatrixCase kMatrixCases[] = {
    {"QR", EncodeQrCode, "https://example.com/shelf/42?lot=ABC123", BARCODE_QRCODE, DATA_MODE, 2, 0,
     "https://example.com/shelf/42?lot=ABC123"},
    {"DM", EncodeDataMatrix, "LOT ABC123 SERIAL 000042", BARCODE_DATAMATRIX, DATA_MODE, 0,
     DM_SQUARE, "LOT ABC123 SERIAL 000042"},
    {"GDM", EncodeGs1DataMatrix, "(01)09506000134352(17)271231(10)ABC123", BARCODE_DATAMATRIX,
     GS1_MODE, 0, DM_SQUARE, "[01]09506000134352[17]271231[10]ABC123"},
    {"DLQR", EncodeDigitalLinkQr, "(01)09506000134352(17)271231(10)ABC123", BARCODE_QRCODE,
     DATA_MODE, 2, 0, "https://id.gs1.org/01/09506000134352/10/ABC123?17=271231"},
    // Option 1 of -1: PDF417's level recommended for the data, as option "0" asks.
    {"PDF", lumodb::EncodeMatrixSymbol<lumodb::MatrixKind::kPdf417>, kTicket, BARCODE_PDF417,
     DATA_MODE, -1, 0, kTicket},
    {"MPDF", lumodb::EncodeMatrixSymbol<lumodb::MatrixKind::kMicroPdf417>,
     "LOT ABC123 SERIAL 000042", BARCODE_MICROPDF417, DATA_MODE, 0, 0, "LOT ABC123 SERIAL 000042"},
    {"AZ", lumodb::EncodeMatrixSymbol<lumodb::MatrixKind::kAztec>, kTicket, BARCODE_AZTEC,
     DATA_MODE, 0, 0, kTicket},
    // GS1 DataBar: the library takes the GTIN forms' 13 digits, Expanded's AIs in brackets.
    {"DBO", EncodeDataBarSymbol<MatrixKind::kDataBarOmni>, "(01)09506000134352", BARCODE_DBAR_OMN,
     DATA_MODE, 0, 0, "0950600013435"},
    {"DBSO", EncodeDataBarSymbol<MatrixKind::kDataBarStackedOmni>, "09506000134352",
     BARCODE_DBAR_OMNSTK, DATA_MODE, 0, 0, "0950600013435"},
    {"DBL", EncodeDataBarSymbol<MatrixKind::kDataBarLimited>, "(01)15012345678907",
     BARCODE_DBAR_LTD, DATA_MODE, 0, 0, "1501234567890"},
    {"DBE", EncodeDataBarSymbol<MatrixKind::kDataBarExpanded>,
     "(01)09506000134352(10)ABC123(17)271231", BARCODE_DBAR_EXP, GS1_MODE, 0, 0,
     "[01]09506000134352[10]ABC123[17]271231"},
    {"DBES", EncodeDataBarSymbol<MatrixKind::kDataBarExpandedStacked>,
     "(8110)106141416543213500110000310123196000", BARCODE_DBAR_EXPSTK, GS1_MODE, 0, 0,
     "[8110]106141416543213500110000310123196000"},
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

// A payment code against QR Code's own form of the same payload: the checks may cost at most
// 0.3 times the symbol. "joined" builds the payload from named fields first, as a merge does.
struct PaymentCase {
  const char* name;
  lumodb::SymbologyId id;
  const char* payload;
  std::span<const lumodb::PaymentField> fields;
};

constexpr lumodb::PaymentField kEpcFields[] = {{"name", "Red Cross of Belgium"},
                                               {"iban", "BE72 0000 0000 1616"},
                                               {"amount", "25.00"},
                                               {"reference", "RF18 5390 0754 7034"}};
constexpr lumodb::PaymentField kSwissFields[] = {{"iban", "CH4431999123000889012"},
                                                 {"creditor_name", "Robert Schneider AG"},
                                                 {"creditor_street", "Rue du Lac"},
                                                 {"creditor_building", "1268"},
                                                 {"creditor_postcode", "2501"},
                                                 {"creditor_town", "Biel"},
                                                 {"creditor_country", "CH"},
                                                 {"amount", "1949.75"},
                                                 {"currency", "CHF"},
                                                 {"debtor_name", "Pia-Maria Rutschmann-Schnyder"},
                                                 {"debtor_street", "Grosse Marktgasse"},
                                                 {"debtor_building", "28"},
                                                 {"debtor_postcode", "9400"},
                                                 {"debtor_town", "Rorschach"},
                                                 {"debtor_country", "CH"},
                                                 {"reference", "210000000003139471430009017"},
                                                 {"message", "Order dated 18.06.2020"}};

const PaymentCase kPaymentCases[] = {
    {"EPC", lumodb::kEpcQrId,
     "BCD\n002\n1\nSCT\n\nRed Cross of Belgium\nBE72000000001616\nEUR25.00\n\nRF18539007547034",
     kEpcFields},
    {"SQR", lumodb::kSwissQrId,
     "SPC\n0200\n1\nCH4431999123000889012\nS\nRobert Schneider AG\nRue du Lac\n1268\n2501\n"
     "Biel\nCH\n\n\n\n\n\n\n\n1949.75\nCHF\nS\nPia-Maria Rutschmann-Schnyder\n"
     "Grosse Marktgasse\n28\n9400\nRorschach\nCH\nQRR\n210000000003139471430009017\n"
     "Order dated 18.06.2020\nEPD",
     kSwissFields},
};

void Encode(const char* message, const lumodb::Topic& topic) {
  static char bar[lumodb::kMatrixResultLength + 1], human[lumodb::kMatrixResultLength + 1];
  lumodb::EncodeResult result{.human = human, .bar = bar, .capacity = lumodb::kMatrixResultLength};
  benchmark::DoNotOptimize(lumodb::EncodeTopic(topic, message, result));
  benchmark::ClobberMemory();
}

void PaymentCode(benchmark::State& state, const PaymentCase& c) {
  lumodb::Topic topic = lumodb::ReadTopic(lumodb::Symbologies()[c.id].code);
  topic.bar = topic.human = true;
  for (auto _ : state) Encode(c.payload, topic);
}

void PaymentAsQrCode(benchmark::State& state, const PaymentCase& c) {
  lumodb::Topic topic = lumodb::ReadTopic("QR-M");
  topic.bar = topic.human = true;
  for (auto _ : state) Encode(c.payload, topic);
}

void PaymentJoined(benchmark::State& state, const PaymentCase& c) {
  lumodb::Topic topic = lumodb::ReadTopic(lumodb::Symbologies()[c.id].code);
  topic.bar = topic.human = true;
  const lumodb::PaymentForm form =
      c.id == lumodb::kEpcQrId ? lumodb::PaymentForm::kEpc : lumodb::PaymentForm::kSwiss;
  char payload[lumodb::kMaxPaymentPayload + 1];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        lumodb::JoinPaymentFields(form, c.fields, payload, sizeof payload, nullptr, 0));
    Encode(payload, topic);
  }
}

const int kRegistered = [] {
  for (const PaymentCase& c : kPaymentCases) {
    benchmark::RegisterBenchmark((std::string("Payment/") + c.name + "/lumodb").c_str(),
                                 [&c](benchmark::State& s) { PaymentCode(s, c); });
    benchmark::RegisterBenchmark((std::string("Payment/") + c.name + "/joined").c_str(),
                                 [&c](benchmark::State& s) { PaymentJoined(s, c); });
    benchmark::RegisterBenchmark((std::string("Payment/") + c.name + "/QR").c_str(),
                                 [&c](benchmark::State& s) { PaymentAsQrCode(s, c); });
  }
  for (const MatrixCase& c : kMatrixCases) {
    benchmark::RegisterBenchmark((std::string("Matrix/") + c.name + "/lumodb").c_str(),
                                 [&c](benchmark::State& s) { FontString(s, c); });
    benchmark::RegisterBenchmark((std::string("Matrix/") + c.name + "/zint").c_str(),
                                 [&c](benchmark::State& s) { LibraryEncode(s, c); });
  }
  return 0;
}();

}  // namespace
