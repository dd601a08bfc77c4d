// SPDX-License-Identifier: MIT
// lumodb_read_symbols PAGE.pbm...: the 2-D symbols zxing-cpp reads on pages that an office
// program printed, for the office tests written in Python. Prints a line per symbol read: the
// width and height in pixels of the ink it was read from, a tab, and its text (GS1 field
// separators as GS, 0x1D).
#include <cstdio>
#include <exception>
#include <string>

#include "fonts/office/page.h"

int main(int argc, char** argv) {
  using namespace lumodb::fonts::test;
  // Smaller areas are letters of text: the smallest symbol, 10 x 10 modules at 300 dpi and the
  // smallest module that prints (0.25 mm), is 30 pixels wide.
  constexpr int kMargin = 20, kSmallest = 30 + 2 * kMargin;
  try {
    for (int i = 1; i < argc; ++i) {
      for (const GrayImage& area : InkAreas(ReadPbm(argv[i]), kMargin)) {
        if (area.width < kSmallest || area.height < kSmallest) continue;
        for (const std::string& text : ReadMatrixWithZxing(area)) {
          std::printf("%dx%d\t%s\n", area.width - 2 * kMargin, area.height - 2 * kMargin,
                      text.c_str());
        }
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lumodb_read_symbols: %s\n", error.what());
    return 1;
  }
  return 0;
}
