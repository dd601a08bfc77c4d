// SPDX-License-Identifier: MIT
// What the dialog's widget files share: dialog units, the program's texts as QStrings, the pace of
// the progress bar.
#ifndef LUMODB_APP_DIALOG_WIDGETS_H
#define LUMODB_APP_DIALOG_WIDGETS_H

#include <QFile>
#include <QFontMetrics>
#include <QString>
#include <string>

namespace lumodb::dialog {

// Dialog units: a quarter of the average character width across, an eighth of the line height
// down. The controls keep the proportions they are designed in, in whatever font is in use.
class DialogUnits {
 public:
  explicit DialogUnits(const QFontMetrics& metrics)
      : baseX_(metrics.horizontalAdvance(
                   QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
               52.0),
        baseY_(metrics.height()) {}
  int X(int units) const { return qRound(units * baseX_ / 4); }
  int Y(int units) const { return qRound(units * baseY_ / 8); }

 private:
  double baseX_;
  double baseY_;
};

// The progress bar counts in thousandths of the input, updated at this interval.
inline constexpr int kProgressSteps = 1000;
inline constexpr int kProgressIntervalMilliseconds = 50;

inline QString Text(const char* text) {
  return QString::fromUtf8(text);
}

// Paths go to the run and to commands in the file system's encoding, whole.
inline std::string FileSystemPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_DIALOG_WIDGETS_H
