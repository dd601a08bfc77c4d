#include "ui/qt/file_browser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace lumodb::ui {
namespace {

std::optional<QString> RunFileDialog(QWidget* owner, const QString& title,
                                     const QStringList& nameFilters,
                                     QFileDialog::AcceptMode acceptMode) {
  QFileDialog dialog(owner, title, QDir::currentPath());
  dialog.setAcceptMode(acceptMode);
  if (acceptMode == QFileDialog::AcceptOpen) {
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    // The conversion run asks before it overwrites.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  dialog.setNameFilters(nameFilters);
  if (!nameFilters.isEmpty()) dialog.selectNameFilter(nameFilters.first());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(QFileInfo(files.first()).absoluteFilePath());
}

}  // namespace

std::optional<QString> QtFileBrowser::OpenFile(const QString& title,
                                               const QStringList& nameFilters) {
  return RunFileDialog(owner_, title, nameFilters, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileBrowser::SaveFile(const QString& title,
                                               const QStringList& nameFilters) {
  return RunFileDialog(owner_, title, nameFilters, QFileDialog::AcceptSave);
}

}  // namespace lumodb::ui
