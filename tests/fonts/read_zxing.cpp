// SPDX-License-Identifier: MIT
// zxing-cpp and zbar cannot share a translation unit (their headers clash).
#include <ZXing/ReadBarcode.h>

#include "support/font_render.h"

namespace lumodb::fonts::test {
namespace {

// The texts of the symbols that zxing-cpp reads whole in the picture.
std::vector<std::string> ValidTexts(const GrayImage& image, const ZXing::DecodeHints& hints) {
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height,
                              ZXing::ImageFormat::Lum);
  std::vector<std::string> texts;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (result.isValid()) texts.push_back(result.text());
  }
  return texts;
}

}  // namespace

std::vector<std::string> ReadWithZxing(const GrayImage& image, bool code39Plain,
                                       bool requireAddOn) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::LinearCodes)
      .setTryCode39ExtendedMode(!code39Plain)
      .setReturnCodabarStartEnd(true)
      .setEanAddOnSymbol(requireAddOn ? ZXing::EanAddOnSymbol::Require
                                      : ZXing::EanAddOnSymbol::Read);
  return ValidTexts(image, hints);
}

std::vector<std::string> ReadMatrixWithZxing(const GrayImage& image) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::MatrixCodes);
  return ValidTexts(image, hints);
}

std::string ReadDataBarWithZxing(const GrayImage& image) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::DataBar | ZXing::BarcodeFormat::DataBarExpanded);
  const ZXing::Result result = ZXing::ReadBarcode(
      ZXing::ImageView(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum),
      hints);
  return result.isValid() ? result.symbologyIdentifier() + result.text() : std::string();
}

}  // namespace lumodb::fonts::test
