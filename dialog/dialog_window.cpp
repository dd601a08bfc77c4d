#include "dialog/dialog_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <thread>

#include "dialog/preview_logic.h"
#include "dialog/preview_panel.h"
#include "dialog/run_summary.h"
#include "ui/qt/qt_prompt.h"

// The resources live in a static library; they must be registered by name before use.
static void RegisterDialogResources() {
  Q_INIT_RESOURCE(lumodb);
}

namespace lumodb::dialog {

namespace {

// The sizes of the picture of the icon that windows and the dialog ask for.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The icon's place in the dialog is 20 dialog units square.
constexpr int kIconUnits = 20;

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

QString Text(const char* text) {
  return QString::fromUtf8(text);
}

// Paths go to the run in the file system's encoding, whole.
std::string FileSystemPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString NameFilter(const FileFilter& filter) {
  // Qt lists several patterns with blanks where the filter text uses semicolons.
  const QString patterns = QString::fromUtf8(filter.pattern).replace(QLatin1Char(';'), ' ');
  const QString description = QString::fromUtf8(filter.description);
  const QString shown = QStringLiteral("(%1)").arg(patterns);
  return description.endsWith(shown) ? description
                                     : QStringLiteral("%1 %2").arg(description, shown);
}

QLabel* Label(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(Text(text), parent);
  if (buddy) label->setBuddy(buddy);
  return label;
}

QCheckBox* CheckBox(const char* text, const char* name, QWidget* parent) {
  auto* box = new QCheckBox(Text(text), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(Text(text), parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

// A label with its button at the right end of the same column.
QHBoxLayout* LabelAndButton(QLabel* label, QPushButton* button) {
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addStretch();
  row->addWidget(button);
  return row;
}

QGroupBox* GroupOfTwo(const char* title, QWidget* first, QWidget* second, QWidget* parent) {
  auto* group = new QGroupBox(Text(title), parent);
  auto* row = new QHBoxLayout(group);
  row->addWidget(first);
  row->addWidget(second);
  row->addStretch();
  return group;
}

// The width of a combo box that shows the longest format description uncut.
int FormatListWidth(const QComboBox& list) {
  const QFontMetrics metrics = list.fontMetrics();
  int widest = 0;
  for (const BarcodeType& type : DialogTypes()) {
    for (const FormatOption& option : type.options) {
      widest = qMax(widest, metrics.horizontalAdvance(Text(option.description)));
    }
  }
  QStyleOptionComboBox option;
  option.initFrom(&list);
  return list.style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), &list)
      .width();
}

// The choices of the input separator box: what it shows and the character it stands for.
struct SeparatorChoice {
  const char* name;
  char separator;
};
constexpr SeparatorChoice kInputSeparators[] = {{"Comma", ','}, {"Semicolon", ';'}, {"Tab", '\t'}};

// The progress bar counts in thousandths of the input.
constexpr int kProgressSteps = 1000;
constexpr int kProgressIntervalMilliseconds = 50;

// The run's prompt on the worker thread: every notice and question is shown by the dialog's own
// prompt on the dialog's thread, and the run waits for the answer.
class WorkerPrompt : public ui::Prompt {
 public:
  WorkerPrompt(QObject* dialog, ui::Prompt& shown) : dialog_(dialog), shown_(shown) {}
  void Notice(const char* text) override {
    QMetaObject::invokeMethod(
        dialog_, [this, text] { shown_.Notice(text); }, Qt::BlockingQueuedConnection);
  }
  ui::Answer Ask(const char* text) override {
    ui::Answer answer = ui::Answer::kCancel;
    QMetaObject::invokeMethod(
        dialog_, [this, text, &answer] { answer = shown_.Ask(text); },
        Qt::BlockingQueuedConnection);
    return answer;
  }

 private:
  QObject* dialog_;
  ui::Prompt& shown_;
};

}  // namespace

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

QStringList BrowseNameFilters() {
  QStringList filters;
  for (const FileFilter& filter : SplitFileFilters(kFileFilterText)) {
    filters.append(NameFilter(filter));
  }
  return filters;
}

MainDialog::MainDialog(ui::Prompt* prompt, ui::FileBrowser* files, QWidget* parent)
    : QDialog(parent), prompt_(prompt), files_(files) {
  if (!prompt_) {
    ownPrompt_ = std::make_unique<ui::QtPrompt>(this);
    prompt_ = ownPrompt_.get();
  }
  if (!files_) {
    ownFiles_ = std::make_unique<ui::QtFileBrowser>(this);
    files_ = ownFiles_.get();
  }
  setWindowTitle(Text(kDialogTitle));
  setWindowIcon(ApplicationIcon());
  BuildControls();
  ArrangeControls();
  SetTabOrder();
  ShowInitialEntries();
  Connect();
  typeList_->setFocus();
}

MainDialog::~MainDialog() = default;

void MainDialog::BuildControls() {
  typeList_ = new QComboBox(this);
  typeList_->setObjectName(QStringLiteral("typeList"));
  formatList_ = new QComboBox(this);
  formatList_->setObjectName(QStringLiteral("formatList"));
  fontBox_ = Edit("fontBox", this);
  fontBox_->setReadOnly(true);
  importBrowse_ = Button("Import b&rowse", "importBrowse", this);
  importBox_ = Edit("importBox", this);
  exportBrowse_ = Button("&Export browse", "exportBrowse", this);
  exportBox_ = Edit("exportBox", this);
  firstRowNames_ = CheckBox("First row contains field names", "firstRowNames", this);
  mailMerge_ = CheckBox("One record per line (for mail merge)", "mailMerge", this);
  addCheck_ = CheckBox("&Add", "addCheck", this);
  checkInMessage_ = CheckBox("Already &in message", "checkInMessage", this);
  barCode_ = CheckBox("Ba&r code", "barCode", this);
  humanReadable_ = CheckBox("&Human readable", "humanReadable", this);
  fieldNumber_ = Edit("fieldNumber", this);
  // Digits only, and few enough that the number fits: other text never reaches the run.
  fieldNumber_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,9}")), fieldNumber_));
  recordsDone_ = Edit("recordsDone", this);
  recordsDone_->setReadOnly(true);
  recordsDone_->setFocusPolicy(Qt::ClickFocus);
  process_ = Button("&Process", "process", this);
  process_->setDefault(true);
  done_ = Button("&Done", "done", this);

  preview_ = new PreviewPanel(this);
  inputSeparator_ = new QComboBox(this);
  inputSeparator_->setObjectName(QStringLiteral("inputSeparator"));
  for (const SeparatorChoice& choice : kInputSeparators) {
    inputSeparator_->addItem(Text(choice.name), QVariant::fromValue(choice.separator));
  }
  runSummary_ = new QLabel(this);
  runSummary_->setObjectName(QStringLiteral("runSummary"));
  runSummary_->setWordWrap(true);
  runSummary_->setTextFormat(Qt::PlainText);
  runSummary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  details_ = Button("Details\u2026", "details", this);
  details_->hide();
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setRange(0, kProgressSteps);
  progress_->hide();
  cancel_ = Button("Cancel", "cancel", this);
  cancel_->hide();

  about_ = new QAction(Text(kAboutCommand), this);
  about_->setShortcut(QKeySequence(Qt::Key_F1));
  addAction(about_);
}

void MainDialog::ArrangeControls() {
  const DialogUnits du(fontMetrics());
  constexpr int kLeft = 0, kRight = 1, kIcon = 2;

  auto* icon = new QLabel(this);
  icon->setPixmap(ApplicationIcon().pixmap(du.Y(kIconUnits)));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(du.X(10));
  grid->setVerticalSpacing(du.Y(2));
  grid->setColumnMinimumWidth(kLeft, du.X(125));
  grid->setColumnMinimumWidth(kRight, du.X(130));
  grid->setColumnStretch(kLeft, 1);
  grid->setColumnStretch(kRight, 1);

  grid->addWidget(Label("&Bar code type:", typeList_, this), 0, kLeft);
  grid->addWidget(Label("&Use bar code font", fontBox_, this), 0, kRight);
  grid->addWidget(icon, 0, kIcon, 2, 1, Qt::AlignCenter);
  grid->addWidget(typeList_, 1, kLeft);
  grid->addWidget(fontBox_, 1, kRight);

  grid->addWidget(Label("&Format option:", formatList_, this), 2, kLeft, 1, 2);
  grid->addWidget(formatList_, 3, kLeft, 1, 2);
  formatList_->setMinimumWidth(FormatListWidth(*formatList_));
  grid->setRowMinimumHeight(4, du.Y(4));

  grid->addLayout(LabelAndButton(Label("I&mport file:", importBox_, this), importBrowse_), 5,
                  kLeft);
  grid->addLayout(LabelAndButton(Label("E&xport file:", exportBox_, this), exportBrowse_), 5,
                  kRight);
  importBrowse_->setMinimumWidth(du.X(55));
  exportBrowse_->setMinimumWidth(du.X(55));
  grid->addWidget(importBox_, 6, kLeft);
  grid->addWidget(exportBox_, 6, kRight);
  grid->setRowMinimumHeight(7, du.Y(4));

  grid->addWidget(firstRowNames_, 8, kLeft);
  grid->addWidget(mailMerge_, 8, kRight);
  grid->addWidget(GroupOfTwo("Check characters", addCheck_, checkInMessage_, this), 9, kLeft);
  grid->addWidget(GroupOfTwo("Add field to export file", barCode_, humanReadable_, this), 9,
                  kRight);
  grid->setRowMinimumHeight(10, du.Y(6));

  grid->addWidget(new QLabel(Text("Field number:"), this), 11, kLeft);
  grid->addWidget(new QLabel(Text("Records done"), this), 11, kRight, Qt::AlignRight);
  fieldNumber_->setFixedWidth(du.X(60));
  recordsDone_->setFixedWidth(du.X(50));
  auto* fieldRow = new QHBoxLayout;
  fieldRow->addWidget(fieldNumber_);
  fieldRow->addSpacing(du.X(10));
  fieldRow->addWidget(Label("Inpu&t separator:", inputSeparator_, this));
  fieldRow->addWidget(inputSeparator_);
  fieldRow->addStretch();
  grid->addLayout(fieldRow, 12, kLeft);
  grid->addWidget(recordsDone_, 12, kRight, Qt::AlignRight);
  auto* summaryRow = new QHBoxLayout;
  summaryRow->addWidget(runSummary_, 1);
  summaryRow->addWidget(details_, 0, Qt::AlignTop);
  grid->addLayout(summaryRow, 13, kLeft, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(progress_, 1);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  process_->setMinimumWidth(du.X(50));
  done_->setMinimumWidth(du.X(50));
  buttons->addWidget(process_);
  buttons->addWidget(done_);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(du.X(10), du.Y(10), du.X(10), du.Y(10));
  page->addLayout(grid);
  page->addSpacing(du.Y(6));
  page->addWidget(preview_);
  page->addSpacing(du.Y(6));
  page->addStretch();
  page->addLayout(buttons);
}

void MainDialog::SetTabOrder() {
  QWidget* const order[] = {typeList_,
                            formatList_,
                            fontBox_,
                            importBrowse_,
                            importBox_,
                            exportBrowse_,
                            exportBox_,
                            firstRowNames_,
                            mailMerge_,
                            addCheck_,
                            checkInMessage_,
                            barCode_,
                            humanReadable_,
                            fieldNumber_,
                            inputSeparator_,
                            details_,
                            preview_->commandLine(),
                            preview_->copyButton(),
                            cancel_,
                            process_,
                            done_};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void MainDialog::ShowInitialEntries() {
  const DialogEntries initial;
  addCheck_->setChecked(initial.addCheck);
  barCode_->setChecked(initial.barCode);
  checkInMessage_->setChecked(initial.checkInMessage);
  humanReadable_->setChecked(initial.humanReadable);
  firstRowNames_->setChecked(initial.firstRowNames);
  mailMerge_->setChecked(initial.mailMerge);
  fieldNumber_->setText(QString::fromStdString(initial.fieldNumber));
  importBox_->setText(QString::fromStdString(initial.importPath));
  exportBox_->setText(QString::fromStdString(initial.exportPath));
  recordsDone_->setText(Text(kInitialRecordsDone));
  for (const BarcodeType& type : DialogTypes()) typeList_->addItem(Text(type.displayName));
  typeList_->setCurrentIndex(-1);
}

void MainDialog::Connect() {
  connect(typeList_, &QComboBox::currentIndexChanged, this, [this] { RefreshFormatOptions(); });
  connect(importBrowse_, &QPushButton::clicked, this, [this] { BrowseForFile(FileBox::kImport); });
  connect(exportBrowse_, &QPushButton::clicked, this, [this] { BrowseForFile(FileBox::kExport); });
  connect(process_, &QPushButton::clicked, this, [this] { Process(); });
  connect(done_, &QPushButton::clicked, this, &QDialog::reject);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    cancelRequested_ = true;
    cancel_->setEnabled(false);
  });
  connect(details_, &QPushButton::clicked, this, [this] {
    QMessageBox box(QMessageBox::Information, Text("Run report"), runSummary_->text(),
                    QMessageBox::Ok, this);
    box.setDetailedText(detailsText_);
    box.exec();
  });
  progressTimer_.setInterval(kProgressIntervalMilliseconds);
  connect(&progressTimer_, &QTimer::timeout, this, [this] { ShowRunProgress(); });
  connect(inputSeparator_, &QComboBox::currentIndexChanged, this, [this] { SchedulePreview(); });
  connect(about_, &QAction::triggered, this, [this] { ShowAboutBox(); });

  previewTimer_.setSingleShot(true);
  previewTimer_.setInterval(kPreviewDelayMilliseconds);
  connect(&previewTimer_, &QTimer::timeout, this, [this] { UpdatePreview(); });
  for (QComboBox* list : {static_cast<QComboBox*>(typeList_), formatList_}) {
    connect(list, &QComboBox::currentIndexChanged, this, [this] { SchedulePreview(); });
  }
  for (QLineEdit* edit : {importBox_, exportBox_, fieldNumber_}) {
    connect(edit, &QLineEdit::textChanged, this, [this] { SchedulePreview(); });
  }
  for (QCheckBox* box :
       {firstRowNames_, mailMerge_, addCheck_, checkInMessage_, barCode_, humanReadable_}) {
    connect(box, &QCheckBox::toggled, this, [this] { SchedulePreview(); });
  }
  UpdatePreview();
}

void MainDialog::SchedulePreview() {
  previewTimer_.start();
}

void MainDialog::UpdatePreview() {
  previewTimer_.stop();
  const DialogEntries entries = Entries();
  preview_->Show(BuildPreview(entries), QString::fromLocal8Bit(CommandLineText(entries)));
}

DialogEntries MainDialog::Entries() const {
  DialogEntries entries;
  entries.typeRow = typeList_->currentIndex();
  entries.formatRow = formatList_->currentIndex();
  entries.importPath = FileSystemPath(importBox_->text());
  entries.exportPath = FileSystemPath(exportBox_->text());
  entries.fieldNumber = fieldNumber_->text().toStdString();
  entries.firstRowNames = firstRowNames_->isChecked();
  entries.mailMerge = mailMerge_->isChecked();
  entries.inputSeparator = inputSeparator_->currentData().value<char>();
  entries.addCheck = addCheck_->isChecked();
  entries.checkInMessage = checkInMessage_->isChecked();
  entries.barCode = barCode_->isChecked();
  entries.humanReadable = humanReadable_->isChecked();
  return entries;
}

void MainDialog::RefreshFormatOptions() {
  // Only a change of type rebuilds the list: the option chosen for this type stays chosen.
  const int row = typeList_->currentIndex();
  const BarcodeType* type = ChosenType(row);
  if (!type || row == formatsTypeRow_) return;
  formatsTypeRow_ = row;
  formatList_->clear();
  for (const FormatOption& option : type->options) formatList_->addItem(Text(option.description));
  formatList_->setCurrentIndex(0);
  fontBox_->setText(Text(type->fontBoxText));
}

int MainDialog::ProcessRequest() {
  ConvertOptions options;
  if (const char* message = PrepareOptions(Entries(), &options)) {
    prompt_->Notice(message);
    runSummary_->clear();
    details_->hide();
    return -1;
  }
  options.progress = &MainDialog::OnProgress;
  options.progressContext = this;
  options.cancel = &cancelRequested_;
  WorkerPrompt prompt(this, *prompt_);
  ConvertReport report;
  bool finished = false;  // set on this thread, when the worker's last event arrives
  SetRunning(true);
  std::thread worker([&] {
    report = ConvertFile(prompt, options);
    QMetaObject::invokeMethod(this, [&finished] { finished = true; });
  });
  // Events go on (repaints, Cancel, Done, the run's questions) until the run has ended. Waiting
  // for events, unlike a nested event loop, goes on even once the application is told to quit.
  while (!finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  worker.join();
  SetRunning(false);
  ShowReport(report, options.outPath);
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    QMetaObject::invokeMethod(
        this, [this] { QDialog::reject(); }, Qt::QueuedConnection);
  }
  return static_cast<int>(std::min<std::uint64_t>(report.recordsWritten, INT_MAX));
}

void MainDialog::OnProgress(void* context, std::uint64_t bytesRead, std::uint64_t totalBytes) {
  auto* dialog = static_cast<MainDialog*>(context);
  dialog->totalBytes_.store(totalBytes, std::memory_order_relaxed);
  dialog->bytesRead_.store(bytesRead, std::memory_order_relaxed);
}

void MainDialog::ShowRunProgress() {
  const std::uint64_t total = totalBytes_.load(std::memory_order_relaxed);
  const std::uint64_t read = std::min(bytesRead_.load(std::memory_order_relaxed), total);
  if (total == 0) {
    progress_->setRange(0, 0);  // a size not known: the bar only shows that the run goes on
    return;
  }
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(static_cast<int>(read * kProgressSteps / total));
}

void MainDialog::SetRunning(bool running) {
  running_ = running;
  cancelRequested_ = false;
  bytesRead_ = 0;
  totalBytes_ = 0;
  QWidget* const entries[] = {typeList_,     formatList_,     importBrowse_,  importBox_,
                              exportBrowse_, exportBox_,      firstRowNames_, mailMerge_,
                              addCheck_,     checkInMessage_, barCode_,       humanReadable_,
                              fieldNumber_,  inputSeparator_, process_,       details_};
  for (QWidget* control : entries) control->setEnabled(!running);
  progress_->setValue(0);
  progress_->setVisible(running);
  cancel_->setEnabled(running);
  cancel_->setVisible(running);
  if (running) {
    runSummary_->setText(Text("Converting\u2026"));
    progressTimer_.start();
  } else {
    progressTimer_.stop();
  }
}

void MainDialog::ShowReport(const ConvertReport& report, const std::string& outPath) {
  runSummary_->setText(QString::fromLocal8Bit(RunSummaryText(report, outPath)));
  detailsText_ = QString::fromLocal8Bit(RunDetailsText(report, outPath));
  details_->setVisible(!detailsText_.isEmpty());
}

void MainDialog::reject() {
  if (!running_) {
    QDialog::reject();
    return;
  }
  if (prompt_->Ask(kCancelRunQuestion) != ui::Answer::kOk) return;
  cancelRequested_ = true;
  cancel_->setEnabled(false);
  closeAfterRun_ = true;
}

void MainDialog::ShowRecordsDone(int value) {
  recordsDone_->setText(QString::fromStdString(RecordsDoneText(value)));
}

void MainDialog::Process() {
  if (running_) return;
  // The busy cursor: the dialog still takes Cancel, Done and Escape during the run.
  if (waitCursor_.Enter()) QApplication::setOverrideCursor(Qt::BusyCursor);
  ShowRecordsDone(ProcessRequest());
  if (waitCursor_.Leave()) QApplication::restoreOverrideCursor();
}

void MainDialog::BrowseForFile(FileBox box) {
  const bool import = box == FileBox::kImport;
  QLineEdit* pathBox = import ? importBox_ : exportBox_;
  const BrowseStart start = BrowseStartFor(FileSystemPath(pathBox->text()), import);
  ui::BrowseRequest request;
  request.title = Text(import ? kImportBrowseTitle : kExportBrowseTitle);
  request.nameFilters = BrowseNameFilters();
  request.selectedFilter = request.nameFilters.value(start.filterRow);
  request.folder = QFile::decodeName(start.folder.c_str());
  const std::optional<QString> path =
      import ? files_->OpenFile(request) : files_->SaveFile(request);
  if (path) pathBox->setText(*path);
}

void MainDialog::ShowAboutBox() {
  AboutBox about(this);
  about.exec();
}

void MainDialog::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(about_);
  menu.exec(event->globalPos());
}

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
  const DialogUnits du(fontMetrics());
  setWindowTitle(Text(kAboutTitle));
  auto* line = new QLabel(Text(kAboutLine), this);
  line->setAlignment(Qt::AlignCenter);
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
  page->addStretch();
  page->addLayout(buttons);
  setMinimumSize(du.X(217), du.Y(111));
}

}  // namespace lumodb::dialog
