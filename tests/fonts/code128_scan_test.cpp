// SPDX-License-Identifier: MIT
// Code 128 symbols of every form and subset limit, set in the built font, read back by zxing-cpp
// with their symbology identifier: "]C0" for plain Code 128, "]C1" for the UCC/EAN-128 form
// (FNC1 right after the start character).
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/glyphs.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"

namespace lumodb::fonts::test {
namespace {

struct Read {
  std::string identifier;
  std::string text;
  bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Read& read) {
  return out << read.identifier << " \"" << read.text << "\"";
}

std::vector<Read> ReadCode128(const GrayImage& image) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code128);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height,
                              ZXing::ImageFormat::Lum);
  std::vector<Read> reads;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (result.isValid()) reads.push_back({result.symbologyIdentifier(), result.text()});
  }
  return reads;
}

struct Row {
  const char* topic;
  std::string message;
  Read expected;  // FNC1 as a field separator reads as GS (0x1D)
};

// clang-format off
const Row kRows[] = {
    {"C128-0.B", "Lot 42%", {"]C0", "Lot 42%"}},
    {"C128-0.BA", "0009528765432101234", {"]C0", "0009528765432101234"}},
    {"C128-1.B", "AB\t1234", {"]C0", "AB\t1234"}},
    {"C128-2.B", "abc 123456", {"]C0", "abc 123456"}},
    {"C128-3.B", "12345678", {"]C0", "12345678"}},
    {"E128-0.BA", "0009528765432101234", {"]C1", "00095287654321012346"}},
    {"E128-0.BI", "00095287654321012346", {"]C1", "00095287654321012346"}},
    {"E128-1.BA", "010952876543210", {"]C1", "0109528765432108"}},
    {"E128.BA", "011234567890123", {"]C1", "0112345678901231"}},
    {"E128-2.B", "10AB12%21XY", {"]C1", "10AB12\x1D" "21XY"}},
    {"E128-3.B", "10ab%2112", {"]C1", "10ab\x1D" "2112"}},
    {"E128-4.B", "0109528765432108%10123456", {"]C1", "0109528765432108\x1D" "10123456"}},
    {"E128-5.B", "400ORDER1", {"]C1", "400ORDER1"}},
    {"E128-6.B", "91abc", {"]C1", "91abc"}},
    {"E128-7.BA", "0109528765432108%1012345", {"]C1", "0109528765432108\x1D" "10123453"}},
    {"E128-0.B", "(01)09501101530003(10)AB(17)271231", {"]C1", "010950110153000310AB\x1D" "17271231"}},
    {"E128-0.BA", "(01)0950110153000(17)271231", {"]C1", "010950110153000317271231"}},
    {"E128-6.B", "(01)09501101530003(235)XY(10)%", {"]C1", "0109501101530003235XY\x1D" "10%"}},
};
// clang-format on

TEST(Code128Scan, FormsAndSubsetLimitsReadBack) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(testing::Message() << row.topic << " \"" << row.message << "\"");
    char human[kOutputBufferSize];
    char bar[kOutputBufferSize];
    ASSERT_EQ(BarcodeEncode(row.message.c_str(), human, bar, row.topic, nullptr, nullptr), kOk);
    ASSERT_TRUE(DrawnModules(BarcodeFont::kCode128, bar));
    for (double pixelsPerModule : {1.0, 2.0, 3.0}) {
      SCOPED_TRACE(pixelsPerModule);
      const GrayImage image =
          RenderText(FontFile(BarcodeFont::kCode128), bar, PixelsPerEmForModule(pixelsPerModule),
                     static_cast<int>(15 * pixelsPerModule));
      EXPECT_EQ(ReadCode128(image), std::vector<Read>{row.expected});
    }
  }
}

}  // namespace
}  // namespace lumodb::fonts::test
