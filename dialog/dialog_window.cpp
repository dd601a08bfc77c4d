// SPDX-License-Identifier: MIT
#include "dialog/dialog_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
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
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <thread>

#include "dialog/dialog_settings.h"
#include "dialog/dialog_widgets.h"
#include "dialog/entry_warnings.h"
#include "dialog/field_names.h"
#include "dialog/gs1_fields_logic.h"
#include "dialog/gs1_fields_panel.h"
#include "dialog/preview_logic.h"
#include "dialog/preview_panel.h"
#include "dialog/run_summary.h"
#include "ui/qt/qt_prompt.h"

namespace lumodb::dialog {

namespace {

// The share of the screen the window takes at most when it opens, leaving room for its frame.
constexpr double kScreenShare = 0.92;
// The icon's place in the dialog is 20 dialog units square.
constexpr int kIconUnits = 20;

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

}  // namespace

MainDialog::MainDialog(ui::Prompt* prompt, ui::FileBrowser* files, QSettings* settings,
                       QWidget* parent)
    : QDialog(parent), prompt_(prompt), files_(files), settings_(settings) {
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
  setAcceptDrops(true);
  BuildControls();
  ArrangeControls();
  SetTabOrder();
  ShowInitialEntries();
  SetToolTips(*this);
  if (settings_) ShowEntries(LoadEntries(*settings_));
  labelsTools_ = FindLabelsTools();
  Connect();
  typeList_->setFocus();
}

MainDialog::~MainDialog() {
  StopLabels();
}

void MainDialog::BuildControls() {
  typeList_ = new QComboBox(this);
  typeList_->setObjectName(QStringLiteral("typeList"));
  formatList_ = new QComboBox(this);
  formatList_->setObjectName(QStringLiteral("formatList"));
  fontBox_ = Edit("fontBox", this);
  fontBox_->setReadOnly(true);
  fontBox_->setFocusPolicy(Qt::NoFocus);  // shows, takes nothing
  importBrowse_ = Button("Import bro&wse", "importBrowse", this);
  importBox_ = Edit("importBox", this);
  exportBrowse_ = Button("&Export browse", "exportBrowse", this);
  exportBox_ = Edit("exportBox", this);
  firstRowNames_ = CheckBox("First r&ow contains field names", "firstRowNames", this);
  mailMerge_ = CheckBox("One record per line (for mail mer&ge)", "mailMerge", this);
  addCheck_ = CheckBox("&Add", "addCheck", this);
  checkInMessage_ = CheckBox("Already &in message", "checkInMessage", this);
  barCode_ = CheckBox("Ba&r code", "barCode", this);
  humanReadable_ = CheckBox("&Human readable", "humanReadable", this);
  // A number typed, or a field chosen by the name the first row gives it ("2: EAN").
  fieldNumber_ = new QComboBox(this);
  fieldNumber_->setObjectName(QStringLiteral("fieldNumber"));
  fieldNumber_->setEditable(true);
  fieldNumber_->setInsertPolicy(QComboBox::NoInsert);
  fieldNumber_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  fieldNumber_->lineEdit()->setObjectName(QStringLiteral("fieldNumber"));
  // Digits, and few enough that the number fits, before a chosen field's name: other text never
  // reaches the run.
  fieldNumber_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,9}(: .*)?")), fieldNumber_));
  recordsDone_ = Edit("recordsDone", this);
  recordsDone_->setReadOnly(true);
  recordsDone_->setFocusPolicy(Qt::ClickFocus);
  labels_ = Button("&Labels\u2026", "labels", this);
  labels_->hide();  // until the label command and LibreOffice are found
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
  details_ = Button("Detail&s\u2026", "details", this);
  details_->hide();
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setRange(0, kProgressSteps);
  progress_->hide();
  cancel_ = Button("&Cancel", "cancel", this);
  cancel_->hide();

  about_ = new QAction(Text(kAboutCommand), this);
  help_ = new QAction(Text("&Manual"), this);
  help_->setShortcut(QKeySequence(Qt::Key_F1));
  addAction(help_);
  reset_ = new QAction(Text("&Reset the boxes"), this);
  gs1Fields_ = new Gs1FieldsPanel(this);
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
  grid->addWidget(Label("Use bar code font", nullptr, this), 0, kRight);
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

  grid->addWidget(Label("Field n&umber:", fieldNumber_, this), 11, kLeft);
  grid->addWidget(new QLabel(Text("Records done"), this), 11, kRight, Qt::AlignRight);
  fieldNumber_->setMinimumWidth(du.X(60));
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
  grid->addWidget(gs1Fields_, 14, kLeft, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(progress_, 1);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  buttons->addWidget(labels_);
  process_->setMinimumWidth(du.X(50));
  done_->setMinimumWidth(du.X(50));
  buttons->addWidget(process_);
  buttons->addWidget(done_);

  // The entries and the preview scroll when the screen is smaller than they are, the buttons
  // stay in view, and the preview takes the window's spare height.
  auto* body = new QWidget;
  auto* entries = new QVBoxLayout(body);
  entries->setContentsMargins(du.X(10), du.Y(10), du.X(10), du.Y(6));
  entries->addLayout(grid);
  entries->addSpacing(du.Y(6));
  entries->addWidget(preview_, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("entriesScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);
  scroll->setWidget(body);
  buttons->setContentsMargins(du.X(10), 0, du.X(10), 0);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, du.Y(10));
  page->addWidget(scroll, 1);
  page->addLayout(buttons);

  // As large as the entries ask, within the screen.
  const QSize wanted(body->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width(),
                     body->sizeHint().height() + buttons->sizeHint().height() + du.Y(10));
  const QSize room = screen()->availableGeometry().size() * kScreenShare;
  resize(wanted.boundedTo(room));
}

void MainDialog::SetTabOrder() {
  QWidget* const order[] = {typeList_,
                            formatList_,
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
                            labels_,
                            process_,
                            done_};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void MainDialog::ShowInitialEntries() {
  for (const BarcodeType& type : DialogTypes()) typeList_->addItem(Text(type.displayName));
  ShowEntries(DialogEntries());
  recordsDone_->setText(Text(kInitialRecordsDone));
}

void MainDialog::ShowEntries(const DialogEntries& entries) {
  typeList_->setCurrentIndex(ChosenType(entries.typeRow) ? entries.typeRow : -1);
  RefreshFormatOptions();
  if (!ChosenType(entries.typeRow)) {
    formatsTypeRow_ = -1;
    formatList_->clear();
    fontBox_->clear();
  }
  if (entries.formatRow >= 0 && entries.formatRow < formatList_->count()) {
    formatList_->setCurrentIndex(entries.formatRow);
  }
  addCheck_->setChecked(entries.addCheck);
  barCode_->setChecked(entries.barCode);
  checkInMessage_->setChecked(entries.checkInMessage);
  humanReadable_->setChecked(entries.humanReadable);
  firstRowNames_->setChecked(entries.firstRowNames);
  mailMerge_->setChecked(entries.mailMerge);
  fieldNumber_->setEditText(QString::fromStdString(entries.fieldNumber));
  gs1Fields_->SetRows(entries.aiFields);
  importBox_->setText(QFile::decodeName(entries.importPath.c_str()));
  exportBox_->setText(QFile::decodeName(entries.exportPath.c_str()));
  const int separator = inputSeparator_->findData(QVariant::fromValue(entries.inputSeparator));
  if (separator >= 0) inputSeparator_->setCurrentIndex(separator);
}

void MainDialog::Connect() {
  connect(typeList_, &QComboBox::currentIndexChanged, this, [this] { RefreshFormatOptions(); });
  connect(importBrowse_, &QPushButton::clicked, this, [this] { BrowseForFile(FileBox::kImport); });
  connect(exportBrowse_, &QPushButton::clicked, this, [this] { BrowseForFile(FileBox::kExport); });
  connect(process_, &QPushButton::clicked, this, [this] { Process(); });
  connect(labels_, &QPushButton::clicked, this, [this] { PrintLabels(); });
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
  connect(help_, &QAction::triggered, this, [this] { ShowManual(); });
  connect(reset_, &QAction::triggered, this, [this] { ResetEntries(); });

  previewTimer_.setSingleShot(true);
  previewTimer_.setInterval(kPreviewDelayMilliseconds);
  connect(&previewTimer_, &QTimer::timeout, this, [this] { UpdatePreview(); });
  for (QComboBox* list : {static_cast<QComboBox*>(typeList_), formatList_}) {
    connect(list, &QComboBox::currentIndexChanged, this, [this] { SchedulePreview(); });
  }
  connect(importBox_, &QLineEdit::textChanged, this, [this] { ClearLastRun(); });
  connect(&importWatcher_, &QFileSystemWatcher::fileChanged, this, [this] { SchedulePreview(); });
  connect(&importWatcher_, &QFileSystemWatcher::directoryChanged, this,
          [this] { SchedulePreview(); });
  connect(fieldNumber_, &QComboBox::editTextChanged, this, [this] { SchedulePreview(); });
  connect(gs1Fields_, &Gs1FieldsPanel::changed, this, [this] { SchedulePreview(); });
  for (QLineEdit* edit : {importBox_, exportBox_}) {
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
  QStringList warnings;
  for (const std::string& warning : EntryWarnings(entries)) {
    warnings << QString::fromLocal8Bit(warning);
  }
  preview_->ShowWarnings(warnings);
  ShowFieldNames(entries);
  gs1Fields_->setVisible(OffersAiFields(entries));
  WatchImportFile();
  UpdateLabelsButton();
}

void MainDialog::ShowFieldNames(const DialogEntries& entries) {
  QStringList choices;
  const std::vector<std::string> names = FieldNames(entries);
  for (std::size_t i = 0; i < names.size(); ++i) {
    choices << QString::fromStdString(FieldChoiceText(static_cast<int>(i) + 1, names[i]));
  }
  QStringList shown;
  for (int i = 0; i < fieldNumber_->count(); ++i) shown << fieldNumber_->itemText(i);
  gs1Fields_->SetFieldChoices(choices);
  if (choices == shown) return;
  // The list changes under the typed text, which stays.
  const QString typed = fieldNumber_->currentText();
  const QSignalBlocker quiet(fieldNumber_);
  fieldNumber_->clear();
  fieldNumber_->addItems(choices);
  const int chosen = ReadFieldNumber(FieldNumberOf(typed.toStdString())) - 1;
  if (chosen >= 0 && chosen < choices.size() && typed.contains(QLatin1Char(':'))) {
    fieldNumber_->setCurrentIndex(chosen);
  } else {
    fieldNumber_->setEditText(typed);
  }
}

void MainDialog::WatchImportFile() {
  // The file and its folder: an editor that saves by replacing the file ends the file's watch,
  // and a file not there yet appears in its folder.
  const QFileInfo file(importBox_->text());
  const QStringList wanted = {file.absoluteFilePath(), file.absolutePath()};
  const QStringList watched = importWatcher_.files() + importWatcher_.directories();
  for (const QString& path : watched) {
    if (!wanted.contains(path)) importWatcher_.removePath(path);
  }
  for (const QString& path : wanted) {
    if (!watched.contains(path) && QFileInfo::exists(path)) importWatcher_.addPath(path);
  }
}

void MainDialog::ClearLastRun() {
  recordsDone_->setText(Text(kInitialRecordsDone));
  runSummary_->clear();
  detailsText_.clear();
  details_->hide();
}

DialogEntries MainDialog::Entries() const {
  DialogEntries entries;
  entries.typeRow = typeList_->currentIndex();
  entries.formatRow = formatList_->currentIndex();
  entries.importPath = FileSystemPath(importBox_->text());
  entries.exportPath = FileSystemPath(exportBox_->text());
  entries.fieldNumber = FieldNumberOf(fieldNumber_->currentText().toStdString());
  entries.firstRowNames = firstRowNames_->isChecked();
  entries.mailMerge = mailMerge_->isChecked();
  entries.inputSeparator = inputSeparator_->currentData().value<char>();
  entries.addCheck = addCheck_->isChecked();
  entries.checkInMessage = checkInMessage_->isChecked();
  entries.barCode = barCode_->isChecked();
  entries.humanReadable = humanReadable_->isChecked();
  entries.aiFields = gs1Fields_->Rows();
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

void MainDialog::done(int result) {
  StopLabels();
  if (settings_) SaveEntries(*settings_, Entries());
  QDialog::done(result);
}

void MainDialog::ResetEntries() {
  if (settings_) ClearEntries(*settings_);
  ShowEntries(settings_ ? FirstStartEntries() : DialogEntries());
}

void MainDialog::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(reset_);
  menu.addSeparator();
  menu.addAction(help_);
  menu.addAction(about_);
  menu.exec(event->globalPos());
}

}  // namespace lumodb::dialog
