// SPDX-License-Identifier: MIT
// Symbols set in the built fonts scan: each message is encoded through BarcodeEncode, the bar code
// string is rendered through FreeType at several sizes, and a decoder must read back the data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/glyphs.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"

namespace lumodb::fonts::test {
namespace {

struct ScanRow {
  const char* name;
  const char* topic;
  std::string message;
  BarcodeFont font;
  std::string zxingText;      // what zxing-cpp reads (full ASCII Code 39 unless code39Plain)
  std::string zbarText = {};  // what zbar reads, when it differs
  bool code39Plain = false;
};

// Add-ons: zxing-cpp puts a space between the main number and the add-on, zbar does not.
const ScanRow kScanRows[] = {
    {"code39", "C39-0.B", "CODE 39", BarcodeFont::kCode39, "CODE 39"},
    {"code39_check", "C39-0.BA", "LUMODB-2024", BarcodeFont::kCode39, "LUMODB-2024-"},
    {"code39_full_ascii", "C39-0.B", "Full ASCII: a+b=c!", BarcodeFont::kCode39,
     "Full ASCII: a+b=c!", "F+U+L+L ASCII/Z +A/K+B%H+C/A"},
    {"code39_plain", "C39-1.B", "$/+%. -", BarcodeFont::kCode39, "$/+%. -", {}, true},
    {"code128_b", "C128-0.B", "ABC123", BarcodeFont::kCode128, "ABC123"},
    {"code128_c", "C128-0.B", "1234567890", BarcodeFont::kCode128, "1234567890"},
    {"code128_b_to_c", "C128-0.B", "A1234567", BarcodeFont::kCode128, "A1234567"},
    {"code128_shift", "C128-0.B", "abc\tdef", BarcodeFont::kCode128, "abc\tdef"},
    {"code128_a", "C128-0.B", "ABC\001x\002", BarcodeFont::kCode128, "ABC\001x\002"},
    {"code128_printable", "C128-0.B", " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", BarcodeFont::kCode128,
     " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
    {"ucc128_check", "E128-0.BA", "0010614141234567890", BarcodeFont::kCode128,
     "00106141412345678908"},
    {"ucc128_fields", "E128-0.B", "10ABC%2112", BarcodeFont::kCode128, "10ABC\0352112"},
    {"code93", "C93-0.BA", "TEST93", BarcodeFont::kCode93, "TEST93"},
    {"code93_full_ascii", "C93-0.BA", "Code 93: a+b!", BarcodeFont::kCode93, "Code 93: a+b!"},
    {"code93_s3", "C93-1.BA", "$1.5", BarcodeFont::kCode93, "$1.5"},
    {"itf", "ITF-0.B", "123456", BarcodeFont::kItf, "123456"},
    {"itf_check", "ITF-0.BA", "12345", BarcodeFont::kItf, "123457"},
    {"itf_14", "ITF-0.BA", "1234567890123", BarcodeFont::kItf, "12345678901231"},
    {"codabar_a", "CODA-A.B", "1234", BarcodeFont::kCodabar, "A1234A"},
    {"codabar_a_b", "CODA-E.B", "40156", BarcodeFont::kCodabar, "A40156B"},
    {"codabar_visible", "CODA-e.B", "40156", BarcodeFont::kCodabar, "A40156B"},
    {"codabar_d_c", "CODA-p.B", "12+34", BarcodeFont::kCodabar, "D12+34C"},
    {"codabar_own", "CODA-0.B", "C0123456789-$:/.+D", BarcodeFont::kCodabar, "C0123456789-$:/.+D"},
    {"ean13", "E13-0.BA", "590123412345", BarcodeFont::kEan, "5901234123457"},
    {"ean13_marker", "E13-1.BA", "590123412345", BarcodeFont::kEan, "5901234123457"},
    {"ean13_included", "E13-0.BI", "4006381333931", BarcodeFont::kEan, "4006381333931"},
    {"ean13_book", "E13-0.BA", "978030640615", BarcodeFont::kEan, "9780306406157"},
    {"ean13_seven", "E13-0.BA", "712345678901", BarcodeFont::kEan, "7123456789015"},
    {"ean13_digits", "E13-0.BA", "123456789012", BarcodeFont::kEan, "1234567890128"},
    {"ean13_eight", "E13-0.BA", "871125300120", BarcodeFont::kEan, "8711253001202"},
    {"ean8", "E8-0.BA", "9638507", BarcodeFont::kEan, "96385074"},
    {"ean8_markers", "E8-1.BA", "1234567", BarcodeFont::kEan, "12345670"},
    {"ean13_plus2", "E132-0.BA", "59012341234512", BarcodeFont::kEan, "5901234123457 12",
     "590123412345712"},
    {"ean13_plus5", "E135-1.BA", "97803064061551995", BarcodeFont::kEan, "9780306406157 51995",
     "978030640615751995"},
    {"ean8_plus2", "E82-1.BA", "963850705", BarcodeFont::kEan, "96385074 05", "9638507405"},
    {"ean8_plus5", "E85-0.BA", "963850786521", BarcodeFont::kEan, "96385074 86521",
     "9638507486521"},
    {"upca", "UA-0.BA", "03600029145", BarcodeFont::kUpc, "036000291452"},
    {"upca_digits", "UA-0.BA", "12345678901", BarcodeFont::kUpc, "123456789012"},
    {"upce", "UE-0.BA", "425261", BarcodeFont::kUpc, "04252614"},
    {"upce_check9", "UE-0.BA", "987653", BarcodeFont::kUpc, "09876539"},
    {"upce_check7", "UE-0.BA", "987654", BarcodeFont::kUpc, "09876547"},
    {"upce_check0", "UE-0.BA", "987659", BarcodeFont::kUpc, "09876590"},
    {"upca_plus2", "UA2-0.BA", "0360002914503", BarcodeFont::kUpc, "036000291452 03",
     "03600029145203"},
    {"upca_plus5", "UA5-1.BA", "0360002914586521", BarcodeFont::kUpc, "036000291452 86521",
     "03600029145286521"},
    {"upce_plus2", "UE2-0.BA", "42526102", BarcodeFont::kUpc, "04252614 02", "0425261402"},
    {"upce_plus5", "UE5-1.BA", "42526100025", BarcodeFont::kUpc, "04252614 00025", "0425261400025"},
};

// Whole pixels per module always scan: zxing-cpp reads every symbol from 1 pixel per module on.
// zbar also reads them at a fractional size, where the outlines cannot follow the pixel grid
// (zxing-cpp 1.4 misses some two-width symbols there even when they are drawn ideally).
constexpr double kZxingSizes[] = {1, 2, 3};
constexpr double kZbarSizes[] = {2, 3, 1.7};
constexpr int kQuietModules = 15;

std::string BarString(const ScanRow& row) {
  char human[kOutputBufferSize];
  char bar[kOutputBufferSize];
  const int code = BarcodeEncode(row.message.c_str(), human, bar, row.topic, nullptr, nullptr);
  EXPECT_EQ(code, kOk);
  return bar;
}

GrayImage Render(const ScanRow& row, FontHeight height, const std::string& bar,
                 double pixelsPerModule) {
  return RenderText(FontFile(row.font, "Regular", height), bar,
                    PixelsPerEmForModule(pixelsPerModule),
                    static_cast<int>(kQuietModules * pixelsPerModule));
}

TEST(Scan, EveryEncodedSymbolReadsBackInBothHeights) {
  for (const ScanRow& row : kScanRows) {
    SCOPED_TRACE(row.name);
    const std::string bar = BarString(row);
    ASSERT_FALSE(bar.empty());
    ASSERT_TRUE(DrawnModules(row.font, bar)) << "the font lacks a character of " << bar;
    const bool hasAddOn = (row.font == BarcodeFont::kEan || row.font == BarcodeFont::kUpc) &&
                          row.zxingText.find(' ') != std::string::npos;
    for (FontHeight height : {FontHeight::kStandard, FontHeight::kTall}) {
      SCOPED_TRACE(FaceOf(row.font, height).family);
      for (double pixelsPerModule : kZxingSizes) {
        SCOPED_TRACE(pixelsPerModule);
        EXPECT_EQ(
            ReadWithZxing(Render(row, height, bar, pixelsPerModule), row.code39Plain, hasAddOn),
            std::vector<std::string>{row.zxingText});
      }
      const std::string& zbarText = row.zbarText.empty() ? row.zxingText : row.zbarText;
      for (double pixelsPerModule : kZbarSizes) {
        SCOPED_TRACE(pixelsPerModule);
        EXPECT_EQ(ReadWithZbar(Render(row, height, bar, pixelsPerModule)),
                  std::vector<std::string>{zbarText});
      }
    }
  }
}

}  // namespace
}  // namespace lumodb::fonts::test
