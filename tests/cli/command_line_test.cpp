// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumodb {
namespace {

std::vector<std::string> Split(const std::string& text) {
  char area[kArgumentTextLength + 1];
  char* table[kArgumentTextLength];
  const int count = SplitCommandLine(text.c_str(), area, table);
  return std::vector<std::string>(table, table + count);
}

TEST(SplitCommandLine, SplitsByTheCommandLineRules) {
  using Args = std::vector<std::string>;
  const struct {
    const char* name;
    std::string text;
    Args args;
  } cases[] = {
      {"five arguments",
       "in.txt out.txt C39-0.BA 2 0",
       {"in.txt", "out.txt", "C39-0.BA", "2", "0"}},
      {"leading blanks and tabs", " \t in out", {"in", "out"}},
      {"two blanks make an empty argument", "a  b", {"a", "", "b"}},
      {"trailing blank adds nothing", "a b ", {"a", "b"}},
      {"two trailing blanks add one empty", "a b  ", {"a", "b", ""}},
      {"blanks inside quotes", "\"my file.csv\" x", {"my file.csv", "x"}},
      {"quotes in the middle", "ab\"c d\"e", {"abc de"}},
      {"backslash between letters", "a\\b", {"a\\b"}},
      {"one backslash before a quote", "a\\\"b", {"a\"b"}},
      {"two backslashes before a quote", "a\\\\\"b c\"", {"a\\b c"}},
      {"three backslashes before a quote", "a\\\\\\\"b", {"a\\\"b"}},
      {"backslashes before a blank", "a\\\\ b", {"a\\\\", "b"}},
      {"backslash before a blank inside quotes", "\"a\\ b\"", {"a\\ b"}},
      {"trailing backslashes", "a\\\\", {"a\\\\"}},
      {"last argument only quotes", "a \"\"", {"a"}},
      {"empty quoted argument in the middle", "a \"\" b", {"a", "", "b"}},
      {"empty text", "", {}},
      {"blanks only", "   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.text), c.args) << c.name;
}

TEST(SplitCommandLine, FullTextNeverOverflows) {
  EXPECT_EQ(Split(std::string(kArgumentTextLength, 'x')).size(), 1u);
  std::string blanks = "x";
  blanks += std::string(kArgumentTextLength - 1, ' ');
  EXPECT_EQ(Split(blanks).size(), static_cast<std::size_t>(kArgumentTextLength - 1));
  std::string pairs;
  while (pairs.size() < kArgumentTextLength) pairs += "x ";
  EXPECT_EQ(Split(pairs).size(), static_cast<std::size_t>(kArgumentTextLength / 2));
}

}  // namespace
}  // namespace lumodb
