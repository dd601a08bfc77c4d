// SPDX-License-Identifier: MIT
#include "convert/convert_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "lumodb/barcode.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace lumodb {
namespace {

namespace fs = std::filesystem;
using ui::Answer;
using ui::ScriptedPrompt;

// A notice as a test names it: its kind and input line.
using Seen = std::pair<NoticeKind, std::uint64_t>;

std::vector<Seen> Notices(const ConvertReport& report) {
  std::vector<Seen> seen;
  for (const RunNotice& notice : report.notices) seen.emplace_back(notice.kind, notice.line);
  return seen;
}

class ConvertFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test::MakeScratchDir("lumodb-convert"); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) { return test::ReadFile(path); }

  ConvertOptions Options(const char* topic, int field, bool firstRow = false) const {
    ConvertOptions options;
    options.inPath = Path("in.txt");
    options.outPath = Path("out.txt");
    options.topic = ReadTopic(topic);
    options.fieldNumber = field;
    options.firstRowNames = firstRow;
    return options;
  }

  // Converts `input` into a fresh out.txt; the report goes to report_, the output is returned.
  std::string Convert(const std::string& input, const ConvertOptions& options,
                      ScriptedPrompt& prompt) {
    Write(options.inPath, input);
    fs::remove(options.outPath);
    report_ = ConvertFile(prompt, options);
    return Read(options.outPath);
  }
  std::string Convert(const std::string& input, const char* topic, int field, bool firstRow,
                      ScriptedPrompt& prompt) {
    return Convert(input, Options(topic, field, firstRow), prompt);
  }

  fs::path dir_;
  ConvertReport report_;
};

TEST_F(ConvertFileTest, AppendsBarCodeAndHumanReadableFields) {
  ScriptedPrompt prompt;
  EXPECT_EQ(Convert("1,\"Widget\",ABC\n2,x,CD", "C39-0.BH", 3, false, prompt),
            "1\r\n\"Widget\"\r\nABC\r\n\"*ABC*\"\r\n\"ABC\"\r\n"
            "2\r\nx\r\nCD\r\n\"*CD*\"\r\n\"CD\"\r\n");
  EXPECT_EQ(report_.recordsWritten, 2u);
  EXPECT_EQ(report_.outcome, ConvertOutcome::kCompleted);
  EXPECT_TRUE(report_.notices.empty());
  EXPECT_EQ(report_.summary, "");
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(ConvertFileTest, HeaderRecordIsNamedNotEncoded) {
  ScriptedPrompt prompt;
  EXPECT_EQ(Convert("id,code\n", "C39-0.HB", 2, true, prompt),
            "id\r\ncode\r\nBARCODE\r\nHUMAN\r\n");
  EXPECT_EQ(report_.recordsWritten, 0u);
  EXPECT_EQ(Convert("id,code\n7,a\n", "C39-0.H", 2, true, prompt),
            "id\r\ncode\r\nHUMAN\r\n7\r\na\r\n\"a\"\r\n");
  EXPECT_EQ(report_.recordsWritten, 1u);
}

// The exports people have, and what reaches the output of each: every record with its columns,
// or a notice with the line that did not make it whole, and status 4 for a run that lost input.
TEST_F(ConvertFileTest, RealExportsReachTheOutputOrAreReported) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string nul("1,59012341\0x2345\n", 17);
  const struct {
    const char* name;
    std::string input;
    char inputSeparator;
    std::string output;  // joined by commas, so that columns show
    std::vector<Seen> notices;
    ConvertOutcome outcome;
    std::uint64_t records;
  } cases[] = {
      {"empty last cell keeps its column",
       "Id,EAN,Price\n1,590123412345,\n",
       ',',
       "Id,EAN,Price,BARCODE\r\n1,590123412345,,\"5JabCDekLMNOPRl\"\r\n",
       {},
       ConvertOutcome::kCompleted,
       1},
      {"blank line in the middle",
       "Id,EAN\n1,590123412345\n\n2,590123412345\n\n",
       ',',
       "Id,EAN,BARCODE\r\n1,590123412345,\"5JabCDekLMNOPRl\"\r\n",
       {{NoticeKind::kInputEnded, 3}},
       ConvertOutcome::kCompletedWithLoss,
       1},
      {"blank lines at the end only",
       "Id,EAN\n1,590123412345\n\n\r\n",
       ',',
       "Id,EAN,BARCODE\r\n1,590123412345,\"5JabCDekLMNOPRl\"\r\n",
       {},
       ConvertOutcome::kCompleted,
       1},
      {"byte order mark stays in front",
       bom + "Id,EAN\n1,590123412345\n",
       ',',
       bom + "Id,EAN,BARCODE\r\n1,590123412345,\"5JabCDekLMNOPRl\"\r\n",
       {},
       ConvertOutcome::kCompleted,
       1},
      {"classic Mac line ends",
       "Id,EAN\r1,590123412345\r",
       ',',
       "Id,\"EAN\r1\",\"590123412345\r\",BARCODE\r\n",
       {{NoticeKind::kLoneReturn, 1}},
       ConvertOutcome::kCompletedWithLoss,
       0},
      {"semicolons with the input separator",
       "Id;EAN\n1;590123412345\n",
       ';',
       "Id,EAN,BARCODE\r\n1,590123412345,\"5JabCDekLMNOPRl\"\r\n",
       {},
       ConvertOutcome::kCompleted,
       1},
      {"double quote inside an unquoted field",
       "Id,EAN,Name\n1,590123412345,Pipe 3/4\" brass\n",
       ',',
       "Id,EAN,Name,BARCODE\r\n1,590123412345, brass,\"5JabCDekLMNOPRl\"\r\n",
       {{NoticeKind::kQuote, 2}},
       ConvertOutcome::kCompletedWithLoss,
       1},
      {"byte 26 with lines after it",
       "Id,EAN\n1,590123412345\x1a\n2,590123412345\n",
       ',',
       "Id,EAN,BARCODE\r\n1,590123412345,\"5JabCDekLMNOPRl\"\r\n",
       {{NoticeKind::kInputEnded, 2}},
       ConvertOutcome::kCompletedWithLoss,
       1},
      {"byte 26 at the very end",
       "Id,EAN\n1,590123412345\n\x1a",
       ',',
       "Id,EAN,BARCODE\r\n1,590123412345,\"5JabCDekLMNOPRl\"\r\n",
       {},
       ConvertOutcome::kCompleted,
       1},
      {"NUL byte",
       "Id,EAN\n" + nul,
       ',',
       "Id,EAN,BARCODE\r\n1,59012341,\"\"\r\n",
       {{NoticeKind::kNulByte, 2}, {NoticeKind::kEncoderError, 2}},
       ConvertOutcome::kCompletedWithLoss,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrompt prompt({}, Answer::kOk);
    ConvertOptions options = Options("E13-0.BA", 2, true);
    options.separator = ',';
    options.inputSeparator = c.inputSeparator;
    const std::string output = Convert(c.input, options, prompt);
    EXPECT_EQ(output, c.output);
    EXPECT_EQ(Notices(report_), c.notices);
    EXPECT_EQ(report_.outcome, c.outcome);
    EXPECT_EQ(report_.recordsWritten, c.records);
    EXPECT_EQ(report_.summary.empty(), c.notices.empty()) << report_.summary;
  }
}

TEST_F(ConvertFileTest, ByteOrderMarkIsNotPartOfTheFirstField) {
  ScriptedPrompt prompt;
  EXPECT_EQ(Convert("\xEF\xBB\xBF"
                    "590123412345\n",
                    "E13-0.BA", 1, false, prompt),
            "\xEF\xBB\xBF"
            "590123412345\r\n\"5JabCDekLMNOPRl\"\r\n");
  EXPECT_EQ(report_.outcome, ConvertOutcome::kCompleted);
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(ConvertFileTest, NoticesNameTheLineAndHowMuchWasNotRead) {
  ScriptedPrompt prompt;
  Convert("A\nB\n\nC\n\nD\n\n\n", "C39-0.B", 1, false, prompt);
  ASSERT_EQ(report_.notices.size(), 1u);
  EXPECT_EQ(report_.notices[0].line, 3u);
  EXPECT_STREQ(report_.notices[0].text, "an empty line ends the input: 2 lines after it not read");
  EXPECT_EQ(report_.linesNotRead, 2u);
  EXPECT_EQ(report_.summary, "2 records written; the input ended early: 2 lines not read.");

  Convert("x,\"a\"b\n", "C39-0.B", 1, false, prompt);
  ASSERT_EQ(report_.notices.size(), 1u);
  EXPECT_STREQ(report_.notices[0].text, "field 2: text after a closing double quote was dropped");

  Convert(std::string(20000, 'A') + "\n", "C39-0.H", 1, false, prompt);
  EXPECT_EQ(report_.recordsWritten, 2u);
  EXPECT_EQ(Notices(report_), (std::vector<Seen>{{NoticeKind::kLongLine, 1},
                                                 {NoticeKind::kEncoderError, 1},
                                                 {NoticeKind::kEncoderError, 1}}));

  // A long line read in pieces is one line in the notices and the summary, whatever its pieces
  // meet.
  std::string wide;
  for (int i = 0; i < 7000; ++i) wide += "12345,";
  Convert(wide + "\nA\n", "C39-0.B", 1, false, prompt);
  EXPECT_EQ(Notices(report_),
            (std::vector<Seen>{{NoticeKind::kLongLine, 1}, {NoticeKind::kFieldsDropped, 1}}));
  EXPECT_EQ(report_.summary,
            "4 records written; 1 line longer than 16383 characters read in pieces; 1 line with "
            "fields past the 256th dropped.");
}

TEST_F(ConvertFileTest, KeepsTheFirstNoticesOfEachKindAndCountsTheRest) {
  std::string input;
  for (int i = 0; i < 25; ++i) input += "x\"a\"\n";
  input += std::string(300, ',') + "\n";
  ScriptedPrompt prompt;
  std::vector<std::uint64_t> shownLines;
  ConvertOptions options = Options("C39-0.B", 1);
  options.notice = [](void* context, const RunNotice& notice) {
    static_cast<std::vector<std::uint64_t>*>(context)->push_back(notice.line);
  };
  options.noticeContext = &shownLines;
  Convert(input, options, prompt);
  EXPECT_EQ(report_.Count(NoticeKind::kQuote), 25u);
  EXPECT_EQ(report_.Count(NoticeKind::kFieldsDropped), 1u);
  EXPECT_EQ(report_.notices.size(), static_cast<std::size_t>(kNoticesKeptPerKind) + 2);
  EXPECT_EQ(shownLines.size(), report_.notices.size());
  EXPECT_EQ(shownLines.back(), 26u);
  EXPECT_EQ(report_.outcome, ConvertOutcome::kCompletedWithLoss);
  EXPECT_EQ(report_.summary,
            "26 records written; 25 lines with text dropped or joined by a double quote (5 not "
            "shown); 1 line with fields past the 256th dropped; 1 record with an empty field to "
            "encode (no bar code).");
}

TEST_F(ConvertFileTest, FieldOutOfRangeStopsTheRun) {
  const struct {
    const char* name;
    std::string input;
    int field;
    bool firstRow;
    std::uint64_t count;
    bool outputMade;  // only a run that got as far as a record makes the output
  } cases[] = {
      {"beyond the last field", "A,B\n", 3, false, 0, false},
      {"field zero, before any file is opened", "A\n", 0, false, 0, false},
      {"negative field", "A\n", -2, false, 0, false},
      {"header is checked too", "A\nB,C\n", 2, true, 0, false},
      {"later record", "A,B\nC\nD,E\n", 2, false, 1, true},
      {"field 257: no record has it", std::string(300, ',') + "\n", 257, false, 0, false},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    Convert(c.input, "C39-0.B", c.field, c.firstRow, prompt);
    EXPECT_EQ(report_.recordsWritten, c.count) << c.name;
    EXPECT_EQ(report_.outcome, ConvertOutcome::kStopped) << c.name;
    EXPECT_EQ(fs::exists(Path("out.txt")), c.outputMade) << c.name;
    ASSERT_EQ(prompt.messages.size(), 1u) << c.name;
    EXPECT_NE(prompt.messages[0].text.find("Field To Convert, out of range."), std::string::npos)
        << c.name;
  }
}

// The message that stops a run says where and why, and the summary says how far it came.
TEST_F(ConvertFileTest, FieldOutOfRangeSaysWhereAndWhy) {
  const struct {
    const char* name;
    const char* input;
    const char* message;
  } cases[] = {
      {"semicolons", "Id;EAN\n1;590123412345\n",
       "line 1: Field To Convert, out of range. (field 2 asked, the record has 1 field; it holds "
       "\";\": give the input separator ; (--input-separator=\";\"))"},
      {"tabs", "Id\tEAN\n",
       "line 1: Field To Convert, out of range. (field 2 asked, the record "
       "has 1 field; it holds tabs: give the input separator Tab (--input-separator=\\t))"},
      {"a ragged record", "1,2\n   \n",
       "line 2: Field To Convert, out of range. (field 2 asked, the record has 1 field)"},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    Convert(c.input, "C39-0.B", 2, false, prompt);
    ASSERT_EQ(prompt.messages.size(), 1u) << c.name;
    EXPECT_EQ(prompt.messages[0].text, c.message) << c.name;
  }
  EXPECT_EQ(report_.summary, "1 record written; the run stopped at line 2.");
}

// A field that gives no usable bar code is told with its line and gives status 3: an empty one,
// and a long number that a spreadsheet wrote in scientific notation.
TEST_F(ConvertFileTest, FieldsWithoutAUsableBarcodeAreNoticed) {
  ScriptedPrompt prompt;
  Convert("Id,SSCC\n1,\n2,6.75548506635168E+017\n3,12345678\n", "ITF-0.B", 2, true, prompt);
  EXPECT_EQ(Notices(report_),
            (std::vector<Seen>{{NoticeKind::kEmptyField, 2}, {NoticeKind::kRoundedNumber, 3}}));
  EXPECT_STREQ(report_.notices[0].text, "field 2 is empty: no bar code");
  EXPECT_STREQ(report_.notices[1].text,
               "field 2 looks like a number rounded by a spreadsheet: 6.75548506635168E+017; "
               "format the column as Text before exporting");
  EXPECT_EQ(report_.outcome, ConvertOutcome::kCompletedWithEncoderErrors);
  EXPECT_EQ(report_.recordsWritten, 3u);
  EXPECT_EQ(report_.summary,
            "3 records written; 1 record with an empty field to encode (no bar code); 1 record "
            "with a number rounded by a spreadsheet.");
}

// Every scientific form a spreadsheet or a locale writes is a rounded number; the record is still
// encoded as it is. Text that merely holds an E is not.
TEST_F(ConvertFileTest, EveryScientificFormIsARoundedNumber) {
  const struct {
    const char* field;
    bool rounded;
  } cases[] = {
      {"6.75548506635168E+017", true},
      {"1E+017", true},
      {"5E+11", true},
      {"5.9e11", true},
      {"-5.9E+11", true},
      {"\"5,90123E+11\"", true},
      {"+5.9E-03", true},
      {"12345678", false},
      {"1.5", false},
      {"E5", false},
      {"1E", false},
      {"1.E5", false},
      {"1E5X", false},
      {"ABC1E5", false},
      {"5.9E+", false},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    Convert(std::string("1,") + c.field + "\n", "C128-0.B", 2, false, prompt);
    EXPECT_EQ(report_.Count(NoticeKind::kRoundedNumber), c.rounded ? 1u : 0u) << c.field;
    EXPECT_EQ(report_.recordsWritten, 1u) << c.field;
    EXPECT_EQ(report_.outcome,
              c.rounded ? ConvertOutcome::kCompletedWithEncoderErrors : ConvertOutcome::kCompleted)
        << c.field;
  }
}

TEST_F(ConvertFileTest, EncoderErrorAsksWithTheLineAndTheValue) {
  const char* input = "A\nb\nC\n";
  ScriptedPrompt ok({Answer::kOk});
  EXPECT_EQ(Convert(input, "C39-1.BH", 1, false, ok),
            "A\r\n\"*A*\"\r\n\"A\"\r\nb\r\n\"\"\r\n\"\"\r\nC\r\n\"*C*\"\r\n\"C\"\r\n");
  EXPECT_EQ(report_.recordsWritten, 3u);
  EXPECT_EQ(report_.encoderErrors, 1u);
  EXPECT_EQ(report_.outcome, ConvertOutcome::kCompletedWithEncoderErrors);
  ASSERT_EQ(ok.messages.size(), 1u);
  EXPECT_TRUE(ok.messages[0].question);
  EXPECT_EQ(ok.messages[0].text,
            "line 2, \"b\": Extended character found. Use extended character format "
            "option.\nContinue?");
  EXPECT_EQ(Notices(report_), (std::vector<Seen>{{NoticeKind::kEncoderError, 2}}));
  EXPECT_EQ(report_.summary,
            "3 records written, 1 with an encoder error (written with an empty bar code field).");

  ScriptedPrompt cancel({Answer::kCancel});
  EXPECT_EQ(Convert(input, "C39-1.BH", 1, false, cancel), "A\r\n\"*A*\"\r\n\"A\"\r\n");
  EXPECT_EQ(report_.recordsWritten, 1u);
  EXPECT_EQ(report_.outcome, ConvertOutcome::kStopped);

  // A long value is cut in the question.
  ScriptedPrompt longValue({Answer::kCancel});
  Convert(std::string(100, 'a') + "\n", "C39-1.B", 1, false, longValue);
  ASSERT_EQ(longValue.messages.size(), 1u);
  EXPECT_EQ(longValue.messages[0].text.rfind("line 1, \"" + std::string(60, 'a') + "...\": ", 0),
            0u);
}

TEST_F(ConvertFileTest, Gs1ErrorsNameTheAiAndTheRule) {
  ScriptedPrompt ok({Answer::kOk});
  Convert("(01)09506000134352(17)271231\n(01)09506000134352(17)271331\n", "GDM-0.B", 1, false, ok);
  ASSERT_EQ(ok.messages.size(), 1u);
  EXPECT_EQ(ok.messages[0].text,
            "line 2, \"(01)09506000134352(17)271331\": AI (17): month 13 does not exist\n"
            "Continue?");
  EXPECT_STREQ(report_.notices[0].text,
               "\"(01)09506000134352(17)271331\": AI (17): month 13 does not exist");
}

TEST_F(ConvertFileTest, WithoutBOrHRecordsAreCopiedButStillEncoded) {
  ScriptedPrompt prompt({Answer::kOk});
  EXPECT_EQ(Convert("\"a\"\"b\",c\n", "C39-1.", 1, false, prompt), "\"a\"\"b\"\r\nc\r\n");
  EXPECT_EQ(report_.recordsWritten, 1u);
  EXPECT_EQ(prompt.messages.size(), 1u);  // the quote is no Code 39 character
}

TEST_F(ConvertFileTest, CopyShowsItsNoticePerRecord) {
  ScriptedPrompt prompt;
  EXPECT_EQ(Convert("h\nA\nB\n", "Copy.BH", 1, true, prompt),
            "h\r\nBARCODE\r\nHUMAN\r\nA\r\n\"\"\r\n\"\"\r\nB\r\n\"\"\r\n\"\"\r\n");
  EXPECT_EQ(report_.recordsWritten, 2u);
  ASSERT_EQ(prompt.messages.size(), 2u);
  EXPECT_EQ(prompt.messages[1].text, CopyNoticeText());
  EXPECT_FALSE(prompt.messages[1].question);
}

TEST_F(ConvertFileTest, SeparatorJoinsEachRecordIntoOneLine) {
  ScriptedPrompt prompt;
  ConvertOptions options = Options("C39-0.BH", 1, true);
  options.separator = ',';
  EXPECT_EQ(Convert("id,name\n1,\"a, b\"\n", options, prompt),
            "id,name,BARCODE,HUMAN\r\n1,\"a, b\",\"*1*\",\"1\"\r\n");
}

TEST_F(ConvertFileTest, ExistingOutputNeedsConsent) {
  Write(Path("in.txt"), "A\n");
  Write(Path("out.txt"), "precious");
  ScriptedPrompt cancel({Answer::kCancel});
  ConvertReport report = ConvertFile(cancel, Options("C39-0.B", 1));
  EXPECT_EQ(report.recordsWritten, 0u);
  EXPECT_EQ(Read(Path("out.txt")), "precious");
  EXPECT_EQ(report.outcome, ConvertOutcome::kStopped);
  ASSERT_EQ(cancel.messages.size(), 1u);
  EXPECT_TRUE(cancel.messages[0].question);
  EXPECT_EQ(cancel.messages[0].text, "File already exists. Overwrite?");

  ScriptedPrompt ok({Answer::kOk});
  report = ConvertFile(ok, Options("C39-0.B", 1));
  EXPECT_EQ(report.recordsWritten, 1u);
  EXPECT_EQ(Read(Path("out.txt")), "A\r\n\"*A*\"\r\n");
  EXPECT_EQ(report.outcome, ConvertOutcome::kCompleted);
}

TEST_F(ConvertFileTest, DevicesAreWrittenWithoutAQuestion) {
  Write(Path("in.txt"), "A\n");
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  for (const std::string& out : {std::string("/dev/null"), Path("fifo")}) {
    ScriptedPrompt prompt(/*answers=*/{}, Answer::kCancel);
    ConvertOptions options = Options("C39-0.B", 1);
    options.outPath = out;
    // A FIFO needs a reader, or opening it for writing waits for ever.
    std::FILE* reader = out == "/dev/null" ? nullptr : std::fopen(out.c_str(), "r+");
    const ConvertReport report = ConvertFile(prompt, options);
    if (reader) std::fclose(reader);
    EXPECT_EQ(report.outcome, ConvertOutcome::kCompleted) << out;
    EXPECT_TRUE(prompt.messages.empty()) << out;
  }
}

TEST_F(ConvertFileTest, MissingInputOrUnopenableOutput) {
  fs::create_symlink(Path("loop-b"), Path("loop-a"));
  fs::create_symlink(Path("loop-a"), Path("loop-b"));
  const struct {
    const char* name;
    std::string in, out;
    std::string message;
  } cases[] = {
      {"missing input", Path("missing.txt"), Path("out.txt"),
       Path("missing.txt") + ": Input file not found."},
      {"folder as input", dir_.string(), Path("out.txt"),
       dir_.string() + ": Input file not found. (It is a folder.)"},
      {"loop of links", Path("loop-a"), Path("out.txt"),
       Path("loop-a") + ": Input file not found. (Its path is a loop of symbolic links.)"},
      {"no such folder for the output", Path("in.txt"), Path("no/such/dir/out.txt"),
       Path("no/such/dir/out.txt") + ": Could not open output file. (No such file or directory)"},
      {"folder as output: not asked", Path("in.txt"), dir_.string(),
       dir_.string() + ": Could not open output file. (Is a directory)"},
  };
  Write(Path("in.txt"), "A\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrompt prompt;
    ConvertOptions options = Options("C39.B", 1);
    options.inPath = c.in;
    options.outPath = c.out;
    const ConvertReport report = ConvertFile(prompt, options);
    EXPECT_EQ(report.outcome, ConvertOutcome::kStopped);
    EXPECT_FALSE(fs::exists(Path("out.txt")));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, c.message);
  }
}

TEST_F(ConvertFileTest, RefusesToWriteOverItsInput) {
  Write(Path("in.txt"), "A\n");
  fs::create_symlink(Path("in.txt"), Path("link.txt"));
  const std::string otherSpelling = (dir_ / "." / "in.txt").string();
  for (const std::string& out : {Path("in.txt"), Path("link.txt"), otherSpelling}) {
    ScriptedPrompt prompt(/*answers=*/{}, Answer::kOk);
    ConvertOptions options = Options("C39.B", 1);
    options.outPath = out;
    EXPECT_EQ(ConvertFile(prompt, options).outcome, ConvertOutcome::kStopped);
    ASSERT_EQ(prompt.messages.size(), 1u) << out;
    EXPECT_FALSE(prompt.messages[0].question);
    EXPECT_EQ(Read(Path("in.txt")), "A\n");
  }
}

TEST_F(ConvertFileTest, ReportsAFailedWrite) {
  Write(Path("in.txt"), "A\nB\n");
  ScriptedPrompt prompt(/*answers=*/{}, Answer::kOk);
  ConvertOptions options = Options("C39.B", 1);
  options.outPath = "/dev/full";
  EXPECT_EQ(ConvertFile(prompt, options).outcome, ConvertOutcome::kStopped);
  ASSERT_FALSE(prompt.messages.empty());
  EXPECT_EQ(prompt.messages.back().text,
            "/dev/full: Could not write output file. (No space left on device) 0 records written "
            "whole");
}

TEST_F(ConvertFileTest, BadOptionsAreRefusedBeforeAnyFileIsTouched) {
  const std::string longPath(kMaxPathLength + 1, 'p');
  const struct {
    const char* name;
    void (*change)(ConvertOptions&, const std::string&);
    OptionProblem problem;
    const char* message;
  } cases[] = {
      {"long input path", [](ConvertOptions& o, const std::string& p) { o.inPath = p; },
       OptionProblem::kInPathTooLong, "Input file name is too long."},
      {"long output path", [](ConvertOptions& o, const std::string& p) { o.outPath = p; },
       OptionProblem::kOutPathTooLong, "Output file name is too long."},
      {"unknown symbology",
       [](ConvertOptions& o, const std::string&) { o.topic = ReadTopic("XYZ-0.B"); },
       OptionProblem::kUnknownSymbology, "Symbology ID not found."},
      {"field zero", [](ConvertOptions& o, const std::string&) { o.fieldNumber = 0; },
       OptionProblem::kFieldOutOfRange, "Field To Convert, out of range."},
      {"quote as input separator",
       [](ConvertOptions& o, const std::string&) { o.inputSeparator = '"'; },
       OptionProblem::kBadSeparator,
       "A separator cannot be a double quote, a carriage return or NUL."},
      {"line feed as input separator",
       [](ConvertOptions& o, const std::string&) { o.inputSeparator = '\n'; },
       OptionProblem::kBadSeparator,
       "A separator cannot be a double quote, a carriage return or NUL."},
  };
  Write(Path("in.txt"), "A\n");
  Write(Path("out.txt"), "kept");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConvertOptions options = Options("C39-0.B", 1);
    c.change(options, longPath);
    EXPECT_EQ(CheckConvertOptions(options), c.problem);
    ScriptedPrompt prompt(/*answers=*/{}, Answer::kOk);
    EXPECT_EQ(ConvertFile(prompt, options).outcome, ConvertOutcome::kStopped);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, c.message);
    EXPECT_EQ(Read(Path("out.txt")), "kept");
  }
  EXPECT_EQ(CheckConvertOptions(Options("c39-0.B", 1)), OptionProblem::kNone);

  // A Topic's text is checked for its length where it was typed, after the paths.
  const std::string longTopic = "C39-0.B" + std::string(40, 'x');
  ConvertOptions options = Options(longTopic.c_str(), 1);
  EXPECT_EQ(CheckConvertOptions(options, longTopic), OptionProblem::kTopicTooLong);
  EXPECT_STREQ(OptionProblemText(OptionProblem::kTopicTooLong), "Topic is too long.");
  options.inPath = longPath;
  EXPECT_EQ(CheckConvertOptions(options, longTopic), OptionProblem::kInPathTooLong);
}

// The dialog's worker thread: progress as the input is read, and a cancel flag that stops the
// run before the next record, as a Cancel answer to a question there would.
TEST_F(ConvertFileTest, ProgressAndCancel) {
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "ABCDEFGH" + std::to_string(i) + "\n";
  struct Seen {
    std::vector<std::uint64_t> read;
    std::uint64_t total = 0;
  } seen;
  ConvertOptions options = Options("C39-0.B", 1);
  options.progress = [](void* context, std::uint64_t read, std::uint64_t total) {
    auto* s = static_cast<Seen*>(context);
    s->read.push_back(read);
    s->total = total;
  };
  options.progressContext = &seen;
  ScriptedPrompt prompt;
  Convert(input, options, prompt);
  EXPECT_EQ(report_.recordsWritten, 20000u);
  EXPECT_EQ(seen.total, input.size());
  ASSERT_GE(seen.read.size(), 3u);
  EXPECT_EQ(seen.read.front(), 0u);
  EXPECT_EQ(seen.read.back(), input.size());
  EXPECT_TRUE(std::is_sorted(seen.read.begin(), seen.read.end()));

  // The flag set while record 2 is asked about: record 2 is written, record 3 is not.
  struct CancellingPrompt : ScriptedPrompt {
    std::atomic<bool> cancel{false};
    Answer Ask(const char* text) override {
      cancel = true;
      return ScriptedPrompt::Ask(text);
    }
  } cancelling;
  options = Options("C39-1.B", 1);
  options.cancel = &cancelling.cancel;
  EXPECT_EQ(Convert("A\nb\nC\n", options, cancelling), "A\r\n\"*A*\"\r\nb\r\n\"\"\r\n");
  EXPECT_EQ(report_.recordsWritten, 2u);
  EXPECT_TRUE(report_.cancelled);
  EXPECT_EQ(report_.outcome, ConvertOutcome::kStopped);
}

// The one reader of typed numbers: any value, each setting checks its own range.
TEST(ReadTypedNumber, DigitsWithBlanksAround) {
  const struct {
    const char* text;
    long long value;
    bool whole;
  } cases[] = {
      {"0", 0, true},    {" 00\t", 0, true}, {"1", 1, true}, {"1a", 1, false},
      {"2\n", 2, false}, {"+1", 0, false},   {"", 0, false}, {"\t", 0, false},
  };
  for (const auto& c : cases) {
    const TypedNumber typed = ReadTypedNumber(c.text);
    EXPECT_EQ(typed.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(typed.whole, c.whole) << '"' << c.text << '"';
  }
  // Beyond the int range the value stays beyond it instead of wrapping round.
  const TypedNumber huge = ReadTypedNumber("99999999999999999999999");
  EXPECT_GT(huge.value, INT_MAX);
  EXPECT_TRUE(huge.whole);
}

TEST(ParseFieldNumber, WholeNumbersOfOneOrMore) {
  const struct {
    const char* text;
    int value;
    bool whole;
  } cases[] = {
      {"1", 1, true},
      {"  12 ", 12, true},
      {"\t7\t", 7, true},
      {"007", 7, true},
      {"3abc", 3, false},
      {"3 4", 3, false},
      {"abc", 0, false},
      {"", 0, false},
      {" ", 0, false},
      {"0", 0, false},
      {"-2", 0, false},
      {"+2", 0, false},
      {"2147483647", INT_MAX, true},
      {"2147483648", 0, false},
      {"99999999999999999999", 0, false},
  };
  for (const auto& c : cases) {
    bool whole = !c.whole;
    EXPECT_EQ(ParseFieldNumber(c.text, &whole), c.value) << '"' << c.text << '"';
    EXPECT_EQ(whole, c.whole) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace lumodb
