// SPDX-License-Identifier: MIT
#include "ui/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Control characters (C0, DEL, the C1 range as UTF-8) become \xNN; all else is kept, UTF-8 text
// included.
TEST(ShownText, EscapesControlCharactersOnly) {
  const struct {
    std::string text;
    const char* shown;
    const char* keepingLineFeeds;
  } cases[] = {
      {"plain text 123", "plain text 123", "plain text 123"},
      {"a\x1b[2Jb", "a\\x1b[2Jb", "a\\x1b[2Jb"},
      {"tab\there", "tab\\x09here", "tab\\x09here"},
      {"two\nlines\r", "two\\x0alines\\x0d", "two\nlines\\x0d"},
      {std::string("nul\0x", 5), "nul\\x00x", "nul\\x00x"},
      {"del\x7f", "del\\x7f", "del\\x7f"},
      {"csi\xc2\x9b"
       "2J",
       "csi\\xc2\\x9b2J", "csi\\xc2\\x9b2J"},
      {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},
      {"cut\xc2", "cut\xc2", "cut\xc2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lumodb::ui::Shown(c.text), c.shown) << c.shown;
    EXPECT_EQ(lumodb::ui::Shown(c.text, true), c.keepingLineFeeds) << c.shown;
    char buffer[64];
    EXPECT_EQ(lumodb::ui::WriteShown(c.text, buffer, sizeof buffer), std::string(c.shown).size());
    EXPECT_STREQ(buffer, c.shown);
  }
}

// A buffer too small ends at a whole escape, never inside one.
TEST(ShownText, CutsAtAWholeEscape) {
  char buffer[7];
  EXPECT_EQ(lumodb::ui::WriteShown("ab\x1b"
                                   "cd",
                                   buffer, sizeof buffer),
            6u);
  EXPECT_STREQ(buffer, "ab\\x1b");
  EXPECT_EQ(lumodb::ui::WriteShown("ab\x1b"
                                   "cd",
                                   buffer, 5),
            2u);
  EXPECT_STREQ(buffer, "ab");
}

}  // namespace
