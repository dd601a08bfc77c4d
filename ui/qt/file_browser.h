// SPDX-License-Identifier: MIT
// How the dialog asks the person for a file name. The Qt file dialogs serve the program; tests
// put scripted answers in their place.
#ifndef LUMODB_UI_QT_FILE_BROWSER_H
#define LUMODB_UI_QT_FILE_BROWSER_H

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace lumodb::ui {

// What a file browser shows: its title, the Qt name filters ("Text files (*.txt)") with the one
// to select (the first when empty), the folder to start in (the current one when empty), and the
// file name it proposes (none when empty).
struct BrowseRequest {
  QString title;
  QStringList nameFilters;
  QString selectedFilter;
  QString folder;
  QString fileName;
};

class FileBrowser {
 public:
  virtual ~FileBrowser() = default;
  // Asks for an existing file to read. Returns the full path, or nothing when the person
  // cancels.
  virtual std::optional<QString> OpenFile(const BrowseRequest& request) = 0;
  // Asks for a file to write; an existing file is not questioned here.
  virtual std::optional<QString> SaveFile(const BrowseRequest& request) = 0;
};

// The Qt file dialogs, modal over owner, with no file name filled in.
class QtFileBrowser : public FileBrowser {
 public:
  explicit QtFileBrowser(QWidget* owner) : owner_(owner) {}
  std::optional<QString> OpenFile(const BrowseRequest& request) override;
  std::optional<QString> SaveFile(const BrowseRequest& request) override;

 private:
  QWidget* owner_;
};

}  // namespace lumodb::ui

#endif  // LUMODB_UI_QT_FILE_BROWSER_H
