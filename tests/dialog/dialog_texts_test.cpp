// SPDX-License-Identifier: MIT
// The dialog's questions name their file, and the preview's reasons say what is wrong.
#include "dialog/dialog_texts.h"

#include <gtest/gtest.h>

namespace {

using lumodb::dialog::ElideMiddle;
using lumodb::dialog::FieldOutOfRangeText;
using lumodb::dialog::NotTextReason;
using lumodb::dialog::OverwriteQuestionText;

TEST(DialogTexts, LongPathsLoseTheirMiddleNeverHalfACharacter) {
  // clang-format off
  const struct { const char* name; const char* text; std::size_t most; const char* shown; } cases[] = {
      {"short stays",       "/tmp/out.csv",         20, "/tmp/out.csv"},
      {"exactly the limit", "abcdefghij",           10, "abcdefghij"},
      {"the end keeps more","abcdefghijk",          10, "abcd\u2026ghijk"},
      {"letters of 2 bytes","/h\u00f6\u00f6\u00f6\u00f6\u00f6/\u00e4.csv", 8, "/h\u00f6\u2026.csv"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(ElideMiddle(c.text, c.most), c.shown) << c.name;
}

TEST(DialogTexts, TheOverwriteQuestionNamesTheFile) {
  EXPECT_EQ(OverwriteQuestionText("/home/ann/out.csv"),
            "The export file already exists:\n/home/ann/out.csv\nOverwrite it?");
  const std::string deep = "/home/ann/" + std::string(200, 'd') + "/labels-2026.csv";
  const std::string asked = OverwriteQuestionText(deep);
  EXPECT_NE(asked.find("/home/ann/"), std::string::npos);
  EXPECT_NE(asked.find("\u2026"), std::string::npos);
  EXPECT_NE(asked.find("/labels-2026.csv\n"), std::string::npos);
  EXPECT_LT(asked.size(), 130u);
}

TEST(DialogTexts, ReasonsSayWhatIsWrong) {
  EXPECT_EQ(FieldOutOfRangeText(1, 12, 4, ','),
            "line 1: field 12 asked, the record has 4 fields (separator: comma)");
  EXPECT_EQ(FieldOutOfRangeText(7, 2, 1, '\t'),
            "line 7: field 2 asked, the record has 1 field (separator: tab)");
  EXPECT_EQ(NotTextReason("id,name\n1,bolt\n"), std::nullopt);
  EXPECT_EQ(NotTextReason(std::string_view("ab\0c", 4)),
            "not a text file (a NUL byte at offset 2)");
}

}  // namespace
