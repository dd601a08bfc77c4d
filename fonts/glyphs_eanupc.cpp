// SPDX-License-Identifier: OFL-1.1
// The EAN and UPC fonts as printed on goods: data characters with their digit under shortened
// bars, guards reaching down between the digit groups, the add-on characters shared by both.
#include "encoder/eanupc/eanupc_font.h"
#include "fonts/glyph_parts.h"
#include "fonts/patterns.h"

namespace lumodb::fonts {
namespace {

std::string Reversed(std::string_view s) {
  return {s.rbegin(), s.rend()};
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

}  // namespace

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

}  // namespace lumodb::fonts
