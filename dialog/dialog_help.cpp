// SPDX-License-Identifier: MIT
// The dialog's help: its icon, the tooltips of its controls, the manual that F1 opens, and its
// About box.
#include <QDir>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dialog/dialog_widgets.h"
#include "dialog/dialog_window.h"
#include "lumodb/lumodb.h"

// The resources live in a static library; they must be registered by name before use.
static void RegisterDialogResources() {
  Q_INIT_RESOURCE(lumodb);
  Q_INIT_RESOURCE(manual);
}

namespace lumodb::dialog {
namespace {

// The sizes of the picture of the icon that windows and the dialog ask for.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// What each control does, in a sentence: control object name, tooltip.
struct ToolTip {
  const char* control;
  const char* text;
};
// clang-format off
constexpr ToolTip kToolTips[] = {
    {"typeList",       "The symbology to encode the field in; the preview shows it at once."},
    {"formatList",     "How the chosen type encodes: the option character of the Topic."},
    {"fontBox",        "The font to set the bar code column in, in the word processor."},
    {"importBrowse",   "Choose the delimited file to read (or drop a file on the window)."},
    {"importBox",      "The delimited file to read: one record a line, fields split by the input separator."},
    {"exportBrowse",   "Choose the file to write."},
    {"exportBox",      "The file to write: every record with the bar code fields appended. An existing file is replaced after a question."},
    {"firstRowNames",  "The first record names the fields: it is copied with BARCODE and HUMAN appended, not encoded."},
    {"mailMerge",      "Write each record on one line, fields joined by commas, as a mail merge reads them (--separator=,)."},
    {"addCheck",       "Compute the check character and add it to the message (Topic flag A)."},
    {"checkInMessage", "The message already ends with its check character: check it rather than add one (Topic flag I)."},
    {"barCode",        "Append the bar code string, to be set in the bar code font (Topic flag B)."},
    {"humanReadable",  "Append the human-readable text, to print under the bars (Topic flag H)."},
    {"fieldNumber",    "Which field of each record to encode, counted from 1; with field names, choose one by name."},
    {"gs1FieldsTable", "For a GS1 type: the fields joined into one element string, an AI and its field (number or first-row name) a row; a date field may hold a spreadsheet date or 2027-12-31. For a payment type: a payment field's name (iban, amount, ...) and its field a row (--ai)."},
    {"recordsDone",    "The records the last run wrote."},
    {"inputSeparator", "The character that splits the import file's fields: Comma, Semicolon (common in Europe) or Tab."},
    {"commandLine",    "The same conversion from a terminal or a script: the dialog's choices as a command line."},
    {"copyCommandLine","Copy the command line to the clipboard."},
    {"moduleSize",     "The width of one module, in pixels, of a symbol saved as PNG or copied."},
    {"saveSymbol",     "Save the preview's first symbol as a PNG picture (each module the size chosen) or as SVG."},
    {"details",        "Every notice of the last run, with its line number."},
    {"cancel",         "Stop the run before the next record; the records written stay whole."},
    {"labels",         "Print the export file on a label sheet through LibreOffice, as a PDF in the type's font (the export written with field names and one record per line)."},
    {"process",        "Convert the import file into the export file."},
    {"done",           "Close the dialog; the boxes are kept for the next start."},
};
// clang-format on

QString ManualFolder() {
  return QStringLiteral(":/lumodb/manual/");
}

// The share of the screen's width the manual takes at most.
constexpr double kManualScreenShare = 0.9;

// The widest picture of the manual, in pixels.
int WidestPicture() {
  int widest = 0;
  const QDir folder(ManualFolder());
  for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
    widest = std::max(widest, QImageReader(folder.filePath(name)).size().width());
  }
  return widest;
}

// The manual's pages, with every picture narrowed to the page when the page is narrower than the
// picture, so that no picture needs sideways scrolling.
class ManualPages : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  // The room a picture has across: the page less the document's margins.
  int PictureRoom() const {
    return viewport()->width() - 2 * static_cast<int>(std::ceil(document()->documentMargin()));
  }

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource) return resource;
    QImage picture = resource.userType() == QMetaType::QImage
                         ? resource.value<QImage>()
                         : QImage::fromData(resource.toByteArray());
    const int room = PictureRoom();
    if (picture.isNull() || room <= 0 || picture.width() <= room) return resource;
    narrowed_ = true;
    return picture.scaledToWidth(room, Qt::SmoothTransformation);
  }
  void resizeEvent(QResizeEvent* event) override {
    QTextBrowser::resizeEvent(event);
    // Pictures narrowed for another width are loaded again for this one.
    if (!reloading_ && (narrowed_ || PictureRoom() < WidestPicture())) {
      reloading_ = true;
      narrowed_ = false;
      const int position = verticalScrollBar()->value();
      reload();
      verticalScrollBar()->setValue(position);
      reloading_ = false;
    }
  }

 private:
  bool narrowed_ = false;
  bool reloading_ = false;
};

}  // namespace

void SetToolTips(QWidget& dialog) {
  for (const ToolTip& tip : kToolTips) {
    if (auto* control = dialog.findChild<QWidget*>(QLatin1String(tip.control))) {
      control->setToolTip(Text(tip.text));
    }
  }
}

ManualWindow::ManualWindow(QWidget* owner) : QDialog(owner) {
  RegisterDialogResources();
  setObjectName(QStringLiteral("manual"));
  setWindowTitle(Text(kManualTitle));
  pages_ = new ManualPages(this);
  // The pages are long: a scroll bar that came and went would change the room the pictures have.
  pages_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pages_->setObjectName(QStringLiteral("manualPages"));
  pages_->setOpenExternalLinks(true);
  pages_->setSearchPaths({ManualFolder()});
  pages_->setSource(QUrl(QStringLiteral("qrc") + ManualFolder() + QStringLiteral("dialog.md")),
                    QTextDocument::MarkdownResource);
  auto* close = new QPushButton(Text("&Close"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* page = new QVBoxLayout(this);
  page->addWidget(pages_, 1);
  page->addLayout(buttons);
  const DialogUnits du(fontMetrics());
  // Wide enough for the widest picture, within the screen (narrower, the pictures narrow too).
  const int frame = pages_->frameWidth() * 2 + pages_->verticalScrollBar()->sizeHint().width() +
                    page->contentsMargins().left() + page->contentsMargins().right() +
                    2 * static_cast<int>(std::ceil(pages_->document()->documentMargin()));
  const int screenWidth =
      static_cast<int>(screen()->availableGeometry().width() * kManualScreenShare);
  const int width =
      std::min(std::max(du.X(kManualWidthUnits), WidestPicture() + frame), screenWidth);
  resize(width, du.Y(kManualHeightUnits));
}

QIcon ApplicationIcon() {
  RegisterDialogResources();
  QSvgRenderer renderer(QStringLiteral(":/lumodb/lumodb.svg"));
  QIcon icon;
  for (int size : kIconSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

void MainDialog::ShowAboutBox() {
  AboutBox about(this);
  about.exec();
}

void MainDialog::ShowManual() {
  if (!manual_) manual_ = new ManualWindow(this);
  manual_->show();
  manual_->raise();
  manual_->activateWindow();
}

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
  const DialogUnits du(fontMetrics());
  setWindowTitle(Text(kAboutTitle));
  auto* line = new QLabel(Text(kAboutLine), this);
  line->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(
      QStringLiteral("Version %1\n%2").arg(QLatin1String(lumodb_version()), Text(kLicenceLine)),
      this);
  version->setObjectName(QStringLiteral("version"));
  version->setAlignment(Qt::AlignCenter);
  auto* ok = new QPushButton(Text("&OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  ok->setMinimumWidth(du.X(50));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(du.X(8), du.Y(10), du.X(8), du.Y(8));
  page->addWidget(line);
  page->addWidget(version);
  page->addStretch();
  page->addLayout(buttons);
  setMinimumSize(du.X(217), du.Y(111));
}

}  // namespace lumodb::dialog
