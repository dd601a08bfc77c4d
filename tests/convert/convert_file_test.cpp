#include "convert/convert_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lumodb/barcode.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace lumodb {
namespace {

namespace fs = std::filesystem;
using ui::Answer;
using ui::ScriptedPrompt;

class ConvertFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test::MakeScratchDir("lumodb-convert"); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) { return test::ReadFile(path); }

  // Converts `input` into a fresh out.txt and returns what was written.
  std::string Convert(const std::string& input, const char* topic, int field, int firstRow,
                      ScriptedPrompt& prompt, int* count = nullptr,
                      ConvertOutcome* outcome = nullptr, char separator = '\n') {
    Write(Path("in.txt"), input);
    fs::remove(Path("out.txt"));
    const int n = ConvertFile(prompt, Path("in.txt").c_str(), Path("out.txt").c_str(), topic, field,
                              firstRow, separator, outcome);
    if (count) *count = n;
    return Read(Path("out.txt"));
  }

  fs::path dir_;
};

TEST_F(ConvertFileTest, AppendsBarCodeAndHumanReadableFields) {
  ScriptedPrompt prompt;
  int count = 0;
  ConvertOutcome outcome;
  EXPECT_EQ(Convert("1,\"Widget\",ABC\n2,x,CD", "C39-0.BH", 3, 0, prompt, &count, &outcome),
            "1\r\n\"Widget\"\r\nABC\r\n\"*ABC*\"\r\n\"ABC\"\r\n"
            "2\r\nx\r\nCD\r\n\"*CD*\"\r\n\"CD\"\r\n");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(outcome, ConvertOutcome::kCompleted);
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(ConvertFileTest, HeaderRecordIsNamedNotEncoded) {
  ScriptedPrompt prompt;
  int count = -1;
  EXPECT_EQ(Convert("id,code\n", "C39-0.HB", 2, 1, prompt, &count),
            "id\r\ncode\r\nBARCODE\r\nHUMAN\r\n");
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Convert("id,code\n7,a\n", "C39-0.H", 2, 1, prompt, &count),
            "id\r\ncode\r\nHUMAN\r\n7\r\na\r\n\"a\"\r\n");
  EXPECT_EQ(count, 1);
}

TEST_F(ConvertFileTest, EndsAtEmptyInputBlankLineOrByte26) {
  const struct {
    const char* name;
    std::string input;
    int count;
  } cases[] = {
      {"empty file", "", 0},
      {"blank line", "A\n\nB\n", 1},
      {"byte 26", std::string("A\nB\x1a") + "C\n", 2},
      {"final line without line feed", "A\r\nB", 2},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    int count = -1;
    ConvertOutcome outcome;
    Convert(c.input, "C39-0.B", 1, 0, prompt, &count, &outcome);
    EXPECT_EQ(count, c.count) << c.name;
    EXPECT_EQ(outcome, ConvertOutcome::kCompleted) << c.name;
    EXPECT_TRUE(prompt.messages.empty()) << c.name;
  }
}

TEST_F(ConvertFileTest, FieldOutOfRangeStopsTheRun) {
  const struct {
    const char* name;
    std::string input;
    int field, firstRow, count;
  } cases[] = {
      {"trailing comma is no field", "A,B,\n", 3, 0, 0},
      {"field zero", "A\n", 0, 0, 0},
      {"negative field", "A\n", -2, 0, 0},
      {"header is checked too", "A\nB,C\n", 2, 1, 0},
      {"later record", "A,B\nC\nD,E\n", 2, 0, 1},
      {"field 257", std::string(300, ',') + "\n", 257, 0, 0},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    int count = -1;
    ConvertOutcome outcome;
    Convert(c.input, "C39-0.B", c.field, c.firstRow, prompt, &count, &outcome);
    EXPECT_EQ(count, c.count) << c.name;
    EXPECT_EQ(outcome, ConvertOutcome::kStopped) << c.name;
    ASSERT_EQ(prompt.messages.size(), 1u) << c.name;
    EXPECT_EQ(prompt.messages[0].text, "Field To Convert, out of range.") << c.name;
  }
}

TEST_F(ConvertFileTest, EncoderErrorAsksToContinue) {
  const char* input = "A\nb\nC\n";
  ScriptedPrompt ok({Answer::kOk});
  int count = 0;
  ConvertOutcome outcome;
  EXPECT_EQ(Convert(input, "C39-1.BH", 1, 0, ok, &count, &outcome),
            "A\r\n\"*A*\"\r\n\"A\"\r\nb\r\n\"\"\r\n\"\"\r\nC\r\n\"*C*\"\r\n\"C\"\r\n");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(outcome, ConvertOutcome::kCompletedWithEncoderErrors);
  ASSERT_EQ(ok.messages.size(), 1u);
  EXPECT_TRUE(ok.messages[0].question);
  EXPECT_EQ(ok.messages[0].text,
            "Extended character found. Use extended character format option.\nContinue?");

  ScriptedPrompt cancel({Answer::kCancel});
  EXPECT_EQ(Convert(input, "C39-1.BH", 1, 0, cancel, &count, &outcome),
            "A\r\n\"*A*\"\r\n\"A\"\r\n");
  EXPECT_EQ(count, 1);
  EXPECT_EQ(outcome, ConvertOutcome::kStopped);
}

TEST_F(ConvertFileTest, WithoutBOrHRecordsAreCopiedButStillEncoded) {
  ScriptedPrompt prompt({Answer::kOk});
  int count = 0;
  EXPECT_EQ(Convert("\"a\"\"b\",c\n", "C39-1.", 1, 0, prompt, &count), "\"a\"\"b\"\r\nc\r\n");
  EXPECT_EQ(count, 1);
  EXPECT_EQ(prompt.messages.size(), 1u);  // the quote is no Code 39 character
}

TEST_F(ConvertFileTest, UnknownTopicAsksWithItsText) {
  ScriptedPrompt prompt({Answer::kCancel});
  Convert("A\n", "XYZ-0.B", 1, 0, prompt);
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, "Symbology ID not found.\nContinue?");
}

TEST_F(ConvertFileTest, CopyShowsItsNoticePerRecord) {
  ScriptedPrompt prompt;
  int count = 0;
  EXPECT_EQ(Convert("h\nA\nB\n", "Copy.BH", 1, 1, prompt, &count),
            "h\r\nBARCODE\r\nHUMAN\r\nA\r\n\"\"\r\n\"\"\r\nB\r\n\"\"\r\n\"\"\r\n");
  EXPECT_EQ(count, 2);
  ASSERT_EQ(prompt.messages.size(), 2u);
  EXPECT_EQ(prompt.messages[1].text, CopyNoticeText());
  EXPECT_FALSE(prompt.messages[1].question);
}

TEST_F(ConvertFileTest, SeparatorJoinsEachRecordIntoOneLine) {
  ScriptedPrompt prompt;
  EXPECT_EQ(Convert("id,name\n1,\"a, b\"\n", "C39-0.BH", 1, 1, prompt, nullptr, nullptr, ','),
            "id,name,BARCODE,HUMAN\r\n1,\"a, b\",\"*1*\",\"1\"\r\n");
}

TEST_F(ConvertFileTest, LongLineIsReadInPieces) {
  ScriptedPrompt prompt({Answer::kOk}, Answer::kOk);
  int count = 0;
  const std::string out = Convert(std::string(20000, 'A') + "\n", "C39-0.H", 1, 0, prompt, &count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(out.substr(0, 16383), std::string(16383, 'A'));  // written whole, never cut
  EXPECT_EQ(prompt.messages.size(), 2u);                     // both pieces are too long
}

TEST_F(ConvertFileTest, ExistingOutputNeedsConsent) {
  Write(Path("in.txt"), "A\n");
  Write(Path("out.txt"), "precious");
  const auto run = [&](ScriptedPrompt& prompt, ConvertOutcome* outcome) {
    return ConvertFile(prompt, Path("in.txt").c_str(), Path("out.txt").c_str(), "C39-0.B", 1, 0,
                       '\n', outcome);
  };
  ScriptedPrompt cancel({Answer::kCancel});
  ConvertOutcome outcome;
  EXPECT_EQ(run(cancel, &outcome), 0);
  EXPECT_EQ(Read(Path("out.txt")), "precious");
  EXPECT_EQ(outcome, ConvertOutcome::kStopped);
  ASSERT_EQ(cancel.messages.size(), 1u);
  EXPECT_TRUE(cancel.messages[0].question);
  EXPECT_EQ(cancel.messages[0].text, "File already exists. Overwrite?");

  ScriptedPrompt ok({Answer::kOk});
  EXPECT_EQ(run(ok, &outcome), 1);
  EXPECT_EQ(Read(Path("out.txt")), "A\r\n\"*A*\"\r\n");
  EXPECT_EQ(outcome, ConvertOutcome::kCompleted);
}

TEST_F(ConvertFileTest, MissingInputOrUnopenableOutput) {
  ScriptedPrompt prompt;
  ConvertOutcome outcome;
  EXPECT_EQ(ConvertFile(prompt, Path("missing.txt").c_str(), Path("out.txt").c_str(), "C39.B", 1, 0,
                        '\n', &outcome),
            0);
  EXPECT_EQ(outcome, ConvertOutcome::kStopped);
  EXPECT_FALSE(fs::exists(Path("out.txt")));
  Write(Path("in.txt"), "A\n");
  EXPECT_EQ(ConvertFile(prompt, Path("in.txt").c_str(), Path("no/such/dir/out.txt").c_str(),
                        "C39.B", 1, 0, '\n', &outcome),
            0);
  EXPECT_EQ(ConvertFile(prompt, Path("in.txt").c_str(), dir_.c_str(), "C39.B", 1, 0, '\n'), 0);
  // A folder as input is no input file, and the existing output stays as it was.
  Write(Path("out.txt"), "kept");
  EXPECT_EQ(ConvertFile(prompt, dir_.c_str(), Path("out.txt").c_str(), "C39.B", 1, 0, '\n'), 0);
  EXPECT_EQ(Read(Path("out.txt")), "kept");
  ASSERT_EQ(prompt.messages.size(), 5u);
  EXPECT_EQ(prompt.messages[4].text, "Input file not found.");
  EXPECT_EQ(prompt.messages[0].text, "Input file not found.");
  EXPECT_EQ(prompt.messages[1].text, "Could not open output file.");
  EXPECT_EQ(prompt.messages[2].text, "Could not open output file.");  // a folder: not asked
}

TEST_F(ConvertFileTest, RefusesToWriteOverItsInput) {
  Write(Path("in.txt"), "A\n");
  fs::create_symlink(Path("in.txt"), Path("link.txt"));
  const std::string otherSpelling = (dir_ / "." / "in.txt").string();
  for (const std::string& out : {Path("in.txt"), Path("link.txt"), otherSpelling}) {
    ScriptedPrompt prompt(/*answers=*/{}, Answer::kOk);
    ConvertOutcome outcome;
    EXPECT_EQ(
        ConvertFile(prompt, Path("in.txt").c_str(), out.c_str(), "C39.B", 1, 0, '\n', &outcome), 0);
    EXPECT_EQ(outcome, ConvertOutcome::kStopped);
    ASSERT_EQ(prompt.messages.size(), 1u) << out;
    EXPECT_FALSE(prompt.messages[0].question);
    EXPECT_EQ(Read(Path("in.txt")), "A\n");
  }
}

TEST_F(ConvertFileTest, ReportsAFailedWrite) {
  Write(Path("in.txt"), "A\nB\n");
  ScriptedPrompt prompt(/*answers=*/{}, Answer::kOk);
  ConvertOutcome outcome;
  ConvertFile(prompt, Path("in.txt").c_str(), "/dev/full", "C39.B", 1, 0, '\n', &outcome);
  EXPECT_EQ(outcome, ConvertOutcome::kStopped);
  ASSERT_FALSE(prompt.messages.empty());
  EXPECT_EQ(prompt.messages.back().text, "Could not write output file.");
}

TEST_F(ConvertFileTest, RefusesOverlongArgumentsBeforeTouchingFiles) {
  Write(Path("in.txt"), "A\n");
  const std::string longPath = std::string(kMaxPathLength + 1, 'p');
  const std::string longTopic = "C39-0.B" + std::string(40, 'x');
  ScriptedPrompt prompt;
  EXPECT_EQ(ConvertFile(prompt, Path("in.txt").c_str(), longPath.c_str(), "C39.B", 1, 0, '\n'), 0);
  EXPECT_EQ(ConvertFile(prompt, Path("in.txt").c_str(), Path("out.txt").c_str(), longTopic.c_str(),
                        1, 0, '\n'),
            0);
  EXPECT_EQ(prompt.messages.size(), 2u);
  EXPECT_FALSE(fs::exists(Path("out.txt")));
}

}  // namespace
}  // namespace lumodb
