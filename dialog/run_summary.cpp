// SPDX-License-Identifier: MIT
#include "dialog/run_summary.h"

namespace lumodb::dialog {
namespace {

std::string Records(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

// The report's own summary without its closing full stop.
std::string_view Noticed(const ConvertReport& report) {
  std::string_view text = report.summary;
  if (text.ends_with('.')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string RunSummaryText(const ConvertReport& report, std::string_view outPath) {
  const std::string where = " to " + std::string(outPath);
  if (report.cancelled)
    return "Cancelled: " + Records(report.recordsWritten) + " written" + where + ".";
  if (report.outcome == ConvertOutcome::kStopped) {
    if (report.recordsWritten == 0) return "Stopped: nothing written.";
    return "Stopped: " + Records(report.recordsWritten) + " written" + where + ".";
  }
  if (report.summary.empty()) return Records(report.recordsWritten) + " written" + where + ".";
  return std::string(Noticed(report)) + "; output: " + std::string(outPath) + ".";
}

std::string RunDetailsText(const ConvertReport& report, std::string_view outPath) {
  if (report.notices.empty() && report.summary.empty()) return {};
  std::string text = RunSummaryText(report, outPath) + "\n";
  for (const RunNotice& notice : report.notices) {
    text += "\nLine " + std::to_string(notice.line) + ": " + notice.text;
  }
  return text;
}

}  // namespace lumodb::dialog
