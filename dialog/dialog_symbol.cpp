// SPDX-License-Identifier: MIT
// The preview's first symbol as a picture of its own: saved as PNG or SVG, or copied.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QSaveFile>

#include "dialog/dialog_widgets.h"
#include "dialog/dialog_window.h"
#include "dialog/preview_panel.h"
#include "dialog/symbol_picture.h"

namespace lumodb::dialog {
namespace {

constexpr char kSaveSymbolTitle[] = "Save symbol";
constexpr char kPngFilter[] = "PNG pictures (*.png)";
constexpr char kSvgFilter[] = "SVG pictures (*.svg)";

// The browser returns a name only: the name's ending chooses the format, PNG unless it says SVG.
bool IsSvg(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void MainDialog::SaveSymbol() {
  const SymbolView& view = preview_->symbols();
  const int record = view.FirstSymbol();
  if (record < 0) return;
  const int pixels = preview_->pictureModulePixels();
  const SetSymbolPath symbol = view.SymbolAt(record, pixels);
  const QFileInfo exportFile(exportBox_->text());
  ui::BrowseRequest request;
  request.title = Text(kSaveSymbolTitle);
  request.nameFilters = {Text(kPngFilter), Text(kSvgFilter)};
  request.selectedFilter = request.nameFilters.front();
  request.folder = exportFile.absolutePath();
  request.fileName = QStringLiteral("symbol.png");
  const std::optional<QString> chosen = files_->SaveFile(request);
  if (!chosen) return;
  const bool svg = IsSvg(*chosen);
  QString path = *chosen;
  if (QFileInfo(path).suffix().isEmpty())
    path += svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  if (QFileInfo::exists(path)) {
    const std::string question =
        "The file " + FileSystemPath(path) + " exists. Replace it with the symbol?";
    if (prompt_->Ask(question.c_str()) != ui::Answer::kOk) return;
  }
  // Written whole or not at all: a failed write leaves an existing file as it was.
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly);
  if (written && svg) {
    written = file.write(SymbolSvg(symbol, pixels)) >= 0;
  } else if (written) {
    written = SymbolPicture(symbol, pixels).save(&file, "PNG");
  }
  written = written && file.commit();
  if (!written) {
    const std::string message = FileSystemPath(path) + ": the symbol could not be saved: " +
                                file.errorString().toStdString();
    prompt_->Notice(message.c_str());
  }
}

void MainDialog::CopySymbol() {
  const SymbolView& view = preview_->symbols();
  const int record = view.FirstSymbol();
  if (record < 0) return;
  const int pixels = preview_->pictureModulePixels();
  const SetSymbolPath symbol = view.SymbolAt(record, pixels);
  auto* data = new QMimeData;
  data->setImageData(SymbolPicture(symbol, pixels));
  data->setData(QStringLiteral("image/svg+xml"), SymbolSvg(symbol, pixels));
  QApplication::clipboard()->setMimeData(data);
}

}  // namespace lumodb::dialog
