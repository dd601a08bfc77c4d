// SPDX-License-Identifier: MIT
#include "dialog/symbol_picture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace lumodb::dialog {
namespace {

QSize PictureSize(const SetSymbolPath& symbol, int pixelsPerModule) {
  return QSize(symbol.width + 2 * kPictureSideModules * pixelsPerModule,
               symbol.height + 2 * kPictureTopModules * pixelsPerModule);
}

void Paint(QPainter& painter, const SetSymbolPath& symbol, int pixelsPerModule, QSize size) {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // The outlines' edges lie on whole pixels: smoothing changes no module, only the digits' curves.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(kPictureSideModules * pixelsPerModule, kPictureTopModules * pixelsPerModule);
  painter.drawPath(symbol.outline);
}

}  // namespace

QImage SymbolPicture(const SetSymbolPath& symbol, int pixelsPerModule) {
  if (symbol.outline.isEmpty()) return {};
  const QSize size = PictureSize(symbol, pixelsPerModule);
  QImage picture(size, QImage::Format_RGB32);
  QPainter painter(&picture);
  Paint(painter, symbol, pixelsPerModule, size);
  painter.end();
  return picture;
}

QByteArray SymbolSvg(const SetSymbolPath& symbol, int pixelsPerModule) {
  if (symbol.outline.isEmpty()) return {};
  const QSize size = PictureSize(symbol, pixelsPerModule);
  QBuffer buffer;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(QStringLiteral("Bar code"));
  QPainter painter(&svg);
  Paint(painter, symbol, pixelsPerModule, size);
  painter.end();
  return buffer.data();
}

}  // namespace lumodb::dialog
