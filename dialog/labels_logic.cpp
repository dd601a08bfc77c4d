// SPDX-License-Identifier: MIT
#include "dialog/labels_logic.h"

#include <filesystem>

namespace lumodb::dialog {
namespace {

// The label command's exit statuses: written, written with warnings.
constexpr int kLabelsWritten = 0;
constexpr int kLabelsWrittenWithWarnings = 3;

constexpr char kMessagePrefix[] = "lumodb-labels: ";
constexpr char kNeedsNamesAndLines[] =
    "Labels are printed from an export file written with \"First row contains field names\" and "
    "\"One record per line (for mail merge)\" ticked: tick both and press Process first.";

// The line the command ends a good run with: "21 labels in OUTPUT", "1 label in OUTPUT".
bool IsCountLine(std::string_view line, std::string_view pdfPath) {
  const std::size_t digits = line.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos) return false;
  const std::string_view noun = line.substr(0, digits) == "1" ? " label in " : " labels in ";
  return line.substr(digits) == std::string(noun) + std::string(pdfPath);
}

}  // namespace

std::string ProposedPdfPath(std::string_view exportPath) {
  return std::filesystem::path(exportPath).replace_extension(".pdf").string();
}

const char* LabelsProblem(const DialogEntries& entries) {
  return entries.firstRowNames && entries.mailMerge ? nullptr : kNeedsNamesAndLines;
}

std::vector<std::string> LabelsArguments(const DialogEntries& entries, std::string_view pdfPath) {
  // "--" ends the options: a file name may start with a dash.
  return {"--topic=" + BuildTopic(entries), "--", entries.exportPath, std::string(pdfPath)};
}

LabelsOutcome ReadLabelsOutcome(int exitStatus, bool stopped, std::string_view errorOutput,
                                std::string_view pdfPath, bool pdfExists) {
  LabelsOutcome outcome;
  outcome.written = !stopped && pdfExists &&
                    (exitStatus == kLabelsWritten || exitStatus == kLabelsWrittenWithWarnings);
  while (!errorOutput.empty()) {
    const std::size_t end = std::min(errorOutput.find('\n'), errorOutput.size());
    std::string_view line = errorOutput.substr(0, end);
    errorOutput.remove_prefix(std::min(end + 1, errorOutput.size()));
    if (line.starts_with(kMessagePrefix)) line.remove_prefix(sizeof kMessagePrefix - 1);
    if (line.empty() || (outcome.written && IsCountLine(line, pdfPath))) continue;
    outcome.messages.emplace_back(line);
  }
  const std::string pdf(pdfPath);
  if (stopped) {
    outcome.summary = "Labels stopped: " + pdf + " was not written.";
  } else if (!outcome.written) {
    outcome.summary = "The labels could not be printed: " + pdf + " was not written.";
  } else if (outcome.messages.empty()) {
    outcome.summary = "Labels written to " + pdf + ".";
  } else {
    outcome.summary = "Labels written to " + pdf + ", with warnings:";
  }
  return outcome;
}

bool LabelsReady(const ExportState& state) {
  if (!state.holdsData) return false;
  return !state.lastRunWroteIt || state.lastRunFinished;
}

}  // namespace lumodb::dialog
