// SPDX-License-Identifier: MIT
// Pages printed by an office program, rasterised by Ghostscript, cut into the areas that may hold
// one symbol each: zxing-cpp reads at most one Data Matrix per picture.
#ifndef LUMODB_TESTS_FONTS_OFFICE_PAGE_H
#define LUMODB_TESTS_FONTS_OFFICE_PAGE_H

#include <filesystem>
#include <vector>

#include "support/font_render.h"

namespace lumodb::fonts::test {

// A binary PBM (P4) page, or an 8-bit PGM (P5) one, as a gray picture.
GrayImage ReadPbm(const std::filesystem::path& path);

// The page cut again and again along rows and columns without ink until no area can be cut
// further: a symbol (whose every row and column holds a dark module) stays whole, its quiet zone
// and the text beside it are cut off; a hairline of 1 or 2 pixels does not cut. Areas are returned
// top to bottom, left to right, each exactly as large as its ink with `margin` white pixels added
// around it. A stacked symbol has light columns from top to bottom (PDF417: the last module of
// every codeword): a leastCut wider than those keeps it whole.
std::vector<GrayImage> InkAreas(const GrayImage& page, int margin = 20, int leastCut = 3);

}  // namespace lumodb::fonts::test

#endif  // LUMODB_TESTS_FONTS_OFFICE_PAGE_H
