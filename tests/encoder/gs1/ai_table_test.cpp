// SPDX-License-Identifier: MIT
// The AI table against the facts of GS1's Barcode Syntax Dictionary, release 2026-01-27 (commit
// ff2eb4b): every AI of the fact file is in the table with its flags, components and attributes,
// and the table holds no other AI.
#include "encoder/gs1/ai_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "encoder/gs1/gs1.h"

namespace lumodb {
namespace {

const char kFactFile[] = LUMODB_SOURCE_DIR "/tests/encoder/gs1/syntax_dictionary_facts.txt";

// A component as the dictionary writes it: "N6,yymmd0", "[X..17]", "N3,iso3166".
std::string Written(const Gs1Component& component) {
  static constexpr const char* kLinterNames[] = {
      "",        "csum",        "csumalpha",    "gcppos1",       "gcppos2",    "yymmd0",
      "yymmdd",  "yyyymmdd",    "yyyymmd0",     "hhmi",          "hh",         "mi",
      "ss",      "iso3166",     "iso3166999",   "iso3166alpha2", "iso4217",    "iso5218",
      "pcenc",   "nonzero",     "nozeroprefix", "pieceoftotal",  "latitude",   "longitude",
      "iban",    "importeridx", "mediatype",    "packagetype",   "couponcode", "couponposoffer",
      "winding", "zero",        "yesno",        "hasnondigit",   "hyphen",     "posinseqslash"};
  static_assert(std::size(kLinterNames) == static_cast<int>(Gs1Linter::kPosinseqslash) + 1);
  std::string text(1, "NXYZ"[static_cast<int>(component.charset)]);
  if (component.minLength != component.maxLength) text += "..";
  text += std::to_string(component.maxLength);
  if (component.optional) {
    text.insert(0, 1, '[');
    text += ']';
  }
  for (Gs1Linter linter : component.linters) {
    if (linter != Gs1Linter::kNone) text.append(",").append(kLinterNames[static_cast<int>(linter)]);
  }
  return text;
}

TEST(Gs1AiTable, HoldsEveryAiOfTheDictionaryAsItIsWritten) {
  std::ifstream facts(kFactFile);
  ASSERT_TRUE(facts) << kFactFile;
  std::string line;
  int checked = 0;
  while (std::getline(facts, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string ai, flags, spec, attribute;
    fields >> ai >> flags >> spec;
    SCOPED_TRACE(line);
    const Gs1Ai* row = FindGs1Ai(ai);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->predefinedLength, flags.find('*') != std::string::npos);
    EXPECT_EQ(row->dlAttribute, flags.find('?') != std::string::npos);
    std::string components;
    for (int i = 0; i < row->componentCount; ++i) {
      if (i > 0) components += ';';
      components += Written(row->components[i]);
    }
    EXPECT_EQ(components, spec);
    std::map<std::string, std::string> attributes;
    while (fields >> attribute) {
      const std::size_t equals = attribute.find('=');
      const std::string key = attribute.substr(0, equals);
      const std::string value = equals == std::string::npos ? "" : attribute.substr(equals + 1);
      std::string& joined = attributes[key];
      if (!joined.empty()) joined += ' ';
      joined += value;
    }
    EXPECT_EQ(row->req, attributes["req"]);
    EXPECT_EQ(row->ex, attributes["ex"]);
    if (attributes.contains("dlpkey")) {
      ASSERT_NE(row->dlpkey, nullptr);
      EXPECT_EQ(row->dlpkey, attributes["dlpkey"]);
    } else {
      EXPECT_EQ(row->dlpkey, nullptr);
    }
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(Gs1Ais().size())) << "the table holds an AI the facts lack";
}

// A value with no predefined length is followed by a separator; the dictionary's "*" flag must
// agree with GS1's table of AI prefixes whose element strings have a predefined length.
TEST(Gs1AiTable, PredefinedLengthsAgreeWithGs1sPrefixTable) {
  // clang-format off
  constexpr const char* kPredefinedPrefixes[] = {"00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "31", "32", "33", "34", "35", "36", "41"};
  // clang-format on
  for (const Gs1Ai& row : Gs1Ais()) {
    SCOPED_TRACE(row.ai);
    bool listed = false;
    for (const char* prefix : kPredefinedPrefixes)
      listed = listed || std::string_view(row.ai).starts_with(prefix);
    EXPECT_EQ(row.predefinedLength, listed);
    if (row.predefinedLength) {
      EXPECT_EQ(row.MinLength(), row.MaxLength());
    }
  }
}

TEST(Gs1AiTable, LooksUpAisByTheirDigits) {
  EXPECT_STREQ(FindGs1Ai("8030")->ai, "8030");
  EXPECT_TRUE(FindGs1Ai("17")->components[0].IsDate());
  EXPECT_TRUE(FindGs1Ai("7250")->components[0].IsLongDate());
  EXPECT_FALSE(FindGs1Ai("10")->components[0].IsDate());
  for (const char* unknown : {"", "0", "23", "04", "011", "99999", "8"}) {
    EXPECT_EQ(FindGs1Ai(unknown), nullptr) << unknown;
  }
  int digits = 0;
  ASSERT_NE(FindAiAtStart("3103000123", &digits), nullptr);
  EXPECT_EQ(digits, 4);
}

}  // namespace
}  // namespace lumodb
