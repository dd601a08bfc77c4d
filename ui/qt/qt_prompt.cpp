// SPDX-License-Identifier: MIT
#include "ui/qt/qt_prompt.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

#include "ui/qt/arrow_while_open.h"

namespace lumodb::ui {
namespace {

QMessageBox::StandardButton ShowBox(QWidget* owner, const char* text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kMessageCaption),
                  QString::fromLocal8Bit(text), buttons, owner);
  // Messages are plain text; a "<" in one must not start markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  box.setWindowModality(Qt::ApplicationModal);
  ArrowWhileOpen arrow;
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtPrompt::Notice(const char* text) {
  ShowBox(owner_, text, QMessageBox::Ok, QMessageBox::Ok);
}

Answer QtPrompt::Ask(const char* text) {
  // Every question asks before something that cannot be undone (overwrite a file, write a
  // record with an error, stop a run): Enter must not answer it.
  return ShowBox(owner_, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) ==
                 QMessageBox::Ok
             ? Answer::kOk
             : Answer::kCancel;
}

}  // namespace lumodb::ui
