// SPDX-License-Identifier: MIT
#include "dialog/dialog_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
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

#include "dialog/dialog_prompt.h"
#include "dialog/dialog_settings.h"
#include "dialog/dialog_widgets.h"
#include "dialog/entry_warnings.h"
#include "dialog/field_names.h"
#include "dialog/gs1_fields_logic.h"
#include "dialog/gs1_fields_panel.h"
#include "dialog/preview_logic.h"
#include "dialog/preview_panel.h"
#include "dialog/run_summary.h"

namespace lumodb::dialog {

namespace {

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
    ownPrompt_ = std::make_unique<DialogPrompt>(this);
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
  BuildMenu();
  ArrangeControls();
  SetTabOrder();
  ShowInitialEntries();
  SetToolTips(*this);
  if (settings_) {
    keptEntries_ = LoadEntries(*settings_);
    ShowEntries(keptEntries_);
  }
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
  // Completing "1" to "1: EAN" would take the Enter meant for Process and change the number typed:
  // the names are offered by the list alone.
  fieldNumber_->setCompleter(nullptr);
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
  runSummary_->hide();  // until there is something to say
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
  reset_ = new QAction(Text("&Reset the boxes\u2026"), this);
  reset_->setObjectName(QStringLiteral("resetBoxes"));
  copyCommand_ = new QAction(Text("&Copy command line"), this);
  copyCommand_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  saveSymbol_ = new QAction(Text("&Save symbol\u2026"), this);
  saveSymbol_->setShortcut(QKeySequence::Save);
  copySymbol_ = new QAction(Text("Copy s&ymbol"), this);
  copySymbol_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y));
  quit_ = new QAction(Text("&Quit"), this);
  quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  addActions({help_, copyCommand_, saveSymbol_, copySymbol_, quit_});
  gs1Fields_ = new Gs1FieldsPanel(this);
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
                            preview_->moduleSizeBox(),
                            preview_->saveSymbolButton(),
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
  connect(reset_, &QAction::triggered, this, [this] { AskToResetEntries(); });
  connect(copyCommand_, &QAction::triggered, this, [this] {
    QApplication::clipboard()->setText(QString::fromLocal8Bit(CommandLineText(Entries())));
  });
  connect(saveSymbol_, &QAction::triggered, this, [this] { SaveSymbol(); });
  connect(copySymbol_, &QAction::triggered, this, [this] { CopySymbol(); });
  connect(quit_, &QAction::triggered, this, &QDialog::reject);
  connect(preview_, &PreviewPanel::saveSymbolRequested, this, [this] { SaveSymbol(); });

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
  QStringList paymentFields;
  for (const std::string& name : OfferedPaymentFields(entries)) {
    paymentFields << QString::fromStdString(name);
  }
  gs1Fields_->SetPaymentFields(paymentFields);
  WatchImportFile();
  UpdateLabelsButton();
  const bool symbol = preview_->symbols().FirstSymbol() >= 0;
  saveSymbol_->setEnabled(symbol);
  copySymbol_->setEnabled(symbol);
  copyCommand_->setEnabled(!CommandLineText(entries).empty());
  SaveChangedEntries();
  RefitIfNeeded();
}

void MainDialog::RefitIfNeeded() {
  // Warnings or a summary that came or went change what the window must hold.
  const QSize hint = sizeHint();
  if (hint == fittedHint_) return;
  fittedHint_ = hint;
  Refit();
}

void MainDialog::ShowSummary(const QString& text) {
  runSummary_->setText(text);
  if (runSummary_->isHidden() == text.isEmpty()) return;
  runSummary_->setVisible(!text.isEmpty());
  RefitIfNeeded();
}

void MainDialog::SaveChangedEntries() {
  if (!settings_) return;
  const DialogEntries entries = Entries();
  if (entries == keptEntries_) return;
  SaveEntries(*settings_, entries);
  keptEntries_ = entries;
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
  ShowSummary(QString());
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
  SaveChangedEntries();
  QDialog::done(result);
}

void MainDialog::ResetEntries() {
  const DialogEntries start = settings_ ? FirstStartEntries() : DialogEntries();
  if (settings_) ClearEntries(*settings_);
  ShowEntries(start);
  // What is shown now is what a start without settings shows: nothing to keep.
  keptEntries_ = Entries();
}

void MainDialog::AskToResetEntries() {
  if (running_) return;
  if (AskWithButtons(*prompt_, kResetQuestion, kResetButton, kKeepBoxesButton) == ui::Answer::kOk) {
    ResetEntries();
  }
}

}  // namespace lumodb::dialog
