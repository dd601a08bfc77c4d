// SPDX-License-Identifier: MIT
#include "dialog/preview_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRawFont>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "dialog/symbol_picture.h"
#include "encoder/registry.h"
#include "fonts/glyphs.h"
#include "fonts/matrix_glyphs.h"

namespace lumodb::dialog {
namespace {

// Modules per em of the 1-D fonts, whose one line is the least height of a preview row.
constexpr int kBarModulesPerEm = fonts::kUnitsPerEm / fonts::kModuleUnits;
// Light space left and right of every symbol, in modules: more than any symbology's quiet zone.
constexpr int kQuietModules = 12;
// The field value's column, in average characters.
constexpr int kValueColumnCharacters = 18;
// Records the scroll area shows at its smallest.
constexpr double kMinimumVisibleRecords = 1;
// Records the window opens to show, screen permitting: the same whatever the records, so that the
// window keeps its size as the person types.
constexpr int kWantedVisibleRecords = 3;

// The symbols' scroll area asks for a fixed number of rows, not for its contents.
class SymbolScroll : public QScrollArea {
 public:
  SymbolScroll(int wantedHeight, QWidget* parent)
      : QScrollArea(parent), wantedHeight_(wantedHeight) {}
  QSize sizeHint() const override {
    return QSize(QScrollArea::sizeHint().width(), wantedHeight_ + 2 * frameWidth());
  }

 private:
  int wantedHeight_;
};

QString Text(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The fonts map each byte of a bar code string to the character of the same code.
QString FontText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Where an installed program and a build tree keep the fonts.
QStringList FontFolders() {
  QStringList folders;
  const QString programDir = QCoreApplication::applicationDirPath();
  folders << QDir::cleanPath(programDir + QStringLiteral("/../share/fonts/truetype/lumodb"));
#ifdef LUMODB_INSTALLED_FONT_DIR
  folders << QStringLiteral(LUMODB_INSTALLED_FONT_DIR);
#endif
#ifdef LUMODB_BUILD_FONT_DIR
  folders << QStringLiteral(LUMODB_BUILD_FONT_DIR);
#endif
  folders.removeDuplicates();
  return folders;
}

ProgramFonts LoadFonts() {
  ProgramFonts fonts;
  fonts.searched = FontFolders();
  for (const QString& folder : fonts.searched) {
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    bool loaded = false;
    for (const QString& file : files) {
      loaded = QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0 || loaded;
    }
    if (loaded) {
      fonts.folder = folder;
      break;
    }
  }
  return fonts;
}

bool FamilyAvailable(const QString& family) {
  return !family.isEmpty() && QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// The bar code font as raw outlines at one pixel per font unit: the preview places every
// glyph itself, so no text layout, hinting or anti-aliasing setting of the desktop moves a bar.
QRawFont BarFont(const QString& family) {
  QFont font(family);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferQuality));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(fonts::kUnitsPerEm);
  return QRawFont::fromFont(font);
}

// An outline of straight edges only (bars) with every corner moved to the nearest whole pixel, as a
// printer's raster places it: a no-op for fonts on the module grid, whole-pixel bars for POSTNET,
// whose bar pitch is not a whole number of modules. Outlines with curves (digits) stay as drawn.
QPainterPath SnappedBars(const QPainterPath& outline) {
  for (int i = 0; i < outline.elementCount(); ++i) {
    if (outline.elementAt(i).isCurveTo()) return outline;
  }
  QPainterPath snapped = outline;
  for (int i = 0; i < snapped.elementCount(); ++i) {
    const QPainterPath::Element corner = snapped.elementAt(i);
    snapped.setElementPositionAt(i, std::round(corner.x), std::round(corner.y));
  }
  return snapped;
}

// Device pixels per module: the preview's own size, scaled by the screen and rounded to a whole
// number, never below 1.
int DevicePixelsPerModule(double devicePixelRatio) {
  const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  return std::max(1, static_cast<int>(std::lround(kPreviewPixelsPerModule * ratio)));
}

}  // namespace

int ModulesPerEm(std::string_view family) {
  return family == kFontMatrix ? fonts::kUnitsPerEm / fonts::kMatrixModuleUnits : kBarModulesPerEm;
}

const ProgramFonts& LoadProgramFonts() {
  static const ProgramFonts fonts = LoadFonts();
  return fonts;
}

SetSymbolPath SetSymbol(const QRawFont& font, const std::string& bar, int modulesPerEm,
                        int devicePixelsPerModule) {
  SetSymbolPath symbol;
  if (!font.isValid()) return symbol;
  // Font units (at one pixel per unit) to device pixels.
  const int devicePixelsPerEm = devicePixelsPerModule * modulesPerEm;
  const double scale = double(devicePixelsPerEm) / fonts::kUnitsPerEm;
  const auto toDevice = [scale](double units) {
    return static_cast<int>(std::lround(units * scale));
  };
  const int lineHeight = toDevice(font.ascent() + font.descent());
  int baseline = toDevice(font.ascent());
  std::size_t begin = 0;
  while (begin <= bar.size()) {
    std::size_t end = bar.find('\n', begin);
    if (end == std::string::npos) end = bar.size();
    const QString line = FontText(bar.substr(begin, end - begin));
    const QList<quint32> glyphs = font.glyphIndexesForString(line);
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    // Every glyph starts on a whole device pixel, counted from the exact sum of the advances
    // before it: edges on the module grid stay there, and no rounding error adds up.
    double units = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      QTransform place = QTransform::fromScale(scale, scale);
      place *= QTransform::fromTranslate(toDevice(units), baseline);
      symbol.outline.addPath(SnappedBars(place.map(font.pathForGlyph(glyphs[i]))));
      units += advances[i].x();
    }
    symbol.width = std::max(symbol.width, toDevice(units));
    symbol.height += lineHeight;
    baseline += lineHeight;
    begin = end + 1;
  }
  return symbol;
}

struct SymbolView::Layout {
  double valueWidth;
  int left;  // where the symbols start, in whole logical pixels
  double textHeight;
  double symbolHeight;  // the tallest symbol, in logical pixels
  double rowHeight;
  double width;
};

SymbolView::SymbolView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
}

void SymbolView::Show(const Preview& preview) {
  preview_ = preview;
  const QString family = Text(preview.fontFamily);
  barFontFound_ = FamilyAvailable(family);
  barFont_ = barFontFound_ ? BarFont(family) : QRawFont();
  modulesPerEm_ = ModulesPerEm(preview.fontFamily);
  SetSymbols();
}

void SymbolView::SetSymbols() {
  devicePixelRatio_ = devicePixelRatioF();
  symbols_.clear();
  for (const PreviewRecord& record : preview_.records) {
    symbols_.push_back(record.error.empty() ? SetSymbol(barFont_, record.bar, modulesPerEm_,
                                                        DevicePixelsPerModule(devicePixelRatio_))
                                            : SetSymbolPath());
  }
  updateGeometry();
  resize(sizeHint());
  update();
}

int SymbolView::FirstSymbol() const {
  for (std::size_t i = 0; i < symbols_.size(); ++i) {
    if (!symbols_[i].outline.isEmpty()) return static_cast<int>(i);
  }
  return -1;
}

SetSymbolPath SymbolView::SymbolAt(int record, int pixelsPerModule) const {
  if (record < 0 || record >= static_cast<int>(preview_.records.size())) return {};
  const PreviewRecord& shown = preview_.records[record];
  if (!shown.error.empty()) return {};
  return SetSymbol(barFont_, shown.bar, modulesPerEm_, pixelsPerModule);
}

SymbolView::Layout SymbolView::Measure() const {
  const QFontMetricsF text(font());
  Layout layout;
  layout.valueWidth = text.averageCharWidth() * kValueColumnCharacters;
  const double ratio = devicePixelRatio_ > 0 ? devicePixelRatio_ : 1.0;
  const double moduleWidth = DevicePixelsPerModule(ratio) / ratio;
  layout.left = static_cast<int>(std::ceil(layout.valueWidth + kQuietModules * moduleWidth));
  layout.textHeight = text.height();
  layout.symbolHeight = moduleWidth * kBarModulesPerEm;  // one line of a 1-D font
  double widest = text.horizontalAdvance(QStringLiteral("M")) * 30;
  if (preview_.records.empty() && !preview_.notice.empty()) {
    layout.rowHeight = std::ceil(layout.textHeight * 2);
    layout.width = widest;
    return layout;
  }
  for (std::size_t i = 0; i < preview_.records.size(); ++i) {
    const PreviewRecord& record = preview_.records[i];
    const double symbol = record.error.empty() ? symbols_[i].width / ratio
                                               : text.horizontalAdvance(Text(record.error));
    widest = std::max(widest, symbol);
    layout.symbolHeight = std::max(layout.symbolHeight, symbols_[i].height / ratio);
  }
  layout.rowHeight = std::ceil(layout.symbolHeight + layout.textHeight * 2);
  layout.width = layout.left + kQuietModules * moduleWidth + widest;
  return layout;
}

QSize SymbolView::sizeHint() const {
  const Layout layout = Measure();
  const auto rows = static_cast<double>(std::max<std::size_t>(1, preview_.records.size()));
  return QSize(static_cast<int>(std::ceil(layout.width)),
               static_cast<int>(std::ceil(rows * layout.rowHeight)));
}

QRect SymbolView::SymbolRect(int record) const {
  if (record < 0 || record >= static_cast<int>(symbols_.size())) return {};
  const Layout layout = Measure();
  const double ratio = devicePixelRatio_ > 0 ? devicePixelRatio_ : 1.0;
  const SetSymbolPath& symbol = symbols_[record];
  return QRect(layout.left, static_cast<int>(record * layout.rowHeight),
               static_cast<int>(std::ceil(symbol.width / ratio)),
               static_cast<int>(std::ceil(symbol.height / ratio)));
}

void SymbolView::DrawSymbol(QPainter& painter, const SetSymbolPath& symbol, QPoint origin) const {
  // Drawn in device pixels from a corner on a whole device pixel (wherever the widget stands in
  // the window), so that every outline edge on the module grid is a pixel edge.
  const QTransform toDevice = painter.deviceTransform();
  const QTransform deviceToWorld = (painter.worldTransform().inverted() * toDevice).inverted();
  const QPointF corner = toDevice.map(QPointF(origin));
  painter.save();
  painter.setWorldTransform(
      QTransform::fromTranslate(std::lround(corner.x()), std::lround(corner.y())) * deviceToWorld);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPath(symbol.outline);
  painter.restore();
}

void SymbolView::paintEvent(QPaintEvent*) {
  if (devicePixelRatioF() != devicePixelRatio_) {
    // Moved to a screen of another scale: set the symbols again in whole pixels of the new one.
    QMetaObject::invokeMethod(
        this, [this] { SetSymbols(); }, Qt::QueuedConnection);
  }
  QPainter painter(this);
  const Layout layout = Measure();
  const QFontMetricsF text(font());
  const double ratio = devicePixelRatio_ > 0 ? devicePixelRatio_ : 1.0;
  if (preview_.records.empty()) {
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(layout.textHeight / 2, layout.textHeight / 2, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text(preview_.notice));
    return;
  }
  for (std::size_t i = 0; i < preview_.records.size(); ++i) {
    const PreviewRecord& record = preview_.records[i];
    const QRect symbol = SymbolRect(static_cast<int>(i));
    const int top = symbol.top();
    painter.setPen(Qt::black);
    painter.setFont(font());
    const QRectF valueBox(0, top, layout.valueWidth, layout.symbolHeight);
    const QString value = text.elidedText(Text(record.value), Qt::ElideRight, layout.valueWidth);
    painter.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter, value);
    if (!record.error.empty()) {
      painter.setPen(QColor(0xb0, 0x00, 0x20));
      painter.drawText(QRectF(layout.left, top, layout.width - layout.left, layout.symbolHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, Text(record.error));
      continue;
    }
    if (barFontFound_ && !record.bar.empty()) DrawSymbol(painter, symbols_[i], symbol.topLeft());
    const bool textOnly = record.bar.empty() && barFontFound_;
    const double below = top + (textOnly ? 0 : symbols_[i].height / ratio);
    if (textOnly) painter.setFont(QFont(Text(preview_.fontFamily), font().pointSize() * 2));
    painter.drawText(QRectF(layout.left, below, layout.width - layout.left,
                            textOnly ? layout.symbolHeight : layout.textHeight * 1.5),
                     Qt::AlignLeft | Qt::AlignVCenter, Text(record.human));
  }
}

PreviewPanel::PreviewPanel(QWidget* parent) : QGroupBox(QStringLiteral("Preview"), parent) {
  setObjectName(QStringLiteral("preview"));
  symbols_ = new SymbolView;
  symbols_->setObjectName(QStringLiteral("previewSymbols"));
  const QFontMetrics metrics(font());
  const int rowHeight = kPreviewPixelsPerModule * kBarModulesPerEm + metrics.height() * 2;
  scroll_ = new SymbolScroll(rowHeight * kWantedVisibleRecords, this);
  scroll_->setObjectName(QStringLiteral("previewScroll"));
  scroll_->setWidget(symbols_);
  scroll_->setBackgroundRole(QPalette::Base);
  scroll_->setFocusPolicy(Qt::NoFocus);
  warnings_ = new QLabel(this);
  warnings_->setObjectName(QStringLiteral("previewWarnings"));
  warnings_->setWordWrap(true);
  warnings_->setTextFormat(Qt::PlainText);
  warnings_->setStyleSheet(QStringLiteral("color: #b00020"));
  warnings_->hide();
  form_ = new QLabel(this);
  form_->setObjectName(QStringLiteral("previewForm"));
  form_->setWordWrap(true);
  form_->setTextFormat(Qt::PlainText);
  form_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  commandLine_ = new QLineEdit(this);
  commandLine_->setObjectName(QStringLiteral("commandLine"));
  commandLine_->setReadOnly(true);
  copy_ = new QPushButton(QStringLiteral("Cop&y"), this);
  copy_->setObjectName(QStringLiteral("copyCommandLine"));
  connect(copy_, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(commandLine_->text()); });
  saveSymbol_ = new QPushButton(QStringLiteral("Sa&ve symbol\u2026"), this);
  saveSymbol_->setObjectName(QStringLiteral("saveSymbol"));
  connect(saveSymbol_, &QPushButton::clicked, this, [this] { emit saveSymbolRequested(); });
  moduleSize_ = new QSpinBox(this);
  moduleSize_->setObjectName(QStringLiteral("moduleSize"));
  moduleSize_->setRange(kPictureMinModulePixels, kPictureMaxModulePixels);
  moduleSize_->setValue(kPictureModulePixels);
  moduleSize_->setSuffix(QStringLiteral(" px"));

  // At least a record in view; the window's spare height goes to the symbols.
  scroll_->setMinimumHeight(static_cast<int>(rowHeight * kMinimumVisibleRecords) +
                            2 * scroll_->frameWidth());
  scroll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  auto* command = new QHBoxLayout;
  auto* commandLabel = new QLabel(QStringLiteral("Comma&nd line:"), this);
  commandLabel->setBuddy(commandLine_);
  command->addWidget(commandLabel);
  command->addWidget(commandLine_, 1);
  command->addWidget(copy_);
  pictureControls_ = new QWidget(this);
  pictureControls_->setObjectName(QStringLiteral("pictureControls"));
  moduleSize_->setParent(pictureControls_);
  saveSymbol_->setParent(pictureControls_);
  auto* picture = new QHBoxLayout(pictureControls_);
  picture->setContentsMargins(0, 0, 0, 0);
  auto* moduleLabel = new QLabel(QStringLiteral("Module si&ze:"), pictureControls_);
  moduleLabel->setBuddy(moduleSize_);
  picture->addWidget(moduleLabel);
  picture->addWidget(moduleSize_);
  picture->addWidget(saveSymbol_);
  // Close around its lines, so that small screens keep their height for the symbols.
  auto* page = new QVBoxLayout(this);
  const int gap = metrics.height() / 4;
  page->setContentsMargins(gap * 2, gap, gap * 2, gap * 2);
  page->setSpacing(gap);
  page->addWidget(scroll_, 1);
  page->addWidget(warnings_);
  page->addWidget(form_);
  page->addLayout(command);
}

void PreviewPanel::ShowWarnings(const QStringList& warnings) {
  entryWarnings_ = warnings;
  ShowProblems();
}

void PreviewPanel::ShowProblems() {
  QStringList lines;
  if (!shown_.stop.empty()) lines << Text(shown_.stop);
  if (!fontProblem_.isEmpty()) lines << fontProblem_;
  lines << entryWarnings_;
  const QString text = lines.join(QLatin1Char('\n'));
  if (text == warnings_->text() && warnings_->isVisible() == !lines.isEmpty()) return;
  warnings_->setText(text);
  warnings_->setVisible(!lines.isEmpty());
}

QWidget* PreviewPanel::saveSymbolButton() const {
  return saveSymbol_;
}

QWidget* PreviewPanel::moduleSizeBox() const {
  return moduleSize_;
}

int PreviewPanel::pictureModulePixels() const {
  return moduleSize_->value();
}

QWidget* PreviewPanel::commandLine() const {
  return commandLine_;
}

QWidget* PreviewPanel::copyButton() const {
  return copy_;
}

void PreviewPanel::Show(const Preview& preview, const QString& commandLine) {
  const ProgramFonts& fonts = LoadProgramFonts();
  shown_ = preview;
  symbols_->Show(preview);
  // What to fill in shows in the symbols' place; what is wrong (the file, a missing font) goes
  // with the warnings.
  const QString family = Text(preview.fontFamily);
  fontProblem_.clear();
  if (!preview.fontFamily.empty() && !FamilyAvailable(family)) {
    fontProblem_ = fonts.folder.isEmpty()
                       ? QStringLiteral("No bar code fonts found; looked in: %1.")
                             .arg(fonts.searched.join(QStringLiteral(", ")))
                       : QStringLiteral("The font \"%1\" is not installed.").arg(family);
  }
  ShowProblems();
  saveSymbol_->setEnabled(symbols_->FirstSymbol() >= 0);
  QStringList lines;
  if (!preview.form.empty()) lines << Text(preview.form);
  if (!preview.fontFamily.empty()) {
    lines << QStringLiteral("Font to choose in the word processor: %1").arg(family);
  }
  form_->setText(lines.join(QStringLiteral("   ")));
  form_->setVisible(!lines.isEmpty());
  commandLine_->setText(commandLine);
  copy_->setEnabled(!commandLine.isEmpty());
}

}  // namespace lumodb::dialog
