// SPDX-License-Identifier: OFL-1.1
// Code 11: each character its five elements (bar first, "w" wide) and the narrow gap after it;
// "(" and ")" the start/stop character.
#include "fonts/glyph_parts.h"

namespace lumodb::fonts {

constexpr int kWide = FactsOf(BarcodeFont::kCode11).wide;

std::vector<Glyph> Code11Glyphs() {
  // Indexed by the position in "0123456789-", then start/stop.
  constexpr std::string_view kCharacters = "0123456789-";
  constexpr std::string_view kPatterns[] = {"nnnnw", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn",
                                            "nwwnn", "nnnww", "wnnwn", "wnnnn", "nnwnn"};
  static_assert(std::size(kPatterns) == kCharacters.size());
  constexpr std::string_view kStartStop = "nnwwn";
  std::vector<Glyph> glyphs;
  auto add = [&](char c, std::string_view pattern) {
    std::vector<GlyphPart> parts;
    PushNarrowWide(parts, pattern, kWide, true);
    PushBits(parts, "0");
    Add(glyphs, c, std::move(parts));
  };
  for (std::size_t i = 0; i < kCharacters.size(); ++i) add(kCharacters[i], kPatterns[i]);
  add('(', kStartStop);
  add(')', kStartStop);
  return glyphs;
}

}  // namespace lumodb::fonts
