// SPDX-License-Identifier: MIT
// A prompt for tests: records every message and answers questions from a script.
#ifndef LUMODB_UI_SCRIPTED_PROMPT_H
#define LUMODB_UI_SCRIPTED_PROMPT_H

#include <deque>
#include <string>
#include <vector>

#include "ui/prompt.h"

namespace lumodb::ui {

class ScriptedPrompt : public Prompt {
 public:
  struct Message {
    bool question;
    std::string text;
  };

  // Questions take the scripted answers in order, then `otherwise`.
  explicit ScriptedPrompt(std::deque<Answer> answers = {}, Answer otherwise = Answer::kOk)
      : answers_(std::move(answers)), otherwise_(otherwise) {}

  void Notice(const char* text) override { messages.push_back({false, text}); }
  Answer Ask(const char* text) override {
    messages.push_back({true, text});
    if (answers_.empty()) return otherwise_;
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  std::vector<Message> messages;

 private:
  std::deque<Answer> answers_;
  Answer otherwise_;
};

}  // namespace lumodb::ui

#endif  // LUMODB_UI_SCRIPTED_PROMPT_H
