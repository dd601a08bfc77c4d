// SPDX-License-Identifier: MIT
#include "ui/terminal_prompt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/memory_stream.h"

namespace lumodb::ui {
namespace {

// Asks one question with `typed` as the person's input; returns the answer and what was shown.
Answer AskWith(const std::string& typed, std::string* shown) {
  std::FILE* in = fmemopen(const_cast<char*>(typed.data()), typed.size(), "r");
  Answer answer = Answer::kCancel;
  *shown = test::WrittenBy([&](std::FILE* out) {
    TerminalPrompt prompt(in, out);
    answer = prompt.Ask("File already exists. Overwrite?");
  });
  std::fclose(in);
  return answer;
}

TEST(TerminalPrompt, ReadsAnswersAndTreatsEndOfInputAsCancel) {
  const struct {
    const char* typed;
    Answer answer;
    int asked;  // how often the choice was offered
  } cases[] = {
      {"ok\n", Answer::kOk, 1},    {"O\n", Answer::kOk, 1},
      {" yes \n", Answer::kOk, 1}, {"cancel\n", Answer::kCancel, 1},
      {"n\n", Answer::kCancel, 1}, {"maybe\n\nok\n", Answer::kOk, 3},
      {"", Answer::kCancel, 1},    {"what\n", Answer::kCancel, 2},
  };
  for (const auto& c : cases) {
    std::string shown;
    EXPECT_EQ(AskWith(c.typed, &shown), c.answer) << c.typed;
    EXPECT_EQ(shown.rfind("File already exists. Overwrite?\n", 0), 0u) << shown;
    int offers = 0;
    for (std::size_t at = 0; (at = shown.find("[OK/Cancel]", at)) != std::string::npos; ++at) {
      ++offers;
    }
    EXPECT_EQ(offers, c.asked) << c.typed;
  }
}

}  // namespace
}  // namespace lumodb::ui
