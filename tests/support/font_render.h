// SPDX-License-Identifier: MIT
// What the font tests share: the built font files, a FreeType renderer, zint's module rows and
// run lengths.
#ifndef LUMODB_TESTS_SUPPORT_FONT_RENDER_H
#define LUMODB_TESTS_SUPPORT_FONT_RENDER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/glyphs.h"
#include "fonts/matrix_glyphs.h"

namespace lumodb::fonts::test {

// The path of a built font file, e.g. FontFile(BarcodeFont::kEan, "Bold", FontHeight::kTall).
std::string FontFile(BarcodeFont font, std::string_view style = "Regular",
                     FontHeight height = FontHeight::kStandard);
std::string FontFile(const FontFace& face, std::string_view style = "Regular");

// A gray picture, 0 black to 255 white, rows from the top.
struct GrayImage {
  int width = 0;
  int height = 0;
  int baseline = 0;  // the row of the baseline
  std::vector<std::uint8_t> pixels;
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Sets text in a font as a text layout engine does through FreeType (default hinting, anti-aliased,
// glyphs placed at their unrounded advances), black on white with `margin` pixels of white
// around it.
// The em is `pixelsPerEm` pixels; the baseline lies `margin` + the font's ascent from the top.
GrayImage RenderText(const std::string& fontFile, std::string_view text, double pixelsPerEm,
                     int margin);

// Sets a "Lumo Matrix" string line under line, each line one block high, at a whole number of
// pixels per module, black on white with `margin` pixels of white around it.
GrayImage RenderMatrixText(const std::string& fontFile, std::string_view text, int pixelsPerModule,
                           int margin);
// The path of a built "Lumo Matrix" file.
std::string MatrixFontFile(std::string_view style = "Regular");

// The pixels per em that give `pixelsPerModule` pixels per module.
double PixelsPerEmForModule(double pixelsPerModule);

// The row of the picture at a height given in font units above the baseline.
int RowAtHeight(const GrayImage& image, double pixelsPerEm, int fontUnits);

// Run lengths of dark ('1') and light ('0') pixels across one row, dark below `threshold`;
// the leading and trailing light runs are dropped.
std::vector<int> DarkLightRuns(const GrayImage& image, int row, int threshold = 128);

// Run lengths of a module string of '1' and '0', leading and trailing '0' dropped.
std::vector<int> ModuleRuns(std::string_view modules);

// A four-state (Intelligent Mail) symbol measured in a picture, in pixels: each bar's state ('F'
// full, 'A' ascender, 'D' descender, 'T' tracker), left edge, width and dark rows. The tracker
// band is the rows that cross every bar; a bar reaching a quarter of the band beyond it has an
// ascender or a descender.
struct FourStateBars {
  std::string states;
  std::vector<int> lefts, widths, tops, bottoms;
  int trackerTop = 0;
  int trackerBottom = 0;
};
FourStateBars MeasureFourStateBars(const GrayImage& image, int threshold = 128);

// zint's encoding of data: one string of '1' and '0' per row.
std::vector<std::string> ZintRows(int symbology, std::string_view data, int option2 = 0);
// zint's Intelligent Mail symbol for data ("tracking-routing") as one letter per bar, as
// FourStateBars::states.
std::string ZintImbBars(std::string_view data);

// Decoders that read a picture; each returns the text of every symbol it finds.
// zxing-cpp: full ASCII Code 39 (unless `code39Plain`), Codabar with its start and stop letters,
// EAN/UPC add-ons joined to the main number with a space, FNC1 field separators as GS (0x1D).
// The add-on bars are shorter than the main symbol's, as on goods: lines above them read the main
// number alone, unless the add-on is required, as checkout scanners are set up for add-ons.
std::vector<std::string> ReadWithZxing(const GrayImage& image, bool code39Plain = false,
                                       bool requireAddOn = false);
// zxing-cpp reading QR Code and Data Matrix: GS1 data with GS (0x1D) between its fields.
std::vector<std::string> ReadMatrixWithZxing(const GrayImage& image);
// zxing-cpp reading GS1 DataBar: Omnidirectional's GTIN ("09506000134352"), Expanded's element
// string in brackets, "(01)09506000134352(10)ABC"; one symbol, its symbology identifier first
// ("]e0"). One symbol only: 1.4 asserts when it compares the results of a stacked symbol.
std::string ReadDataBarWithZxing(const GrayImage& image);
// zbar: EAN/UPC symbols with their add-ons as one run of digits; GS1 DataBar and DataBar
// Expanded as their data ("0109506000134352", GS after a value of no predefined length).
std::vector<std::string> ReadWithZbar(const GrayImage& image);

// The ink run that holds pixel `at` along row `line` (down column `line` when `vertical`): its
// edges in pixels from the picture's edge, to a fraction of a pixel (a pixel counts as inked as
// it is dark).
std::pair<double, double> InkRunAround(const GrayImage& image, int at, int line, bool vertical);

// The Swiss cross of a Swiss QR-bill symbol measured in a picture, in millimetres, along a row
// ([0]) and down a column ([1]), around the symbol's centre (in pixels from the picture's edge).
struct SwissCrossSize {
  double square[2];  // the black square's side
  double offset[2];  // the square's centre from the symbol's
  double cross[2];   // the white cross from end to end
  double arm[2];     // an arm's width
  double border[2];  // the light before the square's edge, to the next ink (the border at least)
};
SwissCrossSize MeasureSwissCross(const GrayImage& image, double centreX, double centreY,
                                 double pixelsPerMm);

// Writes the picture as a binary PGM file (for looking at a failure).
void WritePgm(const GrayImage& image, const std::string& path);

}  // namespace lumodb::fonts::test

#endif  // LUMODB_TESTS_SUPPORT_FONT_RENDER_H
