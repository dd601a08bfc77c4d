#include "ui/terminal_prompt.h"

namespace lumodb::ui {

void TerminalPrompt::Notice(const char* text) {
  std::fprintf(out_, "%s\n", text);
}
Answer TerminalPrompt::Ask(const char* text) {
  std::fprintf(out_, "%s\n", text);
  return Answer::kCancel;
}
void FixedAnswerPrompt::Notice(const char* text) {
  std::fprintf(out_, "%s\n", text);
}
Answer FixedAnswerPrompt::Ask(const char* text) {
  std::fprintf(out_, "%s\n", text);
  return answer_;
}

}  // namespace lumodb::ui
