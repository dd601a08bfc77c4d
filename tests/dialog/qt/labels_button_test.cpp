// SPDX-License-Identifier: MIT
// The "Labels…" button with a stub in place of the label command: what it is given, what the
// person is told, the PDF opened, Cancel; the dialog goes on while the command runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialog/dialog_window.h"
#include "support/dialog_entries.h"
#include "support/qt_support.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::DialogEntries;
using lumodb::dialog::LabelsTools;
using lumodb::dialog::MainDialog;
using lumodb::ui::Answer;

constexpr int kWaitMilliseconds = 10000;
constexpr char kWideWarning[] =
    "record 2: the bar code is 80.1 mm wide, wider than its 67.0 mm label cell";

class LabelsButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lumodb::test::MakeScratchDir("lumodb-labels-button");
    std::ofstream(dir_ / "items.csv", std::ios::binary)
        << "id,ean\n1,590123412345\n2,400638133393\n";
    dialog_.show();
    DialogEntries entries;
    entries.typeRow = lumodb::test::RowOf("EAN-13");
    entries.formatRow = 0;
    entries.importPath = (dir_ / "items.csv").string();
    entries.exportPath = (dir_ / "items-barcodes.csv").string();
    entries.fieldNumber = "2";
    entries.firstRowNames = entries.mailMerge = entries.humanReadable = true;
    dialog_.ShowEntries(entries);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A stand-in for the label command: records its arguments, then runs `body` (sh), with $pdf the
  // last argument.
  void UseStub(const std::string& body) {
    const fs::path stub = dir_ / "lumodb-labels";
    std::ofstream(stub, std::ios::binary)
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir_ / "arguments.txt").string()
        << "'\nfor pdf; do :; done\n"
        << body << "\n";
    ::chmod(stub.c_str(), 0755);
    LabelsTools tools;
    tools.command = QString::fromStdString(stub.string());
    tools.office = QStringLiteral("/bin/true");
    tools.open = [this](const QUrl& url) {
      opened_.push_back(url);
      return true;
    };
    dialog_.SetLabelsTools(tools);
  }
  QPushButton* Button() { return dialog_.findChild<QPushButton*>(QStringLiteral("labels")); }
  std::string Summary() {
    return dialog_.findChild<QLabel*>(QStringLiteral("runSummary"))->text().toStdString();
  }
  // Converts, chooses the PDF and presses the button; waits for the command to end.
  void ConvertAndPrint() {
    ASSERT_GT(dialog_.ProcessRequest(), 0);
    ASSERT_TRUE(Button()->isEnabled());
    files_.answers.push_back(QString::fromStdString(Pdf()));
    QTest::mouseClick(Button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog_.labelsRunning(); }, kWaitMilliseconds));
  }
  std::string Pdf() const { return (dir_ / "sheet.pdf").string(); }
  std::vector<std::string> Notices() const {
    std::vector<std::string> notices;
    for (const auto& message : prompt_.messages) {
      if (!message.question) notices.push_back(message.text);
    }
    return notices;
  }

  fs::path dir_;
  lumodb::ui::ScriptedPrompt prompt_;
  lumodb::testing::ScriptedFileBrowser files_;
  MainDialog dialog_{&prompt_, &files_};
  std::vector<QUrl> opened_;
};

TEST_F(LabelsButtonTest, ShownWithTheToolsEnabledOnceTheExportFileIsThere) {
  dialog_.SetLabelsTools(LabelsTools());
  EXPECT_FALSE(Button()->isVisibleTo(&dialog_));
  UseStub("exit 0");
  EXPECT_TRUE(Button()->isVisibleTo(&dialog_));
  EXPECT_FALSE(Button()->isEnabled());
  ASSERT_GT(dialog_.ProcessRequest(), 0);
  EXPECT_TRUE(Button()->isEnabled());
}

// An empty export file gives no labels. A file an earlier session wrote is offered as long as it
// holds something, and so is a finished run's file after a run that stopped before writing.
TEST_F(LabelsButtonTest, EnabledOnlyForRecordsOfAFinishedRun) {
  UseStub("exit 0");
  const fs::path out = dir_ / "items-barcodes.csv";
  std::ofstream(out, std::ios::binary).flush();
  dialog_.UpdatePreview();
  EXPECT_FALSE(Button()->isEnabled()) << "empty file";
  std::ofstream(out, std::ios::binary) << "Id,BARCODE\r\n1,x\r\n";
  dialog_.UpdatePreview();
  EXPECT_TRUE(Button()->isEnabled()) << "left by an earlier session";

  ASSERT_GT(dialog_.ProcessRequest(), 0);
  EXPECT_TRUE(Button()->isEnabled()) << "finished run";
  const std::string finished = lumodb::test::ReadFile(out);
  dialog_.findChild<QLineEdit*>(QStringLiteral("fieldNumber"))->setText(QStringLiteral("9"));
  EXPECT_EQ(dialog_.ProcessRequest(), 0);            // the field is past every record's end
  ASSERT_EQ(lumodb::test::ReadFile(out), finished);  // a run that wrote nothing leaves the file
  EXPECT_TRUE(Button()->isEnabled()) << "the finished run's records are still there";
}

TEST_F(LabelsButtonTest, RunsOnTheExportFileWithTheTypesTopicShowsWarningsAndOpensThePdf) {
  UseStub(std::string("printf '%%PDF-1.4\\n' > \"$pdf\"\n") + "echo 'lumodb-labels: " +
          kWideWarning + "' >&2\necho \"lumodb-labels: 2 labels in $pdf\" >&2\nexit 3");
  ConvertAndPrint();
  ASSERT_EQ(files_.requests.size(), 1u);
  const auto& request = files_.requests[0];
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.browse.title, "Labels PDF");
  EXPECT_EQ(fs::path(request.browse.folder.toStdString()), dir_);
  EXPECT_EQ(request.browse.fileName, "items-barcodes.pdf");
  EXPECT_EQ(
      lumodb::test::ReadFile(dir_ / "arguments.txt"),
      "--topic=E13-0.BHA\n--\n" + (dir_ / "items-barcodes.csv").string() + "\n" + Pdf() + "\n");
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find(kWideWarning), std::string::npos) << Notices()[0];
  EXPECT_NE(Summary().find("Labels written to " + Pdf()), std::string::npos) << Summary();
  EXPECT_EQ(opened_, std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(Pdf()))});
  EXPECT_TRUE(Button()->isEnabled());
}

TEST_F(LabelsButtonTest, AFailureIsToldWithTheCommandsMessage) {
  UseStub("echo \"lumodb-labels: LibreOffice (soffice) did not start (3 attempts)\" >&2\nexit 1");
  ConvertAndPrint();
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("could not be printed"), std::string::npos) << Notices()[0];
  EXPECT_NE(Notices()[0].find("LibreOffice (soffice) did not start"), std::string::npos);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(LabelsButtonTest, CancelStopsTheCommandWhileTheDialogGoesOn) {
  UseStub(
      "trap 'kill $sleeper; echo \"lumodb-labels: stopped by SIGTERM: nothing written\" >&2; "
      "exit 143' TERM\nsleep 30 & sleeper=$!\nwait $sleeper");
  ASSERT_GT(dialog_.ProcessRequest(), 0);
  files_.answers.push_back(QString::fromStdString(Pdf()));
  QTest::mouseClick(Button(), Qt::LeftButton);
  ASSERT_TRUE(dialog_.labelsRunning());
  auto* progress = dialog_.findChild<QProgressDialog*>(QStringLiteral("labelsProgress"));
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([progress] { return progress->isVisible(); }, kWaitMilliseconds));
  EXPECT_FALSE(Button()->isEnabled());
  auto* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog_.labelsRunning(); }, kWaitMilliseconds));
  EXPECT_NE(Summary().find("Labels stopped"), std::string::npos) << Summary();
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(fs::exists(Pdf()));
}

TEST_F(LabelsButtonTest, NothingRunsWhenTheExportCannotMakeLabelsOrThePdfIsKept) {
  UseStub("exit 0");
  ASSERT_GT(dialog_.ProcessRequest(), 0);
  // An export without the first row of names cannot be printed: said before anything is asked.
  DialogEntries entries = dialog_.Entries();
  entries.mailMerge = false;
  dialog_.ShowEntries(entries);
  QTest::mouseClick(Button(), Qt::LeftButton);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("One record per line"), std::string::npos);
  EXPECT_TRUE(files_.requests.empty());
  // An existing PDF is replaced only when the person says so.
  entries.mailMerge = true;
  dialog_.ShowEntries(entries);
  std::ofstream(Pdf()) << "%PDF-1.4\n";
  prompt_ = lumodb::ui::ScriptedPrompt({Answer::kCancel});
  files_.answers.push_back(QString::fromStdString(Pdf()));
  QTest::mouseClick(Button(), Qt::LeftButton);
  ASSERT_EQ(prompt_.messages.size(), 1u);
  EXPECT_TRUE(prompt_.messages[0].question);
  EXPECT_NE(prompt_.messages[0].text.find(Pdf()), std::string::npos);
  EXPECT_FALSE(dialog_.labelsRunning());
  EXPECT_FALSE(fs::exists(dir_ / "arguments.txt"));
}

// The real label command through LibreOffice (ctest dialog_labels_office, which sets
// LUMODB_DIALOG_OFFICE_FONTS to the built fonts' folder).
TEST_F(LabelsButtonTest, TheRealCommandPrintsThroughLibreOffice) {
  const char* fonts = std::getenv("LUMODB_DIALOG_OFFICE_FONTS");
  if (!fonts) GTEST_SKIP() << "run by ctest dialog_labels_office";
  LabelsTools tools = lumodb::dialog::FindLabelsTools();
  ASSERT_FALSE(tools.command.isEmpty());
  ASSERT_FALSE(tools.office.isEmpty());
  tools.open = [this](const QUrl& url) {
    opened_.push_back(url);
    return true;
  };
  dialog_.SetLabelsTools(tools);
  // The fonts as after scripts/install-fonts.sh, for the command's fontconfig.
  std::ofstream(dir_ / "fonts.conf")
      << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
      << "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n<dir>" << fonts
      << "</dir>\n</fontconfig>\n";
  ::setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
  constexpr int kOfficeMilliseconds = 300000;  // LibreOffice's start on a loaded machine
  ASSERT_GT(dialog_.ProcessRequest(), 0);
  files_.answers.push_back(QString::fromStdString(Pdf()));
  QTest::mouseClick(Button(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !dialog_.labelsRunning(); }, kOfficeMilliseconds));
  ::unsetenv("FONTCONFIG_FILE");
  EXPECT_TRUE(Notices().empty()) << Notices()[0];
  EXPECT_EQ(lumodb::test::ReadFile(Pdf()).substr(0, 5), "%PDF-");
  EXPECT_EQ(opened_, std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(Pdf()))});
}

}  // namespace
