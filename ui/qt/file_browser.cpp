// SPDX-License-Identifier: MIT
#include "ui/qt/file_browser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace lumodb::ui {
namespace {

std::optional<QString> RunFileDialog(QWidget* owner, const BrowseRequest& request,
                                     QFileDialog::AcceptMode acceptMode) {
  const QString folder = request.folder.isEmpty() ? QDir::currentPath() : request.folder;
  QFileDialog dialog(owner, request.title, folder);
  dialog.setAcceptMode(acceptMode);
  if (acceptMode == QFileDialog::AcceptOpen) {
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    // The conversion run asks before it overwrites.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  const QStringList& filters = request.nameFilters;
  dialog.setNameFilters(filters);
  if (filters.contains(request.selectedFilter)) {
    dialog.selectNameFilter(request.selectedFilter);
  } else if (!filters.isEmpty()) {
    dialog.selectNameFilter(filters.first());
  }
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(QFileInfo(files.first()).absoluteFilePath());
}

}  // namespace

std::optional<QString> QtFileBrowser::OpenFile(const BrowseRequest& request) {
  return RunFileDialog(owner_, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileBrowser::SaveFile(const BrowseRequest& request) {
  return RunFileDialog(owner_, request, QFileDialog::AcceptSave);
}

}  // namespace lumodb::ui
