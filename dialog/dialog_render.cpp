// SPDX-License-Identifier: MIT
// Renders the main dialog (with a type chosen and a file previewed) and its About box to PNG
// pictures: lumodb_render_dialog OUTPUT_DIR [IMPORT_FILE]. Run it under Qt's offscreen platform.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "dialog/dialog_window.h"

namespace {

// The type the picture shows chosen, and the field of the import file it encodes.
constexpr char kShownType[] = "EAN-13";
constexpr char kShownField[] = "2";

// The offscreen platform draws no window frame: the picture gets a plain title bar with the
// window's icon and title, so that it shows what a desktop shows.
QPixmap WithTitleBar(QWidget& window) {
  const QPixmap content = window.grab();
  const int bar = window.fontMetrics().height() * 2;
  const int border = 1;
  QPixmap framed(content.width() + 2 * border, content.height() + bar + border);
  framed.fill(QColor(0x3c, 0x3f, 0x44));
  QPainter painter(&framed);
  const int iconSize = bar * 2 / 3;
  const int inset = (bar - iconSize) / 2;
  painter.drawPixmap(inset + border, inset, window.windowIcon().pixmap(iconSize));
  QFont title = window.font();
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, framed.width(), bar), Qt::AlignCenter, window.windowTitle());
  painter.drawPixmap(border, bar, content);
  return framed;
}

bool Save(QWidget& window, const QDir& folder, const char* name) {
  window.show();
  QApplication::processEvents();
  const QString path = folder.filePath(QString::fromUtf8(name));
  if (!WithTitleBar(window).save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR [IMPORT_FILE]\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  lumodb::dialog::MainDialog dialog;
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("typeList"));
  types->setCurrentIndex(types->findText(QString::fromUtf8(kShownType)));
  if (argc == 3) {
    dialog.findChild<QLineEdit*>(QStringLiteral("importBox"))
        ->setText(QString::fromLocal8Bit(argv[2]));
    dialog.findChild<QLineEdit*>(QStringLiteral("fieldNumber"))
        ->setText(QString::fromUtf8(kShownField));
    dialog.findChild<QCheckBox*>(QStringLiteral("firstRowNames"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("humanReadable"))->setChecked(true);
  }
  dialog.UpdatePreview();
  lumodb::dialog::AboutBox about(&dialog);
  const bool saved = Save(dialog, folder, "dialog.png") && Save(about, folder, "about-box.png");
  return saved ? 0 : 1;
}
