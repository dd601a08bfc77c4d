// SPDX-License-Identifier: MIT
// GS1 DataMatrix and Digital Link QR made by the encoder, drawn from their "Lumo Matrix" strings
// and read back by zxing-cpp: the data must be exactly the element string, with GS after each
// value of no predefined length that is not last, and FNC1 in first position (]d2) where GS1
// asks for it.
// zxing-cpp gives its texts as UTF-8 strings.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoder/matrix/matrix_font.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr int kPixelsPerModule = 4;

struct Reading {
  std::string identifier;
  std::string text;
};

// Draws a "Lumo Matrix" string (2 × 2 modules a character) and reads it.
Reading ReadMatrixString(const std::string& bar) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= bar.size()) {
    const std::size_t end = bar.find(kMatrixLineBreak, start);
    lines.push_back(bar.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const int width = static_cast<int>(lines[0].size()) * kMatrixBlockModules * kPixelsPerModule;
  const int height = static_cast<int>(lines.size()) * kMatrixBlockModules * kPixelsPerModule;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height), 255);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const char c = lines[row][column];
      const int block = c <= '9' ? c - '0' : c - 'A' + 10;
      for (int module = 0; module < 4; ++module) {
        if (!((block >> (3 - module)) & 1)) continue;
        const int x0 = (static_cast<int>(column) * 2 + module % 2) * kPixelsPerModule;
        const int y0 = (static_cast<int>(row) * 2 + module / 2) * kPixelsPerModule;
        for (int y = y0; y < y0 + kPixelsPerModule; ++y) {
          for (int x = x0; x < x0 + kPixelsPerModule; ++x) pixels[y * width + x] = 0;
        }
      }
    }
  }
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::DataMatrix);
  const ZXing::Result result = ZXing::ReadBarcode(
      ZXing::ImageView(pixels.data(), width, height, ZXing::ImageFormat::Lum), hints);
  if (!result.isValid()) return {};
  return {result.symbologyIdentifier(), result.text()};
}

struct SymbolCase {
  const char* topic;
  const char* message;
  Reading expected;
};

TEST(Gs1Symbols, ReadBackAsExactlyTheElementString) {
  // clang-format off
  const SymbolCase cases[] = {
      {"GDM.B", "(01)09506000134352(235)ABC(10)X", {"]d2", "0109506000134352235ABC\x1D" "10X"}},
      {"GDM.B", "(01)09506000134352(17)271231(10)ABC123(21)S1", {"]d2", "01095060001343521727123110ABC123\x1D" "21S1"}},
      {"GDM.B", "(01)09506000134352(10)AB(17)271231", {"]d2", "010950600013435210AB\x1D" "17271231"}},
      {"GDM.B", "(01)09506000134352(21)1(716)AB123", {"]d2", "0109506000134352211\x1D" "716AB123"}},
      {"GDM.B", "(00)106141412345678908(8030)ABCD", {"]d2", "00106141412345678908" "8030ABCD"}},
      {"GDM-R.B", "(01)09506000134352(21)A\\(B(10)C", {"]d2", "010950600013435221A(B\x1D" "10C"}},
      {"GDM.BA", "(01)0950600013435(17)271231", {"]d2", "0109506000134352" "17271231"}},
      {"DLQR.B", "(01)09506000134352(235)uj_s(17)271231", {"]Q1", "https://id.gs1.org/01/09506000134352/235/uj_s?17=271231"}},
      {"DLQR.B", "https://example.com(01)09506000134352(10)AB", {"]Q1", "https://example.com/01/09506000134352/10/AB"}},
      {"DLQR.B", "https://example.com/01/09506000134352?17=271231", {"]Q1", "https://example.com/01/09506000134352?17=271231"}},
  };
  // clang-format on
  for (const SymbolCase& c : cases) {
    SCOPED_TRACE(std::string(c.topic) + " " + c.message);
    std::vector<char> bar(kMaxResultLength + 1);
    char detail[kDetailSize] = "";
    EncodeResult result{.bar = bar.data(),
                        .capacity = kMaxResultLength,
                        .detail = detail,
                        .detailCapacity = kDetailSize};
    ASSERT_EQ(EncodeTopic(ReadTopic(c.topic), c.message, result), kOk) << detail;
    const Reading read = ReadMatrixString(bar.data());
    EXPECT_EQ(read.identifier, c.expected.identifier);
    EXPECT_EQ(read.text, c.expected.text);
  }
}

TEST(Gs1Symbols, RefusalsCarryTheirReason) {
  // clang-format off
  const struct {
    const char* topic;
    const char* message;
    int code;
    const char* reason;
  } cases[] = {
      {"GDM.B", "(01)09506000134352(17)271331", kGs1BadData, "AI (17): month 13 does not exist"},
      {"DLQR.B", "(01)09506000134352(17)271331", kGs1BadData, "AI (17): month 13 does not exist"},
      {"DLQR.B", "https://id.gs1.org/01/09506000134352?17=271331", kGs1BadData, "AI (17): month 13 does not exist"},
      {"GDM.B", "(8010)9506000abc(8011)1", kGs1BadData, "AI (8010): 'a' is not in GS1's 39-character set"},
      {"GDM.B", "(21)12345", kGs1BadAssociation, "AI (21) needs AI (01), (03) or (8006) in the same symbol"},
      {"DLQR.B", "(400)ORDER1", kNotDigitalLink, "no AI of the element string is a Digital Link primary key"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<char> bar(kMaxResultLength + 1);
    char detail[kDetailSize] = "stale";
    EncodeResult result{.bar = bar.data(),
                        .capacity = kMaxResultLength,
                        .detail = detail,
                        .detailCapacity = kDetailSize};
    EXPECT_EQ(EncodeTopic(ReadTopic(c.topic), c.message, result), c.code);
    EXPECT_STREQ(detail, c.reason);
  }
}

}  // namespace
}  // namespace lumodb
