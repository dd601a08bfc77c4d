// Renders the main dialog (with a type chosen) and its About box to PNG pictures:
// lumodb_render_dialog OUTPUT_DIR. Run it under Qt's offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "app/dialog_window.h"

namespace {

// The type the picture shows chosen.
constexpr int kShownTypeRow = 1;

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
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  lumodb::dialog::MainDialog dialog;
  dialog.findChild<QComboBox*>(QStringLiteral("typeList"))->setCurrentIndex(kShownTypeRow);
  lumodb::dialog::AboutBox about(&dialog);
  const bool saved = Save(dialog, folder, "dialog.png") && Save(about, folder, "about-box.png");
  return saved ? 0 : 1;
}
