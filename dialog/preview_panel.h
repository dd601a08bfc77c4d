// SPDX-License-Identifier: MIT
// The dialog's preview panel: the first records drawn in the bar code font of the chosen type,
// the form and font lines, and the command line of the choices with a Copy button.
#ifndef LUMODB_APP_PREVIEW_PANEL_H
#define LUMODB_APP_PREVIEW_PANEL_H

#include <QGroupBox>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/preview_logic.h"

class QLabel;
class QPainter;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace lumodb::dialog {

// The program's own fonts, loaded once per process from the first folder that holds them, so
// that the preview draws before the person installs any font.
struct ProgramFonts {
  QStringList searched;  // the folders looked in, in order
  QString folder;        // where the fonts were found; empty: nowhere
};
const ProgramFonts& LoadProgramFonts();

// Pixels per module of the preview's symbols, 1-D and 2-D alike, before the screen's scale: the
// fonts are sized so that a module is a whole number of device pixels.
inline constexpr int kPreviewPixelsPerModule = 2;

// Modules per em of a font family: the 1-D fonts' 25, the 2-D blocks' 10 ("Lumo Matrix").
int ModulesPerEm(std::string_view family);

// A bar code string set glyph by glyph in device pixels, once per preview: every glyph starts on a
// whole pixel, each line of a multi-line string a whole line height below the one before.
struct SetSymbolPath {
  QPainterPath outline;  // device pixels, the symbol's top left corner at 0, 0
  int width = 0;         // the widest line
  int height = 0;        // all lines
};
// Sets bar (lines joined by line breaks) in a font loaded at one pixel per font unit, for
// devicePixelsPerModule device pixels per module of a font of modulesPerEm modules per em. An
// invalid font sets nothing.
SetSymbolPath SetSymbol(const QRawFont& font, const std::string& bar, int modulesPerEm,
                        int devicePixelsPerModule);

// Draws the records of a preview: the field value, then the bar code string in the font of the
// type with the human-readable text beneath, or the error text in place of both; with no records,
// the preview's notice (what to fill in) in their place. The glyphs are
// placed by the preview itself, not by text layout, so that they scan at any screen scale.
class SymbolView : public QWidget {
  Q_OBJECT

 public:
  explicit SymbolView(QWidget* parent = nullptr);
  void Show(const Preview& preview);
  QSize sizeHint() const override;
  // Where the bars of a record are drawn, in the view's pixels; empty for none.
  QRect SymbolRect(int record) const;
  // The first record drawn as a symbol; -1 for none.
  int FirstSymbol() const;
  // A record's symbol set again at pixelsPerModule pixels per module, for a picture of its own.
  SetSymbolPath SymbolAt(int record, int pixelsPerModule) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Layout;
  Layout Measure() const;
  void SetSymbols();
  void DrawSymbol(QPainter& painter, const SetSymbolPath& symbol, QPoint origin) const;

  Preview preview_;
  QRawFont barFont_;
  bool barFontFound_ = false;
  int modulesPerEm_ = 1;  // of the bar font
  double devicePixelRatio_ = 1;
  std::vector<SetSymbolPath> symbols_;  // one per record
};

class PreviewPanel : public QGroupBox {
  Q_OBJECT

 public:
  explicit PreviewPanel(QWidget* parent = nullptr);

  // Shows a preview and the command line of the same choices.
  void Show(const Preview& preview, const QString& commandLine);
  const Preview& shown() const { return shown_; }
  // Shows what would go wrong with the entries, one warning a line, below why the preview shows
  // no records (if it does not); none hides the line.
  void ShowWarnings(const QStringList& warnings);
  // The controls that take the focus, for the dialog's tab order.
  QWidget* commandLine() const;
  QWidget* copyButton() const;
  QWidget* saveSymbolButton() const;
  // The module size and Save symbol…, for the dialog to place beside its buttons.
  QWidget* pictureControls() const { return pictureControls_; }
  QWidget* moduleSizeBox() const;
  const SymbolView& symbols() const { return *symbols_; }
  // The module size chosen for a saved picture, in pixels.
  int pictureModulePixels() const;

 signals:
  void saveSymbolRequested();

 private:
  void ShowProblems();

  Preview shown_;
  QStringList entryWarnings_;
  QString fontProblem_;
  SymbolView* symbols_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* warnings_ = nullptr;
  QLabel* form_ = nullptr;
  QLineEdit* commandLine_ = nullptr;
  QPushButton* copy_ = nullptr;
  QWidget* pictureControls_ = nullptr;
  QPushButton* saveSymbol_ = nullptr;
  QSpinBox* moduleSize_ = nullptr;
};

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_PREVIEW_PANEL_H
