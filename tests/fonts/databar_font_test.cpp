// SPDX-License-Identifier: MIT
// GS1 DataBar set in "Lumo Matrix": the block font's square modules and whole-module rows give
// DataBar's bars and its row heights exactly. Module for module against the library's own GS1
// route (its checks on), at the heights GS1 states, and read back by zxing-cpp and zbar.
#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <string>
#include <vector>

#include "encoder/registry.h"
#include "fonts/matrix_glyphs.h"
#include "support/font_render.h"

namespace lumodb::fonts {
namespace {

constexpr int kQuietZone = 1;

// The library's symbol for data (its own GS1 parsing and checks), each row repeated for its
// height, with the quiet zone and padded to whole blocks as the font string is. *heights receives
// the rows' heights.
std::vector<std::string> LibraryRows(int symbology, const std::string& data, int option2,
                                     float height, std::vector<int>* heights) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  symbol->symbology = symbology;
  symbol->input_mode = data.starts_with('[') ? GS1_MODE : DATA_MODE;
  symbol->output_options |= COMPLIANT_HEIGHT;
  symbol->option_2 = option2;
  if (height > 0) symbol->height = height;
  EXPECT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size())),
            ZINT_ERROR);
  // Rows of height 0 share what the symbol's height leaves.
  int fixed = 0, shared = 0;
  for (int r = 0; r < symbol->rows; ++r) {
    symbol->row_height[r] > 0 ? fixed += static_cast<int>(symbol->row_height[r]) : ++shared;
  }
  heights->clear();
  for (int r = 0; r < symbol->rows; ++r) {
    heights->push_back(symbol->row_height[r] > 0
                           ? static_cast<int>(symbol->row_height[r])
                           : (static_cast<int>(symbol->height) - fixed) / shared);
  }
  std::vector<std::string> rows;
  const int width = (symbol->width + 2 * kQuietZone + 1) / 2 * 2;
  rows.assign(kQuietZone, std::string(width, '0'));
  for (int r = 0; r < symbol->rows; ++r) {
    std::string row(width, '0');
    for (int x = 0; x < symbol->width; ++x) {
      if ((symbol->encoded_data[r][x >> 3] >> (x & 7)) & 1) row[x + kQuietZone] = '1';
    }
    rows.insert(rows.end(), (*heights)[r], row);
  }
  rows.resize((rows.size() + kQuietZone + 1) / 2 * 2, std::string(width, '0'));
  return rows;
}

std::string Encode(const std::string& topic, const std::string& message) {
  static char bar[kMaxResultLength + 1], text[kMaxResultLength + 1];
  char detail[kDetailSize];
  EncodeResult result{.human = text,
                      .bar = bar,
                      .capacity = kMaxResultLength,
                      .detail = detail,
                      .detailCapacity = sizeof detail};
  Topic parsed = ReadTopic(topic.c_str());
  parsed.bar = parsed.human = true;
  const int code = EncodeTopic(parsed, message.c_str(), result);
  EXPECT_EQ(code, 0) << topic << " " << message << ": " << detail;
  return code == 0 ? std::string(bar) : std::string();
}

// GS1's examples for each form, with the heights GS1 states for its rows (in modules: a stacked
// symbol's separators are rows of their own).
TEST(DataBarFont, DrawsTheLibrarysModulesAtDataBarsRowHeights) {
  struct Case {
    const char* topic;
    std::string message;
    int symbology;
    std::string libraryData;
    int option2;
    float height;
    std::vector<int> heights;
  };
  const std::vector<int> kStackedOmni = {33, 1, 1, 1, 33};
  // clang-format off
  const Case cases[] = {
      {"DBO",    "(01)09521234543213", BARCODE_DBAR_OMN, "0952123454321", 0, 0, {33}},
      {"DBO",    "20012345678909", BARCODE_DBAR_OMN, "2001234567890", 0, 0, {33}},
      {"DBT",    "(01)09521234543213", BARCODE_DBAR_OMN, "0952123454321", 0, 13, {13}},
      {"DBS",    "(01)09521234543213", BARCODE_DBAR_STK, "0952123454321", 0, 0, {5, 1, 7}},
      {"DBSO",   "(01)09521234543213", BARCODE_DBAR_OMNSTK, "0952123454321", 0, 0, kStackedOmni},
      {"DBL",    "(01)15012345678907", BARCODE_DBAR_LTD, "1501234567890", 0, 0, {10}},
      {"DBE",    "(01)98898765432106(3202)012345(15)991231", BARCODE_DBAR_EXP, "[01]98898765432106[3202]012345[15]991231", 0, 0, {34}},
      {"DBE",    "(01)09506000134352(10)ABC(3103)000123", BARCODE_DBAR_EXP, "[01]09506000134352[10]ABC[3103]000123", 0, 0, {34}},
      {"DBES",   "(01)98898765432106(3202)012345(15)991231", BARCODE_DBAR_EXPSTK, "[01]98898765432106[3202]012345[15]991231", 2, 0, {34, 1, 1, 1, 34}},
      {"DBES-1", "(8110)106141416543213500110000310123196000", BARCODE_DBAR_EXPSTK, "[8110]106141416543213500110000310123196000", 1, 0, {34, 1, 1, 1, 34, 1, 1, 1, 34, 1, 1, 1, 34, 1, 1, 1, 34, 1, 1, 1, 34, 1, 1, 1, 34}},
      {"DBES-A", "(01)09506000134352(21)ABCDEFGHIJKLMNOPQRST(10)1234567890", BARCODE_DBAR_EXPSTK, "[01]09506000134352[21]ABCDEFGHIJKLMNOPQRST[10]1234567890", 10, 0, {34}},
  };
  // clang-format on
  constexpr int kPixels = 3, kMargin = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.topic) + " " + c.message);
    const std::string text = Encode(c.topic, c.message);
    std::vector<int> heights;
    const auto expected = LibraryRows(c.symbology, c.libraryData, c.option2, c.height, &heights);
    EXPECT_EQ(heights, c.heights);
    // The glyph model's picture of the string, and the font's picture of it.
    EXPECT_EQ(MatrixModules(text), expected);
    const test::GrayImage image =
        test::RenderMatrixText(test::MatrixFontFile(), text, kPixels, kMargin);
    ASSERT_EQ(image.height, 2 * kMargin + static_cast<int>(expected.size()) * kPixels);
    std::vector<std::string> sampled;
    for (int r = 0; r < static_cast<int>(expected.size()); ++r) {
      std::string row;
      for (int x = 0; x < static_cast<int>(expected[0].size()); ++x) {
        row += image.At(kMargin + x * kPixels + 1, kMargin + r * kPixels + 1) < 128 ? '1' : '0';
      }
      sampled.push_back(row);
    }
    EXPECT_EQ(sampled, expected);
  }
}

// Which reader reads which form, from the font's pictures at 2 to 4 pixels a module: zxing-cpp
// 1.4 reads every form but Limited, zbar the one-row forms and the two GTIN stacks; neither reads
// Limited (its glyphs are held to the library's above) nor zbar Expanded Stacked. The element
// strings have a variable-length value in the middle: its FNC1 must be where GS1 puts it.
TEST(DataBarFont, ReadsBackWithZxingAndZbar) {
  struct Case {
    const char* topic;
    const char* message;
    const char* zxing;  // "" where it reads nothing
    const char* zbar;
  };
  // clang-format off
  const Case cases[] = {
      {"DBO.A",  "0952123454321", "]e009521234543213", "0109521234543213"},
      {"DBT",    "09521234543213", "]e009521234543213", "0109521234543213"},
      {"DBS",    "(01)09521234543213", "]e009521234543213", "0109521234543213"},
      {"DBSO",   "(01)20012345678909", "]e020012345678909", "0120012345678909"},
      {"DBL",    "(01)15012345678907", "", ""},
      {"DBE",    "(01)09506000134352(10)ABC123(21)XYZ", "]e0(01)09506000134352(10)ABC123(21)XYZ", "010950600013435210ABC123\x1d" "21XYZ"},
      {"DBE",    "(01)09506000134352(10)ABC(17)271231", "]e0(01)09506000134352(10)ABC(17)271231", nullptr},
      {"DBE",    "(01)09506000134352(21)S1(3103)000123", "]e0(01)09506000134352(21)S1(3103)000123", nullptr},
      {"DBES",   "(01)09506000134352(10)ABC(17)271231", "]e0(01)09506000134352(10)ABC(17)271231", ""},
      {"DBES-1", "(8110)106141416543213500110000310123196000", "]e0(8110)106141416543213500110000310123196000", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.topic) + " " + c.message);
    const std::string text = Encode(c.topic, c.message);
    for (int pixels = 2; pixels <= 4; ++pixels) {
      SCOPED_TRACE(pixels);
      const test::GrayImage image =
          test::RenderMatrixText(test::MatrixFontFile(), text, pixels, 10 * pixels);
      EXPECT_EQ(test::ReadDataBarWithZxing(image), c.zxing);
      // zbar 0.23 misreads digits that follow a variable-length value of letters (it reads the
      // library's own symbol so too); zxing-cpp reads them.
      if (!c.zbar) continue;
      const std::vector<std::string> zbar = test::ReadWithZbar(image);
      EXPECT_EQ(zbar.empty() ? std::string() : zbar[0], c.zbar);
    }
  }
}

}  // namespace
}  // namespace lumodb::fonts
