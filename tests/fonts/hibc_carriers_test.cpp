// SPDX-License-Identifier: MIT
// HIBC's four carriers against zint's HIBC symbols for the same data, module for module, and set in
// the fonts, rendered through FreeType and read back by zxing-cpp and zbar.
#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <string>
#include <vector>

#include "encoder/registry.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"

namespace lumodb::fonts::test {
namespace {

// One message, the data zint is given for it (without flag and check, which zint adds), and what
// a reader finds in the symbol.
struct HibcCase {
  const char* name;
  const char* message;
  const char* peerData;
  const char* read;
};
const HibcCase kCases[] = {
    {"primary", "A123BJC5D6E71", "A123BJC5D6E71", "+A123BJC5D6E71G"},
    {"primary and secondary", "A123BJC5D6E71/$$52001510X3", "A123BJC5D6E71/$$52001510X3",
     "+A123BJC5D6E71/$$52001510X3C"},
    {"secondary alone", "$$52001510X3G", "$$52001510X3G", "+$$52001510X3GD"},
    {"flag and check given", "+A999123457E", "A999123457", "+A999123457E"},
    {"space check", "A1230BC1", "A1230BC1", "+A1230BC1 "},
    {"long digit runs", "H1231234567890123456781/$$8203251231LOT42",
     "H1231234567890123456781/$$8203251231LOT42", "+H1231234567890123456781/$$8203251231LOT42R"},
};

// The carrier of each Topic code: its font (none for the 2-D ones), zint's symbology and options.
struct Carrier {
  SymbologyId id;
  BarcodeFont font;
  bool matrix;
  int peerSymbology;
  int option1;  // zint's QR Code level (2: M) or 0
  int option3;  // zint's Data Matrix shape or 0
  int quiet;    // the 2-D quiet zone the string draws
};
const Carrier kCarriers[] = {
    {kHibcCode39Id, BarcodeFont::kCode39, false, BARCODE_HIBC_39, 0, 0, 0},
    {kHibcCode128Id, BarcodeFont::kCode128, false, BARCODE_HIBC_128, 0, 0, 0},
    {kHibcDataMatrixId, BarcodeFont::kCode39, true, BARCODE_HIBC_DM, 0, DM_SQUARE, 1},
    {kHibcQrCodeId, BarcodeFont::kCode39, true, BARCODE_HIBC_QR, 2, 0, 4},
};

// The string and caption that the row's encoder writes.
std::string Encode(SymbologyId id, const char* message, std::string* caption) {
  const SymbologyInfo& row = Symbologies()[id];
  std::vector<char> bar(static_cast<std::size_t>(row.resultCapacity) + 1);
  std::vector<char> human(static_cast<std::size_t>(row.resultCapacity) + 1);
  EncodeResult result{.human = human.data(), .bar = bar.data(), .capacity = row.resultCapacity};
  const int code = row.encoder({.message = message}, result);
  EXPECT_EQ(code, kOk) << row.code << " " << message;
  *caption = code == kOk ? human.data() : "";
  return code == kOk ? bar.data() : "";
}

// zint's rows; a 2-D symbol with its quiet zone, padded to whole blocks as the font string is.
std::vector<std::string> PeerRows(const Carrier& carrier, const std::string& data) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  symbol->symbology = carrier.peerSymbology;
  symbol->option_1 = carrier.option1;
  symbol->option_3 = carrier.option3;
  EXPECT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size())),
            ZINT_ERROR)
      << symbol->errtxt;
  const int q = carrier.quiet;
  const int width = carrier.matrix ? (symbol->width + 2 * q + 1) / 2 * 2 : symbol->width;
  const int height = carrier.matrix ? (symbol->rows + 2 * q + 1) / 2 * 2 : symbol->rows;
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(width, '0'));
  for (int r = 0; r < symbol->rows; ++r) {
    for (int x = 0; x < symbol->width; ++x) {
      if ((symbol->encoded_data[r][x >> 3] >> (x & 7)) & 1) rows[r + q][x + q] = '1';
    }
  }
  return rows;
}

// A 1-D symbol from its first bar to its last.
std::string Trimmed(const std::string& modules) {
  const std::size_t first = modules.find('1');
  if (first == std::string::npos) return "";
  return modules.substr(first, modules.find_last_of('1') - first + 1);
}

TEST(HibcCarriers, DrawZintsSymbolsModuleForModule) {
  for (const HibcCase& c : kCases) {
    for (const Carrier& carrier : kCarriers) {
      SCOPED_TRACE(std::string(c.name) + " " + Symbologies()[carrier.id].code);
      std::string caption;
      const std::string bar = Encode(carrier.id, c.message, &caption);
      ASSERT_FALSE(bar.empty());
      const std::vector<std::string> peer = PeerRows(carrier, c.peerData);
      if (carrier.matrix) {
        EXPECT_EQ(MatrixModules(bar), peer);
      } else {
        const auto drawn = DrawnModules(carrier.font, bar);
        ASSERT_TRUE(drawn) << "a character without a glyph in " << bar;
        ASSERT_EQ(peer.size(), 1u);
        EXPECT_EQ(Trimmed(*drawn), Trimmed(peer[0])) << bar;
      }
    }
  }
}

TEST(HibcCarriers, ReadBackThroughTheFonts) {
  constexpr int kQuietModules = 15;
  for (const HibcCase& c : kCases) {
    const std::vector<std::string> expected{c.read};
    for (const Carrier& carrier : kCarriers) {
      SCOPED_TRACE(std::string(c.name) + " " + Symbologies()[carrier.id].code);
      std::string caption;
      const std::string bar = Encode(carrier.id, c.message, &caption);
      ASSERT_FALSE(bar.empty());
      if (carrier.matrix) {
        EXPECT_EQ(ReadMatrixWithZxing(RenderMatrixText(MatrixFontFile(), bar, 3, 8)), expected);
        continue;
      }
      // Code 39 as read without its full ASCII extension: HIBC's "+" and "%" are themselves.
      for (double pixelsPerModule : {1.0, 2.0, 3.0}) {
        const GrayImage image =
            RenderText(FontFile(carrier.font), bar, PixelsPerEmForModule(pixelsPerModule),
                       static_cast<int>(kQuietModules * pixelsPerModule));
        EXPECT_EQ(ReadWithZxing(image, true), expected) << pixelsPerModule;
        if (pixelsPerModule > 1) {
          EXPECT_EQ(ReadWithZbar(image), expected) << pixelsPerModule;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lumodb::fonts::test
