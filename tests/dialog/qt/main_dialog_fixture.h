// SPDX-License-Identifier: MIT
// What the main dialog's widget tests share: a prompt that records the cursor of each message and
// takes scripted answers, the dialog shown and active, and a scratch folder with a small export.
#ifndef LUMODB_TESTS_DIALOG_QT_MAIN_DIALOG_FIXTURE_H
#define LUMODB_TESTS_DIALOG_QT_MAIN_DIALOG_FIXTURE_H

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include "dialog/dialog_prompt.h"
#include "dialog/dialog_window.h"
#include "lumodb/barcode.h"
#include "lumodb/lumodb.h"
#include "support/qt_support.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace lumodb::testing {

namespace fs = std::filesystem;
using lumodb::dialog::MainDialog;
using lumodb::ui::Answer;

// Records, with every message, the cursor that was showing.
class CursorPrompt : public lumodb::ui::ScriptedPrompt {
 public:
  using ScriptedPrompt::ScriptedPrompt;
  void Notice(const char* text) override {
    Record();
    ScriptedPrompt::Notice(text);
  }
  Answer Ask(const char* text) override {
    Record();
    const Answer scripted = ScriptedPrompt::Ask(text);
    if (script.empty()) return scripted;
    const Answer answer = script.front();
    script.pop_front();
    return answer;
  }
  void Script(std::deque<Answer> answers) { script = std::move(answers); }
  std::vector<Qt::CursorShape> cursors;
  std::deque<Answer> script;  // the next answers, before the default OK

 private:
  void Record() {
    const QCursor* cursor = QApplication::overrideCursor();
    cursors.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
    if (onMessage) onMessage();
  }

 public:
  std::function<void()> onMessage;  // called as each message comes
};

// The line edit of a combo or spin box, which takes the box's label and tooltip.
inline bool InsideABox(const QWidget* edit) {
  return qobject_cast<QComboBox*>(edit->parent()) ||
         qobject_cast<QAbstractSpinBox*>(edit->parent());
}

class MainDialogTest : public ::testing::Test {
 public:
  MainDialogTest() : dialog_(&prompt_, &files_) {}

  void SetUp() override {
    dialog_.show();
    dialog_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  }

  template <class Widget>
  Widget* Child(const char* name) {
    auto* widget = dialog_.findChild<Widget*>(QLatin1String(name));
    if (!widget) ADD_FAILURE() << "no control " << name;
    return widget;
  }
  QComboBox* TypeList() { return Child<QComboBox>("typeList"); }
  QComboBox* FormatList() { return Child<QComboBox>("formatList"); }
  QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }
  QString FocusName() const {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
  }

  // Chooses a type the way a person does with the mouse: open the list, click the name.
  void ChooseType(const char* name) {
    const int row = TypeList()->findText(QString::fromUtf8(name));
    ASSERT_GE(row, 0) << name;
    QTest::mouseClick(TypeList(), Qt::LeftButton);
    QAbstractItemView* list = TypeList()->view();
    ASSERT_TRUE(list->isVisible()) << name;
    // An open list ignores a release that could still belong to the click that opened it, until
    // its timer has run out; processing events after the wait lets that timer's event through.
    QTest::qWait(2 * QApplication::doubleClickInterval());
    QApplication::processEvents();
    const QModelIndex item = list->model()->index(row, 0);
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    ASSERT_FALSE(list->isVisible()) << name;
    ASSERT_EQ(TypeList()->currentText(), QString::fromUtf8(name));
  }
  // The same with the keyboard: the first type, then down the list.
  void ChooseTypeByKeys(const char* name) {
    const int row = TypeList()->findText(QString::fromUtf8(name));
    ASSERT_GE(row, 0) << name;
    TypeList()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(TypeList(), Qt::Key_Home);
    for (int i = 0; i < row; ++i) QTest::keyClick(TypeList(), Qt::Key_Down);
    ASSERT_EQ(TypeList()->currentText(), QString::fromUtf8(name));
  }
  // Moves the format list's selection down by `rows` with the arrow key.
  void MoveFormatDown(int rows) {
    for (int i = 0; i < rows; ++i) QTest::keyClick(FormatList(), Qt::Key_Down);
  }
  void ClickBox(const char* name) {
    QCheckBox* box = Child<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
  void Retype(const char* name, const QString& text) {
    QLineEdit* edit = Edit(name);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }

  CursorPrompt prompt_;
  ScriptedFileBrowser files_;
  MainDialog dialog_;
};

// A whole run from the dialog on real files.
class DialogRunTest : public MainDialogTest {
 protected:
  void SetUp() override {
    MainDialogTest::SetUp();
    dir_ = lumodb::test::MakeScratchDir("lumodb-dialog-run");
    std::ofstream(dir_ / "items.csv", std::ios::binary)
        << "SKU,Name\nA1,Bolt\nB22,Nut\nC333,Gear\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  QString PathOf(const char* name) const { return QString::fromStdString((dir_ / name).string()); }
  std::string Output() const { return lumodb::test::ReadFile(dir_ / "labels.txt"); }

  fs::path dir_;
};

}  // namespace lumodb::testing

#endif  // LUMODB_TESTS_DIALOG_QT_MAIN_DIALOG_FIXTURE_H
