// SPDX-License-Identifier: MIT
// Measures the dialog: how long the preview takes to follow a change (8 records of a file, drawn),
// and how long a run from the dialog takes, for scripts/bench-dialog.sh to compare with the same
// run on the command line. Run under Qt's offscreen platform.
//   lumodb_dialog_bench preview FILE [TYPE]  prints the median and the slowest update in ms
//                                            (TYPE: the type list's name, EAN-13 if not given)
//   lumodb_dialog_bench run INFILE OUTFILE   prints the seconds of one run (EAN-13, field 2)
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dialog/dialog_window.h"
#include "ui/scripted_prompt.h"

namespace {

constexpr int kPreviewUpdates = 50;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

constexpr char kDefaultType[] = "EAN-13";

bool Choose(lumodb::dialog::MainDialog& dialog, const char* in, const char* out,
            const char* type = kDefaultType) {
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("typeList"));
  const int row = types->findText(QString::fromUtf8(type));
  if (row < 0) {
    std::fprintf(stderr, "no type \"%s\" in the type list\n", type);
    return false;
  }
  types->setCurrentIndex(row);
  dialog.findChild<QLineEdit*>(QStringLiteral("importBox"))->setText(QString::fromLocal8Bit(in));
  if (out) {
    dialog.findChild<QLineEdit*>(QStringLiteral("exportBox"))->setText(QString::fromLocal8Bit(out));
  }
  dialog.findChild<QLineEdit*>(QStringLiteral("fieldNumber"))->setText(QStringLiteral("2"));
  dialog.findChild<QCheckBox*>(QStringLiteral("humanReadable"))->setChecked(true);
  return true;
}

// Each update as a change brings it: the entries read, the file's head encoded, the symbols drawn.
// The first one also rasterises the glyphs.
int Preview(const char* in, const char* type) {
  lumodb::ui::ScriptedPrompt prompt;
  lumodb::dialog::MainDialog dialog(&prompt);
  dialog.show();
  if (!Choose(dialog, in, nullptr, type)) return 2;
  auto* symbols = dialog.findChild<QWidget*>(QStringLiteral("previewSymbols"));
  std::vector<double> times;
  for (int i = 0; i < kPreviewUpdates; ++i) {
    const Clock::time_point start = Clock::now();
    dialog.UpdatePreview();
    symbols->grab();  // draws all 8 records, not only those the scroll area shows
    times.push_back(Milliseconds(Clock::now() - start));
  }
  const double first = times.front();
  std::sort(times.begin() + 1, times.end());
  std::printf(
      "preview update (8 records, %s): first %.2f ms (glyphs not yet cached), then median %.2f "
      "ms, slowest %.2f ms\n",
      type, first, times[times.size() / 2], times.back());
  return 0;
}

int Run(const char* in, const char* out) {
  lumodb::ui::ScriptedPrompt prompt;  // answers OK: overwrite, go on after an error
  lumodb::dialog::MainDialog dialog(&prompt);
  dialog.show();
  if (!Choose(dialog, in, out)) return 2;
  const Clock::time_point start = Clock::now();
  const int written = dialog.ProcessRequest();
  const double seconds = Milliseconds(Clock::now() - start) / 1000;
  std::printf("%.3f %d\n", seconds, written);
  return written > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if ((argc == 3 || argc == 4) && !std::strcmp(argv[1], "preview")) {
    return Preview(argv[2], argc == 4 ? argv[3] : kDefaultType);
  }
  if (argc == 4 && !std::strcmp(argv[1], "run")) return Run(argv[2], argv[3]);
  std::fprintf(stderr, "usage: %s preview FILE [TYPE] | run INFILE OUTFILE\n", argv[0]);
  return 2;
}
