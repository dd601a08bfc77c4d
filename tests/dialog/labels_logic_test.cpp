// SPDX-License-Identifier: MIT
// What the "Labels…" button passes to the label command and makes of its answer.
#include "dialog/labels_logic.h"

#include <gtest/gtest.h>

namespace {

using lumodb::dialog::DialogEntries;
using lumodb::dialog::ExportState;
using lumodb::dialog::LabelsArguments;
using lumodb::dialog::LabelsProblem;
using lumodb::dialog::LabelsReady;
using lumodb::dialog::ProposedPdfPath;
using lumodb::dialog::ReadLabelsOutcome;

TEST(LabelsLogic, ThePdfIsProposedBesideTheExportFile) {
  EXPECT_EQ(ProposedPdfPath("/home/ann/shop/tags-barcodes.csv"),
            "/home/ann/shop/tags-barcodes.pdf");
  EXPECT_EQ(ProposedPdfPath("/home/ann/out"), "/home/ann/out.pdf");
  EXPECT_EQ(ProposedPdfPath("/home/ann/v1.2/out.txt"), "/home/ann/v1.2/out.pdf");
}

TEST(LabelsLogic, ArgumentsCarryTheTopicAndBothFiles) {
  DialogEntries entries;
  entries.typeRow = 10;  // EAN-13
  entries.formatRow = 0;
  entries.humanReadable = true;
  entries.firstRowNames = entries.mailMerge = true;
  entries.exportPath = "-odd name.csv";
  EXPECT_EQ(
      LabelsArguments(entries, "/tmp/-odd name.pdf"),
      (std::vector<std::string>{"--topic=E13-0.BHA", "--", "-odd name.csv", "/tmp/-odd name.pdf"}));
  EXPECT_EQ(LabelsProblem(entries), nullptr);
  entries.mailMerge = false;
  ASSERT_NE(LabelsProblem(entries), nullptr);
  EXPECT_NE(std::string(LabelsProblem(entries)).find("One record per line"), std::string::npos);
  entries.mailMerge = true;
  entries.firstRowNames = false;
  EXPECT_NE(LabelsProblem(entries), nullptr);
}

TEST(LabelsLogic, TheCommandsAnswerIsRead) {
  constexpr char kPdf[] = "/tmp/out.pdf";
  const struct {
    const char* name;
    int status;
    bool stopped;
    const char* errorOutput;
    bool pdfExists;
    bool written;
    std::vector<std::string> messages;
    const char* summary;
  } cases[] = {
      // clang-format off
      {"written", 0, false, "lumodb-labels: 21 labels in /tmp/out.pdf\n", true, true, {}, "Labels written to /tmp/out.pdf."},
      {"one label written", 0, false, "lumodb-labels: 1 label in /tmp/out.pdf\n", true, true, {}, "Labels written to /tmp/out.pdf."},
      {"too wide and too tall", 3, false,
       "lumodb-labels: record 2: the bar code is 80.1 mm wide, wider than its 67.0 mm label cell\n"
       "lumodb-labels: records 1-3: the bar code is 45.0 mm tall\n"
       "lumodb-labels: 3 labels in /tmp/out.pdf\n", true, true,
       {"record 2: the bar code is 80.1 mm wide, wider than its 67.0 mm label cell", "records 1-3: the bar code is 45.0 mm tall"},
       "Labels written to /tmp/out.pdf, with warnings:"},
      {"failed", 1, false, "lumodb-labels: out.csv has no BARCODE field in its first row\n", false, false,
       {"out.csv has no BARCODE field in its first row"}, "The labels could not be printed: /tmp/out.pdf was not written."},
      {"a count line of a failed run is the reason", 1, false, "lumodb-labels: 3 labels in /tmp/out.pdf", false, false,
       {"3 labels in /tmp/out.pdf"}, "The labels could not be printed: /tmp/out.pdf was not written."},
      {"stopped", 143, true, "lumodb-labels: stopped by SIGTERM: nothing written\n", false, false,
       {"stopped by SIGTERM: nothing written"}, "Labels stopped: /tmp/out.pdf was not written."},
      {"no output", 2, false, "", false, false, {}, "The labels could not be printed: /tmp/out.pdf was not written."},
      {"said written, but no PDF", 0, false, "", false, false, {}, "The labels could not be printed: /tmp/out.pdf was not written."},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = ReadLabelsOutcome(c.status, c.stopped, c.errorOutput, kPdf, c.pdfExists);
    EXPECT_EQ(outcome.written, c.written);
    EXPECT_EQ(outcome.messages, c.messages);
    EXPECT_EQ(outcome.summary, c.summary);
  }
}

// A failed run leaves an empty export, a stopped one part of it: neither is printed.
TEST(LabelsLogic, ReadyOnlyForTheRecordsOfAFinishedRun) {
  // clang-format off
  const struct { const char* name; ExportState state; bool ready; } cases[] = {
      {"no file or an empty one",              {false, false, false}, false},
      {"empty after a failed run",             {false, true,  false}, false},
      {"left by an earlier session",           {true,  false, false}, true},
      {"written by a run that finished",       {true,  true,  true},  true},
      {"part written by a stopped run",        {true,  true,  false}, false},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(LabelsReady(c.state), c.ready) << c.name;
}

}  // namespace
