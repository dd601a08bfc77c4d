// SPDX-License-Identifier: MIT
// Prompts for the command line: one that asks on an interactive terminal, and one for runs with
// nobody to ask, which prints every message as it stands and gives a fixed answer.
#ifndef LUMODB_UI_TERMINAL_PROMPT_H
#define LUMODB_UI_TERMINAL_PROMPT_H

#include <cstdio>

#include "ui/prompt.h"

namespace lumodb::ui {

// Prints notices on `out`; asks questions there and reads the answer from `in`. End of input
// answers Cancel.
class TerminalPrompt : public Prompt {
 public:
  TerminalPrompt(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}
  void Notice(const char* text) override;
  Answer Ask(const char* text) override;

 private:
  std::FILE* in_;
  std::FILE* out_;
};

// Prints every message on `out` as it stands and answers each question with `answer`.
class FixedAnswerPrompt : public Prompt {
 public:
  FixedAnswerPrompt(std::FILE* out, Answer answer) : out_(out), answer_(answer) {}
  void Notice(const char* text) override;
  Answer Ask(const char* text) override;

 private:
  std::FILE* out_;
  Answer answer_;
};

}  // namespace lumodb::ui

#endif  // LUMODB_UI_TERMINAL_PROMPT_H
