// SPDX-License-Identifier: MIT
// Message boxes for the dialog: the conversion run's notices and questions, shown modally over
// the window that owns them.
#ifndef LUMODB_UI_QT_QT_PROMPT_H
#define LUMODB_UI_QT_QT_PROMPT_H

#include "ui/prompt.h"

class QWidget;

namespace lumodb::ui {

// The caption of every message box.
inline constexpr char kMessageCaption[] = "Database Utility 32-bit.";

// Shows each notice in a warning box with OK, and each question in one with OK and Cancel, Cancel
// the default. The boxes are modal; closing a question box any other way answers Cancel.
class QtPrompt : public Prompt {
 public:
  explicit QtPrompt(QWidget* owner) : owner_(owner) {}
  void Notice(const char* text) override;
  Answer Ask(const char* text) override;

 private:
  QWidget* owner_;
};

}  // namespace lumodb::ui

#endif  // LUMODB_UI_QT_QT_PROMPT_H
