// SPDX-License-Identifier: MIT
// The Qt file dialogs behind the dialog's browse buttons.
#include "ui/qt/file_browser.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "support/qt_support.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using lumodb::testing::ModalWindow;
using lumodb::testing::WhenOpen;

constexpr int kFolderReadMilliseconds = 5000;

class QtFileBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lumodb::test::MakeScratchDir("lumodb-browse");
    std::ofstream(dir_ / "items.txt") << "A1\n";
    fs::create_directory(dir_ / "exports");
    std::ofstream(dir_ / "exports" / "items.csv") << "A1\n";
    previous_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_.string()));
  }
  void TearDown() override {
    QDir::setCurrent(previous_);
    fs::remove_all(dir_);
  }

  fs::path dir_;
  QString previous_;
};

struct Seen {
  QString title;
  QStringList filters;
  QString selectedFilter;
  QFileDialog::FileMode fileMode = QFileDialog::Directory;
  QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
  bool confirmsOverwrite = true;
  QString folder;
  QString fileName;  // filled in when the dialog opens
};

TEST_F(QtFileBrowserTest, DialogsStartHereAndReturnTheFullPath) {
  const QStringList filters = {"CSV files (*.csv)", "Text files (*.txt)", "All files (*)"};
  const struct {
    const char* name;
    bool save;
    const char* choose;  // null: Cancel
    QFileDialog::FileMode fileMode;
    bool confirmsOverwrite;
    const char* folder;         // under the scratch folder; "": the current folder
    int filter;                 // the filter asked for; -1: none
    const char* proposed = "";  // the file name proposed
  } cases[] = {
      {"open an existing file", false, "items.txt", QFileDialog::ExistingFile, true, "", 1},
      {"open, cancelled", false, nullptr, QFileDialog::ExistingFile, true, "", -1},
      {"open in another folder", false, "items.csv", QFileDialog::ExistingFile, true, "exports", 0},
      {"save over an existing file without a question", true, "items.txt", QFileDialog::AnyFile,
       false, "", 1},
      {"save a new file", true, "labels.txt", QFileDialog::AnyFile, false, "", 2},
      {"save in another folder", true, "labels.csv", QFileDialog::AnyFile, false, "exports", 0},
      {"save, a name proposed, cancelled", true, nullptr, QFileDialog::AnyFile, false, "exports", 0,
       "labels.pdf"},
  };
  for (const auto& c : cases) {
    lumodb::ui::QtFileBrowser browser(nullptr);
    Seen seen;
    WhenOpen whenOpen(ModalWindow, [&seen, &c](QWidget* window) {
      auto* dialog = qobject_cast<QFileDialog*>(window);
      ASSERT_NE(dialog, nullptr);
      seen = {dialog->windowTitle(),
              dialog->nameFilters(),
              dialog->selectedNameFilter(),
              dialog->fileMode(),
              dialog->acceptMode(),
              !dialog->testOption(QFileDialog::DontConfirmOverwrite),
              dialog->directory().absolutePath(),
              dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text()};
      if (!c.choose) {
        dialog->reject();
        return;
      }
      // As a person would: type the name, wait for the folder to be read, confirm.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QPushButton* confirm =
          buttons ? buttons->button(c.save ? QDialogButtonBox::Save : QDialogButtonBox::Open)
                  : nullptr;
      if (name && confirm) {
        QTest::keyClicks(name, QString::fromUtf8(c.choose));
        if (!QTest::qWaitFor([confirm] { return confirm->isEnabled(); }, kFolderReadMilliseconds)) {
          ADD_FAILURE() << c.name << ": " << c.choose << " not offered";
        }
        QTest::mouseClick(confirm, Qt::LeftButton);
      }
      if (dialog->isVisible()) {
        ADD_FAILURE() << c.name << ": the dialog did not take " << c.choose;
        dialog->reject();
      }
    });
    const fs::path folder = *c.folder ? dir_ / c.folder : fs::path();
    const lumodb::ui::BrowseRequest request{c.save ? "Export Filename" : "Import Filename", filters,
                                            c.filter < 0 ? QString() : filters[c.filter],
                                            QString::fromStdString(folder.string()),
                                            QString::fromUtf8(c.proposed)};
    const std::optional<QString> path =
        c.save ? browser.SaveFile(request) : browser.OpenFile(request);
    ASSERT_TRUE(whenOpen.acted()) << c.name;
    EXPECT_EQ(seen.title, c.save ? "Export Filename" : "Import Filename") << c.name;
    EXPECT_EQ(seen.filters, filters) << c.name;
    EXPECT_EQ(seen.selectedFilter, filters[c.filter < 0 ? 0 : c.filter]) << c.name;
    EXPECT_EQ(seen.fileMode, c.fileMode) << c.name;
    EXPECT_EQ(seen.acceptMode, c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen)
        << c.name;
    EXPECT_EQ(seen.confirmsOverwrite, c.confirmsOverwrite) << c.name;
    const fs::path start = *c.folder ? fs::canonical(dir_) / c.folder : fs::canonical(dir_);
    EXPECT_EQ(fs::path(seen.folder.toStdString()), start) << c.name;
    EXPECT_EQ(seen.fileName, QString::fromUtf8(c.proposed)) << c.name;
    if (c.choose) {
      ASSERT_TRUE(path.has_value()) << c.name;
      EXPECT_EQ(fs::path(path->toStdString()), start / c.choose) << c.name;
    } else {
      EXPECT_FALSE(path.has_value()) << c.name;
    }
  }
}

}  // namespace
