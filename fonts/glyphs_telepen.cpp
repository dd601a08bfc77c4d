// SPDX-License-Identifier: OFL-1.1
// Telepen: a value is its 7 ASCII bits and an even-parity bit, least significant first, drawn
// two modules a bit: "1" a narrow bar and narrow space; a block "0", any "1"s, "0" as a wide bar
// and narrow space ("00"), a wide bar and wide space ("010"), or else a narrow bar and wide space
// for its leading "01" and for its trailing "10", the "1"s between as above. Even parity keeps
// every block inside its value. Each value is drawn by the two characters of the encoder's table,
// cut between bar and space pairs.
#include <bit>
#include <cstdlib>

#include "encoder/alnum/telepen.h"
#include "fonts/glyph_parts.h"

namespace lumodb::fonts {
namespace {

constexpr int kWide = FactsOf(BarcodeFont::kTelepen).wide;
constexpr int kBits = 8;
constexpr int kHalfModules = kBits;  // half of a value's 16 modules

// The value's elements as bar and space pairs, 'n' narrow and 'w' wide.
std::vector<std::string> TelepenPairs(int value) {
  const int parity = std::popcount(static_cast<unsigned>(value)) % 2;
  const unsigned bits = static_cast<unsigned>(value) | static_cast<unsigned>(parity) << 7;
  auto bit = [bits](int i) { return (bits >> i) & 1u; };
  std::vector<std::string> pairs;
  for (int i = 0; i < kBits;) {
    if (bit(i)) {
      pairs.push_back("nn");
      ++i;
      continue;
    }
    int end = i + 1;  // the block's closing "0"
    while (bit(end)) ++end;
    const int ones = end - i - 1;
    if (ones == 0) {
      pairs.push_back("wn");
    } else if (ones == 1) {
      pairs.push_back("ww");
    } else {
      pairs.push_back("nw");
      for (int k = 0; k < ones - 2; ++k) pairs.push_back("nn");
      pairs.push_back("nw");
    }
    i = end + 1;
  }
  return pairs;
}

int PairModules(const std::string& pair) {
  int modules = 0;
  for (char c : pair) modules += c == 'w' ? kWide : kNarrow;
  return modules;
}

}  // namespace

std::vector<Glyph> TelepenGlyphs() {
  constexpr std::string_view kTable = TelepenFontTable;
  std::vector<Glyph> glyphs;
  for (int v = 0; v < static_cast<int>(kTable.size() / 2); ++v) {
    const std::vector<std::string> pairs = TelepenPairs(v);
    // The cut: after the pair that ends nearest the middle (the first of two as near).
    std::size_t cut = 0;
    int bestDistance = 2 * kHalfModules;
    for (std::size_t k = 0, at = 0; k < pairs.size(); ++k) {
      at += static_cast<std::size_t>(PairModules(pairs[k]));
      const int distance = std::abs(static_cast<int>(at) - kHalfModules);
      if (distance < bestDistance) {
        bestDistance = distance;
        cut = k + 1;
      }
    }
    std::vector<GlyphPart> first, second;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      PushNarrowWide(k < cut ? first : second, pairs[k], kWide, true);
    }
    AddOnce(glyphs, kTable[2 * v], std::move(first));
    AddOnce(glyphs, kTable[2 * v + 1], std::move(second));
  }
  return glyphs;
}

}  // namespace lumodb::fonts
