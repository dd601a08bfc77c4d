// SPDX-License-Identifier: MIT
// The dialog's line after a run and the report behind its Details button.
#include "dialog/run_summary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using lumodb::ConvertOutcome;
using lumodb::ConvertReport;
using lumodb::NoticeKind;

ConvertReport Report(ConvertOutcome outcome, std::uint64_t written, const char* summary = "") {
  ConvertReport report;
  report.outcome = outcome;
  report.recordsWritten = written;
  report.summary = summary;
  return report;
}

TEST(RunSummaryText, HowTheRunEndedWhatAndWhere) {
  ConvertReport cancelled = Report(ConvertOutcome::kStopped, 50);
  cancelled.cancelled = true;
  const struct {
    const char* name;
    ConvertReport report;
    const char* text;
  } cases[] = {
      {"clean", Report(ConvertOutcome::kCompleted, 3), "3 records written to out.txt."},
      {"one record", Report(ConvertOutcome::kCompleted, 1), "1 record written to out.txt."},
      {"cancelled", cancelled, "Cancelled: 50 records written to out.txt."},
      {"stopped at a question", Report(ConvertOutcome::kStopped, 7),
       "Stopped: 7 records written to out.txt."},
      {"never started", Report(ConvertOutcome::kStopped, 0), "Stopped: nothing written."},
      {"noticed",
       Report(ConvertOutcome::kCompletedWithLoss, 9,
              "9 records written; 1 line with fields past the 256th dropped."),
       "9 records written; 1 line with fields past the 256th dropped; output: out.txt."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lumodb::dialog::RunSummaryText(c.report, "out.txt"), c.text) << c.name;
  }
}

TEST(RunDetailsText, TheSummaryAndEachNoticeWithItsLine) {
  EXPECT_EQ(lumodb::dialog::RunDetailsText(Report(ConvertOutcome::kCompleted, 3), "out.txt"), "");

  ConvertReport report = Report(ConvertOutcome::kCompletedWithEncoderErrors, 4,
                                "4 records written, 2 with an encoder error.");
  for (std::uint64_t line : {3, 12}) {
    lumodb::RunNotice& notice = report.notices.emplace_back();
    notice.kind = NoticeKind::kEncoderError;
    notice.line = line;
    std::strcpy(notice.text, "Message incorrect length");
  }
  EXPECT_EQ(lumodb::dialog::RunDetailsText(report, "out.txt"),
            "4 records written, 2 with an encoder error; output: out.txt.\n\n"
            "Line 3: Message incorrect length\n"
            "Line 12: Message incorrect length");
}

}  // namespace
