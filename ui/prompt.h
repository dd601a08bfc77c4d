// SPDX-License-Identifier: MIT
// How the system talks to the person at the screen: a notice (OK only) or a question (OK or
// Cancel). The conversion run takes one of these, so the same run serves the command line, the
// dialog and the tests.
#ifndef LUMODB_UI_PROMPT_H
#define LUMODB_UI_PROMPT_H

namespace lumodb::ui {

enum class Answer { kOk, kCancel };

class Prompt {
 public:
  virtual ~Prompt() = default;
  // Tells the person something; returns when it has been acknowledged.
  virtual void Notice(const char* text) = 0;
  // Asks an OK/Cancel question.
  virtual Answer Ask(const char* text) = 0;
};

}  // namespace lumodb::ui

#endif  // LUMODB_UI_PROMPT_H
