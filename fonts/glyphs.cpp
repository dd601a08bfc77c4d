// Builds every font character from the standards' bar patterns and the characters that the
// encoders write (their own constants and tables, never a copy).
#include "fonts/glyphs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>

#include "encoder/alnum/code128.h"
#include "encoder/eanupc/eanupc_font.h"
#include "encoder/numeric/itf.h"
#include "fonts/matrix_glyphs.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {

const std::array<FontFacts, kFontCount> kFonts = {{
    {BarcodeFont::kCode39, "Lumo Code 39", "LumoCode39", kModuleUnits},
    {BarcodeFont::kCode128, "Lumo Code 128", "LumoCode128", kModuleUnits},
    {BarcodeFont::kCode93, "Lumo Code 93", "LumoCode93", kModuleUnits},
    {BarcodeFont::kItf, "Lumo ITF", "LumoITF", kModuleUnits},
    {BarcodeFont::kCodabar, "Lumo Codabar", "LumoCodabar", kModuleUnits},
    {BarcodeFont::kMsi, "Lumo MSI", "LumoMSI", kModuleUnits},
    {BarcodeFont::kPlessey, "Lumo Plessey", "LumoPlessey", kModuleUnits},
    {BarcodeFont::kPostnet, "Lumo POSTNET", "LumoPOSTNET", kPostnetPitchUnits},
    {BarcodeFont::kEan, "Lumo EAN", "LumoEAN", kModuleUnits},
    {BarcodeFont::kUpc, "Lumo UPC", "LumoUPC", kModuleUnits},
}};

const std::array<FontFace, kFaceCount> kFaces = {{
    {BarcodeFont::kCode39, FontHeight::kStandard, "Lumo Code 39", "LumoCode39"},
    {BarcodeFont::kCode128, FontHeight::kStandard, "Lumo Code 128", "LumoCode128"},
    {BarcodeFont::kCode93, FontHeight::kStandard, "Lumo Code 93", "LumoCode93"},
    {BarcodeFont::kItf, FontHeight::kStandard, "Lumo ITF", "LumoITF"},
    {BarcodeFont::kCodabar, FontHeight::kStandard, "Lumo Codabar", "LumoCodabar"},
    {BarcodeFont::kMsi, FontHeight::kStandard, "Lumo MSI", "LumoMSI"},
    {BarcodeFont::kPlessey, FontHeight::kStandard, "Lumo Plessey", "LumoPlessey"},
    {BarcodeFont::kPostnet, FontHeight::kStandard, "Lumo POSTNET", "LumoPOSTNET"},
    {BarcodeFont::kEan, FontHeight::kStandard, "Lumo EAN", "LumoEAN"},
    {BarcodeFont::kUpc, FontHeight::kStandard, "Lumo UPC", "LumoUPC"},
    {BarcodeFont::kCode39, FontHeight::kTall, "Lumo Code 39 Tall", "LumoCode39Tall"},
    {BarcodeFont::kCode128, FontHeight::kTall, "Lumo Code 128 Tall", "LumoCode128Tall"},
    {BarcodeFont::kCode93, FontHeight::kTall, "Lumo Code 93 Tall", "LumoCode93Tall"},
    {BarcodeFont::kItf, FontHeight::kTall, "Lumo ITF Tall", "LumoITFTall"},
    {BarcodeFont::kCodabar, FontHeight::kTall, "Lumo Codabar Tall", "LumoCodabarTall"},
    {BarcodeFont::kMsi, FontHeight::kTall, "Lumo MSI Tall", "LumoMSITall"},
    {BarcodeFont::kPlessey, FontHeight::kTall, "Lumo Plessey Tall", "LumoPlesseyTall"},
    {BarcodeFont::kEan, FontHeight::kTall, "Lumo EAN Tall", "LumoEANTall"},
    {BarcodeFont::kUpc, FontHeight::kTall, "Lumo UPC Tall", "LumoUPCTall"},
}};

int AscentOf(FontHeight height) {
  return height == FontHeight::kTall ? kTallAscent : kAscent;
}

const FontFace& FaceOf(BarcodeFont font, FontHeight height) {
  for (const FontFace& face : kFaces) {
    if (face.font == font && face.height == height) return face;
  }
  throw std::invalid_argument("no such font face");
}

const FontFacts& FactsOf(BarcodeFont font) {
  for (const FontFacts& facts : kFonts) {
    if (facts.font == font) return facts;
  }
  throw std::invalid_argument("unknown bar code font");
}

namespace {

// Narrow and wide elements in modules.
constexpr int kNarrow = 1;
constexpr int kWideOf3 = 3;  // Code 39, ITF, Codabar, Plessey
constexpr int kWideOf2 = 2;  // MSI

// Appends a part, joining it to the previous one when both are bars of one reach or both are
// spaces.
void Push(std::vector<GlyphPart>& parts, GlyphPart part) {
  if (!parts.empty() && parts.back().kind == part.kind && parts.back().reach == part.reach &&
      (part.kind == PartKind::kBar || part.kind == PartKind::kSpace)) {
    parts.back().width += part.width;
    return;
  }
  parts.push_back(part);
}

// Alternating bars and spaces from element widths written as digits.
void PushWidths(std::vector<GlyphPart>& parts, std::string_view widths, bool barFirst) {
  bool bar = barFirst;
  for (char w : widths) {
    Push(parts, {bar ? PartKind::kBar : PartKind::kSpace, w - '0'});
    bar = !bar;
  }
}

// Alternating bars and spaces from a narrow/wide pattern.
void PushNarrowWide(std::vector<GlyphPart>& parts, std::string_view pattern, int wide,
                    bool barFirst) {
  bool bar = barFirst;
  for (char e : pattern) {
    Push(parts, {bar ? PartKind::kBar : PartKind::kSpace, e == 'w' ? wide : kNarrow});
    bar = !bar;
  }
}

// Modules written as bits: '1' dark, '0' light.
void PushBits(std::vector<GlyphPart>& parts, std::string_view bits,
              BarReach reach = BarReach::kLineBox) {
  for (char b : bits) {
    if (b == '1') {
      Push(parts, {PartKind::kBar, 1, 0, reach});
    } else {
      Push(parts, {PartKind::kSpace, 1});
    }
  }
}

void PushTextCell(std::vector<GlyphPart>& parts, char text, int width,
                  TextSize size = TextSize::kNormal) {
  parts.push_back({PartKind::kTextCell, width, text, BarReach::kLineBox, size});
}

// Gives every bar of the parts the reach.
void SetReach(std::vector<GlyphPart>& parts, BarReach reach) {
  for (GlyphPart& part : parts) {
    if (part.kind == PartKind::kBar) part.reach = reach;
  }
}

std::string Reversed(std::string_view s) {
  return {s.rbegin(), s.rend()};
}

void Add(std::vector<Glyph>& glyphs, char character, std::vector<GlyphPart> parts) {
  glyphs.push_back({character, std::move(parts)});
}

std::vector<Glyph> Code39Glyphs() {
  constexpr char kInterCharacterGap[] = "0";
  std::vector<Glyph> glyphs;
  auto add = [&](char c, std::string_view pattern) {
    std::vector<GlyphPart> parts;
    PushNarrowWide(parts, pattern, kWideOf3, true);
    PushBits(parts, kInterCharacterGap);
    Add(glyphs, c, std::move(parts));
  };
  for (std::size_t v = 0; v < kCode39Characters.size(); ++v) {
    const char c = kCode39Characters[v];
    add(c == ' ' ? '_' : c, kCode39Patterns[v]);
  }
  add('*', kCode39StartStop);
  return glyphs;
}

// Adds the glyph of a character, or makes sure that the glyph it already has draws the same:
// fonts built from an encoder's table must not give one character two pictures.
void AddOnce(std::vector<Glyph>& glyphs, char character, std::vector<GlyphPart> parts) {
  for (const Glyph& glyph : glyphs) {
    if (glyph.character != character) continue;
    if (glyph.parts != parts) throw std::logic_error("a font character drawn two ways");
    return;
  }
  Add(glyphs, character, std::move(parts));
}

// From the encoder's table: value v is drawn by characters 2v (the first half of its pattern:
// bar, space, bar) and 2v + 1 (the second half: space, bar, space); the last character draws
// the whole STOP pattern.
std::vector<Glyph> Code128Glyphs() {
  constexpr std::string_view kTable = Code128FontTable;
  static_assert(kTable.size() == 2 * kCode128Stop + 1);
  std::vector<Glyph> glyphs;
  for (int v = 0; v < kCode128Stop; ++v) {
    std::vector<GlyphPart> first;
    PushWidths(first, kCode128Patterns[v].substr(0, 3), true);
    AddOnce(glyphs, kTable[2 * v], std::move(first));
    std::vector<GlyphPart> second;
    PushWidths(second, kCode128Patterns[v].substr(3, 3), false);
    AddOnce(glyphs, kTable[2 * v + 1], std::move(second));
  }
  std::vector<GlyphPart> stop;
  PushWidths(stop, kCode128Patterns[kCode128Stop], true);
  AddOnce(glyphs, kTable.back(), std::move(stop));
  return glyphs;
}

std::vector<Glyph> Code93Glyphs() {
  // Font characters in value order; the shift characters ($) (%) (/) (+) are "()[]".
  constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-._$/+%()[]";
  static_assert(kCharacters.size() == kCode93Patterns.size());
  constexpr char kTerminationBar[] = "1";
  std::vector<Glyph> glyphs;
  for (std::size_t v = 0; v < kCharacters.size(); ++v) {
    std::vector<GlyphPart> parts;
    PushWidths(parts, kCode93Patterns[v], true);
    Add(glyphs, kCharacters[v], std::move(parts));
  }
  std::vector<GlyphPart> start;
  PushWidths(start, kCode93StartStop, true);
  Add(glyphs, '<', start);
  PushBits(start, kTerminationBar);
  Add(glyphs, '>', std::move(start));
  return glyphs;
}

// From the encoder's table: digit pair p is drawn by characters 2p (bars 1 to 3 of the first
// digit with spaces 1 and 2 of the second) and 2p + 1 (space 3, bar 4, space 4, bar 5, space 5).
std::vector<Glyph> ItfGlyphs() {
  constexpr std::string_view kTable = ItfPairTable;
  static_assert(kTable.size() == 200);
  constexpr char kStart = '(';
  constexpr char kStop = ')';
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushNarrowWide(start, kItfStart, kWideOf3, true);
  Add(glyphs, kStart, std::move(start));
  std::vector<GlyphPart> stop;
  PushNarrowWide(stop, kItfStop, kWideOf3, true);
  Add(glyphs, kStop, std::move(stop));
  for (int pair = 0; pair < 100; ++pair) {
    const std::string_view bars = kItfDigitPatterns[pair / 10];
    const std::string_view spaces = kItfDigitPatterns[pair % 10];
    const char first[] = {bars[0], spaces[0], bars[1], spaces[1], bars[2]};
    const char second[] = {spaces[2], bars[3], spaces[3], bars[4], spaces[4]};
    std::vector<GlyphPart> firstParts;
    PushNarrowWide(firstParts, {first, 5}, kWideOf3, true);
    AddOnce(glyphs, kTable[2 * pair], std::move(firstParts));
    std::vector<GlyphPart> secondParts;
    PushNarrowWide(secondParts, {second, 5}, kWideOf3, false);
    AddOnce(glyphs, kTable[2 * pair + 1], std::move(secondParts));
  }
  return glyphs;
}

std::vector<Glyph> CodabarGlyphs() {
  constexpr char kInterCharacterGap[] = "0";
  std::vector<Glyph> glyphs;
  for (std::size_t i = 0; i < kCodabarCharacters.size(); ++i) {
    std::vector<GlyphPart> parts;
    PushNarrowWide(parts, kCodabarPatterns[i], kWideOf3, true);
    PushBits(parts, kInterCharacterGap);
    const char c = kCodabarCharacters[i];
    Add(glyphs, c, parts);
    // The lowercase start/stop letters draw the same bars.
    if (c >= 'A' && c <= 'D') Add(glyphs, static_cast<char>(c - 'A' + 'a'), std::move(parts));
  }
  return glyphs;
}

// Four bits of a digit, most significant first (MSI) or least significant first (Plessey).
std::string Nibble(int value, bool lowFirst) {
  std::string bits;
  for (int i = 0; i < 4; ++i) {
    const int bit = lowFirst ? i : 3 - i;
    bits += (value >> bit) & 1 ? '1' : '0';
  }
  return bits;
}

// One MSI bit: a bar and a space, the bar wide for 1.
void PushMsiBits(std::vector<GlyphPart>& parts, std::string_view bits) {
  for (char b : bits) PushNarrowWide(parts, b == '1' ? "wn" : "nw", kWideOf2, true);
}

std::vector<Glyph> MsiGlyphs() {
  constexpr int kMod11Ten = 10;  // '?' stands for the value 10, drawn as the digits 1 and 0
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushMsiBits(start, "1");
  Add(glyphs, '(', std::move(start));
  std::vector<GlyphPart> stop;
  PushNarrowWide(stop, "nwn", kWideOf2, true);
  Add(glyphs, ')', std::move(stop));
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    PushMsiBits(parts, Nibble(d, false));
    Add(glyphs, static_cast<char>('0' + d), std::move(parts));
  }
  std::vector<GlyphPart> ten;
  PushMsiBits(ten, Nibble(kMod11Ten / 10, false) + Nibble(kMod11Ten % 10, false));
  Add(glyphs, '?', std::move(ten));
  return glyphs;
}

// One Plessey bit: a bar and a space, the bar wide for 1.
void PushPlesseyBits(std::vector<GlyphPart>& parts, std::string_view bits) {
  for (char b : bits) PushNarrowWide(parts, b == '1' ? "wn" : "nw", kWideOf3, true);
}

std::vector<Glyph> PlesseyGlyphs() {
  constexpr std::string_view kHexCharacters = "0123456789ABCDEF";
  constexpr char kStartBits[] = "1101";
  constexpr int kXValue = 10;  // 'X' is a second character for the value 10
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushPlesseyBits(start, kStartBits);
  Add(glyphs, '(', std::move(start));
  // The termination bar, then the stop bits 0 0 1 1 drawn mirrored (space first), so that a scan
  // from the right meets the same bar-space order as the data.
  std::vector<GlyphPart> stop;
  PushNarrowWide(stop, "w", kWideOf3, true);
  PushNarrowWide(stop, "wnwnnwnw", kWideOf3, false);
  Add(glyphs, ')', std::move(stop));
  for (std::size_t v = 0; v < kHexCharacters.size(); ++v) {
    std::vector<GlyphPart> parts;
    PushPlesseyBits(parts, Nibble(static_cast<int>(v), true));
    Add(glyphs, kHexCharacters[v], std::move(parts));
  }
  std::vector<GlyphPart> x;
  PushPlesseyBits(x, Nibble(kXValue, true));
  Add(glyphs, 'X', std::move(x));
  return glyphs;
}

std::vector<Glyph> PostnetGlyphs() {
  std::vector<Glyph> glyphs;
  Add(glyphs, '<', {{PartKind::kFullBar, 1}});
  Add(glyphs, '>', {{PartKind::kFullBar, 1}});
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    for (char bar : kPostnetPatterns[d]) {
      parts.push_back({bar == 'F' ? PartKind::kFullBar : PartKind::kHalfBar, 1});
    }
    Add(glyphs, static_cast<char>('0' + d), std::move(parts));
  }
  return glyphs;
}

// EAN/UPC digit patterns: set A (odd) and set B (even) start with a space, set C with a bar.
void PushSetA(std::vector<GlyphPart>& parts, int d, BarReach reach) {
  std::vector<GlyphPart> own;
  PushWidths(own, kEanSetAPatterns[d], false);
  SetReach(own, reach);
  for (const GlyphPart& part : own) Push(parts, part);
}
void PushSetB(std::vector<GlyphPart>& parts, int d, BarReach reach) {
  std::vector<GlyphPart> own;
  PushWidths(own, Reversed(kEanSetAPatterns[d]), false);
  SetReach(own, reach);
  for (const GlyphPart& part : own) Push(parts, part);
}
void PushSetC(std::vector<GlyphPart>& parts, int d, BarReach reach) {
  std::vector<GlyphPart> own;
  PushWidths(own, kEanSetAPatterns[d], true);
  SetReach(own, reach);
  for (const GlyphPart& part : own) Push(parts, part);
}
using PushSet = void (*)(std::vector<GlyphPart>&, int, BarReach);

constexpr char kNormalGuardBits[] = "101";
constexpr char kCentreGuardBits[] = "01010";
constexpr char kUpcEEndGuardBits[] = "010101";
constexpr char kAddOnStartBits[] = "1011";
constexpr char kAddOnDelineatorBits[] = "01";
constexpr char kAddOnGapBits[] = "000000000";  // 9 light modules before an EAN add-on
constexpr char kRightMarker = '>';
constexpr char kLeftMarker = '<';

char DigitOf(int d) {
  return static_cast<char>('0' + d);
}

// A run of ten digit characters, each drawn by `draw`.
template <typename Draw>
void AddDigitRun(std::vector<Glyph>& glyphs, char first, Draw draw) {
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    draw(parts, d);
    Add(glyphs, static_cast<char>(first + d), std::move(parts));
  }
}

// A run of ten data characters in one set: bars of the reach, the digit beneath (above for
// add-ons).
void AddDataRun(std::vector<Glyph>& glyphs, char first, PushSet push, BarReach reach) {
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    push(parts, d, reach);
    glyphs.push_back(
        {static_cast<char>(first + d), std::move(parts), DigitOf(d), reach == BarReach::kAddOn});
  }
}

void AddGuard(std::vector<Glyph>& glyphs, char character, std::string_view bits, BarReach reach) {
  std::vector<GlyphPart> parts;
  PushBits(parts, bits, reach);
  Add(glyphs, character, std::move(parts));
}

// The add-on characters, the same in the EAN and UPC fonts.
void AddAddOnGlyphs(std::vector<Glyph>& glyphs) {
  AddGuard(glyphs, kAddOnStart, kAddOnStartBits, BarReach::kAddOn);
  AddGuard(glyphs, kAddOnDelineator, kAddOnDelineatorBits, BarReach::kAddOn);
  AddDataRun(glyphs, kSetAddOnOdd, PushSetA, BarReach::kAddOn);
  AddDataRun(glyphs, kSetAddOnEven, PushSetB, BarReach::kAddOn);
  std::vector<GlyphPart> marker;
  PushTextCell(marker, kRightMarker, kMarkerCellModules);
  Add(glyphs, kAddOnMarker, std::move(marker));
}

std::vector<Glyph> EanGlyphs() {
  std::vector<Glyph> glyphs;
  // The EAN-13 number-system digit in the left quiet zone, then the left guard.
  AddDigitRun(glyphs, kSetNumberSystem, [](std::vector<GlyphPart>& parts, int d) {
    PushTextCell(parts, DigitOf(d), kEanQuietCellModules);
    PushBits(parts, kNormalGuardBits, BarReach::kGuard);
  });
  AddDataRun(glyphs, kSetOddA, PushSetA, BarReach::kData);
  AddDataRun(glyphs, kSetEvenB, PushSetB, BarReach::kData);
  AddDataRun(glyphs, kSetRightC, PushSetC, BarReach::kData);
  AddGuard(glyphs, kEanCentreGuard, kCentreGuardBits, BarReach::kGuard);
  AddGuard(glyphs, kEanGuard, kNormalGuardBits, BarReach::kGuard);
  std::vector<GlyphPart> rightMarked;
  PushBits(rightMarked, kNormalGuardBits, BarReach::kGuard);
  PushTextCell(rightMarked, kRightMarker, kMarkerCellModules);
  Add(glyphs, kEanRightGuardMarked, std::move(rightMarked));
  std::vector<GlyphPart> leftMarked;
  PushTextCell(leftMarked, kLeftMarker, kMarkerCellModules);
  PushBits(leftMarked, kNormalGuardBits, BarReach::kGuard);
  Add(glyphs, kEanLeftGuardMarked, std::move(leftMarked));
  std::vector<GlyphPart> gap;
  PushBits(gap, kAddOnGapBits);
  Add(glyphs, kEanAddOnGap, std::move(gap));
  AddAddOnGlyphs(glyphs);
  return glyphs;
}

std::vector<Glyph> UpcGlyphs() {
  std::vector<Glyph> glyphs;
  // The first UPC-A digit: small, in the left quiet zone; the left guard and its own set A bars,
  // full length.
  AddDigitRun(glyphs, kSetNumberSystem, [](std::vector<GlyphPart>& parts, int d) {
    PushTextCell(parts, DigitOf(d), kUpcQuietCellModules, TextSize::kSmall);
    PushBits(parts, kNormalGuardBits, BarReach::kGuard);
    PushSetA(parts, d, BarReach::kGuard);
  });
  AddDataRun(glyphs, kSetOddA, PushSetA, BarReach::kData);
  AddDataRun(glyphs, kSetRightC, PushSetC, BarReach::kData);
  AddDataRun(glyphs, kSetUpcEEven, PushSetB, BarReach::kData);
  // The UPC-A check digit: its set C bars and the right guard, full length, then the digit,
  // small, in the cell to the right.
  AddDigitRun(glyphs, kSetUpcACheck, [](std::vector<GlyphPart>& parts, int d) {
    PushSetC(parts, d, BarReach::kGuard);
    PushBits(parts, kNormalGuardBits, BarReach::kGuard);
    PushTextCell(parts, DigitOf(d), kUpcQuietCellModules, TextSize::kSmall);
  });
  AddGuard(glyphs, kUpcCentreGuard, kCentreGuardBits, BarReach::kGuard);
  // UPC-E start: the number system 0, small, in the left quiet zone, then the left guard.
  std::vector<GlyphPart> start;
  PushTextCell(start, '0', kUpcQuietCellModules, TextSize::kSmall);
  PushBits(start, kNormalGuardBits, BarReach::kGuard);
  Add(glyphs, kUpcEStart, std::move(start));
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    PushBits(parts, kUpcEEndGuardBits, BarReach::kGuard);
    PushTextCell(parts, DigitOf(d), kUpcQuietCellModules, TextSize::kSmall);
    Add(glyphs, UpcEEndTable[d], std::move(parts));
  }
  AddAddOnGlyphs(glyphs);
  return glyphs;
}

}  // namespace

std::vector<Glyph> FontGlyphs(BarcodeFont font) {
  std::vector<Glyph> glyphs;
  switch (font) {
    case BarcodeFont::kCode39:
      glyphs = Code39Glyphs();
      break;
    case BarcodeFont::kCode128:
      glyphs = Code128Glyphs();
      break;
    case BarcodeFont::kCode93:
      glyphs = Code93Glyphs();
      break;
    case BarcodeFont::kItf:
      glyphs = ItfGlyphs();
      break;
    case BarcodeFont::kCodabar:
      glyphs = CodabarGlyphs();
      break;
    case BarcodeFont::kMsi:
      glyphs = MsiGlyphs();
      break;
    case BarcodeFont::kPlessey:
      glyphs = PlesseyGlyphs();
      break;
    case BarcodeFont::kPostnet:
      glyphs = PostnetGlyphs();
      break;
    case BarcodeFont::kEan:
      glyphs = EanGlyphs();
      break;
    case BarcodeFont::kUpc:
      glyphs = UpcGlyphs();
      break;
  }
  std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
    return static_cast<unsigned char>(a.character) < static_cast<unsigned char>(b.character);
  });
  return glyphs;
}

std::optional<Glyph> FindGlyph(BarcodeFont font, char character) {
  for (Glyph& glyph : FontGlyphs(font)) {
    if (glyph.character == character) return std::move(glyph);
  }
  return std::nullopt;
}

int NotdefAdvance(BarcodeFont font) {
  std::set<int> advances;
  for (const Glyph& glyph : FontGlyphs(font)) advances.insert(OutlineOf(font, glyph).advance);
  return advances.size() == 1 ? *advances.begin() : kNotdefAdvance;
}

int GlyphSteps(const Glyph& glyph) {
  int steps = 0;
  for (const GlyphPart& part : glyph.parts) steps += part.width;
  return steps;
}

std::optional<std::string> DrawnModules(BarcodeFont font, std::string_view barString) {
  const std::vector<Glyph> glyphs = FontGlyphs(font);
  std::string drawn;
  for (char c : barString) {
    const auto glyph = std::find_if(glyphs.begin(), glyphs.end(),
                                    [c](const Glyph& g) { return g.character == c; });
    if (glyph == glyphs.end()) return std::nullopt;
    for (const GlyphPart& part : glyph->parts) {
      char module = '0';
      switch (part.kind) {
        case PartKind::kBar:
          module = '1';
          break;
        case PartKind::kSpace:
        case PartKind::kTextCell:
          module = '0';
          break;
        case PartKind::kFullBar:
          module = 'F';
          break;
        case PartKind::kHalfBar:
          module = 'H';
          break;
      }
      drawn.append(static_cast<std::size_t>(part.width), module);
    }
  }
  return drawn;
}

namespace {

// The human-readable characters are pen strokes along centre lines, in the proportions of the
// OCR-B digits: a centre line is given in a unit box (u right, v up) that maps onto the
// character's box less half a stroke all round, so that the ink fills the box exactly.
struct UnitPoint {
  double u, v;
};

// One piece of a centre line: a straight line to `to`, or an elliptic arc about `centre` from
// angle `from` to `to` (degrees, counter-clockwise positive).
struct Piece {
  bool arc;
  UnitPoint point;  // line: the end; arc: the centre
  double radiusU = 0, radiusV = 0, fromDegrees = 0, toDegrees = 0;
};

using CentreLine = std::vector<Piece>;

Piece MoveTo(double u, double v) {
  return {false, {u, v}};
}
Piece LineTo(double u, double v) {
  return {false, {u, v}};
}
Piece Arc(double cu, double cv, double ru, double rv, double from, double to) {
  return {true, {cu, cv}, ru, rv, from, to};
}

// An elliptic loop as two overlapping halves: a stroke that closed on itself would cross its own
// outline.
void AddLoop(std::vector<CentreLine>& lines, double cu, double cv, double ru, double rv) {
  lines.push_back({Arc(cu, cv, ru, rv, 80, 280)});
  lines.push_back({Arc(cu, cv, ru, rv, 260, 460)});
}

// Every centre line of a character; lines of one character may overlap.
std::vector<CentreLine> CentreLines(char text) {
  std::vector<CentreLine> lines;
  switch (text) {
    case '0':
      lines.push_back({MoveTo(0, 0.34), LineTo(0, 0.66)});
      lines.push_back({MoveTo(1, 0.34), LineTo(1, 0.66)});
      lines.push_back({Arc(0.5, 0.66, 0.5, 0.34, 0, 180)});
      lines.push_back({Arc(0.5, 0.34, 0.5, 0.34, 180, 360)});
      break;
    case '1':
      lines.push_back({MoveTo(0.62, 0), LineTo(0.62, 1), LineTo(0.05, 0.62)});
      break;
    case '2':
      lines.push_back({Arc(0.5, 0.7, 0.5, 0.3, 165, -25), LineTo(0, 0), LineTo(1, 0)});
      break;
    case '3':
      lines.push_back({MoveTo(0.04, 1), LineTo(0.96, 1), LineTo(0.42, 0.6)});
      lines.push_back({Arc(0.5, 0.3, 0.5, 0.3, 100, -155)});
      break;
    case '4':
      lines.push_back({MoveTo(0.72, 0), LineTo(0.72, 1)});
      lines.push_back({MoveTo(0.72, 1), LineTo(0, 0.3), LineTo(1, 0.3)});
      break;
    case '5':
      lines.push_back({MoveTo(0.96, 1), LineTo(0.06, 1), LineTo(0.03, 0.52)});
      lines.push_back({Arc(0.5, 0.31, 0.5, 0.31, 145, -150)});
      break;
    case '6':
      AddLoop(lines, 0.5, 0.31, 0.5, 0.31);
      lines.push_back({Arc(0.95, 0.31, 0.95, 0.69, 92, 180)});
      break;
    case '7':
      lines.push_back({MoveTo(0, 1), LineTo(1, 1), LineTo(0.3, 0)});
      break;
    case '8':
      AddLoop(lines, 0.5, 0.28, 0.5, 0.28);
      AddLoop(lines, 0.5, 0.765, 0.42, 0.235);
      break;
    case '9':
      AddLoop(lines, 0.5, 0.69, 0.5, 0.31);
      lines.push_back({Arc(0.05, 0.69, 0.95, 0.69, -88, 0)});
      break;
    case '<':
      lines.push_back({MoveTo(1, 1), LineTo(0, 0.5), LineTo(1, 0)});
      break;
    case '>':
      lines.push_back({MoveTo(0, 1), LineTo(1, 0.5), LineTo(0, 0)});
      break;
    default:
      break;
  }
  return lines;
}

// Character boxes and pens in font units.
struct TextMetrics {
  int width, height, stroke;
};
constexpr TextMetrics kNormalDigit = {180, kDigitHeight, kModuleUnits};
constexpr TextMetrics kSmallDigit = {130, 5 * kModuleUnits, 32};
constexpr TextMetrics kMarker = {160, kDigitHeight, kModuleUnits};
constexpr double kArcStepDegrees = 7.5;

TextMetrics MetricsOf(char text, TextSize size) {
  if (text == '<' || text == '>') return kMarker;
  return size == TextSize::kSmall ? kSmallDigit : kNormalDigit;
}

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double k) {
  return {a.x * k, a.y * k};
}
double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
double Cross(Vec a, Vec b) {
  return a.x * b.y - a.y * b.x;
}
Vec Unit(Vec a) {
  const double length = std::hypot(a.x, a.y);
  return {a.x / length, a.y / length};
}

// A centre line as points in font units.
std::vector<Vec> Flatten(const CentreLine& line, Vec origin, Vec scale) {
  auto at = [&](double u, double v) { return Vec{origin.x + u * scale.x, origin.y + v * scale.y}; };
  std::vector<Vec> points;
  for (const Piece& piece : line) {
    if (!piece.arc) {
      points.push_back(at(piece.point.u, piece.point.v));
      continue;
    }
    const double sweep = piece.toDegrees - piece.fromDegrees;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / kArcStepDegrees)));
    for (int i = 0; i <= steps; ++i) {
      const double radians = (piece.fromDegrees + sweep * i / steps) * std::numbers::pi / 180;
      points.push_back(at(piece.point.u + piece.radiusU * std::cos(radians),
                          piece.point.v + piece.radiusV * std::sin(radians)));
    }
  }
  return points;
}

// One side of a stroke: the centre line's points moved half a pen to the left (side 1) or right
// (side -1); corners on the outside of a sharp turn are cut off rather than mitred far out.
std::vector<Vec> OffsetSide(const std::vector<Vec>& points, double half, double side) {
  constexpr double kMiterLimit = 2;  // in half pens
  auto normal = [&](std::size_t i) {
    const Vec d = Unit(points[i + 1] - points[i]);
    return Vec{-d.y, d.x} * side;
  };
  std::vector<Vec> out;
  out.push_back(points.front() + normal(0) * half);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const Vec a = normal(i - 1);
    const Vec b = normal(i);
    const Vec bisector = a + b;
    const double cosine = Dot(Unit(bisector), b);
    const bool outside = Cross(points[i] - points[i - 1], points[i + 1] - points[i]) * side < 0;
    if (outside && 1 / cosine > kMiterLimit) {
      out.push_back(points[i] + a * half);
      out.push_back(points[i] + b * half);
    } else {
      out.push_back(points[i] + Unit(bisector) * (half / cosine));
    }
  }
  out.push_back(points.back() + normal(points.size() - 2) * half);
  return out;
}

// The outline of one stroke as a clockwise polygon of whole font units.
Polygon StrokeOutline(const std::vector<Vec>& points, double half) {
  std::vector<Vec> ring = OffsetSide(points, half, 1);
  const std::vector<Vec> right = OffsetSide(points, half, -1);
  ring.insert(ring.end(), right.rbegin(), right.rend());
  Polygon polygon;
  for (const Vec& p : ring) {
    const Point q{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    if (polygon.empty() || !(polygon.back() == q)) polygon.push_back(q);
  }
  while (polygon.size() > 1 && polygon.front() == polygon.back()) polygon.pop_back();
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& p = polygon[i];
    const Point& q = polygon[(i + 1) % polygon.size()];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  if (area > 0) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

}  // namespace

int TextWidth(char text, TextSize size) {
  return MetricsOf(text, size).width;
}

int TextHeight(TextSize size) {
  return MetricsOf('0', size).height;
}

std::vector<Polygon> TextStrokes(char text, TextSize size, int centreX, int bottom) {
  const TextMetrics metrics = MetricsOf(text, size);
  const double half = metrics.stroke / 2.0;
  const Vec origin{centreX - metrics.width / 2.0 + half, bottom + half};
  const Vec scale{metrics.width - 2 * half, metrics.height - 2 * half};
  std::vector<Polygon> strokes;
  for (const CentreLine& line : CentreLines(text)) {
    strokes.push_back(StrokeOutline(Flatten(line, origin, scale), half));
  }
  return strokes;
}

namespace {

// How high a bar of the reach stands in a font of the ascent.
std::pair<int, int> BarSpan(BarReach reach, int ascent) {
  switch (reach) {
    case BarReach::kLineBox:
      break;
    case BarReach::kData:
      return {kDataBarBottom, ascent};
    case BarReach::kGuard:
      return {kGuardBarBottom, ascent};
    case BarReach::kAddOn:
      return {kAddOnBarBottom, ascent - kAddOnBarTopBelowAscent};
  }
  return {kBarBottom, ascent};
}

// Where a text cell's character stands: a digit in a quiet-zone cell keeps the gap of a data
// digit to the guard beside it (the cell's light side faces away from the symbol), a margin
// marker is centred.
int TextCentre(const GlyphPart& cell, int cellLeft) {
  const int cellWidth = cell.width * kModuleUnits;
  if (cell.text == '<' || cell.text == '>') return cellLeft + cellWidth / 2;
  const int half = TextWidth(cell.text, cell.size) / 2;
  const int gap =
      cell.size == TextSize::kSmall ? 3 * kModuleUnits / 2 : (7 * kModuleUnits - 2 * half) / 2;
  return cellLeft == 0 ? cellWidth - gap - half : cellLeft + gap + half;
}

void AppendStrokes(std::vector<Polygon>& strokes, std::vector<Polygon> more) {
  for (Polygon& polygon : more) strokes.push_back(std::move(polygon));
}

}  // namespace

GlyphOutline OutlineOf(BarcodeFont font, const Glyph& glyph, FontHeight height) {
  const int step = FactsOf(font).unitsPerStep;
  const int ascent = AscentOf(height);
  GlyphOutline outline{0, {}, {}};
  int x = 0;
  for (const GlyphPart& part : glyph.parts) {
    const int width = part.width * step;
    switch (part.kind) {
      case PartKind::kBar: {
        const auto [bottom, top] = BarSpan(part.reach, ascent);
        outline.rects.push_back({x, bottom, x + width, top});
        break;
      }
      case PartKind::kSpace:
        break;
      case PartKind::kTextCell:
        AppendStrokes(outline.strokes,
                      TextStrokes(part.text, part.size, TextCentre(part, x), kDigitBottom));
        break;
      case PartKind::kFullBar:
        outline.rects.push_back({x, kBarBottom, x + kPostnetBarUnits, ascent});
        break;
      case PartKind::kHalfBar:
        outline.rects.push_back({x, kBarBottom, x + kPostnetBarUnits, kPostnetHalfBarTop});
        break;
    }
    x += width;
  }
  outline.advance = x;
  if (glyph.digit) {
    const int bottom = glyph.digitAbove ? ascent - kDigitHeight : kDigitBottom;
    AppendStrokes(outline.strokes, TextStrokes(glyph.digit, TextSize::kNormal, x / 2, bottom));
  }
  return outline;
}

namespace {

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::string ModelJson(std::string_view version) {
  auto number = [](int n) { return std::to_string(n); };
  std::string json = "{\n";
  json += "  \"version\": " + JsonString(version) + ",\n";
  json += "  \"unitsPerEm\": " + number(kUnitsPerEm) + ",\n";
  json += "  \"descent\": " + number(kDescent) + ",\n";
  json += "  \"fonts\": [";
  for (std::size_t f = 0; f < kFaces.size(); ++f) {
    const FontFace& face = kFaces[f];
    json += f ? ",\n" : "\n";
    json += "    {\"family\": " + JsonString(face.family) +
            ", \"fileStem\": " + JsonString(face.fileStem) +
            ", \"ascent\": " + number(AscentOf(face.height)) +
            ", \"notdefAdvance\": " + number(NotdefAdvance(face.font)) + ", \"glyphs\": [";
    const std::vector<Glyph> glyphs = FontGlyphs(face.font);
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
      const GlyphOutline outline = OutlineOf(face.font, glyphs[g], face.height);
      json += g ? ",\n" : "\n";
      json += "      {\"code\": " + number(static_cast<unsigned char>(glyphs[g].character)) +
              ", \"advance\": " + number(outline.advance) + ", \"rects\": [";
      for (std::size_t r = 0; r < outline.rects.size(); ++r) {
        const Rect& rect = outline.rects[r];
        json += (r ? ", [" : "[") + number(rect.left) + ", " + number(rect.bottom) + ", " +
                number(rect.right) + ", " + number(rect.top) + "]";
      }
      json += "], \"polygons\": [";
      for (std::size_t p = 0; p < outline.strokes.size(); ++p) {
        json += p ? ", [" : "[";
        for (std::size_t i = 0; i < outline.strokes[p].size(); ++i) {
          const Point& point = outline.strokes[p][i];
          json += (i ? ", [" : "[") + number(point.x) + ", " + number(point.y) + "]";
        }
        json += "]";
      }
      json += "]}";
    }
    json += "\n    ]}";
  }
  json += ",\n" + MatrixFontJson();
  json += "\n  ]\n}\n";
  return json;
}

}  // namespace lumodb::fonts
