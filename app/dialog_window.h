// The main dialog's widgets and its About box. The logic they show lives in dialog_logic.h; the
// person is reached only through the ui layer's prompt and file browser.
#ifndef LUMODB_APP_DIALOG_WINDOW_H
#define LUMODB_APP_DIALOG_WINDOW_H

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <memory>

#include "app/dialog_logic.h"
#include "ui/prompt.h"
#include "ui/qt/file_browser.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumodb::dialog {

// The window titles of the dialog and of its About box, and the About box's line.
inline constexpr char kDialogTitle[] = "Tarn-DB v2000 Database Utility (32-Bit)";
inline constexpr char kAboutTitle[] = "About Database Utility";
inline constexpr char kAboutLine[] = "Tarn-DB v2000 Database Utility (32-Bit)";
inline constexpr char kAboutCommand[] = "&About Database Utility...";
inline constexpr char kImportBrowseTitle[] = "Import Filename";
inline constexpr char kExportBrowseTitle[] = "Export Filename";

// The application's icon: bars on a label, drawn from the program's own picture.
QIcon ApplicationIcon();

// The file browsers' types as Qt name filters, in the order of kFileFilterText.
QStringList BrowseNameFilters();

// The main dialog. Every control has an object name (typeList, formatList, fontBox,
// importBrowse, importBox, exportBrowse, exportBox, firstRowNames, mailMerge, addCheck,
// checkInMessage, barCode, humanReadable, fieldNumber, recordsDone, process, done).
class MainDialog : public QDialog {
  Q_OBJECT

 public:
  // prompt and files reach the person; null ones are replaced by message boxes and file
  // dialogs owned by this dialog.
  explicit MainDialog(ui::Prompt* prompt = nullptr, ui::FileBrowser* files = nullptr,
                      QWidget* parent = nullptr);
  ~MainDialog() override;

  // What the boxes hold now.
  DialogEntries Entries() const;

  // Rebuilds the format list and the font box when the chosen type differs from the one they
  // show; nothing without a type.
  void RefreshFormatOptions();
  // Validates, builds the Topic and runs the conversion; returns its record count, or -1 when a
  // check failed.
  int ProcessRequest();
  // Shows the records written (0 for a failed check, -1) in the Records done box.
  void ShowRecordsDone(int value);
  // Asks for the input (import) or output (export) file and puts the chosen path in its box.
  enum class FileBox { kImport, kExport };
  void BrowseForFile(FileBox box);
  // Opens the About box modally.
  void ShowAboutBox();

  int waitCursorDepth() const { return waitCursor_.depth(); }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void BuildControls();
  void ArrangeControls();
  void SetTabOrder();
  void ShowInitialEntries();
  void Connect();
  void Process();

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
  QLineEdit* fieldNumber_ = nullptr;
  QLineEdit* recordsDone_ = nullptr;
  QPushButton* process_ = nullptr;
  QPushButton* done_ = nullptr;
  QAction* about_ = nullptr;
};

// The About box: the program's line and an OK button; Escape and the close box close it too.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* owner);
};

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_DIALOG_WINDOW_H
