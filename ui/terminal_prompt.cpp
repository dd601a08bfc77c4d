// SPDX-License-Identifier: MIT
#include "ui/terminal_prompt.h"

#include <cctype>
#include <cstring>

namespace lumodb::ui {
namespace {

// Reads one answer line; true with `ok` set when it was understood, false at end of input.
bool ReadAnswer(std::FILE* in, bool* understood, bool* ok) {
  char line[64];
  if (!std::fgets(line, sizeof(line), in)) return false;
  if (!std::strchr(line, '\n')) {
    // Discard the rest of an overlong line so it does not answer the next question.
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n') {
    }
  }
  char word[16] = {};
  int n = 0;
  for (const char* p = line; *p && n < 15; ++p) {
    if (!std::isspace(static_cast<unsigned char>(*p))) {
      word[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
  }
  *understood = true;
  if (!std::strcmp(word, "o") || !std::strcmp(word, "ok") || !std::strcmp(word, "y") ||
      !std::strcmp(word, "yes")) {
    *ok = true;
  } else if (!std::strcmp(word, "c") || !std::strcmp(word, "cancel") || !std::strcmp(word, "n") ||
             !std::strcmp(word, "no")) {
    *ok = false;
  } else {
    *understood = false;
  }
  return true;
}

}  // namespace

void TerminalPrompt::Notice(const char* text) {
  std::fprintf(out_, "%s\n", text);
  std::fflush(out_);
}

Answer TerminalPrompt::Ask(const char* text) {
  std::fprintf(out_, "%s\n", text);
  for (;;) {
    std::fputs("[OK/Cancel] ", out_);
    std::fflush(out_);
    bool understood = false, ok = false;
    if (!ReadAnswer(in_, &understood, &ok)) {
      std::fputs("\n", out_);
      return Answer::kCancel;
    }
    if (understood) return ok ? Answer::kOk : Answer::kCancel;
  }
}

void FixedAnswerPrompt::Notice(const char* text) {
  std::fprintf(out_, "%s\n", text);
  std::fflush(out_);
}

Answer FixedAnswerPrompt::Ask(const char* text) {
  std::fprintf(out_, "%s\n", text);
  std::fflush(out_);
  return answer_;
}

}  // namespace lumodb::ui
