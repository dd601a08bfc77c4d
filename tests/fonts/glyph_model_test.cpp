// SPDX-License-Identifier: MIT
// The glyph model and the built fonts against zint, an independent encoder: a bar code string drawn
// by the model, and set in the font files, must give zint's element widths for the same data. For
// the codes that no reader decodes (MSI, Plessey, POSTNET, Code 11, Telepen, the 2 of 5 codes) the
// rows also start from the encoder, so that message, encoder, font and zint meet in one check in
// place of a scan.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <set>
#include <string>

#include "encoder/alnum/code128.h"
#include "encoder/numeric/itf.h"
#include "fonts/glyphs.h"
#include "fonts/patterns.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"
#include "tests/fonts/glyph_model_rows.h"

namespace lumodb::fonts::test {
namespace {

// Element widths as text, one digit per element, so that a failure shows both symbols readably.
std::string Elements(const std::vector<int>& runs) {
  std::string text;
  for (int run : runs) text += static_cast<char>('0' + run);
  return text;
}

// Narrow and wide as 'n' and 'w', for a pattern table written that way.
std::string ToNarrowWide(std::string elements) {
  for (char& c : elements) c = c == '1' ? 'n' : 'w';
  return elements;
}

// Every run of a module string that starts with a bar, a trailing light run included.
std::string Widths(std::string_view modules, bool twoWidth) {
  std::vector<int> runs;
  for (std::size_t i = 0; i < modules.size();) {
    std::size_t end = i;
    while (end < modules.size() && modules[end] == modules[i]) ++end;
    runs.push_back(static_cast<int>(end - i));
    i = end;
  }
  return twoWidth ? ToNarrowWide(Elements(runs)) : Elements(runs);
}

// zint's element widths as the font must draw them. zint draws the wide elements of Code 39 and
// Codabar 2 modules wide where the fonts use 3 (both ratios are within their standards), so a
// two-width font's wide elements are its own wide width; every other width is zint's, exactly.
std::vector<int> ZintWidthsInFont(BarcodeFont font, std::string_view zintModules) {
  std::vector<int> runs = ModuleRuns(zintModules);
  const int wide = FactsOf(font).wide;
  if (wide == 0) return runs;
  for (int& run : runs) run = run == 1 ? 1 : wide;
  return runs;
}

// POSTNET as one letter per bar, 'F' full or 'H' half: zint's top row holds only the full bars.
std::string ZintPostnetBars(const std::vector<std::string>& rows) {
  std::string bars;
  for (std::size_t x = 0; x < rows.back().size(); ++x) {
    if (rows.back()[x] == '1') bars += rows.front()[x] == '1' ? 'F' : 'H';
  }
  return bars;
}

TEST(GlyphModel, DrawsWhatZintEncodes) {
  std::set<BarcodeFont> covered;
  for (const ModelRow& row : kModelRows) {
    SCOPED_TRACE(row.name);
    covered.insert(row.font);
    if (row.topic) {
      char bar[kOutputBufferSize];
      ASSERT_EQ(BarcodeEncode(row.message, nullptr, bar, row.topic, nullptr, nullptr), kOk);
      EXPECT_EQ(bar, row.barString) << row.topic << " " << row.message;
    }
    const auto drawn = DrawnModules(row.font, row.barString);
    ASSERT_TRUE(drawn) << "a character without a glyph";
    const std::vector<std::string> zint =
        ZintRows(row.zintSymbology, row.zintData, row.zintOption2);
    if (row.font == BarcodeFont::kPostnet) {
      EXPECT_EQ(*drawn, ZintPostnetBars(zint));
      continue;
    }
    if (row.font == BarcodeFont::kImb) {
      EXPECT_EQ(*drawn, ZintImbBars(row.zintData));
      continue;
    }
    ASSERT_EQ(zint.size(), 1u);
    EXPECT_EQ(Elements(ModuleRuns(*drawn)), Elements(ZintWidthsInFont(row.font, zint[0])));
  }
  for (const FontFacts& facts : kFonts) {
    EXPECT_TRUE(covered.contains(facts.font)) << facts.family << " has no row above";
  }
}

// The same rows set in the built font files (both heights) through FreeType at whole pixels per
// module: every element comes out exactly as wide as zint's, on lines that cross every bar (above
// the EAN/UPC digits, below the add-on digits).
TEST(GlyphModel, FontFilesDrawWhatZintEncodes) {
  constexpr int kMargin = 20;
  for (const ModelRow& row : kModelRows) {
    // Four-state bars: their own measurement (imb_dimensions_test.cpp, the POSTNET test below).
    if (row.font == BarcodeFont::kPostnet || row.font == BarcodeFont::kImb) continue;
    SCOPED_TRACE(row.name);
    const std::string expected = Elements(
        ZintWidthsInFont(row.font, ZintRows(row.zintSymbology, row.zintData, row.zintOption2)[0]));
    for (FontHeight height : {FontHeight::kStandard, FontHeight::kTall}) {
      const std::string file = FontFile(row.font, "Regular", height);
      for (int pixelsPerModule : {1, 2, 3}) {
        SCOPED_TRACE(pixelsPerModule);
        const double pixelsPerEm = PixelsPerEmForModule(pixelsPerModule);
        const GrayImage image = RenderText(file, row.barString, pixelsPerEm, kMargin);
        for (int at : {kDataBarBottom + kModuleUnits,
                       AscentOf(height) - kAddOnBarTopBelowAscent - kModuleUnits}) {
          std::vector<int> modules;
          for (int run : DarkLightRuns(image, RowAtHeight(image, pixelsPerEm, at))) {
            modules.push_back(run % pixelsPerModule == 0 ? run / pixelsPerModule : 0);
          }
          EXPECT_EQ(Elements(modules), expected) << file << " at " << at;
        }
      }
    }
  }
}

// POSTNET is not module based: in the built font, full bars are dark high up, half bars only near
// the foot, and the bars stand one pitch apart; set at 9 pt for 300 and 600 dpi.
TEST(GlyphModel, PostnetFontDrawsZintsFullAndHalfBars) {
  constexpr int kHighUp = 600;  // font units: above every half bar
  constexpr int kNearFoot = -100;
  constexpr int kMargin = 20;
  for (const ModelRow& row : kModelRows) {
    if (row.font != BarcodeFont::kPostnet) continue;
    SCOPED_TRACE(row.name);
    const std::string expected = ZintPostnetBars(ZintRows(row.zintSymbology, row.zintData));
    for (double pixelsPerEm : {37.5, 75.0}) {
      SCOPED_TRACE(pixelsPerEm);
      const GrayImage image = RenderText(FontFile(row.font), row.barString, pixelsPerEm, kMargin);
      const int foot = RowAtHeight(image, pixelsPerEm, kNearFoot);
      const int high = RowAtHeight(image, pixelsPerEm, kHighUp);
      std::string drawn;
      std::vector<int> lefts;
      for (int x = 1; x + 1 < image.width; ++x) {
        if (image.At(x, foot) < 128 && image.At(x - 1, foot) >= 128) {
          lefts.push_back(x);
          drawn += image.At(x + 1, high) < 128 ? 'F' : 'H';
        }
      }
      EXPECT_EQ(drawn, expected);
      const double pitch = kPostnetPitchUnits * pixelsPerEm / kUnitsPerEm;
      for (std::size_t i = 1; i < lefts.size(); ++i) {
        EXPECT_NEAR(lefts[i] - lefts[0], i * pitch, 1.0) << "bar " << i;
      }
    }
  }
}

// The encoder's Code 128 font table: value v is drawn by characters 2v and 2v+1, STOP by '#'.
constexpr std::string_view kCode128FontTable = Code128FontTable;

TEST(GlyphModel, Code128CharacterPairsDrawTheStandardPatterns) {
  ASSERT_EQ(kCode128FontTable.size(), 2u * kCode128Stop + 1);
  for (int v = 0; v <= kCode128Stop; ++v) {
    SCOPED_TRACE(v);
    const std::string_view chars = kCode128FontTable.substr(2 * v, v == kCode128Stop ? 1 : 2);
    const auto drawn = DrawnModules(BarcodeFont::kCode128, chars);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Widths(*drawn, false), kCode128Patterns[v]);
  }
  // Every glyph of the font serves the table: none is missing or left over.
  std::set<char> used(kCode128FontTable.begin(), kCode128FontTable.end());
  std::set<char> drawn;
  for (const Glyph& glyph : FontGlyphs(BarcodeFont::kCode128)) drawn.insert(glyph.character);
  EXPECT_EQ(used, drawn);
}

// zint's Code 128 symbols cut into symbol characters: each is the pattern of the value that the
// standard gives the data character there. zint takes at most 60 symbol characters at a time.
TEST(GlyphModel, Code128PatternsMatchZint) {
  constexpr int kSymbolModules = 11;
  constexpr int kStartA = 103, kStartB = 104, kStartC = 105;
  constexpr std::size_t kChunk = 40;
  struct Row {
    std::string data;
    int start;
    std::vector<int> values;
  };
  std::vector<Row> rows;
  // Subset B: every printable character and DEL; single digits between them keep zint in B.
  std::string subsetB;
  for (int c = 32; c < 128; ++c) {
    if (c >= '0' && c <= '9') continue;
    subsetB += static_cast<char>(c);
    if (c - 32 < 10) subsetB += static_cast<char>('0' + c - 32);
  }
  for (std::size_t at = 0; at < subsetB.size(); at += kChunk) {
    Row row{subsetB.substr(at, kChunk), kStartB, {}};
    for (char c : row.data) row.values.push_back(c - 32);
    rows.push_back(row);
  }
  // Subset A: the control characters.
  Row controls{std::string(), kStartA, {}};
  for (int c = 0; c < 32; ++c) {
    controls.data += static_cast<char>(c);
    controls.values.push_back(c + 64);
  }
  rows.push_back(controls);
  // Subset C: every digit pair.
  for (int first = 0; first < 100; first += static_cast<int>(kChunk)) {
    Row row{std::string(), kStartC, {}};
    for (int pair = first; pair < std::min(first + static_cast<int>(kChunk), 100); ++pair) {
      row.data += std::to_string(100 + pair).substr(1);
      row.values.push_back(pair);
    }
    rows.push_back(row);
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.data);
    const std::string modules = ZintRows(BARCODE_CODE128, row.data)[0];
    auto patternAt = [&](std::size_t symbol) {
      return Widths(std::string_view(modules).substr(symbol * kSymbolModules, kSymbolModules),
                    false);
    };
    EXPECT_EQ(patternAt(0), kCode128Patterns[row.start]);
    for (std::size_t i = 0; i < row.values.size(); ++i) {
      EXPECT_EQ(patternAt(1 + i), kCode128Patterns[row.values[i]]) << row.values[i];
    }
    // The check character, then STOP.
    EXPECT_EQ(
        Widths(std::string_view(modules).substr((row.values.size() + 2) * kSymbolModules), false),
        kCode128Patterns[kCode128Stop]);
  }
}

// The encoder's ITF pair table: pair v (10 x first digit + second) is characters 2v, 2v+1.
constexpr std::string_view kItfPairTable = ItfPairTable;

TEST(GlyphModel, ItfPairsDrawInterleavedDigits) {
  ASSERT_EQ(kItfPairTable.size(), 200u);
  for (int v = 0; v < 100; ++v) {
    SCOPED_TRACE(v);
    const std::string_view bars = kItfDigitPatterns[v / 10];
    const std::string_view spaces = kItfDigitPatterns[v % 10];
    std::string interleaved;
    for (int i = 0; i < 5; ++i) interleaved += std::string{bars[i], spaces[i]};
    const auto drawn = DrawnModules(BarcodeFont::kItf, kItfPairTable.substr(2 * v, 2));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Widths(*drawn, true), interleaved);
  }
}

// Runs of digit pairs as zint draws them (at most 90 digits at a time).
TEST(GlyphModel, ItfPairsMatchZint) {
  constexpr int kPairsPerSymbol = 25;
  for (int first = 0; first < 100; first += kPairsPerSymbol) {
    std::string barString = "(";
    std::string data;
    for (int v = first; v < first + kPairsPerSymbol; ++v) {
      barString += kItfPairTable.substr(2 * v, 2);
      data += std::to_string(100 + v).substr(1);
    }
    barString += ")";
    SCOPED_TRACE(data);
    const auto drawn = DrawnModules(BarcodeFont::kItf, barString);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Elements(ModuleRuns(*drawn)),
              Elements(ZintWidthsInFont(BarcodeFont::kItf, ZintRows(BARCODE_C25INTER, data)[0])));
  }
}

// Every Telepen value through the encoder (value 0, which no message holds, is a check value
// above) against zint, 30 characters a symbol (its most).
TEST(GlyphModel, TelepenValuesMatchZint) {
  constexpr int kPerSymbol = 30;
  for (int first = 1; first < 128; first += kPerSymbol) {
    std::string data;
    for (int c = first; c < std::min(first + kPerSymbol, 128); ++c) data += static_cast<char>(c);
    SCOPED_TRACE(first);
    char bar[kOutputBufferSize];
    ASSERT_EQ(BarcodeEncode(data.c_str(), nullptr, bar, "TELE-0.B", nullptr, nullptr), kOk);
    const auto drawn = DrawnModules(BarcodeFont::kTelepen, bar);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Elements(ModuleRuns(*drawn)),
              Elements(ModuleRuns(ZintRows(BARCODE_TELEPEN, data)[0])));
  }
}

// Every bar, digit and POSTNET bar stays inside its face's line box; bars stand on the module grid.
TEST(GlyphModel, OutlinesStayInsideTheLineBoxAndOnTheGrid) {
  for (const FontFace& face : Faces()) {
    SCOPED_TRACE(face.family);
    const int ascent = AscentOf(face.height);
    for (const Glyph& glyph : FontGlyphs(face.font)) {
      SCOPED_TRACE(glyph.character);
      const GlyphOutline outline = OutlineOf(face.font, glyph, face.height);
      EXPECT_EQ(outline.advance, GlyphSteps(glyph) * FactsOf(face.font).unitsPerStep);
      const bool inked = std::any_of(glyph.parts.begin(), glyph.parts.end(),
                                     [](const GlyphPart& p) { return p.kind != PartKind::kSpace; });
      EXPECT_EQ(!outline.rects.empty() || !outline.strokes.empty(), inked);
      for (const Rect& rect : outline.rects) {
        EXPECT_LT(rect.left, rect.right);
        EXPECT_LT(rect.bottom, rect.top);
        EXPECT_GE(rect.left, 0);
        EXPECT_LE(rect.right, outline.advance);
        EXPECT_GE(rect.bottom, kBarBottom);
        EXPECT_LE(rect.top, ascent);
        if (FactsOf(face.font).unitsPerStep == kModuleUnits) {
          EXPECT_EQ(rect.left % kModuleUnits, 0);
          EXPECT_EQ(rect.right % kModuleUnits, 0);
        }
      }
      for (const Polygon& stroke : outline.strokes) {
        ASSERT_GE(stroke.size(), 4u);
        for (const Point& p : stroke) {
          EXPECT_GE(p.x, 0);
          EXPECT_LE(p.x, outline.advance);
          EXPECT_GE(p.y, kBarBottom);
          EXPECT_LE(p.y, ascent);
        }
      }
    }
  }
}

// The strokes of a character are simple polygons: no edge crosses another edge of its own
// polygon, which font tools would turn into holes or slivers.
TEST(GlyphModel, StrokesDoNotCrossThemselves) {
  auto crosses = [](Point a, Point b, Point c, Point d) {
    auto side = [](Point p, Point q, Point r) {
      const long long v = static_cast<long long>(q.x - p.x) * (r.y - p.y) -
                          static_cast<long long>(q.y - p.y) * (r.x - p.x);
      return (v > 0) - (v < 0);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
  };
  for (char text : std::string_view("0123456789<>")) {
    for (TextSize size : {TextSize::kNormal, TextSize::kSmall}) {
      SCOPED_TRACE(std::string(1, text) + (size == TextSize::kSmall ? " small" : ""));
      const std::vector<Polygon> strokes = TextStrokes(text, size, 500, 0);
      ASSERT_FALSE(strokes.empty());
      for (const Polygon& polygon : strokes) {
        const std::size_t n = polygon.size();
        for (std::size_t i = 0; i < n; ++i) {
          for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            EXPECT_FALSE(
                crosses(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n]))
                << "edges " << i << " and " << j;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace lumodb::fonts::test
