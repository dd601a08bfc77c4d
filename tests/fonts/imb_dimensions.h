// SPDX-License-Identifier: MIT
// The USPS tolerances for an Intelligent Mail symbol, checked on its bars measured in a picture
// printed at `dpi`: no reader decodes the symbology, so these measurements stand in for a scan.
#ifndef LUMODB_TESTS_FONTS_IMB_DIMENSIONS_H
#define LUMODB_TESTS_FONTS_IMB_DIMENSIONS_H

#include <gtest/gtest.h>

#include "support/font_render.h"

namespace lumodb::fonts::test {

// Bars 0.015 to 0.025 in wide, 20 to 24 per inch; full bars 0.125 to 0.165 in high, trackers
// 0.039 to 0.057 in. Returns the bars per inch.
inline double ExpectUspsImbDimensions(const FourStateBars& bars, double dpi) {
  EXPECT_EQ(bars.states.size(), 65u);
  if (bars.states.size() != 65u) return 0;
  for (std::size_t i = 0; i < bars.states.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "bar " << i + 1);
    const double width = bars.widths[i] / dpi;
    EXPECT_GE(width, 0.015);
    EXPECT_LE(width, 0.025);
    const double height = (bars.bottoms[i] - bars.tops[i] + 1) / dpi;
    if (bars.states[i] == 'F') {
      EXPECT_GE(height, 0.125);
      EXPECT_LE(height, 0.165);
    } else if (bars.states[i] == 'T') {
      EXPECT_GE(height, 0.039);
      EXPECT_LE(height, 0.057);
    }
  }
  const double barsPerInch = 64 * dpi / (bars.lefts.back() - bars.lefts.front());
  EXPECT_GE(barsPerInch, 20);
  EXPECT_LE(barsPerInch, 24);
  return barsPerInch;
}

}  // namespace lumodb::fonts::test

#endif  // LUMODB_TESTS_FONTS_IMB_DIMENSIONS_H
