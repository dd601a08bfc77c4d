// SPDX-License-Identifier: MIT
// The message boxes that the dialog's runs talk through.
#include "ui/qt/qt_prompt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "support/qt_support.h"

namespace {

using lumodb::testing::ModalWindow;
using lumodb::testing::WhenOpen;
using lumodb::ui::Answer;

struct Seen {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QWidget* parent = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
  std::optional<Qt::CursorShape> cursor;
};

// Records the box that opens and closes it with `close`.
std::function<void(QWidget*)> RecordAndClose(Seen& seen, std::function<void(QMessageBox*)> close) {
  return [&seen, close](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr);
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.parent = box->parentWidget();
    seen.modality = box->windowModality();
    if (const QCursor* cursor = QApplication::overrideCursor()) seen.cursor = cursor->shape();
    close(box);
  };
}

void Press(QMessageBox* box, QMessageBox::StandardButton button) {
  QTest::mouseClick(box->button(button), Qt::LeftButton);
}

TEST(QtPrompt, NoticeIsAModalWarningWithOk) {
  QWidget owner;
  owner.show();
  lumodb::ui::QtPrompt prompt(&owner);
  Seen seen;
  WhenOpen whenOpen(ModalWindow,
                    RecordAndClose(seen, [](QMessageBox* box) { Press(box, QMessageBox::Ok); }));
  prompt.Notice("Input file not found.");
  ASSERT_TRUE(whenOpen.acted());
  EXPECT_EQ(seen.caption, "Database Utility 32-bit.");
  EXPECT_EQ(seen.text, "Input file not found.");
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
  EXPECT_EQ(seen.parent, &owner);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
}

TEST(QtPrompt, QuestionsAnswerAsClosed) {
  const struct {
    const char* name;
    std::function<void(QMessageBox*)> close;
    Answer answer;
  } cases[] = {
      {"OK", [](QMessageBox* box) { Press(box, QMessageBox::Ok); }, Answer::kOk},
      {"Cancel", [](QMessageBox* box) { Press(box, QMessageBox::Cancel); }, Answer::kCancel},
      {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, Answer::kCancel},
      {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, Answer::kCancel},
      {"close box", [](QMessageBox* box) { box->close(); }, Answer::kCancel},
  };
  for (const auto& c : cases) {
    QWidget owner;
    owner.show();
    lumodb::ui::QtPrompt prompt(&owner);
    Seen seen;
    WhenOpen whenOpen(ModalWindow, RecordAndClose(seen, c.close));
    EXPECT_EQ(prompt.Ask("Message incorrect length\nContinue?"), c.answer) << c.name;
    ASSERT_TRUE(whenOpen.acted()) << c.name;
    EXPECT_EQ(seen.caption, "Database Utility 32-bit.") << c.name;
    EXPECT_EQ(seen.text, "Message incorrect length\nContinue?") << c.name;
    EXPECT_EQ(seen.icon, QMessageBox::Warning) << c.name;
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel) << c.name;
  }
}

TEST(QtPrompt, TextIsPlainAndTheArrowShowsOverABusyCursor) {
  QWidget owner;
  owner.show();
  lumodb::ui::QtPrompt prompt(&owner);
  Seen seen;
  WhenOpen whenOpen(ModalWindow, RecordAndClose(seen, [](QMessageBox* box) {
                      EXPECT_EQ(box->textFormat(), Qt::PlainText);
                      Press(box, QMessageBox::Ok);
                    }));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  prompt.Notice("<b>not bold</b>");
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QApplication::restoreOverrideCursor();
  EXPECT_EQ(seen.text, "<b>not bold</b>");
  EXPECT_EQ(seen.cursor, Qt::ArrowCursor);
}

}  // namespace
