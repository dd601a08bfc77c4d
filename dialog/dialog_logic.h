// SPDX-License-Identifier: MIT
// The main dialog's logic, kept apart from its widgets so that it is tested without a display:
// the bar code types with their format options and fonts, the checks and the Topic of a
// Process, and the texts that the dialog shows.
#ifndef LUMODB_APP_DIALOG_LOGIC_H
#define LUMODB_APP_DIALOG_LOGIC_H

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convert_file.h"
#include "encoder/registry.h"
#include "ui/prompt.h"

namespace lumodb::dialog {

// The type list and its format lists are the registry's (DialogTypes()).
using lumodb::FormatOption;
using BarcodeType = lumodb::DialogType;

// One row of the GS1 fields table: an AI and the field its value comes from (a number, or the
// name the first row gives it).
struct AiFieldRow {
  std::string ai;
  std::string field;
  bool operator==(const AiFieldRow&) const = default;
};

// What the dialog's boxes hold. The member initialisers are the dialog's state at start.
struct DialogEntries {
  int typeRow = -1;    // selected row of the type list; -1: none
  int formatRow = -1;  // selected row of the format list; -1: none
  std::string importPath = "in.txt";
  std::string exportPath = "out.txt";
  std::string fieldNumber = "1";
  bool firstRowNames = false;
  bool addCheck = true;         // flag A
  bool checkInMessage = false;  // flag I
  bool barCode = true;          // flag B
  bool humanReadable = false;   // flag H
  bool mailMerge = false;       // one record per line, fields joined by commas
  char inputSeparator = ',';    // splits the import file's fields
  // For a GS1 type: the fields joined into its message.
  std::vector<AiFieldRow> aiFields;

  bool operator==(const DialogEntries&) const = default;
};

// The Records done box before the first Process.
inline constexpr char kInitialRecordsDone[] = "0";

// The chosen row of DialogTypes(), or null when the row selects none.
const BarcodeType* ChosenType(int typeRow);
// The chosen format option of the chosen type, or null when either selects none.
const FormatOption* ChosenFormat(const DialogEntries& entries);

// Reads the field number box as an unsigned decimal number: leading blanks skipped, digits up to
// the first other character. No digits, or a number too large for an int, read as 0, which the
// run reports as out of range.
int ReadFieldNumber(std::string_view text);

// The Topic of the entries: code, "-", option character, ".", then B, H, I and A as checked, in
// that order. Empty when no type and format are chosen.
std::string BuildTopic(const DialogEntries& entries);

// Checks the entries in the dialog's order and fills the run's options (the Topic read from
// BuildTopic's text); progress, cancel and notice are left for the caller. Returns the message of
// the first failed check, or null when all pass.
const char* PrepareOptions(const DialogEntries& entries, ConvertOptions* options);

// Checks the entries, builds the Topic and runs the conversion; a failed check is told through
// prompt. Returns the run's record count, or -1 when a check failed.
int ProcessRequest(const DialogEntries& entries, ui::Prompt& prompt);

// The Records done text after a Process that returned value: the records written, 0 when a check
// failed (-1).
std::string RecordsDoneText(int value);

// One file type of the file browsers.
struct FileFilter {
  std::string description;
  std::string pattern;
};

// The file browsers' types as one text: description and pattern pairs, each item ended by the
// text's last character. Exports come as CSV far more often than as anything else.
inline constexpr char kFileFilterText[] =
    "CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt|All files (*)|*|";

// Splits a filter text at its last character into description and pattern pairs; an unpaired
// last description is dropped.
std::vector<FileFilter> SplitFileFilters(std::string_view text);

// Where a file browser starts: the folder of the path in its box (empty: the current folder)
// and the row of kFileFilterText to select.
struct BrowseStart {
  std::string folder;
  int filterRow = 0;
};
// The import browser starts on CSV files; the export browser on the type of the file named in
// its box, CSV when there is none. Both start in the folder of that path when it exists.
BrowseStart BrowseStartFor(std::string_view path, bool import);

// Counts nested Process commands so that only the outermost sets and restores the wait cursor.
class WaitCursorDepth {
 public:
  // Returns true when the wait cursor is to be set.
  bool Enter() { return depth_++ == 0; }
  // Returns true when the remembered cursor is to be restored.
  bool Leave() { return --depth_ == 0; }
  int depth() const { return depth_; }

 private:
  int depth_ = 0;
};

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_DIALOG_LOGIC_H
