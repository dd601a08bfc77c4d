// SPDX-License-Identifier: MIT
// Dialog mode: the program started without arguments shows its main dialog until it is closed.
#include "dialog/dialog_mode.h"

#include <QApplication>
#include <QSettings>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "dialog/dialog_window.h"

namespace lumodb {
namespace {

constexpr char kNoDisplayMessage[] =
    "lumodb: there is no display to show the dialog on (%s).\n"
    "To convert without the dialog, run: lumodb Infile Outfile Topic Field# FirstRowFields\n"
    "(lumodb --help tells more).\n";

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// A display server to talk to, or a window system chosen explicitly (Qt's offscreen one, say).
bool HasDisplay() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

// Qt ends the process with an abort when its window system cannot start. While the application
// starts, that fatal message becomes the plain no-display message and exit status 1; other
// messages (the reason, mostly) are printed as Qt prints them.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, kNoDisplayMessage, "the window system could not be started");
    std::fflush(stderr);
    std::_Exit(1);
  }
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int RunDialogMode(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr, kNoDisplayMessage, "DISPLAY and WAYLAND_DISPLAY are not set");
    return 1;
  }
  const QtMessageHandler previous = qInstallMessageHandler(StartupMessageHandler);
  QApplication application(argc, argv);
  qInstallMessageHandler(previous);

  QApplication::setApplicationName(QStringLiteral("lumodb"));
  QApplication::setWindowIcon(dialog::ApplicationIcon());
  // The desktop's usual place (~/.config/lumodb/lumodb.conf).
  QSettings settings(QStringLiteral("lumodb"), QStringLiteral("lumodb"));
  dialog::MainDialog dialog(nullptr, nullptr, &settings);
  dialog.exec();
  return 0;
}

}  // namespace lumodb
