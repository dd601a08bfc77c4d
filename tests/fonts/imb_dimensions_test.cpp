// SPDX-License-Identifier: MIT
// USPS Intelligent Mail has no reader in zxing-cpp or zbar: its bars, encoded through
// BarcodeEncode and rendered in the built font, are zint's and measure what USPS asks, which
// stands in for a scan.
#include "fonts/imb_dimensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fonts/glyphs.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"

namespace lumodb::fonts::test {
namespace {

constexpr int kMargin = 20;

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
