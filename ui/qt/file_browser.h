// How the dialog asks the person for a file name. The Qt file dialogs serve the program; tests
// put scripted answers in their place.
#ifndef LUMODB_UI_QT_FILE_BROWSER_H
#define LUMODB_UI_QT_FILE_BROWSER_H

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace lumodb::ui {

class FileBrowser {
 public:
  virtual ~FileBrowser() = default;
  // Asks for an existing file to read. nameFilters are Qt name filters ("Text (*.txt)"), the
  // first one selected. Returns the full path, or nothing when the person cancels.
  virtual std::optional<QString> OpenFile(const QString& title, const QStringList& nameFilters) = 0;
  // Asks for a file to write; an existing file is not questioned here.
  virtual std::optional<QString> SaveFile(const QString& title, const QStringList& nameFilters) = 0;
};

// The Qt file dialogs, modal over owner, starting in the current directory with no file name.
class QtFileBrowser : public FileBrowser {
 public:
  explicit QtFileBrowser(QWidget* owner) : owner_(owner) {}
  std::optional<QString> OpenFile(const QString& title, const QStringList& nameFilters) override;
  std::optional<QString> SaveFile(const QString& title, const QStringList& nameFilters) override;

 private:
  QWidget* owner_;
};

}  // namespace lumodb::ui

#endif  // LUMODB_UI_QT_FILE_BROWSER_H
