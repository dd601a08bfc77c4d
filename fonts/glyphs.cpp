// Builds every font character from the standards' bar patterns and the character assignments that
// the encoders write.
#include "fonts/glyphs.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "encoder/eanupc/eanupc_font.h"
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

// Pictures of the text cells, indexed by kPictureCharacters: rows from the top. Blocky strokes:
// two dark pixels never touch at a corner only, which outline tools reject.
constexpr std::string_view kPictureCharacters = "0123456789<>";
constexpr std::array<std::array<std::string_view, kPictureRows>, 12> kPictures = {{
    {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {"#####", "....#", "....#", "#####", "#....", "#....", "#####"},
    {"#####", "....#", "....#", ".####", "....#", "....#", "#####"},
    {"#...#", "#...#", "#...#", "#####", "....#", "....#", "....#"},
    {"#####", "#....", "#....", "#####", "....#", "....#", "#####"},
    {"#####", "#....", "#....", "#####", "#...#", "#...#", "#####"},
    {"#####", "#...#", "....#", "....#", "....#", "....#", "....#"},
    {"#####", "#...#", "#...#", "#####", "#...#", "#...#", "#####"},
    {"#####", "#...#", "#...#", "#####", "....#", "....#", "#####"},
    {"...##", "..##.", ".##..", "##...", ".##..", "..##.", "...##"},
    {"##...", ".##..", "..##.", "...##", "..##.", ".##..", "##..."},
}};
static_assert(kPictureCharacters.size() == kPictures.size());

// Appends a part, joining it to the previous one when both are bars or both are spaces.
void Push(std::vector<GlyphPart>& parts, GlyphPart part) {
  if (!parts.empty() && parts.back().kind == part.kind &&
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
void PushBits(std::vector<GlyphPart>& parts, std::string_view bits) {
  for (char b : bits) Push(parts, {b == '1' ? PartKind::kBar : PartKind::kSpace, 1});
}

void PushTextCell(std::vector<GlyphPart>& parts, char text, int width = kTextCellModules) {
  parts.push_back({PartKind::kTextCell, width, text});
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

// The distinct halves (three element widths) of the Code 128 patterns, in ascending order.
std::vector<std::string> Code128Halves(bool second) {
  std::set<std::string> halves;
  for (int v = 0; v < kCode128Stop; ++v) {
    halves.insert(std::string(kCode128Patterns[v].substr(second ? 3 : 0, 3)));
  }
  return {halves.begin(), halves.end()};
}

std::vector<Glyph> Code128Glyphs() {
  // First halves (bar, space, bar) from '0', second halves (space, bar, space) from 'U'.
  constexpr char kFirstHalfBase = '0';
  constexpr char kSecondHalfBase = 'U';
  std::vector<Glyph> glyphs;
  const std::vector<std::string> first = Code128Halves(false);
  const std::vector<std::string> second = Code128Halves(true);
  for (std::size_t i = 0; i < first.size(); ++i) {
    std::vector<GlyphPart> parts;
    PushWidths(parts, first[i], true);
    Add(glyphs, static_cast<char>(kFirstHalfBase + i), std::move(parts));
  }
  for (std::size_t i = 0; i < second.size(); ++i) {
    std::vector<GlyphPart> parts;
    PushWidths(parts, second[i], false);
    Add(glyphs, static_cast<char>(kSecondHalfBase + i), std::move(parts));
  }
  std::vector<GlyphPart> stop;
  PushWidths(stop, kCode128Patterns[kCode128Stop], true);
  Add(glyphs, '#', std::move(stop));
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

// The five elements of one ITF half as a number: wide = 1, the first element highest.
int ItfHalfValue(std::string_view elements) {
  int value = 0;
  for (char e : elements) value = value * 2 + (e == 'w' ? 1 : 0);
  return value;
}

// The halves that occur in any digit pair, in ascending order: a half's character is its rank.
std::vector<int> ItfHalfValues() {
  std::set<int> values;
  for (int a = 0; a < 10; ++a) {
    for (int b = 0; b < 10; ++b) {
      const std::string_view bars = kItfDigitPatterns[a];
      const std::string_view spaces = kItfDigitPatterns[b];
      const char first[] = {bars[0], spaces[0], bars[1], spaces[1], bars[2]};
      const char second[] = {spaces[2], bars[3], spaces[3], bars[4], spaces[4]};
      values.insert(ItfHalfValue({first, 5}));
      values.insert(ItfHalfValue({second, 5}));
    }
  }
  return {values.begin(), values.end()};
}

std::vector<Glyph> ItfGlyphs() {
  constexpr char kFirstHalfBase = 'A';   // bar, space, bar, space, bar
  constexpr char kSecondHalfBase = 'a';  // space, bar, space, bar, space
  constexpr int kHalfElements = 5;
  std::vector<Glyph> glyphs;
  std::vector<GlyphPart> start;
  PushNarrowWide(start, kItfStart, kWideOf3, true);
  Add(glyphs, '(', std::move(start));
  std::vector<GlyphPart> stop;
  PushNarrowWide(stop, kItfStop, kWideOf3, true);
  Add(glyphs, ')', std::move(stop));
  const std::vector<int> values = ItfHalfValues();
  for (std::size_t rank = 0; rank < values.size(); ++rank) {
    std::string pattern;
    for (int bit = kHalfElements - 1; bit >= 0; --bit)
      pattern += (values[rank] >> bit) & 1 ? 'w' : 'n';
    std::vector<GlyphPart> first;
    PushNarrowWide(first, pattern, kWideOf3, true);
    Add(glyphs, static_cast<char>(kFirstHalfBase + rank), std::move(first));
    std::vector<GlyphPart> second;
    PushNarrowWide(second, pattern, kWideOf3, false);
    Add(glyphs, static_cast<char>(kSecondHalfBase + rank), std::move(second));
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
void PushSetA(std::vector<GlyphPart>& parts, int d) {
  PushWidths(parts, kEanSetAPatterns[d], false);
}
void PushSetB(std::vector<GlyphPart>& parts, int d) {
  PushWidths(parts, Reversed(kEanSetAPatterns[d]), false);
}
void PushSetC(std::vector<GlyphPart>& parts, int d) {
  PushWidths(parts, kEanSetAPatterns[d], true);
}

constexpr char kNormalGuardBits[] = "101";
constexpr char kCentreGuardBits[] = "01010";
constexpr char kUpcEEndGuardBits[] = "010101";
constexpr char kAddOnStartBits[] = "1011";
constexpr char kAddOnDelineatorBits[] = "01";
constexpr char kAddOnGapBits[] = "000000000";  // 9 light modules before an EAN add-on
constexpr char kRightMarker = '>';
constexpr char kLeftMarker = '<';

// A run of ten digit characters, each drawn by `draw`.
template <typename Draw>
void AddDigitRun(std::vector<Glyph>& glyphs, char first, Draw draw) {
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    draw(parts, d);
    Add(glyphs, static_cast<char>(first + d), std::move(parts));
  }
}

// The add-on characters, the same in the EAN and UPC fonts.
void AddAddOnGlyphs(std::vector<Glyph>& glyphs) {
  std::vector<GlyphPart> start;
  PushBits(start, kAddOnStartBits);
  Add(glyphs, kAddOnStart, std::move(start));
  std::vector<GlyphPart> delineator;
  PushBits(delineator, kAddOnDelineatorBits);
  Add(glyphs, kAddOnDelineator, std::move(delineator));
  AddDigitRun(glyphs, kSetAddOnOdd, PushSetA);
  AddDigitRun(glyphs, kSetAddOnEven, PushSetB);
  std::vector<GlyphPart> marker;
  PushTextCell(marker, kRightMarker);
  Add(glyphs, kAddOnMarker, std::move(marker));
}

std::vector<Glyph> EanGlyphs() {
  std::vector<Glyph> glyphs;
  // The EAN-13 number-system digit: its picture, then the left guard.
  AddDigitRun(glyphs, kSetNumberSystem, [](std::vector<GlyphPart>& parts, int d) {
    PushTextCell(parts, static_cast<char>('0' + d));
    PushBits(parts, kNormalGuardBits);
  });
  AddDigitRun(glyphs, kSetOddA, PushSetA);
  AddDigitRun(glyphs, kSetEvenB, PushSetB);
  AddDigitRun(glyphs, kSetRightC, PushSetC);
  std::vector<GlyphPart> centre;
  PushBits(centre, kCentreGuardBits);
  Add(glyphs, kEanCentreGuard, std::move(centre));
  std::vector<GlyphPart> guard;
  PushBits(guard, kNormalGuardBits);
  Add(glyphs, kEanGuard, guard);
  std::vector<GlyphPart> rightMarked = guard;
  PushTextCell(rightMarked, kRightMarker);
  Add(glyphs, kEanRightGuardMarked, std::move(rightMarked));
  std::vector<GlyphPart> leftMarked;
  PushTextCell(leftMarked, kLeftMarker);
  PushBits(leftMarked, kNormalGuardBits);
  Add(glyphs, kEanLeftGuardMarked, std::move(leftMarked));
  std::vector<GlyphPart> gap;
  PushBits(gap, kAddOnGapBits);
  Add(glyphs, kEanAddOnGap, std::move(gap));
  AddAddOnGlyphs(glyphs);
  return glyphs;
}

std::vector<Glyph> UpcGlyphs() {
  std::vector<Glyph> glyphs;
  // The first UPC-A digit: its picture, the left guard and its own set A bars.
  AddDigitRun(glyphs, kSetNumberSystem, [](std::vector<GlyphPart>& parts, int d) {
    PushTextCell(parts, static_cast<char>('0' + d));
    PushBits(parts, kNormalGuardBits);
    PushSetA(parts, d);
  });
  AddDigitRun(glyphs, kSetOddA, PushSetA);
  AddDigitRun(glyphs, kSetRightC, PushSetC);
  AddDigitRun(glyphs, kSetUpcEEven, PushSetB);
  // The UPC-A check digit: its set C bars, the right guard and its picture.
  AddDigitRun(glyphs, kSetUpcACheck, [](std::vector<GlyphPart>& parts, int d) {
    PushSetC(parts, d);
    PushBits(parts, kNormalGuardBits);
    PushTextCell(parts, static_cast<char>('0' + d), kUpcRightCellModules);
  });
  std::vector<GlyphPart> centre;
  PushBits(centre, kCentreGuardBits);
  Add(glyphs, kUpcCentreGuard, std::move(centre));
  // UPC-E start: the number system 0 as a picture, then the left guard.
  std::vector<GlyphPart> start;
  PushTextCell(start, '0');
  PushBits(start, kNormalGuardBits);
  Add(glyphs, kUpcEStart, std::move(start));
  for (int d = 0; d <= 9; ++d) {
    std::vector<GlyphPart> parts;
    PushBits(parts, kUpcEEndGuardBits);
    PushTextCell(parts, static_cast<char>('0' + d), kUpcRightCellModules);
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

std::optional<std::array<std::string_view, kPictureRows>> TextPicture(char text) {
  const std::size_t index = kPictureCharacters.find(text);
  if (text == '\0' || index == std::string_view::npos) return std::nullopt;
  return kPictures[index];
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

// The pixels of a picture as rectangles, one per horizontal run of a row.
void AppendPicture(std::vector<Rect>& rects, int cellLeft, int cellModules, char text) {
  const auto picture = TextPicture(text);
  if (!picture) throw std::invalid_argument("no picture for a text cell");
  const int left = cellLeft + (cellModules - kPictureColumns) / 2 * kModuleUnits;
  for (int row = 0; row < kPictureRows; ++row) {
    const std::string_view pixels = (*picture)[row];
    const int top = kBarBottom + (kPictureRows - row) * kModuleUnits;
    for (std::size_t col = 0; col < pixels.size();) {
      if (pixels[col] != '#') {
        ++col;
        continue;
      }
      std::size_t end = col;
      while (end < pixels.size() && pixels[end] == '#') ++end;
      rects.push_back({left + static_cast<int>(col) * kModuleUnits, top - kModuleUnits,
                       left + static_cast<int>(end) * kModuleUnits, top});
      col = end;
    }
  }
}

}  // namespace

GlyphOutline OutlineOf(BarcodeFont font, const Glyph& glyph) {
  const int step = FactsOf(font).unitsPerStep;
  GlyphOutline outline{0, {}};
  int x = 0;
  for (const GlyphPart& part : glyph.parts) {
    const int width = part.width * step;
    switch (part.kind) {
      case PartKind::kBar:
        outline.rects.push_back({x, kBarBottom, x + width, kBarTop});
        break;
      case PartKind::kSpace:
        break;
      case PartKind::kTextCell:
        AppendPicture(outline.rects, x, part.width, part.text);
        break;
      case PartKind::kFullBar:
        outline.rects.push_back({x, kBarBottom, x + kPostnetBarUnits, kBarTop});
        break;
      case PartKind::kHalfBar:
        outline.rects.push_back({x, kBarBottom, x + kPostnetBarUnits, kPostnetHalfBarTop});
        break;
    }
    x += width;
  }
  outline.advance = x;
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
  std::string json = "{\n";
  json += "  \"version\": " + JsonString(version) + ",\n";
  json += "  \"unitsPerEm\": " + std::to_string(kUnitsPerEm) + ",\n";
  json += "  \"ascent\": " + std::to_string(kAscent) + ",\n";
  json += "  \"descent\": " + std::to_string(kDescent) + ",\n";
  json += "  \"fonts\": [";
  for (std::size_t f = 0; f < kFonts.size(); ++f) {
    const FontFacts& facts = kFonts[f];
    json += f ? ",\n" : "\n";
    json += "    {\"family\": " + JsonString(facts.family) +
            ", \"fileStem\": " + JsonString(facts.fileStem) +
            ", \"notdefAdvance\": " + std::to_string(NotdefAdvance(facts.font)) + ", \"glyphs\": [";
    const std::vector<Glyph> glyphs = FontGlyphs(facts.font);
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
      const GlyphOutline outline = OutlineOf(facts.font, glyphs[g]);
      json += g ? ",\n" : "\n";
      json +=
          "      {\"code\": " + std::to_string(static_cast<unsigned char>(glyphs[g].character)) +
          ", \"advance\": " + std::to_string(outline.advance) + ", \"rects\": [";
      for (std::size_t r = 0; r < outline.rects.size(); ++r) {
        const Rect& rect = outline.rects[r];
        json += (r ? ", [" : "[") + std::to_string(rect.left) + ", " + std::to_string(rect.bottom) +
                ", " + std::to_string(rect.right) + ", " + std::to_string(rect.top) + "]";
      }
      json += "]}";
    }
    json += "\n    ]}";
  }
  json += "\n  ]\n}\n";
  return json;
}

}  // namespace lumodb::fonts
