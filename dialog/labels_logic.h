// SPDX-License-Identifier: MIT
// From the export file to printed labels: what the "Labels…" button passes to the label command
// and what it makes of the command's answer, worked out without widgets.
#ifndef LUMODB_APP_LABELS_LOGIC_H
#define LUMODB_APP_LABELS_LOGIC_H

#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog_logic.h"

namespace lumodb::dialog {

// The label command (installed beside lumodb) and the office program it merges through.
inline constexpr char kLabelsCommand[] = "lumodb-labels";
inline constexpr char kOfficeCommand[] = "soffice";

// The PDF proposed for the labels of an export file: beside it, with the extension .pdf
// ("/a/out.csv" gives "/a/out.pdf").
std::string ProposedPdfPath(std::string_view exportPath);

// Why the export file of the entries cannot be printed as labels: the label command reads a
// first row of field names and one record per line. Null when nothing is in the way.
const char* LabelsProblem(const DialogEntries& entries);

// What the dialog knows of the export file when it offers "Labels…".
struct ExportState {
  bool holdsData = false;        // a file with at least one byte
  bool lastRunWroteIt = false;   // the last run of this session that got going wrote this file
  bool lastRunFinished = false;  // that run reached the end of its input with records written
};
// Labels are printed only from the records of a finished run: those of the last run into this
// file when there was one (a failed or stopped run leaves an empty or partial file), else whatever
// an earlier session left in it.
bool LabelsReady(const ExportState& state);

// The label command's arguments: the Topic of the entries (so that the type's font is used),
// then the export file and the PDF.
std::vector<std::string> LabelsArguments(const DialogEntries& entries, std::string_view pdfPath);

// What the label command's run came to.
struct LabelsOutcome {
  bool written = false;  // the PDF is there
  // What the command said that the person should read: when written, the warnings (bar codes
  // wider or taller than their labels); else the reason. The command's name is cut off.
  std::vector<std::string> messages;
  std::string summary;  // one line for the dialog
};
// Reads the end of a run: exitStatus, whether it crashed or was stopped, its error output, and
// whether the PDF is there (a run that says it wrote one but did not has failed).
LabelsOutcome ReadLabelsOutcome(int exitStatus, bool stopped, std::string_view errorOutput,
                                std::string_view pdfPath, bool pdfExists);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_LABELS_LOGIC_H
