// SPDX-License-Identifier: MIT
// The main dialog's files: the import and export browsers, and a file dropped on the window.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "dialog/dialog_widgets.h"
#include "dialog/dialog_window.h"

namespace lumodb::dialog {
namespace {

QString NameFilter(const FileFilter& filter) {
  // Qt lists several patterns with blanks where the filter text uses semicolons.
  const QString patterns = QString::fromUtf8(filter.pattern).replace(QLatin1Char(';'), ' ');
  const QString description = QString::fromUtf8(filter.description);
  const QString shown = QStringLiteral("(%1)").arg(patterns);
  return description.endsWith(shown) ? description
                                     : QStringLiteral("%1 %2").arg(description, shown);
}

// The one local file that a drop carries; empty for anything else.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile() ? url.toLocalFile() : QString();
}

}  // namespace

QStringList BrowseNameFilters() {
  QStringList filters;
  for (const FileFilter& filter : SplitFileFilters(kFileFilterText)) {
    filters.append(NameFilter(filter));
  }
  return filters;
}

void MainDialog::BrowseForFile(FileBox box) {
  const bool import = box == FileBox::kImport;
  QLineEdit* pathBox = import ? importBox_ : exportBox_;
  const BrowseStart start = BrowseStartFor(FileSystemPath(pathBox->text()), import);
  ui::BrowseRequest request;
  request.title = Text(import ? kImportBrowseTitle : kExportBrowseTitle);
  request.nameFilters = BrowseNameFilters();
  request.selectedFilter = request.nameFilters.value(start.filterRow);
  request.folder = QFile::decodeName(start.folder.c_str());
  const std::optional<QString> path =
      import ? files_->OpenFile(request) : files_->SaveFile(request);
  if (path) pathBox->setText(*path);
}

void MainDialog::dragEnterEvent(QDragEnterEvent* event) {
  if (!running_ && !DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainDialog::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (running_ || path.isEmpty()) return;
  const QFileInfo file(path);
  importBox_->setText(file.absoluteFilePath());
  exportBox_->setText(
      file.dir().filePath(file.completeBaseName() + QStringLiteral("-barcodes.csv")));
  event->acceptProposedAction();
}

}  // namespace lumodb::dialog
