// SPDX-License-Identifier: MIT
// The main dialog driven by real clicks and key presses under Qt's offscreen platform, with the
// message boxes and file browsers scripted.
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
#include "dialog/qt/main_dialog_fixture.h"
#include "lumodb/barcode.h"
#include "lumodb/lumodb.h"
#include "support/qt_support.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::AboutBox;
using lumodb::dialog::DialogEntries;
using lumodb::dialog::MainDialog;
using lumodb::testing::DialogRunTest;
using lumodb::testing::InsideABox;
using lumodb::testing::MainDialogTest;
using lumodb::testing::ModalWindow;
using lumodb::testing::ScriptedFileBrowser;
using lumodb::testing::WhenOpen;
using lumodb::ui::Answer;

TEST_F(MainDialogTest, StartsWithTheControlsAndEntriesOfTheDesign) {
  EXPECT_EQ(dialog_.windowTitle(), "Tarn-DB v2000 Database Utility (32-Bit)");
  EXPECT_FALSE(dialog_.windowIcon().isNull());

  const struct {
    const char* name;
    const char* text;
    bool checked;
  } buttons[] = {
      {"importBrowse", "Import bro&wse", false},
      {"exportBrowse", "&Export browse", false},
      {"firstRowNames", "First r&ow contains field names", false},
      {"mailMerge", "One record per line (for mail mer&ge)", false},
      {"addCheck", "&Add", true},
      {"checkInMessage", "Already &in message", false},
      {"barCode", "Ba&r code", true},
      {"humanReadable", "&Human readable", false},
      {"process", "&Process", false},
      {"done", "&Done", false},
  };
  for (const auto& b : buttons) {
    auto* button = Child<QAbstractButton>(b.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), b.text) << b.name;
    EXPECT_EQ(button->isChecked(), b.checked) << b.name;
  }
  EXPECT_TRUE(Child<QPushButton>("process")->isDefault());

  // Each label with a mnemonic moves the focus to the control it names.
  const struct {
    const char* text;
    const char* buddy;  // null: no mnemonic
  } labels[] = {
      {"&Bar code type:", "typeList"}, {"&Format option:", "formatList"},
      {"Use bar code font", nullptr},  {"I&mport file:", "importBox"},
      {"E&xport file:", "exportBox"},  {"Field n&umber:", "fieldNumber"},
      {"Records done", nullptr},
  };
  for (const auto& l : labels) {
    QLabel* found = nullptr;
    for (QLabel* label : dialog_.findChildren<QLabel*>()) {
      if (label->text() == l.text) found = label;
    }
    ASSERT_NE(found, nullptr) << l.text;
    if (l.buddy) {
      ASSERT_NE(found->buddy(), nullptr) << l.text;
      EXPECT_EQ(found->buddy()->objectName(), l.buddy) << l.text;
    }
  }
  QStringList groups;
  for (QGroupBox* group : dialog_.findChildren<QGroupBox*>()) groups << group->title();
  groups.sort();
  EXPECT_EQ(groups, QStringList({"Add field to export file", "Check characters",
                                 "GS1 fields (AI \u2192 field)", "Preview"}));

  EXPECT_EQ(Edit("fieldNumber")->text(), "1");
  EXPECT_EQ(Edit("importBox")->text(), "in.txt");
  EXPECT_EQ(Edit("exportBox")->text(), "out.txt");
  EXPECT_EQ(Edit("recordsDone")->text(), "0");
  EXPECT_TRUE(Edit("recordsDone")->isReadOnly());
  EXPECT_TRUE(Edit("fontBox")->isReadOnly());
  EXPECT_EQ(Edit("fontBox")->text(), "");

  ASSERT_EQ(TypeList()->count(), 35);
  for (int row = 0; row < TypeList()->count(); ++row) {
    EXPECT_EQ(TypeList()->itemText(row), lumodb::DialogTypes()[row].displayName) << row;
  }
  EXPECT_EQ(TypeList()->currentIndex(), -1);
  EXPECT_EQ(FormatList()->count(), 0);
  EXPECT_EQ(FocusName(), "typeList");
}

TEST_F(MainDialogTest, TabMovesThroughTheControlsInTheirOrder) {
  const QStringList expected = {"formatList",     "importBrowse",  "importBox",     "exportBrowse",
                                "exportBox",      "firstRowNames", "mailMerge",     "addCheck",
                                "checkInMessage", "barCode",       "humanReadable", "fieldNumber",
                                "inputSeparator", "commandLine",   "moduleSize",    "process",
                                "done",           "typeList"};
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusName();
  }
  EXPECT_EQ(visited.join(' ').toStdString(), expected.join(' ').toStdString());
}

// Alt+R once both browsed for the import file and ticked "Bar code": every control that takes
// input has a mnemonic of its own, its own text's or its label's, and no two share one.
TEST_F(MainDialogTest, MnemonicsAreUniqueAndReachEveryInput) {
  QMap<QString, QStringList> owners;
  QSet<QWidget*> reached;
  const auto note = [&](const QString& text, QWidget* target) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty()) return;
    owners[key.toString()] << (target ? target->objectName() : text);
    if (target) reached.insert(target);
  };
  for (QLabel* label : dialog_.findChildren<QLabel*>()) note(label->text(), label->buddy());
  for (QAbstractButton* button : dialog_.findChildren<QAbstractButton*>()) {
    note(button->text(), button);
  }
  for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
    EXPECT_EQ(it.value().size(), 1)
        << it.key().toStdString() << ": " << it.value().join(", ").toStdString();
  }
  for (QWidget* control : dialog_.findChildren<QWidget*>()) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    const bool input =
        (edit && !edit->isReadOnly() && !InsideABox(edit)) || qobject_cast<QComboBox*>(control) ||
        qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QAbstractButton*>(control);
    if (input && control->focusPolicy() != Qt::NoFocus) {
      EXPECT_TRUE(reached.contains(control)) << control->objectName().toStdString();
    }
  }
}

TEST_F(MainDialogTest, ProcessWithNoTypeAsksForOneUnderTheBusyCursor) {
  Click("process");
  ASSERT_EQ(prompt_.messages.size(), 1u);
  EXPECT_EQ(prompt_.messages[0].text, "Select Bar Code Type and Format.");
  EXPECT_FALSE(prompt_.messages[0].question);
  EXPECT_EQ(prompt_.cursors[0], Qt::BusyCursor);
  EXPECT_EQ(Edit("recordsDone")->text(), "0");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(dialog_.waitCursorDepth(), 0);
}

TEST_F(MainDialogTest, ChoosingATypeFillsItsFormatsAndFont) {
  ChooseType("Code 39");
  QStringList formats;
  for (int row = 0; row < FormatList()->count(); ++row) formats << FormatList()->itemText(row);
  EXPECT_EQ(formats,
            QStringList({"No special formatting.", "Switch off extended character set support."}));
  EXPECT_EQ(FormatList()->currentIndex(), 0);
  EXPECT_EQ(Edit("fontBox")->text(), "Lumo Code 39 ...");
  EXPECT_EQ(lumodb::dialog::BuildTopic(dialog_.Entries()), "C39-0.BA");

  ChooseTypeByKeys("Codabar");
  EXPECT_EQ(FormatList()->count(), 33);
  EXPECT_EQ(Edit("fontBox")->text(), "Lumo Codabar ...");
}

// Moving through or opening the type list once reset the chosen option to the first entry, so the
// file was converted with another option than the one shown before.
TEST_F(MainDialogTest, TouchingTheTypeListKeepsTheFormat) {
  const struct {
    const char* name;
    std::function<void(MainDialogTest&)> touch;
  } touches[] = {
      {"tab into and out of the list",
       [](MainDialogTest& t) {
         QTest::keyClick(t.FormatList(), Qt::Key_Backtab);
         EXPECT_EQ(t.FocusName(), "typeList");
         QTest::keyClick(t.TypeList(), Qt::Key_Tab);
       }},
      {"open and close the list",
       [](MainDialogTest& t) {
         QTest::keyClick(t.TypeList(), Qt::Key_F4);
         ASSERT_TRUE(t.TypeList()->view()->isVisible());
         QTest::keyClick(t.TypeList()->view(), Qt::Key_Escape);
       }},
      {"pick the same type again", [](MainDialogTest& t) { t.ChooseType("Code 128"); }},
      {"click into the list and tab on",
       [](MainDialogTest& t) {
         t.TypeList()->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(t.TypeList(), Qt::Key_Tab);
       }},
  };
  for (const auto& touch : touches) {
    ChooseType("EAN-13");
    ChooseType("Code 128");
    FormatList()->setFocus(Qt::TabFocusReason);
    MoveFormatDown(2);
    ASSERT_EQ(FormatList()->currentText(), "Limit to Code 128 Subset B only.") << touch.name;
    touch.touch(*this);
    EXPECT_EQ(FormatList()->currentText(), "Limit to Code 128 Subset B only.") << touch.name;
    EXPECT_EQ(TypeList()->currentText(), "Code 128") << touch.name;
    EXPECT_EQ(lumodb::dialog::BuildTopic(dialog_.Entries()), "C128-2.BA") << touch.name;
  }
  // Another type brings its own list, from its first entry.
  ChooseType("Codabar");
  EXPECT_EQ(FormatList()->count(), 33);
  EXPECT_EQ(FormatList()->currentIndex(), 0);
}

TEST_F(MainDialogTest, FieldNumberTakesOnlyDigits) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"abc", ""}, {"a1b2", "12"}, {"-3", "3"}, {" 7", "7"}, {"12345678901", "123456789"}};
  for (const auto& c : cases) {
    Retype("fieldNumber", QString::fromUtf8(c.typed));
    EXPECT_EQ(Edit("fieldNumber")->text(), c.shown) << c.typed;
  }
}

TEST_F(MainDialogTest, EachCheckBoxTogglesItsFlag) {
  const struct {
    const char* name;
    bool DialogEntries::*flag;
  } boxes[] = {
      {"firstRowNames", &DialogEntries::firstRowNames},   {"addCheck", &DialogEntries::addCheck},
      {"checkInMessage", &DialogEntries::checkInMessage}, {"barCode", &DialogEntries::barCode},
      {"humanReadable", &DialogEntries::humanReadable},
  };
  for (const auto& box : boxes) {
    const bool before = dialog_.Entries().*box.flag;
    ClickBox(box.name);
    EXPECT_EQ(dialog_.Entries().*box.flag, !before) << box.name;
    ClickBox(box.name);
    EXPECT_EQ(dialog_.Entries().*box.flag, before) << box.name;
  }
}

TEST_F(MainDialogTest, TopicFollowsTypeFormatAndBoxes) {
  ChooseType("Codabar");
  FormatList()->setFocus(Qt::TabFocusReason);
  MoveFormatDown(21);
  EXPECT_EQ(FormatList()->currentText(), "Start 'A', Stop 'B'. Visible.");
  ClickBox("addCheck");
  ClickBox("barCode");
  ClickBox("humanReadable");
  EXPECT_EQ(lumodb::dialog::BuildTopic(dialog_.Entries()), "CODA-e.H");

  ChooseType("UPC-A");
  ClickBox("humanReadable");
  EXPECT_EQ(lumodb::dialog::BuildTopic(dialog_.Entries()), "UA-0.");
}

TEST_F(MainDialogTest, EnterPressesProcess) {
  for (const char* name : {"fieldNumber", "importBox", "typeList", "addCheck"}) {
    prompt_.messages.clear();
    QWidget* control = dialog_.findChild<QWidget*>(QLatin1String(name));
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, Qt::Key_Return);
    ASSERT_EQ(prompt_.messages.size(), 1u) << name;
    EXPECT_EQ(prompt_.messages[0].text, "Select Bar Code Type and Format.") << name;
  }
}

TEST_F(MainDialogTest, BrowsersReplaceTheBoxOrLeaveItOnCancel) {
  const QStringList filters = {"CSV files (*.csv)", "Text files (*.txt)", "All files (*)"};
  const QString longPath = "/data/" + QString(300, 'x') + "/items.csv";
  const QString tmp = QDir::tempPath();
  const struct {
    const char* button;
    const char* box;
    bool save;
    const char* title;
    const char* firstFilter;  // selected when the box holds out.txt in the current folder
  } browsers[] = {
      {"importBrowse", "importBox", false, "Import Filename", "CSV files (*.csv)"},
      {"exportBrowse", "exportBox", true, "Export Filename", "Text files (*.txt)"},
  };
  for (const auto& b : browsers) {
    files_.requests.clear();
    Retype(b.box, "out.txt");
    files_.answers = {tmp + "/labels.csv", longPath, std::nullopt};
    Click(b.button);
    EXPECT_EQ(Edit(b.box)->text(), tmp + "/labels.csv") << b.button;
    Click(b.button);
    EXPECT_EQ(Edit(b.box)->text(), longPath) << b.button;
    Click(b.button);
    EXPECT_EQ(Edit(b.box)->text(), longPath) << b.button << " after Cancel";
    ASSERT_EQ(files_.requests.size(), 3u);
    const lumodb::ui::BrowseRequest& first = files_.requests[0].browse;
    EXPECT_EQ(files_.requests[0].save, b.save) << b.button;
    EXPECT_EQ(first.title, b.title) << b.button;
    EXPECT_EQ(first.nameFilters, filters) << b.button;
    EXPECT_EQ(first.selectedFilter, b.firstFilter) << b.button;
    EXPECT_EQ(first.folder, "") << b.button;
    // The next browse starts where the last path lies, on CSV files.
    EXPECT_EQ(files_.requests[1].browse.folder, tmp) << b.button;
    EXPECT_EQ(files_.requests[1].browse.selectedFilter, "CSV files (*.csv)") << b.button;
  }
  EXPECT_EQ(dialog_.Entries().importPath, longPath.toStdString());
}

void CheckAndCloseAboutBox(QWidget* window) {
  auto* about = qobject_cast<AboutBox*>(window);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), "About Database Utility");
  auto* line = about->findChildren<QLabel*>().value(0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "Tarn-DB v2000 Database Utility (32-Bit)");
  EXPECT_TRUE(line->alignment() & Qt::AlignHCenter);
  auto* version = about->findChild<QLabel*>(QStringLiteral("version"));
  ASSERT_NE(version, nullptr);
  EXPECT_TRUE(version->text().startsWith(QStringLiteral("Version ") + lumodb_version()));
  EXPECT_TRUE(version->text().contains("MIT")) << version->text().toStdString();
  auto* ok = about->findChild<QPushButton*>(QStringLiteral("ok"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "&OK");
  EXPECT_TRUE(ok->isDefault());
  QTest::mouseClick(ok, Qt::LeftButton);
}

// F1 opens the manual from the program itself, on the dialog's page, its links followed within.
TEST_F(MainDialogTest, F1OpensTheManual) {
  QTest::keyClick(&dialog_, Qt::Key_F1);
  auto* pages = dialog_.findChild<QTextBrowser*>(QStringLiteral("manualPages"));
  ASSERT_NE(pages, nullptr);
  EXPECT_TRUE(pages->isVisible());
  EXPECT_TRUE(pages->toPlainText().contains("Process")) << pages->toPlainText().toStdString();
  const QString before = pages->toPlainText();
  pages->setSource(QUrl(QStringLiteral("command-line.md")), QTextDocument::MarkdownResource);
  EXPECT_NE(pages->toPlainText(), before);
  EXPECT_FALSE(pages->toPlainText().isEmpty());
}

// Every control that takes input or acts says in a sentence what it does.
TEST_F(MainDialogTest, EveryControlHasATooltip) {
  for (QWidget* control : dialog_.findChildren<QWidget*>()) {
    if (qobject_cast<QMenuBar*>(control->parent())) continue;  // the menu bar's own overflow button
    const bool acts = qobject_cast<QComboBox*>(control) ||
                      qobject_cast<QAbstractButton*>(control) ||
                      qobject_cast<QAbstractSpinBox*>(control) ||
                      (qobject_cast<QLineEdit*>(control) && !InsideABox(control));
    if (acts) {
      EXPECT_FALSE(control->toolTip().isEmpty())
          << control->objectName().toStdString() << " " << control->metaObject()->className();
    }
  }
}

TEST_F(MainDialogTest, ContextMenuOffersTheAboutBox) {
  QString offered;
  WhenOpen menu(QApplication::activePopupWidget, [&offered](QWidget* popup) {
    auto* asMenu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(asMenu, nullptr);
    ASSERT_FALSE(asMenu->actions().isEmpty());
    offered = asMenu->actions().last()->text();
    QTest::keyClick(asMenu, Qt::Key_Up);  // from none to the last
    QTest::keyClick(asMenu, Qt::Key_Return);
  });
  WhenOpen about([] { return QApplication::activePopupWidget() ? nullptr : ModalWindow(); },
                 CheckAndCloseAboutBox);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          dialog_.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&dialog_, &event);
  EXPECT_EQ(offered, "&About Database Utility...");
  EXPECT_TRUE(about.acted());
}

TEST_F(MainDialogTest, EscapeClosesTheAboutBox) {
  WhenOpen about(ModalWindow, [](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); });
  dialog_.ShowAboutBox();
  EXPECT_TRUE(about.acted());
}

TEST(MainDialog, DoneEscapeAndTheCloseBoxCloseIt) {
  const struct {
    const char* name;
    std::function<void(MainDialog&)> close;
  } ways[] = {
      {"Done",
       [](MainDialog& d) {
         QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("done")), Qt::LeftButton);
       }},
      {"Escape", [](MainDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](MainDialog& d) { d.close(); }},
  };
  for (const auto& way : ways) {
    lumodb::ui::ScriptedPrompt prompt;
    ScriptedFileBrowser files;
    MainDialog dialog(&prompt, &files);
    dialog.show();
    way.close(dialog);
    EXPECT_FALSE(dialog.isVisible()) << way.name;
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << way.name;
    EXPECT_TRUE(prompt.messages.empty()) << way.name;
  }
}

TEST_F(DialogRunTest, ConvertsAFileAndShowsRecordsDone) {
  ChooseType("Code 39");
  Retype("importBox", PathOf("items.csv"));
  files_.answers = {PathOf("labels.txt")};
  Click("exportBrowse");
  ClickBox("firstRowNames");
  ClickBox("humanReadable");
  Click("process");
  EXPECT_TRUE(prompt_.messages.empty());
  EXPECT_EQ(Edit("recordsDone")->text(), "3");

  char bar[lumodb::kOutputBufferSize], human[lumodb::kOutputBufferSize];
  ASSERT_EQ(lumodb::BarcodeEncode("C333", human, bar, "C39-0.BHA", nullptr, nullptr), 0);
  const std::string output = Output();
  EXPECT_EQ(output.rfind("SKU\r\nName\r\nBARCODE\r\nHUMAN\r\nA1\r\nBolt\r\n", 0), 0u) << output;
  const std::string last = "C333\r\nGear\r\n\"" + std::string(bar) + "\"\r\n\"" + human + "\"\r\n";
  ASSERT_GE(output.size(), last.size());
  EXPECT_EQ(output.substr(output.size() - last.size()), last);

  // A second Process asks before it overwrites, with the last run's count gone; a field past the
  // record's end writes nothing.
  prompt_.messages.clear();
  prompt_.cursors.clear();
  Retype("fieldNumber", "9");
  QString recordsDuringRun;
  prompt_.onMessage = [&] {
    if (recordsDuringRun.isEmpty()) recordsDuringRun = Edit("recordsDone")->text();
  };
  Click("process");
  prompt_.onMessage = nullptr;
  EXPECT_EQ(recordsDuringRun, "0");
  ASSERT_EQ(prompt_.messages.size(), 2u);
  // The question names the file it is about.
  EXPECT_EQ(prompt_.messages[0].text, "The export file already exists:\n" +
                                          (dir_ / "labels.txt").string() + "\nOverwrite it?");
  EXPECT_TRUE(prompt_.messages[0].question);
  // The run's own text, the same as on the command line.
  EXPECT_EQ(prompt_.messages[1].text,
            "line 1: Field To Convert, out of range. (field 9 asked, the record has 2 fields)");
  EXPECT_EQ(prompt_.cursors[1], Qt::BusyCursor);
  EXPECT_EQ(Edit("recordsDone")->text(), "0");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// After a click on Process the focus is back on Process: Enter runs it again (and is asked about
// the file it wrote), never Done.
TEST_F(DialogRunTest, EnterAfterAClickOnProcessProcessesAgain) {
  ChooseType("Code 39");
  Retype("importBox", PathOf("items.csv"));
  Retype("exportBox", PathOf("labels.txt"));
  prompt_.messages.clear();
  Click("process");
  ASSERT_EQ(Edit("recordsDone")->text(), "4");
  EXPECT_EQ(FocusName(), "process");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(dialog_.isVisible());
  ASSERT_EQ(prompt_.messages.size(), 1u);
  EXPECT_TRUE(prompt_.messages[0].question);
  EXPECT_NE(prompt_.messages[0].text.find("labels.txt"), std::string::npos);
}

// A number typed into the field box is the number Enter runs with, names offered or not.
TEST_F(DialogRunTest, TheFieldBoxKeepsTheNumberTypedForEnter) {
  ChooseType("Code 39");
  Retype("importBox", PathOf("items.csv"));
  Retype("exportBox", PathOf("labels.txt"));
  ClickBox("firstRowNames");
  auto* field = Child<QComboBox>("fieldNumber");
  ASSERT_TRUE(QTest::qWaitFor([field] { return field->count() == 2; }));  // "1: SKU", "2: Name"
  Retype("fieldNumber", QStringLiteral("1"));
  QTest::keyClick(Edit("fieldNumber"), Qt::Key_Return);
  EXPECT_EQ(field->currentText(), "1");
  EXPECT_EQ(Edit("recordsDone")->text(), "3");
  char bar[lumodb::kOutputBufferSize];
  ASSERT_EQ(lumodb::BarcodeEncode("B22", nullptr, bar, "C39-0.BA", nullptr, nullptr), 0);
  EXPECT_NE(Output().find("B22\r\nNut\r\n\"" + std::string(bar) + "\""), std::string::npos)
      << Output();
}

TEST_F(DialogRunTest, AnotherImportFileClearsTheLastRun) {
  ChooseType("Code 39");
  Retype("importBox", PathOf("items.csv"));
  Retype("exportBox", PathOf("labels.txt"));
  ClickBox("firstRowNames");
  Click("process");
  ASSERT_EQ(Edit("recordsDone")->text(), "3");
  ASSERT_FALSE(Child<QLabel>("runSummary")->text().isEmpty());
  Retype("importBox", PathOf("other.csv"));
  EXPECT_EQ(Edit("recordsDone")->text(), "0");
  EXPECT_TRUE(Child<QLabel>("runSummary")->text().isEmpty());
}

TEST_F(DialogRunTest, ADroppedFileBecomesTheImportFile) {
  const struct {
    const char* name;
    QList<QUrl> urls;
    bool taken;
  } drops[] = {
      {"a folder", {QUrl::fromLocalFile(QString::fromStdString(dir_.string()))}, false},
      {"two files",
       {QUrl::fromLocalFile(PathOf("items.csv")), QUrl::fromLocalFile(PathOf("x"))},
       false},
      {"a web address", {QUrl(QStringLiteral("https://example.com/items.csv"))}, false},
      {"one file", {QUrl::fromLocalFile(PathOf("items.csv"))}, true},
  };
  for (const auto& drop : drops) {
    QMimeData data;
    data.setUrls(drop.urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog_, &enter);
    EXPECT_EQ(enter.isAccepted(), drop.taken) << drop.name;
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog_, &dropped);
  }
  EXPECT_EQ(Edit("importBox")->text(), PathOf("items.csv"));
  EXPECT_EQ(Edit("exportBox")->text(), PathOf("items-barcodes.csv"));
}

TEST_F(DialogRunTest, MailMergeBoxJoinsEachRecordOnOneLine) {
  ChooseType("Code 39");
  Retype("importBox", PathOf("items.csv"));
  Retype("exportBox", PathOf("labels.txt"));
  ClickBox("firstRowNames");
  ClickBox("mailMerge");
  Click("process");
  EXPECT_TRUE(prompt_.messages.empty());
  EXPECT_EQ(Edit("recordsDone")->text(), "3");
  char bar[lumodb::kOutputBufferSize];
  ASSERT_EQ(lumodb::BarcodeEncode("B22", nullptr, bar, "C39-0.BA", nullptr, nullptr), 0);
  const std::string output = Output();
  EXPECT_EQ(output.rfind("SKU,Name,BARCODE\r\nA1,Bolt,", 0), 0u) << output;
  EXPECT_NE(output.find("\r\nB22,Nut,\"" + std::string(bar) + "\"\r\n"), std::string::npos)
      << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 4) << output;
}

}  // namespace
