// SPDX-License-Identifier: MIT
// The font families that the symbology registry names are the fonts that the glyph model builds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "encoder/registry.h"
#include "fonts/glyphs.h"
#include "fonts/matrix_glyphs.h"

namespace {

TEST(RegistryFonts, EveryFamilyNamedIsBuiltAndEveryBuiltFamilyIsNamed) {
  std::set<std::string> named;
  for (const lumodb::SymbologyInfo& s : lumodb::Symbologies()) {
    // OCR-A text is set in a system font; "" draws nothing.
    if (*s.fontFamily && std::string(s.fontFamily) != lumodb::kFontOcrA) named.insert(s.fontFamily);
  }
  std::set<std::string> built;
  for (const lumodb::fonts::FontFacts& facts : lumodb::fonts::kFonts) {
    built.insert(std::string(facts.family));
  }
  built.insert(std::string(lumodb::fonts::kMatrixFamily));
  EXPECT_EQ(named, built);
}

}  // namespace
