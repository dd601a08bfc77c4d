// The glyph model of the bar code fonts: for each font, every character that the encoders emit
// and what it draws. The font builder, the tests and any preview read this one model.
#ifndef LUMODB_FONTS_GLYPHS_H
#define LUMODB_FONTS_GLYPHS_H

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumodb::fonts {

// Geometry in font units.
inline constexpr int kUnitsPerEm = 1000;
inline constexpr int kModuleUnits = 40;  // 25 modules per em
inline constexpr int kAscent = 800;      // bars run from the descender to the ascender
inline constexpr int kDescent = 200;
inline constexpr int kBarBottom = -kDescent;
inline constexpr int kBarTop = kAscent;
inline constexpr int kNotdefAdvance = kModuleUnits;  // see NotdefAdvance

// POSTNET is drawn on a bar pitch, not on modules: at 9 pt this is 22 bars per inch, bars 0.02"
// wide, full bars 0.125" and half bars 0.05" high.
inline constexpr int kPostnetPitchUnits = 364;
inline constexpr int kPostnetBarUnits = 160;
inline constexpr int kPostnetHalfBarTop = 200;

// The light cells of the EAN and UPC fonts hold a small picture of a digit or a margin marker,
// kPictureColumns x kPictureRows modules, centred across the cell, standing on the descender line.
// The cells right of a UPC symbol are wider: they are also the gap before an add-on, which must be
// at least 9 modules there.
inline constexpr int kTextCellModules = 7;
inline constexpr int kUpcRightCellModules = 9;
inline constexpr int kPictureColumns = 5;
inline constexpr int kPictureRows = 7;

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
  kUpc
};
inline constexpr int kFontCount = 10;

struct FontFacts {
  BarcodeFont font;
  std::string_view family;    // the family name applications match
  std::string_view fileStem;  // PostScript name and file name without style: no blanks
  int unitsPerStep;           // a part's width counts modules, or POSTNET bar pitches
};

// The ten fonts in a fixed order.
extern const std::array<FontFacts, kFontCount> kFonts;
const FontFacts& FactsOf(BarcodeFont font);

// One stretch of a glyph, from left to right.
enum class PartKind : unsigned char {
  kBar,       // dark, `width` modules, from the descender to the ascender
  kSpace,     // light, `width` modules
  kTextCell,  // light cell of `width` modules holding the picture of `text`
  kFullBar,   // POSTNET: a full-height bar in one pitch
  kHalfBar,   // POSTNET: a half-height bar in one pitch
};

struct GlyphPart {
  PartKind kind;
  int width;      // modules, or pitches for the POSTNET bars
  char text = 0;  // kTextCell only: '0' to '9', or '<' / '>' for the margin markers
  bool operator==(const GlyphPart&) const = default;
};

struct Glyph {
  char character;
  std::vector<GlyphPart> parts;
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

// The picture that a text cell shows, rows from the top, '#' for a dark pixel; nothing when
// the model has no picture for the character.
std::optional<std::array<std::string_view, kPictureRows>> TextPicture(char text);

// What a bar code string draws, one character per module: '1' dark, '0' light (text cells count
// as light). POSTNET strings give one character per pitch: 'F' full bar, 'H' half bar. Nothing
// when the string holds a character that the font does not draw.
std::optional<std::string> DrawnModules(BarcodeFont font, std::string_view barString);

// Outlines in font units.
struct Rect {
  int left, bottom, right, top;
  bool operator==(const Rect&) const = default;
};
struct GlyphOutline {
  int advance;
  std::vector<Rect> rects;  // may touch one another; their union is the glyph
};
GlyphOutline OutlineOf(BarcodeFont font, const Glyph& glyph);

// The whole model as JSON, as the font builder reads it.
std::string ModelJson(std::string_view version);

}  // namespace lumodb::fonts

#endif  // LUMODB_FONTS_GLYPHS_H
