// SPDX-License-Identifier: MIT
// GS1 DataBar's data rules: what each form takes (a GTIN, "(01)…", any element string for
// Expanded), the reasons it gives as GS1 DataMatrix gives them, the text GS1 prints, and
// Expanded Stacked's segments per row against the library's. The symbols themselves are held to
// the library's module for module, and read back, in tests/fonts/databar_font_test.cpp.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

struct Outcome {
  int code;
  std::string human, bar, detail;
};

Outcome Encode(const char* topic, const char* message) {
  static char human[kMaxResultLength + 1], bar[kMaxResultLength + 1];
  char detail[kDetailSize] = "";
  EncodeResult result{.human = human,
                      .bar = bar,
                      .capacity = kMaxResultLength,
                      .detail = detail,
                      .detailCapacity = sizeof detail};
  Topic parsed = ReadTopic(topic);
  parsed.bar = parsed.human = true;
  const int code = EncodeTopic(parsed, message, result);
  return {code, human, bar, detail};
}

TEST(DataBar, TakesGtinsAsTheOtherGs1CodesDo) {
  struct Case {
    const char* topic;
    const char* message;
    int code;
    const char* human;  // or the reason's start
  };
  // clang-format off
  const Case cases[] = {
      {"DBO",      "09506000134352",         kOk, "(01)09506000134352"},
      {"DBO.A",    "0950600013435",          kOk, "(01)09506000134352"},
      {"DBO.IA",   "09506000134359",         kOk, "(01)09506000134352"},  // flag A replaces it
      {"DBT",      "(01)09506000134352",     kOk, "(01)09506000134352"},
      {"DBS.A",    "(01)0950600013435",      kOk, "(01)09506000134352"},
      {"DBSO",     "0109506000134352",       kOk, "(01)09506000134352"},  // run together
      {"DBL",      "(01)15012345678907",     kOk, "(01)15012345678907"},
      {"DBL",      "00012345678905",         kOk, "(01)00012345678905"},
      {"DBO",      "0950600013435",          kGs1BadData, "AI (01): 13 characters where 14"},
      {"DBO",      "09506000134353",         kGs1BadCheckDigit, "AI (01): check digit 3 should be 2"},
      {"DBO",      "095060001343",           kGs1BadData, "AI (01)"},
      {"DBO",      "0950600013435X",         kGs1UnknownAi, "character 1"},
      {"DBO",      "(01)09506000134352(17)271231", kGs1BadAssociation, "AI (17): DataBar Omnidirectional carries AI (01) alone"},
      {"DBSO",     "(00)106141412345678908", kGs1UnknownAi, "AI (00): DataBar Stacked Omnidirectional carries a GTIN, AI (01), alone"},
      {"DBL",      "(01)20012345678909",     kGs1BadData, "AI (01): DataBar Limited takes indicator digit 0 or 1 only, not 2"},
      {"DBL.A",    "9501234567890",          kGs1BadData, "AI (01): DataBar Limited takes indicator digit 0 or 1 only, not 9"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.topic) + " " + c.message);
    const Outcome out = Encode(c.topic, c.message);
    EXPECT_EQ(out.code, c.code);
    if (c.code == kOk) {
      EXPECT_EQ(out.human, c.human);
      EXPECT_FALSE(out.bar.empty());
    } else {
      EXPECT_TRUE(out.detail.starts_with(c.human)) << out.detail;
      EXPECT_EQ(out.bar, "");
      EXPECT_EQ(out.human, "");
    }
  }
}

TEST(DataBar, ExpandedTakesElementStringsCheckedByTheGs1Table) {
  struct Case {
    const char* topic;
    const char* message;
    int code;
    const char* human;  // or the reason's start
  };
  // clang-format off
  const Case cases[] = {
      {"DBE",    "(01)98898765432106(3202)012345(15)991231", kOk, "(01)98898765432106(3202)012345(15)991231"},
      {"DBE.A",  "(01)9889876543210(3202)012345",           kOk, "(01)98898765432106(3202)012345"},
      {"DBES",   "0109506000134352" "10ABC%3103000123",       kOk, "(01)09506000134352(10)ABC(3103)000123"},
      {"DBES",   "(8110)106141416543213500110000310123196000", kOk, "(8110)106141416543213500110000310123196000"},
      {"DBE",    "(400)ORDER1",                             kOk, "(400)ORDER1"},  // no GTIN needed
      {"DBE",    "(01)09506000134352(17)271331",            kGs1BadData, "AI (17): month 13 does not exist"},
      {"DBES-2", "(17)271231",                              kGs1BadAssociation, "AI (17) needs AI (01)"},
      {"DBE",    "(01)09506000134352(99)A(999)B",           kGs1UnknownAi, "character 24: (999) is not"},
      {"DBE",    "(01)09506000134353",                      kGs1BadCheckDigit, "AI (01): check digit"},
      {"DBE",    "(01)09506000134352(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST", kMatrixTooLong, "DataBar Expanded holds at most"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.topic) + " " + c.message);
    const Outcome out = Encode(c.topic, c.message);
    EXPECT_EQ(out.code, c.code);
    if (c.code == kOk) {
      EXPECT_EQ(out.human, c.human);
    } else {
      EXPECT_TRUE(out.detail.starts_with(c.human)) << out.detail;
      EXPECT_EQ(out.bar, "");
    }
  }
}

// The largest symbols fit the shapes the adapter states: 22 segments in one row 543 modules wide,
// and 11 rows of two at 404 modules high; one digit more is refused.
TEST(DataBar, LargestSymbolsFitAndOneDigitMoreIsRefused) {
  const std::string largest = "(91)" + std::string(68, '1');
  for (const char* topic : {"DBE", "DBES-1", "DBES-A"}) {
    SCOPED_TRACE(topic);
    const Outcome out = Encode(topic, largest.c_str());
    EXPECT_EQ(out.code, kOk) << out.detail;
    EXPECT_EQ(Encode(topic, (largest + "1").c_str()).code, kMatrixTooLong);
  }
  // 404 modules and two of quiet zone, two to a block: 203 lines.
  const Outcome tallest = Encode("DBES-1", largest.c_str());
  EXPECT_EQ(std::count(tallest.bar.begin(), tallest.bar.end(), kMatrixLineBreak) + 1, 203);
}

// Each option of Expanded Stacked gives the library's width for its segments per row (the library
// counts pairs of segments).
TEST(DataBar, ExpandedStackedOptionsAreSegmentsPerRow) {
  const char* message = "(01)09506000134352(21)ABCDEFGHIJKLMNOPQRST(10)123456";
  const char* data = "[01]09506000134352[21]ABCDEFGHIJKLMNOPQRST[10]123456";
  const SymbologyInfo* row = FindSymbology("DBES");
  ASSERT_TRUE(row);
  for (const FormatOption& option : row->options) {
    SCOPED_TRACE(option.description);
    const int segments = DataBarSegmentsPerRow(option.option);
    EXPECT_EQ(std::to_string(segments) + " segments per row.", option.description);
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_DBAR_EXPSTK;
    symbol->input_mode = GS1_MODE;
    symbol->option_2 = segments / 2;
    ASSERT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data),
                              static_cast<int>(std::strlen(data))),
              ZINT_ERROR);
    const Outcome out = Encode((std::string("DBES-") + option.option).c_str(), message);
    ASSERT_EQ(out.code, kOk);
    // Two modules a character, one light module either side.
    EXPECT_EQ(out.bar.find(kMatrixLineBreak), static_cast<std::size_t>((symbol->width + 3) / 2));
  }
}

}  // namespace
}  // namespace lumodb
