// SPDX-License-Identifier: MIT
// The dialog's own message boxes: the run's notices and questions as the ui layer's boxes show
// them, but wide enough for their whole title, and questions whose buttons say what they do.
#ifndef LUMODB_APP_DIALOG_PROMPT_H
#define LUMODB_APP_DIALOG_PROMPT_H

#include "ui/prompt.h"

class QMessageBox;
class QWidget;

namespace lumodb::dialog {

class DialogPrompt : public ui::Prompt {
 public:
  explicit DialogPrompt(QWidget* owner) : owner_(owner) {}
  void Notice(const char* text) override;
  // OK and Cancel, Cancel the default: every question asks before something that cannot be undone.
  ui::Answer Ask(const char* text) override { return Ask(text, nullptr, nullptr); }
  // The same with buttons named for what they do (null: OK, Cancel); the safe one is the default.
  ui::Answer Ask(const char* text, const char* doIt, const char* keep);

 private:
  QWidget* owner_;
};

// The width a message box needs so that a window manager shows its whole title: the title in the
// title bar's font, with room for the frame's buttons.
int WidthForTitle(const QMessageBox& box);

// Asks through prompt with named buttons where it is the dialog's own; another prompt (a script,
// a test) is asked its plain OK/Cancel question.
ui::Answer AskWithButtons(ui::Prompt& prompt, const char* text, const char* doIt, const char* keep);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_DIALOG_PROMPT_H
