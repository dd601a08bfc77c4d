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
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace lumodb::dialog {
namespace {

// Light space left and right of every symbol, in modules: more than any symbology's quiet zone.
constexpr int kQuietModules = 12;
// The field value's column, in average characters.
constexpr int kValueColumnCharacters = 18;
// Records the scroll area shows without scrolling.
constexpr double kVisibleRecords = 2.5;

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

// The bar code font at a whole number of device pixels per module.
QFont BarFont(const QString& family, double devicePixelRatio) {
  const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  const long devicePixelsPerModule = std::max(1L, std::lround(kPreviewPixelsPerModule * ratio));
  QFont font(family);
  font.setPixelSize(static_cast<int>(devicePixelsPerModule * kModulesPerEm / ratio));
  // The glyphs must stand exactly where their advances put them, in this font alone.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferQuality));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  return font;
}

}  // namespace

const ProgramFonts& LoadProgramFonts() {
  static const ProgramFonts fonts = LoadFonts();
  return fonts;
}

struct SymbolView::Layout {
  double valueWidth;
  double quiet;
  double barHeight;
  double textHeight;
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

void SymbolView::Show(const Preview& preview, double devicePixelRatio) {
  preview_ = preview;
  const QString family = Text(preview.fontFamily);
  barFontFound_ = FamilyAvailable(family);
  barFont_ = BarFont(family, devicePixelRatio);
  updateGeometry();
  resize(sizeHint());
  update();
}

SymbolView::Layout SymbolView::Measure() const {
  const QFontMetricsF text(font());
  const QFontMetricsF bars(barFont_);
  Layout layout;
  layout.valueWidth = text.averageCharWidth() * kValueColumnCharacters;
  layout.quiet = barFont_.pixelSize() * kQuietModules / double(kModulesPerEm);
  layout.barHeight = barFont_.pixelSize();
  layout.textHeight = text.height();
  layout.rowHeight = layout.barHeight + layout.textHeight * 2;
  double widest = text.horizontalAdvance(QStringLiteral("M")) * 30;
  for (const PreviewRecord& record : preview_.records) {
    const double symbol = record.error.empty() ? bars.horizontalAdvance(FontText(record.bar))
                                               : text.horizontalAdvance(Text(record.error));
    widest = std::max(widest, symbol);
  }
  layout.width = layout.valueWidth + 2 * layout.quiet + widest;
  return layout;
}

QSize SymbolView::sizeHint() const {
  const Layout layout = Measure();
  const auto rows = static_cast<double>(std::max<std::size_t>(1, preview_.records.size()));
  return QSize(static_cast<int>(std::ceil(layout.width)),
               static_cast<int>(std::ceil(rows * layout.rowHeight)));
}

void SymbolView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Layout layout = Measure();
  const QFontMetricsF text(font());
  double top = 0;
  for (const PreviewRecord& record : preview_.records) {
    painter.setPen(Qt::black);
    painter.setFont(font());
    const QRectF valueBox(0, top, layout.valueWidth, layout.barHeight);
    const QString value = text.elidedText(Text(record.value), Qt::ElideRight, layout.valueWidth);
    painter.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter, value);
    // Whole pixels: every bar edge falls on one.
    const double left = std::round(layout.valueWidth + layout.quiet);
    if (!record.error.empty()) {
      painter.setPen(QColor(0xb0, 0x00, 0x20));
      painter.drawText(QRectF(left, top, layout.width - left, layout.barHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, Text(record.error));
    } else {
      if (barFontFound_ && !record.bar.empty()) {
        painter.setFont(barFont_);
        const QFontMetricsF bars(barFont_);
        painter.drawText(QPointF(left, std::round(top + bars.ascent())), FontText(record.bar));
      }
      painter.setFont(font());
      const bool textOnly = record.bar.empty() && barFontFound_;
      if (textOnly) painter.setFont(QFont(Text(preview_.fontFamily), font().pointSize() * 2));
      painter.drawText(QRectF(left, top + (textOnly ? 0 : layout.barHeight), layout.width - left,
                              textOnly ? layout.barHeight : layout.textHeight * 1.5),
                       Qt::AlignLeft | Qt::AlignVCenter, Text(record.human));
    }
    top += layout.rowHeight;
  }
}

PreviewPanel::PreviewPanel(QWidget* parent) : QGroupBox(QStringLiteral("Preview"), parent) {
  setObjectName(QStringLiteral("preview"));
  symbols_ = new SymbolView;
  symbols_->setObjectName(QStringLiteral("previewSymbols"));
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(symbols_);
  scroll_->setBackgroundRole(QPalette::Base);
  scroll_->setFocusPolicy(Qt::NoFocus);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("previewNotice"));
  notice_->setWordWrap(true);
  notice_->setTextFormat(Qt::PlainText);
  form_ = new QLabel(this);
  form_->setObjectName(QStringLiteral("previewForm"));
  form_->setWordWrap(true);
  form_->setTextFormat(Qt::PlainText);
  form_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  commandLine_ = new QLineEdit(this);
  commandLine_->setObjectName(QStringLiteral("commandLine"));
  commandLine_->setReadOnly(true);
  copy_ = new QPushButton(QStringLiteral("Copy"), this);
  copy_->setObjectName(QStringLiteral("copyCommandLine"));
  connect(copy_, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(commandLine_->text()); });

  const QFontMetrics metrics(font());
  const int rowHeight = kPreviewPixelsPerModule * kModulesPerEm + metrics.height() * 2;
  scroll_->setFixedHeight(static_cast<int>(rowHeight * kVisibleRecords));

  auto* command = new QHBoxLayout;
  command->addWidget(new QLabel(QStringLiteral("Command line:"), this));
  command->addWidget(commandLine_, 1);
  command->addWidget(copy_);
  auto* page = new QVBoxLayout(this);
  page->addWidget(scroll_);
  page->addWidget(notice_);
  page->addWidget(form_);
  page->addLayout(command);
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
  symbols_->Show(preview, devicePixelRatioF());
  QString notice = Text(preview.notice.empty() ? preview.stop : preview.notice);
  const QString family = Text(preview.fontFamily);
  if (!preview.fontFamily.empty() && !FamilyAvailable(family)) {
    const QString missing = fonts.folder.isEmpty()
                                ? QStringLiteral("No bar code fonts found; looked in: %1.")
                                      .arg(fonts.searched.join(QStringLiteral(", ")))
                                : QStringLiteral("The font \"%1\" is not installed.").arg(family);
    notice = notice.isEmpty() ? missing : notice + QLatin1Char('\n') + missing;
  }
  notice_->setText(notice);
  notice_->setVisible(!notice.isEmpty());
  QStringList lines;
  if (!preview.form.empty()) lines << Text(preview.form);
  if (!preview.fontFamily.empty()) {
    lines << QStringLiteral("Font to choose in the word processor: %1").arg(family);
  }
  form_->setText(lines.join(QLatin1Char('\n')));
  form_->setVisible(!lines.isEmpty());
  commandLine_->setText(commandLine);
  copy_->setEnabled(!commandLine.isEmpty());
}

}  // namespace lumodb::dialog
