// SPDX-License-Identifier: MIT
// The dialog's preview under Qt's offscreen platform: it follows every change of the entries,
// offers the matching command line, and draws symbols that a reader decodes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "dialog/dialog_window.h"
#include "dialog/preview_panel.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"
#include "support/qt_support.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::MainDialog;
using lumodb::dialog::Preview;
using lumodb::dialog::PreviewPanel;

// Long enough for the preview's delay, short enough for a failing test not to hang.
constexpr int kUpdateWaitMilliseconds = 2000;

std::string Bar(const char* message, const char* topic) {
  char bar[lumodb::kOutputBufferSize] = "";
  EXPECT_EQ(lumodb::BarcodeEncode(message, nullptr, bar, topic, nullptr, nullptr), 0) << message;
  return bar;
}

class PreviewTest : public ::testing::Test {
 public:
  PreviewTest() : dialog_(&prompt_, &files_) {}

  void SetUp() override {
    dir_ = lumodb::test::MakeScratchDir("lumodb-dialog-preview");
    std::ofstream(dir_ / "items.csv", std::ios::binary)
        << "Id,EAN,Code\n1,590123412345,LUMO-128\n2,400638133393,ab12\n";
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
  }
  void TearDown() override { fs::remove_all(dir_); }

  template <class Widget>
  Widget* Child(const char* name) {
    auto* widget = dialog_.findChild<Widget*>(QLatin1String(name));
    if (!widget) ADD_FAILURE() << "no control " << name;
    return widget;
  }
  const Preview& Shown() { return Child<PreviewPanel>("preview")->shown(); }
  QString CommandLine() { return Child<QLineEdit>("commandLine")->text(); }
  void ChooseType(const char* name) {
    auto* types = Child<QComboBox>("typeList");
    types->setCurrentIndex(types->findText(QString::fromUtf8(name)));
  }
  std::string ItemsPath() const { return (dir_ / "items.csv").string(); }

  lumodb::ui::ScriptedPrompt prompt_;
  lumodb::testing::ScriptedFileBrowser files_;
  MainDialog dialog_;
  fs::path dir_;
};

TEST_F(PreviewTest, FollowsEveryChangeOfTheEntries) {
  const struct {
    const char* name;
    std::function<void(PreviewTest&)> change;
    std::function<bool(PreviewTest&)> shows;
  } steps[] = {
      {"at start", [](PreviewTest&) {},
       [](PreviewTest& t) {
         return t.Shown().notice == "Choose a bar code type and format to see the preview.";
       }},
      {"type", [](PreviewTest& t) { t.ChooseType("EAN-13"); },
       [](PreviewTest& t) {
         return t.Shown().fontFamily == "Lumo EAN" &&
                t.CommandLine() == "lumodb in.txt out.txt E13-0.BA 1 0";
       }},
      {"import path, typed",
       [](PreviewTest& t) {
         QLineEdit* box = t.Child<QLineEdit>("importBox");
         box->clear();
         QTest::keyClicks(box, QString::fromStdString(t.ItemsPath()));
       },
       [](PreviewTest& t) {
         // Field 1 holds no EAN: each record shows the encoder's error in its place.
         return t.Shown().records.size() == 3 && !t.Shown().records[0].error.empty();
       }},
      {"field number",
       [](PreviewTest& t) {
         QLineEdit* box = t.Child<QLineEdit>("fieldNumber");
         box->selectAll();
         QTest::keyClicks(box, "2");
       },
       [](PreviewTest& t) {
         return t.Shown().records.size() == 3 && t.Shown().records[1].human == "5901234123457";
       }},
      {"first row names", [](PreviewTest& t) { t.Child<QCheckBox>("firstRowNames")->click(); },
       [](PreviewTest& t) {
         return t.Shown().records.size() == 2 && t.Shown().records[0].value == "590123412345";
       }},
      {"another type",
       [](PreviewTest& t) {
         t.ChooseType("Code 128");
         t.Child<QLineEdit>("fieldNumber")->setText("3");
       },
       [](PreviewTest& t) {
         return t.Shown().records.size() == 2 &&
                t.Shown().records[1].bar == Bar("ab12", "C128-0.BHA");
       }},
      {"format option",
       [](PreviewTest& t) { t.Child<QComboBox>("formatList")->setCurrentIndex(3); },
       [](PreviewTest& t) {
         // Subset C holds no letters: the error shows in the record's place.
         return t.Shown().records.size() == 2 && !t.Shown().records[1].error.empty() &&
                t.Shown().form == "Code 128: Limit to Code 128 Subset C only.";
       }},
      {"check box", [](PreviewTest& t) { t.Child<QCheckBox>("addCheck")->click(); },
       [](PreviewTest& t) { return t.CommandLine().contains(" C128-3.B "); }},
      {"mail merge", [](PreviewTest& t) { t.Child<QCheckBox>("mailMerge")->click(); },
       [](PreviewTest& t) { return t.CommandLine().startsWith("lumodb --separator=, "); }},
  };
  for (const auto& step : steps) {
    step.change(*this);
    EXPECT_TRUE(QTest::qWaitFor([&] { return step.shows(*this); }, kUpdateWaitMilliseconds))
        << step.name << ": " << Shown().notice << " " << CommandLine().toStdString();
  }
  QTest::mouseClick(Child<QPushButton>("copyCommandLine"), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), CommandLine());
}

// With the first row naming the fields, the field box offers the names and still takes a number.
TEST_F(PreviewTest, FieldsChosenByName) {
  ChooseType("EAN-13");
  Child<QLineEdit>("importBox")->setText(QString::fromStdString(ItemsPath()));
  auto* fields = Child<QComboBox>("fieldNumber");
  dialog_.UpdatePreview();
  EXPECT_EQ(fields->count(), 0);
  Child<QCheckBox>("firstRowNames")->setChecked(true);
  dialog_.UpdatePreview();
  QStringList offered;
  for (int i = 0; i < fields->count(); ++i) offered << fields->itemText(i);
  EXPECT_EQ(offered, QStringList({"1: Id", "2: EAN", "3: Code"}));
  EXPECT_EQ(fields->currentText(), "1");  // the typed number stays

  fields->setCurrentIndex(1);
  dialog_.UpdatePreview();
  ASSERT_EQ(Shown().records.size(), 2u);
  EXPECT_EQ(Shown().records[0].human, "5901234123457");
  EXPECT_TRUE(CommandLine().endsWith(" E13-0.BA 2 1")) << CommandLine().toStdString();
  EXPECT_EQ(dialog_.Entries().fieldNumber, "2");

  Child<QLineEdit>("fieldNumber")->selectAll();
  QTest::keyClicks(Child<QLineEdit>("fieldNumber"), "3");
  dialog_.UpdatePreview();
  EXPECT_TRUE(CommandLine().endsWith(" E13-0.BA 3 1")) << CommandLine().toStdString();
}

// The preview follows the import file as it changes on disk, and says before Process what would
// go wrong.
TEST_F(PreviewTest, FollowsTheFileOnDiskAndWarnsBeforeProcess) {
  ChooseType("EAN-13");
  Child<QLineEdit>("importBox")->setText(QString::fromStdString(ItemsPath()));
  Child<QLineEdit>("fieldNumber")->setText("2");
  Child<QCheckBox>("firstRowNames")->setChecked(true);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Shown().records.size() == 2; }, kUpdateWaitMilliseconds));
  std::ofstream(dir_ / "items.csv", std::ios::app) << "3,978030640615,x\n";
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Shown().records.size() == 3; }, kUpdateWaitMilliseconds));
  // Saved by replacing the file, as editors do.
  std::ofstream(dir_ / "new.csv", std::ios::binary) << "Id,EAN\n1,590123412345\n";
  fs::rename(dir_ / "new.csv", dir_ / "items.csv");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Shown().records.size() == 1; }, kUpdateWaitMilliseconds));

  auto* warnings = Child<QLabel>("previewWarnings");
  EXPECT_TRUE(warnings->isHidden());
  Child<QLineEdit>("exportBox")->setText(QString::fromStdString(ItemsPath()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !warnings->isHidden(); }, kUpdateWaitMilliseconds));
  EXPECT_TRUE(warnings->text().contains("is the import file")) << warnings->text().toStdString();
}

// Why a file shows no records is said in the warnings' place and colour, with the warnings about
// the entries; what to fill in is said where the records would be.
TEST_F(PreviewTest, WhyNoRecordsShowIsAWarning) {
  auto* warnings = Child<QLabel>("previewWarnings");
  ChooseType("EAN-13");
  Child<QLineEdit>("importBox")->setText(QString::fromStdString(ItemsPath()));
  Child<QLineEdit>("fieldNumber")->setText("12");
  dialog_.UpdatePreview();
  EXPECT_FALSE(warnings->isHidden());
  EXPECT_EQ(warnings->text(), "line 1: field 12 asked, the record has 3 fields (separator: comma)");
  EXPECT_EQ(warnings->palette().color(QPalette::WindowText), QColor(0xb0, 0x00, 0x20));

  std::ofstream(dir_ / "photo.jpg", std::ios::binary)
      << std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
  Child<QLineEdit>("importBox")->setText(QString::fromStdString((dir_ / "photo.jpg").string()));
  Child<QLineEdit>("exportBox")->setText(QString::fromStdString((dir_ / "photo.jpg").string()));
  dialog_.UpdatePreview();
  const QStringList lines = warnings->text().split('\n');
  ASSERT_EQ(lines.size(), 2) << warnings->text().toStdString();
  EXPECT_TRUE(lines[0].endsWith("photo.jpg: not a text file (a NUL byte at offset 4)"))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains("is the import file")) << lines[1].toStdString();

  Child<QLineEdit>("importBox")->clear();
  dialog_.UpdatePreview();
  EXPECT_FALSE(warnings->text().contains("not a text file")) << warnings->text().toStdString();
  EXPECT_EQ(Shown().notice, "Fill in the import file to see the preview.");
}

}  // namespace
