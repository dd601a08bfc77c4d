// Renders the main dialog (with a type chosen) and its About box to PNG pictures:
// lumodb_render_dialog OUTPUT_DIR. Run it under Qt's offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "app/dialog_window.h"

namespace {

// The type the picture shows chosen.
constexpr int kShownTypeRow = 1;

bool Save(QWidget& window, const QDir& folder, const char* name) {
  window.show();
  QApplication::processEvents();
  const QString path = folder.filePath(QString::fromUtf8(name));
  if (!window.grab().save(path)) {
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
