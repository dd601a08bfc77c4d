// SPDX-License-Identifier: MIT
// MSI, Plessey, POSTNET and USPS Intelligent Mail have no reader in zxing-cpp or zbar: their
// symbols, encoded through BarcodeEncode and rendered in the built fonts, must show zint's bars for
// the same data; Intelligent Mail's bars are measured against the USPS dimensions instead of a
// scan.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/glyphs.h"
#include "fonts/imb_dimensions.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"

namespace lumodb::fonts::test {
namespace {

struct WidthRow {
  const char* name;
  const char* topic;
  const char* message;
  BarcodeFont font;
  int zintSymbology;
  const char* zintData;
  int zintOption2;  // MSI: 0 no check, 1 mod 10, 2 mod 10 mod 10
};

const WidthRow kWidthRows[] = {
    {"msi_digits", "MSI-0.B", "0123456789", BarcodeFont::kMsi, BARCODE_MSI_PLESSEY, "0123456789",
     0},
    {"msi_mod10", "MSI-0.BA", "1234567", BarcodeFont::kMsi, BARCODE_MSI_PLESSEY, "1234567", 1},
    {"msi_mod10_mod10", "MSI-1.BA", "80523", BarcodeFont::kMsi, BARCODE_MSI_PLESSEY, "80523", 2},
    // Mod 11 value 10 is written '?' and drawn as the digits 1 and 0.
    {"msi_mod11_ten", "MSI-2.BA", "12345678901", BarcodeFont::kMsi, BARCODE_MSI_PLESSEY,
     "12345678901510", 0},
    {"plessey_digits", "PLY-0.BA", "0123456789", BarcodeFont::kPlessey, BARCODE_PLESSEY,
     "0123456789", 0},
    {"plessey_letters", "PLY-0.BA", "abcdef", BarcodeFont::kPlessey, BARCODE_PLESSEY, "ABCDEF", 0},
    {"plessey_x_check", "PLY-1.BA", "9", BarcodeFont::kPlessey, BARCODE_PLESSEY, "9", 0},
    {"postnet_zip5", "PNET-0.BA", "12345", BarcodeFont::kPostnet, BARCODE_POSTNET, "12345", 0},
    {"postnet_zip9", "PNET-0.BA", "12345-6789", BarcodeFont::kPostnet, BARCODE_POSTNET, "123456789",
     0},
    {"postnet_dpbc", "PNET-0.BA", "12345678901", BarcodeFont::kPostnet, BARCODE_POSTNET,
     "12345678901", 0},
};

constexpr int kPixelsPerModule[] = {1, 2, 3};
// POSTNET is set at 9 pt: 300 and 600 dpi.
constexpr double kPostnetPixelsPerEm[] = {37.5, 75};
constexpr int kMargin = 20;

std::string BarString(const WidthRow& row) {
  char bar[kOutputBufferSize];
  EXPECT_EQ(BarcodeEncode(row.message, nullptr, bar, row.topic, nullptr, nullptr), kOk);
  return bar;
}

// The rendered run lengths in modules; -1 where a run is not a whole number of modules.
std::vector<int> RenderedModules(const GrayImage& image, int row, int pixelsPerModule) {
  std::vector<int> modules;
  for (int run : DarkLightRuns(image, row)) {
    modules.push_back(run % pixelsPerModule == 0 ? run / pixelsPerModule : -1);
  }
  return modules;
}

// In both heights, near the foot and near the top of the bars.
TEST(Widths, MsiAndPlesseyDrawZintsElements) {
  for (const WidthRow& row : kWidthRows) {
    if (row.font == BarcodeFont::kPostnet) continue;
    SCOPED_TRACE(row.name);
    const std::string bar = BarString(row);
    const std::vector<int> zint =
        ModuleRuns(ZintRows(row.zintSymbology, row.zintData, row.zintOption2)[0]);
    for (FontHeight height : {FontHeight::kStandard, FontHeight::kTall}) {
      for (int pixelsPerModule : kPixelsPerModule) {
        SCOPED_TRACE(pixelsPerModule);
        const double pixelsPerEm = PixelsPerEmForModule(pixelsPerModule);
        const GrayImage image =
            RenderText(FontFile(row.font, "Regular", height), bar, pixelsPerEm, kMargin);
        for (int at : {kBarBottom / 2, AscentOf(height) - kModuleUnits}) {
          const int line = RowAtHeight(image, pixelsPerEm, at);
          EXPECT_EQ(RenderedModules(image, line, pixelsPerModule), zint) << bar << " at " << at;
        }
      }
    }
  }
}

// Full bars are dark high up, half bars only near the foot; the bars stand one pitch apart.
TEST(Widths, PostnetDrawsZintsFullAndHalfBars) {
  constexpr int kHighUp = 600;  // font units: above every half bar
  constexpr int kNearFoot = -100;
  for (const WidthRow& row : kWidthRows) {
    if (row.font != BarcodeFont::kPostnet) continue;
    SCOPED_TRACE(row.name);
    const std::string bar = BarString(row);
    const std::vector<std::string> zint = ZintRows(row.zintSymbology, row.zintData);
    std::string expected;
    for (std::size_t x = 0; x < zint.back().size(); ++x) {
      if (zint.back()[x] == '1') expected += zint.front()[x] == '1' ? 'F' : 'H';
    }
    for (double pixelsPerEm : kPostnetPixelsPerEm) {
      SCOPED_TRACE(pixelsPerEm);
      const GrayImage image = RenderText(FontFile(row.font), bar, pixelsPerEm, kMargin);
      const int foot = RowAtHeight(image, pixelsPerEm, kNearFoot);
      const int high = RowAtHeight(image, pixelsPerEm, kHighUp);
      std::string drawn;
      std::vector<int> lefts;
      for (int x = 1; x < image.width; ++x) {
        const bool dark = image.At(x, foot) < 128;
        if (dark && image.At(x - 1, foot) >= 128) {
          lefts.push_back(x);
          drawn += image.At(x + 1, high) < 128 ? 'F' : 'H';
        }
      }
      EXPECT_EQ(drawn, expected) << bar;
      const double pitch = kPostnetPitchUnits * pixelsPerEm / kUnitsPerEm;
      for (std::size_t i = 1; i < lefts.size(); ++i) {
        EXPECT_NEAR(lefts[i] - lefts[0], i * pitch, 1.0) << "bar " << i;
      }
    }
  }
}

// At the font's nominal size, printed at 300 and 600 dpi: each bar's state read from the picture
// is zint's, the bars measure what USPS asks, and 0.028 in stays clear above and below the bars
// inside the line box.
TEST(Widths, ImbDrawsZintsBarsAtTheUspsDimensions) {
  struct Row {
    const char* name;
    const char* message;
    const char* zintData;
  };
  const Row rows[] = {
      {"no routing code", "01234567094987654321", "01234567094987654321"},
      {"delivery point", "01234567094987654321 01234567891", "01234567094987654321-01234567891"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    char bar[kOutputBufferSize];
    ASSERT_EQ(BarcodeEncode(row.message, nullptr, bar, "IMB-0.B", nullptr, nullptr), kOk);
    for (const double dpi : {300.0, 600.0}) {
      SCOPED_TRACE(dpi);
      const double pixelsPerEm = kImbPointSize * dpi / 72;
      const GrayImage image = RenderText(FontFile(BarcodeFont::kImb), bar, pixelsPerEm, kMargin);
      const FourStateBars bars = MeasureFourStateBars(image);
      EXPECT_EQ(bars.states, ZintImbBars(row.zintData));
      EXPECT_NEAR(ExpectUspsImbDimensions(bars, dpi),
                  72.0 * kUnitsPerEm / kImbPointSize / kImbPitchUnits, 0.05);
      const int lineTop = image.baseline - static_cast<int>(kAscent * pixelsPerEm / kUnitsPerEm);
      const int lineBottom =
          image.baseline + static_cast<int>(kDescent * pixelsPerEm / kUnitsPerEm);
      EXPECT_GE((*std::min_element(bars.tops.begin(), bars.tops.end()) - lineTop) / dpi, 0.028);
      EXPECT_GE((lineBottom - *std::max_element(bars.bottoms.begin(), bars.bottoms.end())) / dpi,
                0.028);
    }
  }
}

}  // namespace
}  // namespace lumodb::fonts::test
