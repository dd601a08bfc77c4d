// SPDX-License-Identifier: MIT
#include "dialog/dialog_prompt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

#include "ui/qt/arrow_while_open.h"
#include "ui/qt/qt_prompt.h"

namespace lumodb::dialog {
namespace {

// Window managers draw the close, maximise and minimise buttons and an icon beside the title.
constexpr int kTitleBarButtons = 4;

// Shows a box; returns true when the button that does it was chosen.
bool Show(QWidget* owner, const char* text, bool question, const char* doIt, const char* keep) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(ui::kMessageCaption),
                  QString::fromLocal8Bit(text), QMessageBox::NoButton, owner);
  box.setObjectName(QStringLiteral("messageBox"));
  box.setTextFormat(Qt::PlainText);  // a "<" in a message must not start markup
  box.setWindowModality(Qt::ApplicationModal);
  QPushButton* yes = nullptr;
  if (!question) {
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
  } else {
    yes = doIt ? box.addButton(QString::fromUtf8(doIt), QMessageBox::AcceptRole)
               : box.addButton(QMessageBox::Ok);
    QPushButton* no = keep ? box.addButton(QString::fromUtf8(keep), QMessageBox::RejectRole)
                           : box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
  }
  // The box sizes itself to its text; a spacer in its grid keeps it as wide as its title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(WidthForTitle(box), 0, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
  }
  ui::ArrowWhileOpen arrow;
  box.exec();
  return yes && box.clickedButton() == yes;
}

}  // namespace

int WidthForTitle(const QMessageBox& box) {
  const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  const int title = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle());
  const int button = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  return title + kTitleBarButtons * button;
}

void DialogPrompt::Notice(const char* text) {
  Show(owner_, text, false, nullptr, nullptr);
}

ui::Answer DialogPrompt::Ask(const char* text, const char* doIt, const char* keep) {
  return Show(owner_, text, true, doIt, keep) ? ui::Answer::kOk : ui::Answer::kCancel;
}

ui::Answer AskWithButtons(ui::Prompt& prompt, const char* text, const char* doIt,
                          const char* keep) {
  if (auto* own = dynamic_cast<DialogPrompt*>(&prompt)) return own->Ask(text, doIt, keep);
  return prompt.Ask(text);
}

}  // namespace lumodb::dialog
