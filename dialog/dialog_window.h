// SPDX-License-Identifier: MIT
// The main dialog's widgets and its About box. The logic they show lives in dialog_logic.h; the
// person is reached only through the ui layer's prompt and file browser.
#ifndef LUMODB_APP_DIALOG_WINDOW_H
#define LUMODB_APP_DIALOG_WINDOW_H

#include <QDialog>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "dialog/dialog_logic.h"
#include "dialog/dialog_texts.h"
#include "ui/prompt.h"
#include "ui/qt/file_browser.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProcess;
class QProgressBar;
class QProgressDialog;
class QSettings;
class QTextBrowser;
class QPushButton;

namespace lumodb::dialog {

class Gs1FieldsPanel;
class PreviewPanel;

// The window titles of the dialog and of its About box, and the About box's line.
inline constexpr char kDialogTitle[] = "Tarn-DB v2000 Database Utility (32-Bit)";
inline constexpr char kAboutTitle[] = "About Database Utility";
inline constexpr char kAboutLine[] = "Tarn-DB v2000 Database Utility (32-Bit)";
inline constexpr char kAboutCommand[] = "&About Database Utility...";
inline constexpr char kImportBrowseTitle[] = "Import Filename";
inline constexpr char kExportBrowseTitle[] = "Export Filename";
inline constexpr char kLabelsBrowseTitle[] = "Labels PDF";
inline constexpr char kManualTitle[] = "lumodb manual";
inline constexpr char kLicenceLine[] =
    "Free software under the MIT licence; the fonts under the SIL Open Font License 1.1.";
// The manual window's size in dialog units.
inline constexpr int kManualWidthUnits = 360;
inline constexpr int kManualHeightUnits = 280;

// The application's icon: bars on a label, drawn from the program's own picture.
QIcon ApplicationIcon();

// Gives every control of the dialog its tooltip, by object name.
void SetToolTips(QWidget& dialog);

// The file browsers' types as Qt name filters, in the order of kFileFilterText.
QStringList BrowseNameFilters();

// What the "Labels…" button runs: the label command and LibreOffice, and what shows the PDF.
// Tests put a stub command and an opener that records its request in their place.
struct LabelsTools {
  QString command;  // empty: the label command was not found
  QString office;   // empty: LibreOffice was not found
  std::function<bool(const QUrl&)> open;
};
// lumodb-labels beside the program (or in its build tree, or on the PATH), soffice on the PATH,
// and the desktop's viewer.
LabelsTools FindLabelsTools();

// How long the preview waits after a change for the next one, so that typing stays smooth.
inline constexpr int kPreviewDelayMilliseconds = 40;

// The main dialog. Every control has an object name (typeList, formatList, fontBox,
// importBrowse, importBox, exportBrowse, exportBox, firstRowNames, mailMerge, addCheck,
// checkInMessage, barCode, humanReadable, fieldNumber, inputSeparator, recordsDone, runSummary,
// details, progress, cancel, labels, process, done, menuBar).
// A run goes on a worker thread: the dialog repaints and answers Cancel, Done and Escape while
// its entries are disabled; the run's questions come up on the dialog and wait for an answer.
class MainDialog : public QDialog {
  Q_OBJECT

 public:
  // prompt and files reach the person; null ones are replaced by message boxes and file
  // dialogs owned by this dialog. With settings, the boxes start as they were left and are kept
  // at each Process and at close; without, they start as designed.
  explicit MainDialog(ui::Prompt* prompt = nullptr, ui::FileBrowser* files = nullptr,
                      QSettings* settings = nullptr, QWidget* parent = nullptr);
  ~MainDialog() override;

  // What the boxes hold now.
  DialogEntries Entries() const;
  // Puts entries into the boxes (a type row out of range chooses none).
  void ShowEntries(const DialogEntries& entries);

  // Rebuilds the format list and the font box when the chosen type differs from the one they
  // show; nothing without a type.
  void RefreshFormatOptions();
  // Validates, builds the Topic and runs the conversion on a worker thread while the dialog goes
  // on; returns the records written, or -1 when a check failed.
  int ProcessRequest();
  // Shows the records written (0 for a failed check, -1) in the Records done box.
  void ShowRecordsDone(int value);
  // Asks for the input (import) or output (export) file and puts the chosen path in its box.
  enum class FileBox { kImport, kExport };
  void BrowseForFile(FileBox box);
  // Opens the About box modally.
  void ShowAboutBox();
  // Opens the manual beside the dialog (F1).
  void ShowManual();
  // Redraws the preview from the entries now; every change schedules this after a short delay.
  void UpdatePreview();
  // The "Labels…" button: shown when the tools are there, enabled while the export file exists.
  void SetLabelsTools(LabelsTools tools);
  // Asks where to save the labels' PDF, runs the label command on the export file while the
  // dialog goes on, then reports its warnings or its failure and opens the PDF.
  void PrintLabels();
  bool labelsRunning() const { return labelsProcess_ != nullptr; }

  int waitCursorDepth() const { return waitCursor_.depth(); }
  bool running() const { return running_; }

  // Done, Escape, the close box and Quit: during a run, first asks whether to stop it.
  void reject() override;
  // Closes the dialog, keeping its boxes in the settings.
  void done(int result) override;
  // The boxes as at a first start, and nothing kept.
  void ResetEntries();
  // The menu's "Reset the boxes…": asks first.
  void AskToResetEntries();
  // Asks where to save the preview's first symbol, as PNG (at the module size chosen in the
  // preview) or SVG, and writes it there.
  void SaveSymbol();
  // Puts the preview's first symbol on the clipboard as a picture.
  void CopySymbol();
  // Sizes the window to what it holds now (warnings come and go), within the screen.
  void Refit();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A file dropped on the dialog becomes the import file, its export file proposed beside it.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  void ArrangeControls();
  void SetTabOrder();
  void ShowInitialEntries();
  void Connect();
  void Process();
  void SchedulePreview();
  void WatchImportFile();
  // Offers the first row's names in the field box when the first row names the fields.
  void ShowFieldNames(const DialogEntries& entries);
  // Records done and the run's summary speak of the last run: cleared when they no longer apply.
  void ClearLastRun();
  // The run's (or the labels') summary line; empty hides it.
  void ShowSummary(const QString& text);
  void RefitIfNeeded();
  void SetRunning(bool running);
  void ShowRunProgress();
  void ShowReport(const ConvertReport& report, const std::string& outPath);
  void UpdateLabelsButton();
  void BuildMenu();
  // Keeps the boxes in the settings when they differ from what is kept.
  void SaveChangedEntries();
  void FinishLabels(int exitStatus, bool stopped);
  // Ends a label run that is still going (the dialog closes): the command ends LibreOffice.
  void StopLabels();
  static void OnProgress(void* context, std::uint64_t bytesRead, std::uint64_t totalBytes);

  std::unique_ptr<ui::Prompt> ownPrompt_;
  std::unique_ptr<ui::FileBrowser> ownFiles_;
  ui::Prompt* prompt_;
  ui::FileBrowser* files_;
  WaitCursorDepth waitCursor_;

  int formatsTypeRow_ = -1;  // the type whose options the format list holds

  QComboBox* typeList_ = nullptr;
  QComboBox* formatList_ = nullptr;
  QLineEdit* fontBox_ = nullptr;
  QPushButton* importBrowse_ = nullptr;
  QLineEdit* importBox_ = nullptr;
  QPushButton* exportBrowse_ = nullptr;
  QLineEdit* exportBox_ = nullptr;
  QCheckBox* firstRowNames_ = nullptr;
  QCheckBox* mailMerge_ = nullptr;
  QCheckBox* addCheck_ = nullptr;
  QCheckBox* checkInMessage_ = nullptr;
  QCheckBox* barCode_ = nullptr;
  QCheckBox* humanReadable_ = nullptr;
  QComboBox* fieldNumber_ = nullptr;
  QLineEdit* recordsDone_ = nullptr;
  QPushButton* labels_ = nullptr;
  QPushButton* process_ = nullptr;
  QPushButton* done_ = nullptr;
  QAction* about_ = nullptr;
  QAction* reset_ = nullptr;
  QAction* help_ = nullptr;
  QAction* copyCommand_ = nullptr;
  QAction* saveSymbol_ = nullptr;
  QAction* copySymbol_ = nullptr;
  QAction* quit_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  DialogEntries keptEntries_;  // what the settings hold
  int fittedHeight_ = 0;       // the height Refit gave; another one was chosen by the person
  QSize fittedHint_;           // what the window asked for when Refit last ran
  QWidget* focusBeforeRun_ = nullptr;  // where the focus goes back to after a run
  QDialog* manual_ = nullptr;
  QSettings* settings_ = nullptr;
  PreviewPanel* preview_ = nullptr;
  Gs1FieldsPanel* gs1Fields_ = nullptr;  // for the GS1 types: the fields joined into the message
  QTimer previewTimer_;
  QFileSystemWatcher importWatcher_;  // the preview follows the import file on disk

  QComboBox* inputSeparator_ = nullptr;
  QLabel* runSummary_ = nullptr;
  QPushButton* details_ = nullptr;
  QString detailsText_;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer progressTimer_;
  bool running_ = false;
  bool closeAfterRun_ = false;
  // Shared with the worker thread.
  std::atomic<bool> cancelRequested_{false};
  std::atomic<std::uint64_t> bytesRead_{0};
  std::atomic<std::uint64_t> totalBytes_{0};

  // The last run that wrote records, and into which export file: Labels… prints only the records
  // of a run that finished.
  struct LastRun {
    QString exportPath;
    bool finished = false;
  };
  std::optional<LastRun> lastRun_;

  LabelsTools labelsTools_;
  QProcess* labelsProcess_ = nullptr;  // a label run going on
  QProgressDialog* labelsProgress_ = nullptr;
  QString labelsPdf_;
  bool labelsStopped_ = false;
};

// The manual: the docs pages for the dialog, from the program itself, with their links.
class ManualWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ManualWindow(QWidget* owner);

 private:
  QTextBrowser* pages_ = nullptr;
};

// The About box: the program's line, its version and licence, and an OK button; Escape and the
// close box close it too.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* owner);
};

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_DIALOG_WINDOW_H
