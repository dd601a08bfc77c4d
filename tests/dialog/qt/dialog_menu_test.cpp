// SPDX-License-Identifier: MIT
// The commands beside the buttons: the menu bar, the dialog's own question boxes, the manual.
#include <gtest/gtest.h>

#include "dialog/dialog_prompt.h"
#include "dialog/qt/main_dialog_fixture.h"

namespace {

using lumodb::dialog::MainDialog;
using lumodb::testing::ModalWindow;
using lumodb::testing::ScriptedFileBrowser;
using lumodb::testing::WhenOpen;
using lumodb::ui::Answer;

class MenuTest : public lumodb::testing::MainDialogTest {};

// The manual opens wide enough for its widest picture (within the screen), and a narrower window
// narrows the pictures: none needs sideways scrolling.
TEST_F(MenuTest, TheManualShowsItsPicturesWhole) {
  QTest::keyClick(&dialog_, Qt::Key_F1);
  auto* pages = dialog_.findChild<QTextBrowser*>(QStringLiteral("manualPages"));
  ASSERT_NE(pages, nullptr);
  QWidget* manual = pages->window();
  const auto widestShown = [pages] {
    int widest = 0;
    for (QTextBlock block = pages->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
        if (!image.isValid()) continue;
        const QVariant picture =
            pages->document()->resource(QTextDocument::ImageResource, QUrl(image.name()));
        widest = std::max(widest, picture.value<QImage>().width());
      }
    }
    return widest;
  };
  const int room = static_cast<int>(manual->screen()->availableGeometry().width() * 0.9);
  EXPECT_GE(manual->width(), std::min(room, QImage(":/lumodb/manual/dialog.png").width()));
  for (const int width : {manual->width(), 420}) {
    manual->resize(width, manual->height());
    QApplication::processEvents();
    EXPECT_GT(widestShown(), 0) << "at " << width;
    EXPECT_LE(widestShown(), pages->viewport()->width()) << "at " << width;
  }
}

// The menu bar holds the commands that are not buttons.
TEST_F(MenuTest, TheMenuBarHoldsTheOtherCommands) {
  auto* bar = Child<QMenuBar>("menuBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  QStringList shown;
  for (QAction* menu : bar->actions()) {
    shown << menu->text() + QStringLiteral(":");
    for (QAction* command : menu->menu()->actions()) {
      if (!command->isSeparator())
        shown << command->text() + QLatin1Char(' ') + command->shortcut().toString();
    }
  }
  EXPECT_EQ(
      shown.join(QLatin1Char('|')).toStdString(),
      "File:|&Copy command line Ctrl+Shift+C|&Save symbol\u2026 Ctrl+S|Copy s&ymbol Ctrl+Shift+Y|"
      "&Reset the boxes\u2026 |&Quit Ctrl+Q|Help:|&Manual F1|&About Database Utility... ");

  ChooseType("Code 39");
  dialog_.UpdatePreview();
  QApplication::clipboard()->clear();
  QTest::keySequence(&dialog_, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  EXPECT_EQ(QApplication::clipboard()->text(), Edit("commandLine")->text());
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("lumodb "));
  QTest::keySequence(&dialog_, QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_FALSE(dialog_.isVisible());
}

// Reset asks first; only the button that says so resets.
TEST_F(MenuTest, ResetTheBoxesAsksFirst) {
  ChooseType("Code 39");
  QAction* reset = dialog_.findChild<QAction*>(QStringLiteral("resetBoxes"));
  ASSERT_NE(reset, nullptr);
  prompt_.Script({Answer::kCancel, Answer::kOk});
  reset->trigger();
  EXPECT_EQ(TypeList()->currentText(), "Code 39");
  reset->trigger();
  EXPECT_EQ(TypeList()->currentIndex(), -1);
  ASSERT_EQ(prompt_.messages.size(), 2u);
  EXPECT_EQ(prompt_.messages[0].text, lumodb::dialog::kResetQuestion);
  EXPECT_TRUE(prompt_.messages[0].question);
}

// The dialog's own boxes: as wide as their title, with buttons that say what they do and the safe
// one the default.
TEST(MainDialogBoxes, ShowTheirWholeTitleAndDefaultToTheSafeAnswer) {
  ScriptedFileBrowser files;
  MainDialog dialog(nullptr, &files);
  dialog.show();
  QString title;
  int width = 0, wanted = 0;
  WhenOpen notice(ModalWindow, [&](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    width = box->width();
    wanted = lumodb::dialog::WidthForTitle(*box);
    QTest::keyClick(box, Qt::Key_Return);
  });
  dialog.ProcessRequest();  // no type chosen
  ASSERT_TRUE(notice.acted());
  EXPECT_EQ(title, "Database Utility 32-bit.");
  EXPECT_GE(width, wanted);

  QStringList buttons;
  QString byDefault;
  WhenOpen question(ModalWindow, [&](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons()) buttons << button->text();
    byDefault = box->defaultButton()->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("typeList"));
  types->setCurrentIndex(0);
  dialog.findChild<QAction*>(QStringLiteral("resetBoxes"))->trigger();
  ASSERT_TRUE(question.acted());
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Keep them", "Reset the boxes"}));
  EXPECT_EQ(byDefault, "Keep them");
  EXPECT_EQ(types->currentIndex(), 0);
}

}  // namespace
