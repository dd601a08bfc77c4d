// SPDX-License-Identifier: MIT
// USPS Intelligent Mail: the standard's worked examples, the input rules, the human-readable text,
// and the bar states against zint, an independent encoder, for the same tracking and routing codes.
#include <gtest/gtest.h>
#include <zint.h>

#include <random>
#include <string>

#include "support/encoder_run.h"

namespace lumodb {
namespace {

using test::ExpectEncodes;
using test::ExpectRefuses;
using test::RunEncoder;

constexpr char kTracking[] = "01234567094987654321";

// zint's bar states: its rows are the ascender, the tracker and the descender, one bar every
// second column.
std::string PeerBars(const std::string& tracking, const std::string& routing) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_USPS_IMAIL;
  const std::string data = tracking + "-" + routing;
  const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.c_str()),
                                    static_cast<int>(data.size()));
  std::string bars;
  if (error == 0 && symbol->rows == 3) {
    const auto dark = [symbol](int row, int x) {
      return ((symbol->encoded_data[row][x >> 3] >> (x & 7)) & 1) != 0;
    };
    for (int x = 0; x < symbol->width; x += 2) {
      const bool ascender = dark(0, x);
      const bool descender = dark(2, x);
      bars += ascender ? (descender ? 'F' : 'A') : (descender ? 'D' : 'T');
    }
  }
  ZBarcode_Delete(symbol);
  EXPECT_EQ(error, 0) << data;
  return bars;
}

// The standard's examples: one tracking code with each form of routing code.
TEST(Imb, EncodesTheStandardsExamples) {
  // clang-format off
  const test::EncoderRow rows[] = {
      {"no routing code", kImbId, kTracking, "", '0', "01 234 567094 987654321",
       "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
      {"ZIP", kImbId, std::string(kTracking) + "01234", "", '0', "01 234 567094 987654321 01234",
       "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
      {"ZIP+4", kImbId, std::string(kTracking) + "012345678", "", '0',
       "01 234 567094 987654321 012345678",
       "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
      {"delivery point", kImbId, std::string(kTracking) + "01234567891", "", '0',
       "01 234 567094 987654321 01234567891",
       "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
  };
  // clang-format on
  for (const test::EncoderRow& row : rows) ExpectEncodes(row);
}

TEST(Imb, ReadsSeparatorsAndGroupsTheMailerId) {
  const std::string bars = "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA";
  // clang-format off
  const test::EncoderRow rows[] = {
      {"separators passed over", kImbId, "01 234 567094 987654321-01234-5678-91", "", '0',
       "01 234 567094 987654321 01234567891", bars},
      {"nine-digit mailer ID", kImbId, "00040912345678123456", "", '0', "00 040 912345678 123456",
       PeerBars("00040912345678123456", "")},
      {"six-digit mailer ID below 9", kImbId, "00040899999912345678", "", '0',
       "00 040 899999 912345678", PeerBars("00040899999912345678", "")},
  };
  // clang-format on
  for (const test::EncoderRow& row : rows) ExpectEncodes(row);
}

TEST(Imb, RefusesWhatTheStandardForbids) {
  const std::string tooLong = std::string(kTracking) + "012345678912";
  const std::string manyBlanks = std::string(600, ' ') + kTracking + "x";
  // clang-format off
  const test::RefusalRow rows[] = {
      {"19 digits", kImbId, "0123456709498765432", "", 1},
      {"separators only", kImbId, " - ", "", 1},
      {"barcode ID 05", kImbId, "05234567094987654321", "", 2},
      {"barcode ID 09 with a routing code", kImbId, "0923456709498765432101234", "", 2},
      {"routing code of 1 digit", kImbId, "012345670949876543210", "", 3},
      {"routing code of 4 digits", kImbId, "012345670949876543210123", "", 3},
      {"routing code of 6 digits", kImbId, "01234567094987654321012345", "", 3},
      {"routing code of 10 digits", kImbId, "012345670949876543210123456789", "", 3},
      {"routing code of 12 digits", kImbId, tooLong.c_str(), "", 3},
      {"a letter", kImbId, "0123456709498765432l", "", 4},
      {"a dot", kImbId, "01234567094987654321.01234", "", 4},
      {"a character after many digits", kImbId, "0123456709498765432101234567891999999999x", "", 4},
      {"a character after many blanks", kImbId, manyBlanks.c_str(), "", 4},
      {"a character before a short tracking code", kImbId, "x123", "", 4},
  };
  // clang-format on
  for (const test::RefusalRow& row : rows) ExpectRefuses(row, '0');
}

TEST(Imb, NamesEachErrorThroughTheTopic) {
  const struct {
    int code;
    const char* text;
  } rows[] = {
      {1, "Tracking code must have 20 digits."},
      {2, "Barcode ID's second digit must be 0 to 4."},
      {3, "Routing code must have 0, 5, 9 or 11 digits."},
      {4, "Only digits, blanks and '-' may be used."},
  };
  for (const auto& row : rows) {
    char text[96];
    BarcodeErrorText(row.code, "IMB-0.BH", text, sizeof text);
    EXPECT_STREQ(text, row.text);
  }
  const test::Outcome out = test::RunTopic("05234567094987654321", "IMB-0.BH");
  EXPECT_EQ(out.code, 2);
}

TEST(Imb, BarsMatchZint) {
  std::mt19937 random(20260131);
  const auto digits = [&random](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  // Extremes of every field and routing form, then random codes.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"00000000000000000000", ""},
      {"00000000000000000000", "00000"},
      {"04999999999999999999", "99999999999"},
      {"44999999999999999999", "999999999"},
      {"00040912345678123456", "12345"},
      {"94000000000000000001", "00000000000"},
  };
  for (int i = 0; i < 200; ++i) {
    std::string tracking = digits(20);
    tracking[1] = static_cast<char>('0' + random() % 5);
    const int forms[] = {0, 5, 9, 11};
    cases.push_back({tracking, digits(forms[i % 4])});
  }
  for (const auto& [tracking, routing] : cases) {
    SCOPED_TRACE(tracking + "-" + routing);
    const test::Outcome out = RunEncoder(kImbId, (tracking + routing).c_str(), "", '0');
    ASSERT_EQ(out.code, kOk);
    EXPECT_EQ(out.bar, PeerBars(tracking, routing));
  }
}

}  // namespace
}  // namespace lumodb
