// SPDX-License-Identifier: MIT
// The dialog's boxes kept from one start to the next, in a settings file of the test's own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>

#include "dialog/dialog_settings.h"
#include "dialog/dialog_window.h"
#include "support/qt_support.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::DialogEntries;
using lumodb::dialog::MainDialog;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = lumodb::test::MakeScratchDir("lumodb-dialog-settings"); }
  void TearDown() override { fs::remove_all(dir_); }
  QString SettingsPath() const { return QString::fromStdString((dir_ / "lumodb.conf").string()); }

  lumodb::ui::ScriptedPrompt prompt_;
  lumodb::testing::ScriptedFileBrowser files_;
  fs::path dir_;
};

TEST_F(SettingsTest, FirstStartPutsTheFilesInDocumentsOrHome) {
  QSettings settings(SettingsPath(), QSettings::IniFormat);
  MainDialog dialog(&prompt_, &files_, &settings);
  const DialogEntries entries = dialog.Entries();
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  EXPECT_EQ(entries.importPath, QDir(folder).filePath("in.txt").toStdString());
  EXPECT_EQ(entries.exportPath, QDir(folder).filePath("out.txt").toStdString());
  EXPECT_EQ(entries.typeRow, -1);
  EXPECT_TRUE(entries.addCheck);
}

TEST_F(SettingsTest, BoxesComeBackAsLeftUntilReset) {
  const QString relative = QStringLiteral("items.csv");
  {
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    MainDialog dialog(&prompt_, &files_, &settings);
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("typeList"));
    types->setCurrentIndex(types->findText(QStringLiteral("Codabar")));
    dialog.findChild<QComboBox*>(QStringLiteral("formatList"))->setCurrentIndex(5);
    dialog.findChild<QLineEdit*>(QStringLiteral("importBox"))->setText(relative);
    dialog.findChild<QLineEdit*>(QStringLiteral("exportBox"))->setText("/tmp/out.csv");
    dialog.findChild<QLineEdit*>(QStringLiteral("fieldNumber"))->setText("3");
    auto* separators = dialog.findChild<QComboBox*>(QStringLiteral("inputSeparator"));
    separators->setCurrentIndex(separators->findText(QStringLiteral("Semicolon")));
    for (const char* box :
         {"firstRowNames", "mailMerge", "addCheck", "checkInMessage", "barCode", "humanReadable"}) {
      dialog.findChild<QCheckBox*>(QLatin1String(box))->toggle();
    }
    dialog.show();
    dialog.reject();
  }
  QSettings settings(SettingsPath(), QSettings::IniFormat);
  MainDialog dialog(&prompt_, &files_, &settings);
  const DialogEntries kept = dialog.Entries();
  EXPECT_EQ(kept.typeRow, dialog.findChild<QComboBox*>(QStringLiteral("typeList"))
                              ->findText(QStringLiteral("Codabar")));
  EXPECT_EQ(kept.formatRow, 5);
  // Kept absolute: the dialog may start in another folder.
  EXPECT_EQ(kept.importPath, QDir::current().absoluteFilePath(relative).toStdString());
  EXPECT_EQ(kept.exportPath, "/tmp/out.csv");
  EXPECT_EQ(kept.fieldNumber, "3");
  EXPECT_EQ(kept.inputSeparator, ';');
  const DialogEntries start;
  EXPECT_NE(kept.firstRowNames, start.firstRowNames);
  EXPECT_NE(kept.mailMerge, start.mailMerge);
  EXPECT_NE(kept.addCheck, start.addCheck);
  EXPECT_NE(kept.checkInMessage, start.checkInMessage);
  EXPECT_NE(kept.barCode, start.barCode);
  EXPECT_NE(kept.humanReadable, start.humanReadable);

  dialog.ResetEntries();
  const DialogEntries reset = dialog.Entries();
  EXPECT_EQ(reset.typeRow, -1);
  EXPECT_EQ(reset.formatRow, -1);
  EXPECT_EQ(reset.fieldNumber, "1");
  EXPECT_EQ(reset.addCheck, start.addCheck);
  EXPECT_EQ(reset.inputSeparator, ',');
  EXPECT_TRUE(settings.childGroups().isEmpty());
}

// Kept as they change, not only at close: a dialog ended by a signal loses nothing.
TEST_F(SettingsTest, KeptAsTheyChange) {
  QSettings settings(SettingsPath(), QSettings::IniFormat);
  MainDialog dialog(&prompt_, &files_, &settings);
  dialog.show();
  dialog.findChild<QCheckBox*>(QStringLiteral("humanReadable"))->click();
  dialog.findChild<QLineEdit*>(QStringLiteral("fieldNumber"))->setText("4");
  EXPECT_TRUE(QTest::qWaitFor([this] {
    const QSettings onDisk(SettingsPath(), QSettings::IniFormat);
    return onDisk.value("entries/field").toString() == "4" &&
           onDisk.value("entries/humanReadable").toBool();
  }));
}

}  // namespace
