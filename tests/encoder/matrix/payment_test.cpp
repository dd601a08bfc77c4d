// SPDX-License-Identifier: MIT
// Payment QR codes: payloads from the standards' own examples, joins of named fields into the
// same payloads, every check with the field it names, and the symbol against libzint's QR Code
// of the same bytes at level M.
#include "encoder/matrix/payment.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "encoder/matrix/matrix_font.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The SEPA standard's own example (written as version 002 too) and a creditor reference.
const std::string kEpcExample =
    "BCD\n001\n1\nSCT\nBPOTBEB1\nRed Cross of Belgium\nBE72000000001616\nEUR1\nCHAR\n\n"
    "Urgency fund\nSample EPC QR code";
const std::string kEpcVersion2 =
    "BCD\n002\n1\nSCT\n\nFranz Mustermänn\nDE89370400440532013000\nEUR12.3\nGDDS\n"
    "RF18539007547034";
// The Swiss guidelines' examples: a QR-IBAN with a QR reference, an IBAN with a creditor
// reference, an IBAN without reference or amount.
const std::string kSwissQrr =
    "SPC\n0200\n1\nCH4431999123000889012\nS\nRobert Schneider AG\nRue du Lac\n1268\n2501\nBiel\n"
    "CH\n\n\n\n\n\n\n\n1949.75\nCHF\nS\nPia-Maria Rutschmann-Schnyder\nGrosse Marktgasse\n28\n"
    "9400\nRorschach\nCH\nQRR\n210000000003139471430009017\nOrder dated 18.06.2020\nEPD\n"
    "//S1/10/10201409/11/200701/20/140.000-53/30/102673831/31/200615/32/7.7/33/7.7:139.40/40/"
    "0:30\nName AV1: UV;UltraPay005;12345\nName AV2: XY;XYService;54321";
const std::string kSwissScor =
    "SPC\n0200\n1\nCH5800791123000889012\nS\nRobert Schneider AG\nRue du Lac\n1268\n2501\nBiel\n"
    "CH\n\n\n\n\n\n\n\n199.95\nCHF\nS\nPia-Maria Rutschmann-Schnyder\nGrosse Marktgasse\n28\n"
    "9400\nRorschach\nCH\nSCOR\nRF18539007547034\n\nEPD";
const std::string kSwissNon =
    "SPC\n0200\n1\nCH5204835012345671000\nS\nRobert Schneider AG\nRue du Lac\n1268\n2501\nBiel\n"
    "CH\n\n\n\n\n\n\n\n\nCHF\n\n\n\n\n\n\n\nNON\n\n\nEPD";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(Payment, TheStandardsExamplesAreValid) {
  for (const std::string* payload : {&kEpcExample, &kEpcVersion2}) {
    char why[kPaymentWhySize] = "";
    EXPECT_EQ(CheckPayment(PaymentForm::kEpc, *payload, why, sizeof why), kOk) << why;
  }
  for (const std::string* payload : {&kSwissQrr, &kSwissScor, &kSwissNon}) {
    char why[kPaymentWhySize] = "";
    EXPECT_EQ(CheckPayment(PaymentForm::kSwiss, *payload, why, sizeof why), kOk) << why;
  }
}

TEST(Payment, ChecksNameTheField) {
  struct Case {
    PaymentForm form;
    std::string payload;
    int code;
    const char* why;
  };
  const auto epc = [](const std::string& from, const std::string& to) {
    return Replaced(kEpcVersion2, from, to);
  };
  const auto swiss = [](const std::string& from, const std::string& to) {
    return Replaced(kSwissScor, from, to);
  };
  const PaymentForm e = PaymentForm::kEpc, s = PaymentForm::kSwiss;
  std::string longName;  // 70 characters, 140 bytes
  for (int i = 0; i < 70; ++i) longName += "ä";
  // clang-format off
  const Case cases[] = {
      {e, epc("BCD", "BCE"), kPaymentBadField, "service tag: must be BCD"},
      {e, epc("002", "003"), kPaymentBadField, "version: must be 001 or 002"},
      {e, epc("\nSCT\n", "\nSCX\n"), kPaymentBadField, "identification: must be SCT"},
      {e, Replaced(kEpcExample, "BPOTBEB1", ""), kPaymentBadField, "BIC: not 8 or 11 capital letters and digits, the first six letters"},
      {e, epc("SCT\n\n", "SCT\nDEUTDEF\n"), kPaymentBadField, "BIC: not 8 or 11 capital letters and digits, the first six letters"},
      {e, epc("Franz Mustermänn", ""), kPaymentBadField, "name: missing"},
      {e, epc("Franz Mustermänn", std::string(71, 'a')), kPaymentBadField, "name: 71 characters, more than 70"},
      {e, epc("Franz Mustermänn", std::string(35, 'a') + std::string(35, 'a').replace(0, 2, "ä")), kPaymentBadField, ""},
      {e, epc("DE89", "DE88"), kPaymentBadIban, "IBAN: check digits do not match"},
      {e, epc("DE89370400440532013000", "DE89 3704 0044 0532 0130 00"), kPaymentBadIban, "IBAN: not two capital letters, two digits and capital letters or digits"},
      {e, epc("DE89370400440532013000", "DE8937"), kPaymentBadIban, "IBAN: 6 characters, not 15 to 34"},
      {e, epc("EUR12.3", "EUR12.345"), kPaymentBadAmount, "amount: more than two decimals"},
      {e, epc("EUR12.3", "12.30"), kPaymentBadAmount, "amount: write EUR and the amount, e.g. EUR12.30"},
      {e, epc("EUR12.3", "EUR12,30"), kPaymentBadAmount, "amount: \"12,30\" is not a number written with digits and a decimal point"},
      {e, epc("EUR12.3", "EUR0.00"), kPaymentBadAmount, "amount: not from 0.01 to 999999999.99"},
      {e, epc("EUR12.3", "EUR1000000000"), kPaymentBadAmount, "amount: not from 0.01 to 999999999.99"},
      {e, epc("GDDS", "GDD"), kPaymentBadField, "purpose: not 4 capital letters or digits"},
      {e, epc("RF18", "RF19"), kPaymentBadReference, "reference: check digits do not match"},
      {e, epc("RF18539007547034", "+++090/9337/55493+++"), kPaymentBadReference, "reference: not RF, two check digits and 1 to 21 capital letters or digits"},
      {e, epc("RF18539007547034", "RF18539007547034\nInvoice 7"), kPaymentBadField, "reference and text: give one of them, not both"},
      {e, epc("RF18539007547034", std::string("\n").append(141, 't')), kPaymentBadField, "text: 141 characters, more than 140"},
      {e, Replaced(epc("Franz Mustermänn", longName), "RF18539007547034", std::string("\n").append(140, 't').append("\n").append(70, 'i')), kPaymentTooLong, "payload: 404 bytes, more than 331"},
      {e, "BCD\n002\n1\nSCT\n\nName", kPaymentBadField, "6 lines, at least 7 needed (BCD, version, character set, SCT, BIC, name, IBAN)"},
      {e, kEpcVersion2 + "\n\n\n", kPaymentBadField, "13 lines, at most 12"},
      {s, swiss("SPC", "SPD"), kPaymentBadField, "QR type: must be SPC"},
      {s, swiss("0200", "0100"), kPaymentBadField, "version: must be 0200"},
      {s, swiss("CH5800791123000889012", "DE89370400440532013000"), kPaymentBadIban, "IBAN: not a Swiss or Liechtenstein account (CH, LI)"},
      {s, swiss("CH58", "CH59"), kPaymentBadIban, "IBAN: check digits do not match"},
      {s, swiss("\nS\nRobert", "\nX\nRobert"), kPaymentBadField, "creditor address type: must be S"},
      {s, swiss("2501\nBiel", "\nBiel"), kPaymentBadField, "creditor postcode: missing"},
      {s, swiss("Biel\nCH", "Biel\nSwitzerland"), kPaymentBadField, "creditor country: not two capital letters"},
      {s, Replaced(kSwissNon, "S\nRobert Schneider AG\nRue du Lac\n1268\n2501\nBiel", "K\nRobert Schneider AG\nRue du Lac 1268\n2501 Biel\n\n"), kPaymentBadField, "creditor address type: K (combined address lines) is no longer accepted since 30 September 2026; give a structured address, type S, with street, building, postcode and town apart"},
      {s, swiss("\nS\nPia", "\nK\nPia"), kPaymentBadField, "debtor address type: K (combined address lines) is no longer accepted since 30 September 2026; give a structured address, type S, with street, building, postcode and town apart"},
      {s, swiss("CH\n\n\n\n\n\n\n\n199", "CH\n\nSomeone\n\n\n\n\n\n199"), kPaymentBadField, "ultimate creditor: lines 12 to 18 must be empty"},
      {s, swiss("199.95", "199.955"), kPaymentBadAmount, "amount: more than two decimals"},
      {s, swiss("CHF", "USD"), kPaymentBadField, "currency: must be CHF or EUR"},
      {s, swiss("Pia-Maria Rutschmann-Schnyder", ""), kPaymentBadField, "debtor name: missing"},
      {s, swiss("RF18", "RF17"), kPaymentBadReference, "reference: check digits do not match"},
      {s, swiss("SCOR\nRF18539007547034", "QRR\n210000000003139471430009017"), kPaymentBadReference, "reference type: an IBAN takes SCOR or NON (QRR needs a QR-IBAN)"},
      {s, Replaced(kSwissQrr, "QRR", "SCOR"), kPaymentBadReference, "reference type: a QR-IBAN takes QRR"},
      {s, Replaced(kSwissQrr, "0009017", "0009016"), kPaymentBadReference, "reference: check digit does not match"},
      {s, Replaced(kSwissQrr, "0009017", "000901"), kPaymentBadReference, "reference: a QR reference is 27 digits"},
      {s, swiss("SCOR\nRF18539007547034", "NON\nRF18539007547034"), kPaymentBadReference, "reference: none goes with type NON"},
      {s, swiss("EPD", "EPE"), kPaymentBadField, "trailer: must be EPD"},
      {s, kSwissScor + "\n/S1/10", kPaymentBadField, "billing: must begin with //"},
      {s, swiss("RF18539007547034\n", "RF18539007547034\n" + std::string(100, 'm')) + "\n//" + std::string(40, 'b'), kPaymentBadField, "message and billing: more than 140 characters together"},
      {s, swiss("\nEPD", ""), kPaymentBadField, "30 lines, at least 31 needed (SPC to EPD)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    char why[kPaymentWhySize] = "";
    const int code = CheckPayment(c.form, c.payload, why, sizeof why);
    if (*c.why == '\0') {  // 70 characters of which one takes two bytes: still valid
      EXPECT_EQ(code, kOk) << why;
      continue;
    }
    EXPECT_EQ(code, c.code);
    EXPECT_STREQ(why, c.why);
  }
}

TEST(Payment, JoinsNamedFieldsIntoTheExamplesPayloads) {
  struct Case {
    const char* name;
    PaymentForm form;
    std::vector<PaymentField> fields;
    std::string payload;
  };
  const Case cases[] = {
      {"SEPA, amount without EUR, IBAN in groups",
       PaymentForm::kEpc,
       {{"name", "Franz Mustermänn"},
        {"iban", "DE89 3704 0044 0532 0130 00"},
        {"amount", "12.3"},
        {"purpose", "GDDS"},
        {"reference", "RF18 5390 0754 7034"}},
       kEpcVersion2},
      {"SEPA, trailing lines left off",
       PaymentForm::kEpc,
       {{"iban", "DE89370400440532013000"}, {"name", "Franz"}, {"bic", "COBADEFFXXX"}},
       "BCD\n002\n1\nSCT\nCOBADEFFXXX\nFranz\nDE89370400440532013000"},
      {"Swiss, QR reference found from the reference",
       PaymentForm::kSwiss,
       {{"iban", "CH44 3199 9123 0008 8901 2"},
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
        {"reference", "21 00000 00003 13947 14300 09017"},
        {"message", "Order dated 18.06.2020"},
        {"billing",
         "//S1/10/10201409/11/200701/20/140.000-53/30/102673831/31/200615/32/7.7/33/7.7:139.40/"
         "40/0:30"},
        {"alt1", "Name AV1: UV;UltraPay005;12345"},
        {"alt2", "Name AV2: XY;XYService;54321"}},
       kSwissQrr},
      {"Swiss, no reference, no debtor",
       PaymentForm::kSwiss,
       {{"iban", "CH5204835012345671000"},
        {"creditor_name", "Robert Schneider AG"},
        {"creditor_street", "Rue du Lac"},
        {"creditor_building", "1268"},
        {"creditor_postcode", "2501"},
        {"creditor_town", "Biel"},
        {"creditor_country", "CH"},
        {"currency", "CHF"}},
       kSwissNon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char out[kMaxPaymentPayload + 1];
    char why[kPaymentWhySize] = "";
    const int length = JoinPaymentFields(c.form, c.fields, out, sizeof out, why, sizeof why);
    ASSERT_GT(length, 0) << why;
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)), c.payload);
  }
}

TEST(Payment, JoinRefusesWithTheFieldsName) {
  struct Case {
    std::vector<PaymentField> fields;
    int code;
    const char* why;
  };
  const Case cases[] = {
      {{{"iban", "DE89370400440532013000"}, {"nme", "A"}},
       kPaymentBadField,
       "\"nme\" is not a field name: bic, name, iban, amount, purpose, reference, text, info"},
      {{{"name", "A"}, {"name", "B"}}, kPaymentBadField, "name: given twice"},
      {{{"name", "A\nB"}}, kPaymentBadField, "name: holds a line break"},
      {{{"name", "A"}, {"iban", "DE89370400440532013001"}},
       kPaymentBadIban,
       "IBAN: check digits do not match"},
      {{{"name", "A"}, {"iban", "DE89370400440532013000"}, {"amount", "3.141"}},
       kPaymentBadAmount,
       "amount: more than two decimals"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    char out[kMaxPaymentPayload + 1];
    char why[kPaymentWhySize] = "";
    EXPECT_EQ(JoinPaymentFields(PaymentForm::kEpc, c.fields, out, sizeof out, why, sizeof why),
              -c.code);
    EXPECT_STREQ(why, c.why);
  }
}

// The bar code string of a payload under a Topic ("EPC-0"), or its error code in *code.
std::string Encode(const char* topic, const std::string& payload, int* code) {
  static char bar[kMatrixResultLength + 1];
  EncodeResult result{.human = nullptr, .bar = bar, .capacity = kMatrixResultLength};
  *code = EncodeTopic(ReadTopic(topic), payload.c_str(), result);
  return *code == kOk ? std::string(bar, static_cast<std::size_t>(result.barLength)) : "";
}

// libzint's QR Code of the payload's bytes at level M, as rows of '1' and '0' in a quiet zone
// and padded to whole blocks as the font string is.
std::vector<std::string> LibraryRows(const std::string& data, int* version) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  symbol->symbology = BARCODE_QRCODE;
  symbol->input_mode = DATA_MODE;
  symbol->option_1 = 2;
  EXPECT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size())),
            ZINT_ERROR);
  *version = (symbol->width - 17) / 4;
  const int quiet = kQrQuietZone;
  const int width = (symbol->width + 2 * quiet + 1) / 2 * 2;
  const int height = (symbol->rows + 2 * quiet + 1) / 2 * 2;
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(width, '0'));
  for (int r = 0; r < symbol->rows; ++r) {
    for (int x = 0; x < symbol->width; ++x) {
      if ((symbol->encoded_data[r][x >> 3] >> (x & 7)) & 1) rows[r + quiet][x + quiet] = '1';
    }
  }
  return rows;
}

// The font string's blocks back as modules: each character a 2 × 2 block, a hex digit whose bits
// 3 and 2 are the top row, 1 and 0 the bottom row.
std::vector<std::string> StringModules(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string top, bottom;
    for (std::size_t i = start; i < end; ++i) {
      const char c = text[i];
      const int bits = c <= '9' ? c - '0' : c - 'A' + 10;
      top += (bits & 8) ? '1' : '0';
      top += (bits & 4) ? '1' : '0';
      bottom += (bits & 2) ? '1' : '0';
      bottom += (bits & 1) ? '1' : '0';
    }
    rows.push_back(top);
    rows.push_back(bottom);
    start = end + 1;
  }
  return rows;
}

// The Swiss string less its cross character, which must be its version's and stand before the
// block holding the centre (found from the side, as the font places the cross).
std::string WithoutSwissCross(std::string bar, int version) {
  const int side = QrSide(version);
  std::size_t start = 0;
  for (int line = 0; line < SwissCrossBlock(side); ++line) start = bar.find('\n', start) + 1;
  start += static_cast<std::size_t>(SwissCrossBlock(side));
  EXPECT_EQ(bar[start], kSwissCrossCharacters[version - kSwissFirstVersion]);
  bar.erase(start, 1);
  EXPECT_EQ(bar.find_first_not_of(std::string(kMatrixBlockCharacters) + "\n"), std::string::npos);
  return bar;
}

TEST(Payment, SymbolIsLibzintsQrCodeAtLevelM) {
  struct Case {
    const char* topic;
    const std::string* payload;
    int largestVersion;
  };
  const Case cases[] = {{"EPC-0.B", &kEpcExample, 13},
                        {"EPC-0.B", &kEpcVersion2, 13},
                        {"SQR-0.B", &kSwissQrr, 25},
                        {"SQR-0.B", &kSwissNon, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.payload);
    int code = 0;
    const std::string bar = Encode(c.topic, *c.payload, &code);
    ASSERT_EQ(code, kOk);
    int version = 0;
    std::vector<std::string> expected = LibraryRows(*c.payload, &version);
    EXPECT_LE(version, c.largestVersion);
    if (c.topic[0] == 'E') {
      EXPECT_EQ(StringModules(bar), expected);
      continue;
    }
    // Under the Swiss cross and its border every module is light, also those it covers in part;
    // the rest is the library's. Zero modules cleared would mean no cross at all.
    const int side = QrSide(version);
    int cleared = 0;
    for (int r = 0; r < side; ++r) {
      for (int m = 0; m < side; ++m) {
        if (!SwissCrossCovers(r, side) || !SwissCrossCovers(m, side)) continue;
        char& module = expected[static_cast<std::size_t>(r + kQrQuietZone)]
                               [static_cast<std::size_t>(m + kQrQuietZone)];
        cleared += module == '1';
        module = '0';
      }
    }
    EXPECT_GT(cleared, 0);
    EXPECT_EQ(StringModules(WithoutSwissCross(bar, version)), expected);
  }
}

// The modules under the cross: the 7 mm of 46 with every module they touch, centred on the
// symbol's centre module (the side is odd).
TEST(Payment, SwissCrossCoversTheCentreSevenFortySixthsOfTheSide) {
  for (int version = kSwissFirstVersion; version <= kSwissLastVersion; ++version) {
    SCOPED_TRACE(version);
    const int side = QrSide(version);
    int first = side, last = -1;
    for (int m = 0; m < side; ++m) {
      if (!SwissCrossCovers(m, side)) continue;
      first = std::min(first, m);
      last = std::max(last, m);
    }
    EXPECT_EQ(first + last, side - 1) << "centred";
    const double cross = side * 7.0 / 46.0;  // in modules
    EXPECT_GE(last - first + 1, cross);
    EXPECT_LT(last - first + 1, cross + 2);
  }
}

TEST(Payment, EncoderRefusesWithTheRowsTexts) {
  int code = 0;
  EXPECT_EQ(Encode("EPC-0", Replaced(kEpcVersion2, "DE89", "DE88"), &code), "");
  EXPECT_EQ(code, kPaymentBadIban);
  char text[160];
  BarcodeErrorText(kPaymentBadIban, "EPC", text, sizeof text);
  EXPECT_STREQ(text,
               "Payment data: IBAN check digits do not match, or not an account this code takes.");
  Encode("SQR-0", kEpcVersion2, &code);
  EXPECT_EQ(code, kPaymentBadField);
}

// A payload given whole is refused with the field named, as a join of named values is; the
// reason fits the room every caller gives and is emptied when the next payload is good.
TEST(Payment, WholePayloadRefusalNamesTheField) {
  const struct {
    const char* topic;
    std::string payload;
    int code;
    const char* reason;
  } cases[] = {
      {"EPC-0", Replaced(kEpcVersion2, "DE89", "DE88"), kPaymentBadIban,
       "IBAN: check digits do not match"},
      {"EPC-0", Replaced(kEpcVersion2, "EUR12.3", "USD12.3"), kPaymentBadAmount,
       "amount: write EUR and the amount, e.g. EUR12.30"},
      {"SQR-0", Replaced(kSwissQrr, "QRR", "SCOR"), kPaymentBadReference,
       "reference type: a QR-IBAN takes QRR"},
      {"SQR-0", kEpcVersion2, kPaymentBadField, "10 lines, at least 31 needed (SPC to EPD)"},
      {"SQR-0", kSwissScor, kOk, ""},
  };
  static char bar[kMatrixResultLength + 1];
  char detail[kDetailSize] = "stale";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EncodeResult result{.human = nullptr,
                        .bar = bar,
                        .capacity = kMatrixResultLength,
                        .detail = detail,
                        .detailCapacity = kDetailSize};
    EXPECT_EQ(EncodeTopic(ReadTopic(c.topic), c.payload.c_str(), result), c.code);
    EXPECT_STREQ(detail, c.reason);
  }
}

}  // namespace
}  // namespace lumodb
