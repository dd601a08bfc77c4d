// SPDX-License-Identifier: MIT
// "Lumo Matrix": the font file's metrics and outlines, and 2-D symbols set in it, rendered through
// FreeType and read back by zxing-cpp, module for module the library's matrix.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "encoder/matrix/matrix.h"
#include "encoder/matrix/payment.h"
#include "encoder/registry.h"
#include "fonts/matrix_glyphs.h"
#include "support/font_render.h"

namespace lumodb::fonts {
namespace {

struct FaceCloser {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FaceCloser() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

TEST(MatrixFontFile, LineIsOneBlockInEveryTableAndGlyphsAreTheModel) {
  for (const char* style : {"Regular", "Bold"}) {
    SCOPED_TRACE(style);
    FaceCloser ft;
    ASSERT_EQ(FT_Init_FreeType(&ft.library), 0);
    ASSERT_EQ(FT_New_Face(ft.library, test::MatrixFontFile(style).c_str(), 0, &ft.face), 0);
    EXPECT_EQ(std::string(ft.face->family_name), kMatrixFamily);

    const auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_HHEA));
    const auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_OS2));
    ASSERT_TRUE(hhea && os2);
    EXPECT_EQ(hhea->Ascender, kMatrixBlockUnits);
    EXPECT_EQ(hhea->Descender, 0);
    EXPECT_EQ(hhea->Line_Gap, 0);
    EXPECT_EQ(os2->sTypoAscender, kMatrixBlockUnits);
    EXPECT_EQ(os2->sTypoDescender, 0);
    EXPECT_EQ(os2->sTypoLineGap, 0);
    EXPECT_EQ(os2->usWinAscent, kMatrixBlockUnits);
    EXPECT_EQ(os2->usWinDescent, 0);
    EXPECT_TRUE(os2->fsSelection & (1 << 7)) << "USE_TYPO_METRICS";
    EXPECT_EQ(os2->fsType, 0);

    // No table that would let an application move glyphs.
    for (FT_ULong tag : {FT_MAKE_TAG('k', 'e', 'r', 'n'), FT_MAKE_TAG('G', 'P', 'O', 'S'),
                         FT_MAKE_TAG('G', 'S', 'U', 'B')}) {
      FT_ULong length = 0;
      EXPECT_NE(FT_Load_Sfnt_Table(ft.face, tag, 0, nullptr, &length), 0);
    }

    // Exactly the 16 block characters and the Swiss crosses, no space; each outline where the
    // model puts it (FreeType moves an outline whose left side bearing is not its xMin).
    std::string mapped, model;
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(ft.face, &index); index;
         c = FT_Get_Next_Char(ft.face, c, &index)) {
      mapped += static_cast<char>(c);
    }
    for (const MatrixGlyph& glyph : MatrixGlyphs()) model += glyph.character;
    EXPECT_EQ(mapped, model);
    EXPECT_EQ(model.size(), 16 + sizeof kSwissCrossCharacters - 1);
    for (const MatrixGlyph& glyph : MatrixGlyphs()) {
      SCOPED_TRACE(glyph.character);
      ASSERT_EQ(
          FT_Load_Char(ft.face, static_cast<unsigned char>(glyph.character), FT_LOAD_NO_SCALE), 0);
      EXPECT_EQ(ft.face->glyph->metrics.horiAdvance, glyph.advance);
      FT_BBox box;
      FT_Outline_Get_CBox(&ft.face->glyph->outline, &box);
      if (glyph.rects.empty()) {
        EXPECT_EQ(ft.face->glyph->outline.n_points, 0);
        continue;
      }
      Rect expected = glyph.rects.front();
      for (const Rect& r : glyph.rects) {
        expected = {std::min(expected.left, r.left), std::min(expected.bottom, r.bottom),
                    std::max(expected.right, r.right), std::max(expected.top, r.top)};
      }
      EXPECT_EQ((Rect{static_cast<int>(box.xMin), static_cast<int>(box.yMin),
                      static_cast<int>(box.xMax), static_cast<int>(box.yMax)}),
                expected);
    }
  }
}

// The library's own matrix of a symbol, as rows of '1' and '0', each row repeated rowHeight times
// (a stacked symbol's rows at the standard's height), with a quiet zone of `quiet` light modules
// and padded to whole blocks as the font string is.
std::vector<std::string> LibraryRows(int symbology, int inputMode, int option1, int option2,
                                     int option3, const std::string& data, int quiet,
                                     int rowHeight = 1) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  symbol->symbology = symbology;
  symbol->input_mode = inputMode;
  symbol->option_1 = option1;
  symbol->option_2 = option2;
  symbol->option_3 = option3;
  EXPECT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size())),
            ZINT_ERROR);
  const int width = (symbol->width + 2 * quiet + 1) / 2 * 2;
  const int height = (symbol->rows * rowHeight + 2 * quiet + 1) / 2 * 2;
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(width, '0'));
  for (int r = 0; r < symbol->rows * rowHeight; ++r) {
    for (int x = 0; x < symbol->width; ++x) {
      const int row = r / rowHeight;
      if ((symbol->encoded_data[row][x >> 3] >> (x & 7)) & 1) rows[r + quiet][x + quiet] = '1';
    }
  }
  return rows;
}

// What the rendered picture shows at each module's centre.
std::vector<std::string> SampledRows(const test::GrayImage& image, int pixelsPerModule, int margin,
                                     int rows, int columns) {
  std::vector<std::string> sampled;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    for (int c = 0; c < columns; ++c) {
      const int x = margin + c * pixelsPerModule + pixelsPerModule / 2;
      const int y = margin + r * pixelsPerModule + pixelsPerModule / 2;
      row += image.At(x, y) < 128 ? '1' : '0';
    }
    sampled.push_back(row);
  }
  return sampled;
}

// The rows' encoders of the codes the library makes as they are.
constexpr SymbologyEncoder kPdf417 = EncodeMatrixSymbol<MatrixKind::kPdf417>;
constexpr SymbologyEncoder kMicroPdf417 = EncodeMatrixSymbol<MatrixKind::kMicroPdf417>;
constexpr SymbologyEncoder kAztec = EncodeMatrixSymbol<MatrixKind::kAztec>;

std::string Encode(SymbologyEncoder encode, const std::string& message, char option, int* code,
                   std::string* human = nullptr) {
  static char bar[kMatrixResultLength + 1], text[kMatrixResultLength + 1];
  EncodeResult result{.human = text, .bar = bar, .capacity = kMatrixResultLength};
  *code = encode({.message = message.c_str(), .option = option}, result);
  if (human) *human = text;
  return *code == 0 ? std::string(bar) : std::string();
}

TEST(MatrixFont, DrawsTheLibrarysMatrixModuleForModule) {
  struct Case {
    const char* name;
    SymbologyEncoder encode;  // the row's
    char option;
    std::string message;
    int symbology, inputMode, option1, option3, quiet;
    std::string libraryData;
    int option2 = 0, rowHeight = 1;  // stacked symbols: columns, and modules per library row
  };
  const Case cases[] = {
      {"QR level H", EncodeQrCode, 'H', "lumodb", BARCODE_QRCODE, DATA_MODE, 4, 0, 4, "lumodb"},
      {"QR default M", EncodeQrCode, '0', std::string(300, '7'), BARCODE_QRCODE, DATA_MODE, 2, 0, 4,
       std::string(300, '7')},
      {"Data Matrix square", EncodeDataMatrix, '0', "A1", BARCODE_DATAMATRIX, DATA_MODE, 0,
       DM_SQUARE, 1, "A1"},
      {"GS1 DataMatrix", EncodeGs1DataMatrix, '0', "(01)09506000134352(17)271231(10)ABC123",
       BARCODE_DATAMATRIX, GS1_MODE, 0, DM_SQUARE, 1, "[01]09506000134352[17]271231[10]ABC123"},
      // PDF417 rows 3 modules high, MicroPDF417 rows 2; option 1 of -1: the recommended level.
      {"PDF417 recommended level", kPdf417, '0', "lumodb PDF417", BARCODE_PDF417, DATA_MODE, -1, 0,
       2, "lumodb PDF417", 0, 3},
      {"PDF417 level 5", kPdf417, '5', "Level 5", BARCODE_PDF417, DATA_MODE, 5, 0, 2, "Level 5", 0,
       3},
      {"PDF417 4 columns", kPdf417, 'D', std::string(200, 'x'), BARCODE_PDF417, DATA_MODE, -1, 0, 2,
       std::string(200, 'x'), 4, 3},
      {"PDF417 26 columns", kPdf417, 'Z', "wide", BARCODE_PDF417, DATA_MODE, -1, 0, 2, "wide", 26,
       3},
      {"PDF417 largest: 90 rows of 10 columns", kPdf417, 'J', std::string(2446, '9'),
       BARCODE_PDF417, DATA_MODE, -1, 0, 2, std::string(2446, '9'), 10, 3},
      {"MicroPDF417", kMicroPdf417, '0', "lumodb", BARCODE_MICROPDF417, DATA_MODE, 0, 0, 1,
       "lumodb", 0, 2},
      {"MicroPDF417 1 column", kMicroPdf417, '1', "MICRO", BARCODE_MICROPDF417, DATA_MODE, 0, 0, 1,
       "MICRO", 1, 2},
      {"MicroPDF417 largest: 44 rows of 4 columns", kMicroPdf417, '4', std::string(366, '9'),
       BARCODE_MICROPDF417, DATA_MODE, 0, 0, 1, std::string(366, '9'), 4, 2},
      {"Aztec", kAztec, '0', "lumodb aztec", BARCODE_AZTEC, DATA_MODE, 0, 0, 1, "lumodb aztec"},
      {"Aztec 10 %", kAztec, '1', "lumodb aztec", BARCODE_AZTEC, DATA_MODE, 1, 0, 1,
       "lumodb aztec"},
      {"Aztec 50 %", kAztec, '4', "lumodb aztec", BARCODE_AZTEC, DATA_MODE, 4, 0, 1,
       "lumodb aztec"},
      {"Aztec 32 layers", kAztec, '0', std::string(3835, '9'), BARCODE_AZTEC, DATA_MODE, 0, 0, 1,
       std::string(3835, '9')},
  };
  constexpr int kPixels = 3, kMargin = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int code = 0;
    const std::string text = Encode(c.encode, c.message, c.option, &code);
    ASSERT_EQ(code, 0);
    const auto expected = LibraryRows(c.symbology, c.inputMode, c.option1, c.option2, c.option3,
                                      c.libraryData, c.quiet, c.rowHeight);
    // The glyph model's picture of the string, and the font's picture of it.
    EXPECT_EQ(MatrixModules(text), expected);
    const test::GrayImage image =
        test::RenderMatrixText(test::MatrixFontFile(), text, kPixels, kMargin);
    EXPECT_EQ(image.width, 2 * kMargin + static_cast<int>(expected[0].size()) * kPixels);
    EXPECT_EQ(image.height, 2 * kMargin + static_cast<int>(expected.size()) * kPixels);
    EXPECT_EQ(SampledRows(image, kPixels, kMargin, static_cast<int>(expected.size()),
                          static_cast<int>(expected[0].size())),
              expected);
  }
}

// Messages of every kind of length; what each form decodes to.
TEST(MatrixFont, EveryFormScansToItsMessageFromOneCharacterToTheLargestSymbol) {
  struct Case {
    const char* name;
    SymbologyEncoder encode;  // the row's
    char option;
    std::string message;
    std::string decoded;
    int fewestPixels = 2;  // per module
  };
  std::string bytes;
  for (int i = 0; i < 1556; ++i) bytes += static_cast<char>(' ' + i % 95);
  const Case cases[] = {
      {"QR one character", EncodeQrCode, '0', "A", "A"},
      {"QR level L", EncodeQrCode, 'L', "https://example.com/a?b=c", "https://example.com/a?b=c"},
      {"QR level Q", EncodeQrCode, 'Q', "Lot 42, shelf 7", "Lot 42, shelf 7"},
      {"QR level H", EncodeQrCode, 'H', "HELLO WORLD", "HELLO WORLD"},
      {"QR UTF-8 text", EncodeQrCode, '0', "Grüße – 東京", "Grüße – 東京"},
      {"QR version 40 digits", EncodeQrCode, 'L', std::string(7089, '3'), std::string(7089, '3'),
       3},
      {"QR version 40 text", EncodeQrCode, 'L', bytes + bytes.substr(0, 1397),
       bytes + bytes.substr(0, 1397), 3},
      {"Data Matrix one character", EncodeDataMatrix, '0', "7", "7"},
      {"Data Matrix rectangle", EncodeDataMatrix, 'R', "RECT 123", "RECT 123"},
      {"Data Matrix 144 x 144", EncodeDataMatrix, '0', std::string(3116, '9'),
       std::string(3116, '9')},
      {"Data Matrix largest text", EncodeDataMatrix, '0', bytes, bytes},
      {"GS1 DataMatrix", EncodeGs1DataMatrix, '0', "(01)09506000134352(10)ABC123(17)271231",
       "010950600013435210ABC123\x1d"
       "17271231"},
      {"GS1 DataMatrix run together", EncodeGs1DataMatrix, 'R', "0109506000134352",
       "0109506000134352"},
      {"Digital Link from AIs", EncodeDigitalLinkQr, '0', "(01)09506000134352(17)271231(10)ABC123",
       "https://id.gs1.org/01/09506000134352/10/ABC123?17=271231"},
      {"Digital Link passed through", EncodeDigitalLinkQr, 'Q',
       "https://example.com/01/09506000134352?17=271231",
       "https://example.com/01/09506000134352?17=271231"},
      // zxing-cpp reads no MicroPDF417: its rows above stand on the library's matrix alone.
      {"PDF417 one character", kPdf417, '0', "7", "7"},
      {"PDF417 level 8", kPdf417, '8', "Lot 42, shelf 7", "Lot 42, shelf 7"},
      {"PDF417 UTF-8 text", kPdf417, '0', "Grüße – 東京", "Grüße – 東京"},
      {"PDF417 90 rows of 10 columns", kPdf417, 'J', std::string(2446, '9'),
       std::string(2446, '9')},
      {"PDF417 largest text", kPdf417, '0', bytes.substr(0, 1100), bytes.substr(0, 1100)},
      {"Aztec one character", kAztec, '0', "A", "A"},
      {"Aztec 50 %", kAztec, '4', "HELLO WORLD", "HELLO WORLD"},
      {"Aztec UTF-8 text", kAztec, '0', "Grüße – 東京", "Grüße – 東京"},
      {"Aztec 32 layers", kAztec, '0', std::string(3835, '9'), std::string(3835, '9')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int code = 0;
    const std::string text = Encode(c.encode, c.message, c.option, &code);
    ASSERT_EQ(code, 0);
    // zxing-cpp finds version 40's alignment patterns from 3 pixels per module.
    for (int pixels = c.fewestPixels; pixels <= 4; ++pixels) {
      SCOPED_TRACE(pixels);
      const test::GrayImage image = test::RenderMatrixText(test::MatrixFontFile(), text, pixels, 8);
      const std::vector<std::string> read = test::ReadMatrixWithZxing(image);
      ASSERT_EQ(read.size(), 1u);
      EXPECT_TRUE(read[0] == c.decoded) << "read " << read[0].size() << " bytes, not the message";
    }
  }
}

TEST(MatrixFont, RefusesWhatNoSymbolHolds) {
  struct Case {
    const char* name;
    SymbologyEncoder encode;  // the row's
    char option;
    std::string message;
    int code;
  };
  const Case cases[] = {
      {"QR one digit too many", EncodeQrCode, 'L', std::string(7090, '3'), kMatrixTooLong},
      {"QR level H holds less", EncodeQrCode, 'H', std::string(3058, '3'), kMatrixTooLong},
      {"Data Matrix beyond 144 x 144", EncodeDataMatrix, '0', std::string(3117, '9'),
       kMatrixTooLong},
      {"rectangle beyond 16 x 48", EncodeDataMatrix, 'R', std::string(99, '9'), kMatrixTooLong},
      {"GS1 check digit", EncodeGs1DataMatrix, '0', "(01)09506000134353", kGs1BadCheckDigit},
      {"GS1 date that does not exist", EncodeGs1DataMatrix, '0', "(01)09506000134352(17)271331",
       kGs1BadData},
      {"Digital Link without a key", EncodeDigitalLinkQr, '0', "(400)ORDER1", kNotDigitalLink},
      {"Digital Link URI check digit", EncodeDigitalLinkQr, '0',
       "https://id.gs1.org/01/09506000134353", kGs1BadCheckDigit},
      {"PDF417 beyond 928 codewords", kPdf417, '0', std::string(2529, '9'), kMatrixTooLong},
      {"MicroPDF417 beyond 44 rows of 4 columns", kMicroPdf417, '0', std::string(367, '9'),
       kMatrixTooLong},
      {"Aztec beyond 32 layers", kAztec, '0', std::string(3836, '9'), kMatrixTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int code = 0;
    EXPECT_EQ(Encode(c.encode, c.message, c.option, &code), "");
    EXPECT_EQ(code, c.code);
  }
}

// An option that fixes a symbol's size or strength is kept: a message that needs more is refused
// with the option named, never put in a wider symbol than the label was laid out for.
TEST(MatrixFont, RefusesWhatTheOptionsSymbolDoesNotHold) {
  const struct {
    const char* name;
    SymbologyEncoder encode;
    char option;
    std::string message;
  } cases[] = {
      {"PDF417 1 column beyond 90 rows", kPdf417, 'A', std::string(200, 'x')},
      {"PDF417 level 8 leaves 416 codewords", kPdf417, '8', std::string(1300, '9')},
      {"MicroPDF417 1 column", kMicroPdf417, '1', std::string(40, 'x')},
      // Text beyond Latin-1 takes an ECI, whose warning stands in place of the widening's.
      {"PDF417 10 columns, text with an ECI", kPdf417, 'J', "東" + std::string(2444, '9')},
      {"MicroPDF417 1 column, text with an ECI", kMicroPdf417, '1', "東京" + std::string(40, 'x')},
      {"Aztec 50 %", kAztec, '4', std::string(2486, '9')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    static char bar[kMatrixResultLength + 1];
    char detail[kDetailSize] = "";
    EncodeResult result{.bar = bar,
                        .capacity = kMatrixResultLength,
                        .detail = detail,
                        .detailCapacity = kDetailSize};
    EXPECT_EQ(c.encode({.message = c.message.c_str(), .option = c.option}, result), kMatrixTooLong);
    EXPECT_EQ(result.barLength, -1);
    EXPECT_EQ(std::string(detail), std::string("Message too long for the symbol that format "
                                               "option \"") +
                                       c.option + "\" asks for.");
  }
}

TEST(MatrixFont, HumanReadableText) {
  int code = 0;
  std::string human;
  Encode(EncodeQrCode, "two\nlines\t!", '0', &code, &human);
  EXPECT_EQ(human, "two lines !");
  Encode(EncodeGs1DataMatrix, "0109506000134352172712311OABC123", '0', &code, &human);
  EXPECT_EQ(code, kGs1UnknownAi) << "a letter O where the AI 10 was meant";
  Encode(EncodeDigitalLinkQr, "(01)09506000134352(17)271231(10)ABC123", '0', &code, &human);
  EXPECT_EQ(human, "(01) 09506000134352 (17) 271231 (10) ABC123");
  for (SymbologyEncoder encode : {kPdf417, kMicroPdf417, kAztec}) {
    human.clear();
    Encode(encode, "two\nlines\t!", '0', &code, &human);
    EXPECT_EQ(human, "two lines !");
  }
}

// Payment codes joined from named fields, set in the font, read back and split into their lines:
// each field comes back on its own line, non-ASCII names as UTF-8.
TEST(MatrixFont, PaymentCodesScanBackIntoTheirFields) {
  struct Case {
    const char* topic;
    PaymentForm form;
    std::vector<PaymentField> fields;
    std::vector<std::pair<int, std::string>> lines;  // line index, what it holds
  };
  const Case cases[] = {
      {"EPC-0.B",
       PaymentForm::kEpc,
       {{"name", "Zoë Lefèvre"},
        {"iban", "BE72 0000 0000 1616"},
        {"amount", "1234.5"},
        {"reference", "RF18 5390 0754 7034"}},
       {{5, "Zoë Lefèvre"}, {6, "BE72000000001616"}, {7, "EUR1234.5"}, {9, "RF18539007547034"}}},
      {"SQR-0.B",
       PaymentForm::kSwiss,
       {{"iban", "CH4431999123000889012"},
        {"creditor_name", "Robert Schneider AG"},
        {"creditor_postcode", "2501"},
        {"creditor_town", "Biel"},
        {"creditor_country", "CH"},
        {"amount", "1949.75"},
        {"currency", "CHF"},
        {"reference", "210000000003139471430009017"},
        {"message", "Bestellung vom 18.06.2020 – Grüße"}},
       {{3, "CH4431999123000889012"},
        {4, "S"},
        {18, "1949.75"},
        {27, "QRR"},
        {28, "210000000003139471430009017"},
        {29, "Bestellung vom 18.06.2020 – Grüße"},
        {30, "EPD"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    char payload[kMaxPaymentPayload + 1];
    char why[kPaymentWhySize] = "";
    ASSERT_GT(JoinPaymentFields(c.form, c.fields, payload, sizeof payload, why, sizeof why), 0)
        << why;
    static char bar[kMatrixResultLength + 1];
    EncodeResult result{.human = nullptr, .bar = bar, .capacity = kMatrixResultLength};
    ASSERT_EQ(EncodeTopic(ReadTopic(c.topic), payload, result), 0);
    const std::vector<std::string> read =
        test::ReadMatrixWithZxing(test::RenderMatrixText(test::MatrixFontFile(), bar, 3, 8));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], payload);
    std::vector<std::string> lines(1);
    for (const char ch : read[0]) {
      if (ch == '\n') {
        lines.emplace_back();
      } else {
        lines.back() += ch;
      }
    }
    for (const auto& [index, text] : c.lines) {
      ASSERT_LT(static_cast<std::size_t>(index), lines.size());
      EXPECT_EQ(lines[static_cast<std::size_t>(index)], text) << "line " << index;
    }
  }
}

// A Swiss payload `fill` characters longer than the shortest one (74 bytes): fields filled in
// turn with 'é' (two bytes each) up to their limits.
std::string SwissPayload(int fill) {
  struct Slot {
    const char* name;
    const char* start;
    int limit;
  };
  constexpr Slot kSlots[] = {{"creditor_name", "N", 70}, {"creditor_street", "", 70},
                             {"creditor_town", "T", 35}, {"message", "", 140},
                             {"alt1", "", 100},          {"alt2", "", 100}};
  std::vector<std::string> values;
  for (const Slot& slot : kSlots) {
    std::string value = slot.start;
    for (int n = static_cast<int>(value.size()); n < slot.limit && fill > 0; ++n, --fill) {
      value += "é";
    }
    values.push_back(value);
  }
  std::vector<PaymentField> fields = {{"iban", "CH5800791123000889012"},
                                      {"creditor_postcode", "1"},
                                      {"creditor_country", "CH"},
                                      {"currency", "CHF"}};
  for (std::size_t i = 0; i < values.size(); ++i) fields.push_back({kSlots[i].name, values[i]});
  char payload[kMaxPaymentPayload + 1];
  char why[kPaymentWhySize] = "";
  const int length =
      JoinPaymentFields(PaymentForm::kSwiss, fields, payload, sizeof payload, why, sizeof why);
  return length > 0 ? std::string(payload, static_cast<std::size_t>(length)) : std::string();
}

// For every version a Swiss payload takes, the cross set before the block holding the centre: its
// black square, white cross and arms at the guidelines' size (the symbol 46 mm, the square 6 mm
// in a 0.5 mm white border, the cross in the flag's proportions), centred on the symbol, measured
// in the rendered picture; the symbol still reads back whole.
TEST(MatrixFont, SwissCrossIsDrawnAtItsSizeOverTheCentreOfEveryVersion) {
  constexpr int kPixels = 8, kMargin = 8;
  int fill = 0;
  double worst = 0;  // mm
  for (int version = kSwissFirstVersion; version <= kSwissLastVersion; ++version) {
    SCOPED_TRACE(version);
    const int side = QrSide(version);
    std::string payload, bar;
    int lines = 0;
    for (; fill < 700 && lines < (side + 2 * kQrQuietZone + 1) / 2; ++fill) {
      payload = SwissPayload(fill);
      ASSERT_FALSE(payload.empty());
      int code = 0;
      bar = Encode(EncodeSwissQr, payload, '0', &code);
      ASSERT_EQ(code, 0);
      lines = static_cast<int>(std::count(bar.begin(), bar.end(), '\n')) + 1;
    }
    ASSERT_EQ(lines, (side + 2 * kQrQuietZone + 1) / 2) << "no payload of this version";
    const std::size_t block = static_cast<std::size_t>(SwissCrossBlock(side));
    EXPECT_EQ(bar.find(kSwissCrossCharacters[version - kSwissFirstVersion]),
              (bar.find('\n') + 1) * block + block);

    const test::GrayImage image =
        test::RenderMatrixText(test::MatrixFontFile(), bar, kPixels, kMargin);
    const std::vector<std::string> read = test::ReadMatrixWithZxing(image);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], payload);

    const double centre = kMargin + (kQrQuietZone + side / 2.0) * kPixels;
    const test::SwissCrossSize size =
        test::MeasureSwissCross(image, centre, centre, side * kPixels / 46.0);
    for (int axis = 0; axis < 2; ++axis) {
      SCOPED_TRACE(axis == 0 ? "along a row" : "down a column");
      const std::pair<double, double> measures[] = {{size.square[axis], 6.0},
                                                    {size.offset[axis], 0.0},
                                                    {size.cross[axis], 6.0 * 20 / 32},
                                                    {size.arm[axis], 6.0 * 6 / 32}};
      for (const auto& [measured, wanted] : measures) {
        EXPECT_NEAR(measured, wanted, 0.02) << "square, centre, cross, arm: " << wanted;
        worst = std::max(worst, std::abs(measured - wanted));
      }
      EXPECT_GE(size.border[axis], 0.5 - 0.06);
    }
  }
  RecordProperty("worst_deviation_um", static_cast<int>(worst * 1000 + 0.5));
}

}  // namespace
}  // namespace lumodb::fonts
