// SPDX-License-Identifier: MIT
// The dialog's preview panel: the first records drawn in the bar code font of the chosen type,
// the form and font lines, and the command line of the choices with a Copy button.
#ifndef LUMODB_APP_PREVIEW_PANEL_H
#define LUMODB_APP_PREVIEW_PANEL_H

#include <QGroupBox>
#include <QString>
#include <QStringList>

#include "dialog/preview_logic.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace lumodb::dialog {

// The program's own fonts, loaded once per process from the first folder that holds them, so
// that the preview draws before the person installs any font.
struct ProgramFonts {
  QStringList searched;  // the folders looked in, in order
  QString folder;        // where the fonts were found; empty: nowhere
};
const ProgramFonts& LoadProgramFonts();

// Modules per em of every bar code font: the preview sizes the fonts so that a module is a whole
// number of device pixels.
inline constexpr int kModulesPerEm = 25;
inline constexpr int kPreviewPixelsPerModule = 2;

// Draws the records of a preview: the field value, then the bar code string in the font of the
// type with the human-readable text beneath, or the error text in place of both.
class SymbolView : public QWidget {
  Q_OBJECT

 public:
  explicit SymbolView(QWidget* parent = nullptr);
  void Show(const Preview& preview, double devicePixelRatio);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Layout;
  Layout Measure() const;

  Preview preview_;
  QFont barFont_;
  bool barFontFound_ = false;
};

class PreviewPanel : public QGroupBox {
  Q_OBJECT

 public:
  explicit PreviewPanel(QWidget* parent = nullptr);

  // Shows a preview and the command line of the same choices.
  void Show(const Preview& preview, const QString& commandLine);
  const Preview& shown() const { return shown_; }
  // The controls that take the focus, for the dialog's tab order.
  QWidget* commandLine() const;
  QWidget* copyButton() const;

 private:
  Preview shown_;
  SymbolView* symbols_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* notice_ = nullptr;
  QLabel* form_ = nullptr;
  QLineEdit* commandLine_ = nullptr;
  QPushButton* copy_ = nullptr;
};

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_PREVIEW_PANEL_H
