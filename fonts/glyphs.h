// SPDX-License-Identifier: OFL-1.1
// The glyph model of the bar code fonts: for each font, every character that the encoders emit
// and what it draws. The font builder, the tests and any preview read this one model. One table
// (kFonts) holds the facts of every font; each font's characters are built in a file of its own.
#ifndef LUMODB_FONTS_GLYPHS_H
#define LUMODB_FONTS_GLYPHS_H

#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "encoder/registry.h"

namespace lumodb::fonts {

// Geometry in font units.
inline constexpr int kUnitsPerEm = 1000;
inline constexpr int kModuleUnits = 40;  // 25 modules per em
inline constexpr int kAscent = 800;      // bars run from the descender to the ascender
inline constexpr int kDescent = 200;
inline constexpr int kBarBottom = -kDescent;
inline constexpr int kBarTop = kAscent;
inline constexpr int kNotdefAdvance = kModuleUnits;  // see NotdefAdvance

// The Tall variants: the same glyphs with bars reaching up to a 3 em line box, for goods that
// pass omnidirectional checkout scanners (EAN/UPC data bars of 67 modules).
inline constexpr int kTallAscent = 2800;

// POSTNET is drawn on a bar pitch, not on modules: at 9 pt this is 22 bars per inch, bars 0.02"
// wide, full bars 0.125" and half bars 0.05" high.
inline constexpr int kPostnetPitchUnits = 364;
inline constexpr int kPostnetBarUnits = 160;
inline constexpr int kPostnetHalfBarTop = 200;

// USPS Intelligent Mail is drawn on a bar pitch too. At 15 pt (1 unit = 1/4800 in) bars are
// 0.020 in wide on a pitch of 3.3 pt, 21.82 bars per inch: a whole number of twips, which a word
// processor keeps where it rounds advances to them (218 units became 22.15 per inch in a PDF).
// The tracker is 0.0467 in high and ascenders and descenders reach 0.050 in beyond it (full bars
// 0.1467 in), each a whole number of dots at 300 and 600 dpi; 148 units (0.031 in) stay clear
// above and below inside the line box.
inline constexpr int kImbPointSize = 15;
inline constexpr int kImbPitchUnits = 220;
inline constexpr int kImbBarUnits = 96;
inline constexpr int kImbTrackerBottom = 188;
inline constexpr int kImbTrackerTop = 412;
inline constexpr int kImbExtenderUnits = 240;
inline constexpr int kImbAscenderTop = kImbTrackerTop + kImbExtenderUnits;         // 652
inline constexpr int kImbDescenderBottom = kImbTrackerBottom - kImbExtenderUnits;  // -52

// EAN and UPC as printed on goods: digits under shortened data bars, guard bars reaching down
// between the digit groups, add-on digits above the add-on bars. The digit band is 7 modules of
// digit height and 1 module clear of every bar; tops count down from the ascent.
inline constexpr int kDigitHeight = 7 * kModuleUnits;
inline constexpr int kDigitClearance = kModuleUnits;
inline constexpr int kDigitBottom = kBarBottom;
inline constexpr int kDigitTop = kDigitBottom + kDigitHeight;              // 80
inline constexpr int kDataBarBottom = kDigitTop + kDigitClearance;         // 120
inline constexpr int kGuardBarBottom = kDataBarBottom - 5 * kModuleUnits;  // -80
inline constexpr int kAddOnBarBottom = kGuardBarBottom;
inline constexpr int kAddOnBarTopBelowAscent = kDigitHeight + kDigitClearance;  // 320

// Light cells that hold a digit: the EAN-13 number-system cell is the left quiet zone (11
// modules); the UPC-A and UPC-E cells 9, those right of a UPC symbol also the gap before an
// add-on; a margin marker cell 7.
inline constexpr int kEanQuietCellModules = 11;
inline constexpr int kUpcQuietCellModules = 9;
inline constexpr int kMarkerCellModules = 7;

enum class BarcodeFont {
  kCode39,
  kCode128,
  kCode93,
  kItf,
  kCodabar,
  kMsi,
  kPlessey,
  kPostnet,
  kEan,
  kUpc,
  kImb,
  kMatrix25,
  kCode25,
  kCode11,
  kTelepen,
};

// Wide elements in modules (narrow ones are 1).
inline constexpr int kWideOf3 = 3;  // Code 39, ITF, Codabar, Plessey, Telepen, the 2 of 5 codes
inline constexpr int kWideOf2 = 2;  // MSI, Code 11

struct Glyph;
using GlyphBuilder = std::vector<Glyph> (*)();  // every character of a font, in any order

// Each font's builder, in its own file (glyphs_code39.cpp, ..., glyphs_eanupc.cpp).
std::vector<Glyph> Code39Glyphs();
std::vector<Glyph> Code128Glyphs();
std::vector<Glyph> Code93Glyphs();
std::vector<Glyph> ItfGlyphs();
std::vector<Glyph> CodabarGlyphs();
std::vector<Glyph> MsiGlyphs();
std::vector<Glyph> PlesseyGlyphs();
std::vector<Glyph> PostnetGlyphs();
std::vector<Glyph> EanGlyphs();
std::vector<Glyph> UpcGlyphs();
std::vector<Glyph> ImbGlyphs();
std::vector<Glyph> Matrix25Glyphs();
std::vector<Glyph> Code25Glyphs();
std::vector<Glyph> Code11Glyphs();
std::vector<Glyph> TelepenGlyphs();

struct FontFacts {
  BarcodeFont font;         // the row's own position, checked below
  std::string_view family;  // as the registry rows name it: the family name applications match
  int unitsPerStep;         // a part's width counts modules, or POSTNET and IMb bar pitches
  int wide;                 // a wide element's modules in a two-width symbology; 0 for many widths
  bool tall;                // also comes as "<family> Tall"
  GlyphBuilder glyphs;
};

// The bar code fonts, indexed by BarcodeFont. Faces, file names and PostScript names follow.
// clang-format off
inline constexpr FontFacts kFonts[] = {
    {BarcodeFont::kCode39,  kFontCode39,  kModuleUnits,       kWideOf3, true,  Code39Glyphs},
    {BarcodeFont::kCode128, kFontCode128, kModuleUnits,       0,        true,  Code128Glyphs},
    {BarcodeFont::kCode93,  kFontCode93,  kModuleUnits,       0,        true,  Code93Glyphs},
    {BarcodeFont::kItf,     kFontItf,     kModuleUnits,       kWideOf3, true,  ItfGlyphs},
    {BarcodeFont::kCodabar, kFontCodabar, kModuleUnits,       kWideOf3, true,  CodabarGlyphs},
    {BarcodeFont::kMsi,     kFontMsi,     kModuleUnits,       kWideOf2, true,  MsiGlyphs},
    {BarcodeFont::kPlessey, kFontPlessey, kModuleUnits,       kWideOf3, true,  PlesseyGlyphs},
    {BarcodeFont::kPostnet, kFontPostnet, kPostnetPitchUnits, 0,        false, PostnetGlyphs},
    {BarcodeFont::kEan,     kFontEan,     kModuleUnits,       0,        true,  EanGlyphs},
    {BarcodeFont::kUpc,     kFontUpc,     kModuleUnits,       0,        true,  UpcGlyphs},
    {BarcodeFont::kImb,     kFontImb,     kImbPitchUnits,     0,        false, ImbGlyphs},
    // Matrix 2 of 5: wide elements of 3, start and stop bars of 4.
    {BarcodeFont::kMatrix25, kFontMatrix25, kModuleUnits,     0,        true,  Matrix25Glyphs},
    {BarcodeFont::kCode25,  kFontCode25,  kModuleUnits,       kWideOf3, true,  Code25Glyphs},
    {BarcodeFont::kCode11,  kFontCode11,  kModuleUnits,       kWideOf2, true,  Code11Glyphs},
    {BarcodeFont::kTelepen, kFontTelepen, kModuleUnits,       kWideOf3, true,  TelepenGlyphs},
};
// clang-format on
inline constexpr int kFontCount = static_cast<int>(std::size(kFonts));
static_assert(
    [] {
      for (int i = 0; i < kFontCount; ++i) {
        if (static_cast<int>(kFonts[i].font) != i) return false;
      }
      return true;
    }(),
    "every font sits at its own position");

constexpr const FontFacts& FactsOf(BarcodeFont font) {
  return kFonts[static_cast<int>(font)];
}

enum class FontHeight : unsigned char { kStandard, kTall };
int AscentOf(FontHeight height);

// The name without blanks that a font file and its PostScript name start with: "LumoEANTall".
std::string FileStem(std::string_view family);

// One font file family: a font in one height ("Lumo EAN", "Lumo EAN Tall").
struct FontFace {
  BarcodeFont font;
  FontHeight height;
  std::string family;
  std::string fileStem;
};
// Every face: each font in its standard height, then each Tall face, in the order of kFonts.
std::span<const FontFace> Faces();
const FontFace& FaceOf(BarcodeFont font, FontHeight height);

// One stretch of a glyph, from left to right.
enum class PartKind : unsigned char {
  kBar,           // dark, `width` modules, as high as `reach` says
  kSpace,         // light, `width` modules
  kTextCell,      // light cell of `width` modules holding `text` at the digit band
  kFullBar,       // POSTNET: a full-height bar in one pitch
  kHalfBar,       // POSTNET: a half-height bar in one pitch
  kImbFull,       // IMb: tracker, ascender and descender in one pitch
  kImbAscender,   // IMb: tracker and ascender
  kImbDescender,  // IMb: tracker and descender
  kImbTracker,    // IMb: the tracker alone
};

// How far a bar reaches: the whole line box, or in the EAN and UPC fonts from above the digit
// band (data), 5 modules further down (guards), or from the guard bottom to below the add-on
// digits (add-ons). Every bar reaches up to the ascent, except add-on bars.
enum class BarReach : unsigned char { kLineBox, kData, kGuard, kAddOn };

// The size of a human-readable character: the digits under the bars and the margin markers, or
// the smaller UPC digits outside the guards.
enum class TextSize : unsigned char { kNormal, kSmall };

struct GlyphPart {
  PartKind kind;
  int width;      // modules, or pitches for the POSTNET bars
  char text = 0;  // kTextCell only: '0' to '9', or '<' / '>' for the margin markers
  BarReach reach = BarReach::kLineBox;  // kBar only
  TextSize size = TextSize::kNormal;    // kTextCell only
  bool operator==(const GlyphPart&) const = default;
};

struct Glyph {
  char character;
  std::vector<GlyphPart> parts;
  // A data character's digit, centred across the glyph under its bars, or above them for an
  // add-on character; 0 for none.
  char digit = 0;
  bool digitAbove = false;
};

// Every character of the font that an encoder writes, in ascending character code.
std::vector<Glyph> FontGlyphs(BarcodeFont font);

// The glyph of one character, or nothing when the font does not draw it.
std::optional<Glyph> FindGlyph(BarcodeFont font, char character);

// The advance of the empty .notdef glyph: one module; in a font whose glyphs all have one advance
// (Code 39), that advance, because the font tools give a fixed-pitch font a .notdef of its pitch
// and would put a box of their own there otherwise.
int NotdefAdvance(BarcodeFont font);

// The advance of a glyph in modules (module fonts) or pitches (POSTNET).
int GlyphSteps(const Glyph& glyph);

// What a bar code string draws, one character per module: '1' dark, '0' light (text cells count
// as light). POSTNET strings give one character per pitch: 'F' full bar, 'H' half bar; IMb
// strings 'F' full, 'A' ascender, 'D' descender, 'T' tracker. Nothing
// when the string holds a character that the font does not draw.
std::optional<std::string> DrawnModules(BarcodeFont font, std::string_view barString);

// Outlines in font units.
struct Rect {
  int left, bottom, right, top;
  bool operator==(const Rect&) const = default;
};
struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};
using Polygon = std::vector<Point>;  // a simple polygon, clockwise
struct GlyphOutline {
  int advance;
  std::vector<Rect> rects;       // the bars; may touch one another
  std::vector<Polygon> strokes;  // the human-readable characters: pen strokes that overlap
};
GlyphOutline OutlineOf(BarcodeFont font, const Glyph& glyph,
                       FontHeight height = FontHeight::kStandard);

// The pen strokes of a human-readable character ('0' to '9', '<', '>') standing on `bottom`,
// centred on `centreX`; empty when there is none.
std::vector<Polygon> TextStrokes(char text, TextSize size, int centreX, int bottom);
// The width and height of a human-readable character of that size.
int TextWidth(char text, TextSize size);
int TextHeight(TextSize size);

// The whole model as JSON, as the font builder reads it.
std::string ModelJson(std::string_view version);

}  // namespace lumodb::fonts

#endif  // LUMODB_FONTS_GLYPHS_H
