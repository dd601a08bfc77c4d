// SPDX-License-Identifier: MIT
// The program run as a process on real files, with no terminal attached.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "encoder/registry.h"
#include "lumodb/barcode.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = lumodb::test::MakeScratchDir("lumodb-program"); }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return lumodb::test::ReadFile(dir_ / name); }

  // Runs the program in the test folder with `args` (shell words) and `streams` (redirections);
  // returns the exit status and keeps what reached stdout.txt and stderr.txt.
  int Run(const std::string& args,
          const std::string& streams = "</dev/null >stdout.txt 2>stderr.txt") {
    std::error_code ignored;
    fs::remove(dir_ / "stdout.txt", ignored);
    fs::remove(dir_ / "stderr.txt", ignored);
    const std::string command =
        "cd '" + dir_.string() + "' && '" LUMODB_PROGRAM "' " + args + " " + streams;
    const int status = std::system(command.c_str());
    out_ = Read("stdout.txt");
    err_ = Read("stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string out_, err_;
};

constexpr char kUsage[] = "Arguments: Infile Outfile Topic Field# FirstRowFields\n";
constexpr char kTry[] = "Try 'lumodb --help' for more information.\n";

// Every argument that can be checked is checked before a file is opened: the files' bytes are
// the same after a usage error as before it.
TEST_F(ProgramTest, UsageErrorsTouchNoFile) {
  Write("in.csv", "A\n");
  Write("b.csv", "precious");
  const struct {
    const char* name;
    const char* args;
    const char* message;  // the lines before the usage line
  } cases[] = {
      {"four arguments", "in.csv out.txt C39-0.B 1",
       "lumodb: 4 arguments given where 5 are expected.\n"},
      {"one file name too many", "--yes in.csv b.csv out.txt C39-0.B 1 0",
       "lumodb: Too many arguments: 6 given where 5 are expected (\"in.csv\" \"b.csv\" "
       "\"out.txt\" \"C39-0.B\" \"1\" \"0\"); no file was touched.\n"},
      {"unknown option", "in.csv b.csv C39-0.B 1 0 --yess",
       "lumodb: unrecognized option '--yess'\n"},
      {"unknown short option", "-x in.csv b.csv C39-0.B 1 0", "lumodb: invalid option -- 'x'\n"},
      {"separator without its value", "in.csv b.csv C39-0.B 1 0 --separator",
       "lumodb: option '--separator' requires an argument\n"},
      {"yes and no", "--yes --n in.csv b.csv C39-0.B 1 0",
       "lumodb: --yes and --no cannot both be given.\n"},
      {"options only", "--yes", "lumodb: no arguments given where 5 are expected.\n"},
      {"bad separator", "--separator=ab in.csv b.csv C39-0.B 1 0",
       "lumodb: --separator takes one character other than a double quote, not ab.\n"},
      {"quote as input separator", "--input-separator '\"' in.csv b.csv C39-0.B 1 0",
       "lumodb: --input-separator takes one character other than a double quote or a line "
       "feed, not \".\n"},
      {"topic of 44 characters", "in.csv b.csv C39-0.B.....................................x 1 0",
       "lumodb: Topic is longer than 43 characters.\n"},
      {"unknown symbology", "--yes in.csv b.csv XYZ-0.B 1 0",
       "lumodb: Topic \"XYZ-0.B\": Symbology ID not found. (lumodb --list-codes lists the "
       "codes.)\n"},
      {"lower-case flags", "--yes in.csv b.csv c39-0.bha 1 0",
       "lumodb: Topic \"c39-0.bha\": flags are upper case: B H I A (c39-0.BHA?)\n"},
      {"an option the code does not have", "--yes in.csv b.csv E13-Z.BH 1 0",
       "lumodb: Topic \"E13-Z.BH\": \"Z\" is not a format option of E13; it offers: 0 1\n"},
      {"Field# letters", "--yes in.csv b.csv C39-0.B abc 0",
       "lumodb: Field# \"abc\" is not a whole number from 1 to 256.\n"},
      {"Field# zero", "--yes in.csv b.csv C39-0.B 0 0",
       "lumodb: Field# \"0\" is not a whole number from 1 to 256.\n"},
      {"Field# past the fields a record keeps", "--yes in.csv b.csv C39-0.B 257 0",
       "lumodb: Field# \"257\" is not a whole number from 1 to 256.\n"},
      {"Field# empty", "--yes in.csv b.csv C39-0.B '' 0",
       "lumodb: Field# \"\" is not a whole number from 1 to 256.\n"},
      {"Field# with a suffix", "--yes in.csv b.csv C39-0.B 3rd 0",
       "lumodb: Field# \"3rd\" is not a whole number from 1 to 256.\n"},
      {"Field# negative", "--yes in.csv b.csv C39-0.B -2 0",
       "lumodb: invalid option -- '2'\n"
       "lumodb: Field# and FirstRowFields are whole numbers without a sign.\n"},
      {"FirstRowFields a word", "--yes in.csv b.csv C39-0.B 1 no",
       "lumodb: FirstRowFields \"no\" is not 0 or 1 (0: the first row is a record; 1: it holds "
       "field names).\n"},
      {"FirstRowFields with a sign", "--yes in.csv b.csv C39-0.B 1 +1",
       "lumodb: FirstRowFields \"+1\" is not 0 or 1 (0: the first row is a record; 1: it holds "
       "field names).\n"},
      {"FirstRowFields two numbers", "--yes in.csv b.csv C39-0.B 1 '0 1'",
       "lumodb: FirstRowFields \"0 1\" is not 0 or 1 (0: the first row is a record; 1: it holds "
       "field names).\n"},
      {"Field# with a plus sign", "--yes in.csv b.csv C39-0.B +3 0",
       "lumodb: Field# \"+3\" is not a whole number from 1 to 256.\n"},
      {"Field# above the int range", "--yes in.csv b.csv C39-0.B 4294967297 0",
       "lumodb: Field# \"4294967297\" is not a whole number from 1 to 256.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.name;
    EXPECT_EQ(err_, std::string(c.message) + kUsage + kTry) << c.name;
    EXPECT_EQ(Read("in.csv"), "A\n") << c.name;
    EXPECT_EQ(Read("b.csv"), "precious") << c.name;
    EXPECT_FALSE(fs::exists(dir_ / "out.txt")) << c.name;
  }
}

TEST_F(ProgramTest, WholeNumbersWithBlanksAreAccepted) {
  Write("in.csv", "A,B,C\n");
  EXPECT_EQ(Run("in.csv out.txt C39-0.B ' 3 ' '\t0'"), 0) << err_;
  EXPECT_EQ(Read("out.txt"), "A\r\nB\r\nC\r\n\"*C*\"\r\n");
  EXPECT_EQ(Run("--yes -- in.csv out.txt C39-0.B 1 ' 01'"), 0) << err_;
  EXPECT_EQ(Read("out.txt"), "A\r\nB\r\nC\r\nBARCODE\r\n");
}

// The usual conventions: a value after = or as the next argument, shortened long options, -h and
// -V, options anywhere before a lone --, after which "-x" is a file name.
TEST_F(ProgramTest, OptionsFollowTheUsualConventions) {
  Write("in.csv", "id;code\n1;ABC\n");
  const std::string joined = "id,code,BARCODE\r\n1,ABC,\"*ABC*\"\r\n";
  const struct {
    const char* name;
    const char* args;
  } cases[] = {
      {"values after =", "--separator=, --input-separator=';' in.csv out.txt C39-0.B 2 1"},
      {"values as the next argument",
       "--separator , --input-separator ';' in.csv out.txt C39-0.B 2 1"},
      {"shortened", "--sep , --in ';' --ye in.csv out.txt C39-0.B 2 1"},
      {"options after the arguments", "in.csv out.txt C39-0.B 2 1 --input-sep=';' --separator ,"},
  };
  for (const auto& c : cases) {
    fs::remove(dir_ / "out.txt");
    EXPECT_EQ(Run(c.args), 0) << c.name << ": " << err_;
    EXPECT_EQ(Read("out.txt"), joined) << c.name;
  }
  Write("-x.csv", "A\n");
  EXPECT_EQ(Run("--yes -- -x.csv out.txt C39-0.B 1 0"), 0) << err_;
  EXPECT_EQ(Read("out.txt"), "A\r\n\"*A*\"\r\n");

  EXPECT_EQ(Run("-h"), 0);
  const std::string help = out_;
  EXPECT_EQ(Run("--he"), 0);
  EXPECT_EQ(out_, help);
  EXPECT_EQ(Run("-V"), 0);
  EXPECT_EQ(out_.rfind("lumodb ", 0), 0u);
}

// "-" for a standard stream the program was started without is refused, and nothing is touched:
// no reading from or writing into /dev/null at status 0.
TEST_F(ProgramTest, ClosedStandardStreamsAsDashAreErrors) {
  Write("in.csv", "A\n");
  Write("out.txt", "keep me");
  EXPECT_EQ(Run("--yes in.csv - C39-0.B 1 0", "</dev/null >&- 2>stderr.txt"), 1);
  EXPECT_EQ(err_, "lumodb: -: standard output is closed; no file was touched.\n");
  EXPECT_EQ(Run("--yes - out.txt C39-0.B 1 0", "<&- 2>stderr.txt"), 1);
  EXPECT_EQ(err_, "lumodb: -: standard input is closed; no file was touched.\n");
  EXPECT_EQ(Read("out.txt"), "keep me");
  EXPECT_EQ(Run("--help", ">&- 2>stderr.txt"), 1);
  EXPECT_EQ(err_, "lumodb: could not write to standard output: it is closed\n");
}

TEST_F(ProgramTest, HelpAndVersion) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(out_.find("Topic: CODE[-OPTION][.FLAGS]"), std::string::npos);
  EXPECT_NE(out_.find("Exit status:"), std::string::npos);
  EXPECT_NE(out_.find("  4  "), std::string::npos);
  EXPECT_NE(out_.find("\n  --list-codes "), std::string::npos);
  EXPECT_NE(out_.find("\nExample: lumodb "), std::string::npos);
  EXPECT_EQ(Run("--version"), 0);
  EXPECT_EQ(out_.rfind("lumodb ", 0), 0u);
}

// Both lists come from the symbology registry: every code a Topic accepts is named.
TEST_F(ProgramTest, HelpAndListCodesNameEveryCode) {
  EXPECT_EQ(Run("--list-codes"), 0);
  std::string expected;
  for (const lumodb::SymbologyInfo& s : lumodb::Symbologies()) {
    expected += std::string(s.code) + "\t" + s.fontFamily + "\t" + s.name + "\n";
  }
  EXPECT_EQ(out_, expected);
  EXPECT_NE(out_.find("E13\tLumo EAN\tEAN-13\n"), std::string::npos);

  EXPECT_EQ(Run("--help"), 0);
  std::istringstream codeLines(
      out_.substr(out_.find("  CODE "), out_.find("  OPTION") - out_.find("  CODE ")));
  std::set<std::string> words;
  for (std::string word; codeLines >> word;) words.insert(word);
  for (const lumodb::SymbologyInfo& s : lumodb::Symbologies()) {
    EXPECT_TRUE(words.count(s.code)) << s.code;
  }
  for (std::size_t start = 0, end; (end = out_.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 80u) << out_.substr(start, end - start);
  }
}

TEST_F(ProgramTest, HelpAndVersionReportAFailedWrite) {
  for (const char* option : {"--help", "--version"}) {
    const std::string command = "'" LUMODB_PROGRAM "' " + std::string(option) + " >/dev/full 2>'" +
                                (dir_ / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << option;
    EXPECT_EQ(Read("stderr.txt"),
              "lumodb: could not write to standard output: No space left on device\n")
        << option;
  }
}

TEST_F(ProgramTest, ConvertsAndReportsStatus) {
  Write("in.csv", "id,code\n1,ABC\n2,abc\n");
  EXPECT_EQ(Run("in.csv out.txt C39-0.BH 2 1"), 0);
  EXPECT_EQ(Read("out.txt"),
            "id\r\ncode\r\nBARCODE\r\nHUMAN\r\n1\r\nABC\r\n\"*ABC*\"\r\n\"ABC\"\r\n"
            "2\r\nabc\r\n\"*+A+B+C*\"\r\n\"abc\"\r\n");
  EXPECT_EQ(err_, "");

  // An encoder error answered OK by --yes: written with an empty bar code, status 3.
  EXPECT_EQ(Run("--yes in.csv out.txt C39-1.B 2 1"), 3);
  EXPECT_EQ(Read("out.txt"),
            "id\r\ncode\r\nBARCODE\r\n1\r\nABC\r\n\"*ABC*\"\r\n2\r\nabc\r\n\"\"\r\n");
  EXPECT_EQ(err_,
            "lumodb: File already exists. Overwrite?\n"
            "lumodb: line 3, \"abc\": Extended character found. Use extended character format "
            "option. Continue?\n"
            "lumodb: 2 records written, 1 with an encoder error (written with an empty bar code "
            "field).\n");

  // The same error with nobody to ask is answered Cancel, and said to be: the run stops.
  fs::remove(dir_ / "out.txt");
  EXPECT_EQ(Run("in.csv out.txt C39-1.B 2 1"), 1);
  EXPECT_EQ(Read("out.txt"), "id\r\ncode\r\nBARCODE\r\n1\r\nABC\r\n\"*ABC*\"\r\n");
  EXPECT_EQ(err_,
            "lumodb: line 3, \"abc\": Extended character found. Use extended character format "
            "option. Continue?\n"
            "lumodb: answered Cancel: there is no terminal to ask on. Give --yes to answer OK.\n"
            "lumodb: 1 record written; the run stopped at line 3.\n");
}

// A stacked and a square symbol made by the library run from their Topics: each record's bar code
// is the library's string, lines and all; an option that fixes the symbol's columns is kept, and
// a message it cannot hold is refused with that option named.
TEST_F(ProgramTest, StackedAndLayeredSymbolsRunFromTheirTopics) {
  Write("in.csv", "id,text\n1,Lumo\n2,Lot 42 shelf 7\n");
  for (const char* topic : {"PDF-0.B", "AZ-0.B"}) {
    SCOPED_TRACE(topic);
    std::string expected = "id,text,BARCODE\r\n";
    for (const auto& [id, message] : {std::pair{"1", "Lumo"}, std::pair{"2", "Lot 42 shelf 7"}}) {
      static char bar[lumodb::kMaxResultLength + 1];
      lumodb::EncodeResult result{.bar = bar, .capacity = lumodb::kMaxResultLength};
      ASSERT_EQ(lumodb::EncodeTopic(lumodb::ReadTopic(topic), message, result), 0);
      ASSERT_NE(std::string(bar).find('\n'), std::string::npos) << "rows joined by line feeds";
      expected += std::string(id) + "," + message + ",\"" + bar + "\"\r\n";
    }
    EXPECT_EQ(Run(std::string("--yes --separator=, in.csv out.csv ") + topic + " 2 1"), 0);
    EXPECT_EQ(Read("out.csv"), expected);
  }
  Write("in.csv", std::string(60, 'x') + "\n");
  EXPECT_EQ(Run("--yes in.csv out.csv MPDF-1.B 1 0"), 3);
  EXPECT_NE(err_.find("Message too long for the symbol that format option \"1\" asks for."),
            std::string::npos)
      << err_;
}

// Input that does not reach the output whole: a line on stderr each, a summary, status 4 (which
// wins over 3).
TEST_F(ProgramTest, LostInputIsReportedWithStatus4) {
  Write("in.csv", "id,code\n1,Pipe 3/4\" BRASS\n2,abc\n\n3,ABC\n");
  EXPECT_EQ(Run("--yes in.csv out.txt C39-1.B 2 1"), 4);
  EXPECT_EQ(err_,
            "lumodb: line 2: field 2: text before a double quote was dropped; a quoted section "
            "runs to the end of the line, joining its rest\n"
            "lumodb: line 3, \"abc\": Extended character found. Use extended character format "
            "option. Continue?\n"
            "lumodb: line 4: an empty line ends the input: 1 line after it not read\n"
            "lumodb: 2 records written, 1 with an encoder error (written with an empty bar code "
            "field); 1 line with text dropped or joined by a double quote; the input ended "
            "early: 1 line not read.\n");
  EXPECT_EQ(Read("out.txt"),
            "id\r\ncode\r\nBARCODE\r\n1\r\n BRASS\r\n\"*_BRASS*\"\r\n2\r\nabc\r\n\"\"\r\n");
}

TEST_F(ProgramTest, OverwriteNeedsConsent) {
  Write("in.csv", "A\n");
  Write("out.txt", "keep me");
  EXPECT_EQ(Run("in.csv out.txt C39-0.B 1 0"), 1);  // no terminal, no --yes: Cancel
  EXPECT_EQ(Read("out.txt"), "keep me");
  EXPECT_EQ(err_,
            "lumodb: File already exists. Overwrite?\n"
            "lumodb: answered Cancel: there is no terminal to ask on. Give --yes to answer OK.\n");
  EXPECT_EQ(Run("--no in.csv out.txt C39-0.B 1 0"), 1);
  EXPECT_EQ(Read("out.txt"), "keep me");
  EXPECT_EQ(err_, "lumodb: File already exists. Overwrite?\n");
  EXPECT_EQ(Run("in.csv out.txt C39-0.B 1 0 --yes"), 0);
  EXPECT_EQ(Read("out.txt"), "A\r\n\"*A*\"\r\n");
}

// "-" reads standard input and writes standard output; /dev/stdout is written without a
// question even when it is a regular file.
TEST_F(ProgramTest, StandardStreamsThroughPipes) {
  Write("in.csv", "id;code\n1;ABC\n");
  // The status of the program, not of the pipe's last command.
  const std::string piped = "cd '" + dir_.string() +
                            "' && ('" LUMODB_PROGRAM
                            "' --input-separator=';' --separator=, - - C39-0.BH 2 1 <in.csv "
                            "2>stderr.txt; echo $? >status.txt) | cat >piped.txt";
  ASSERT_EQ(std::system(piped.c_str()), 0);
  EXPECT_EQ(Read("status.txt"), "0\n");
  EXPECT_EQ(Read("piped.txt"), "id,code,BARCODE,HUMAN\r\n1,ABC,\"*ABC*\",\"ABC\"\r\n");
  EXPECT_EQ(Read("stderr.txt"), "");
  Write("stdout-file.txt", "old");
  EXPECT_EQ(Run("in.csv /dev/stdout C39-0.B 2 1 --input-separator=';'",
                "</dev/null >>stdout-file.txt 2>stderr.txt"),
            0);
  EXPECT_EQ(Read("stdout-file.txt"), "oldid\r\ncode\r\nBARCODE\r\n1\r\nABC\r\n\"*ABC*\"\r\n");
  EXPECT_EQ(err_, "");
  // Standard input as input, and the same file as output: refused before it is emptied.
  EXPECT_EQ(Run("--yes - in.csv C39-0.B 2 1", "<in.csv 2>stderr.txt"), 1);
  EXPECT_EQ(err_, "lumodb: Output file is the input file: choose another output file.\n");
  EXPECT_EQ(Read("in.csv"), "id;code\n1;ABC\n");
}

// Started with standard error closed, the output file must not become descriptor 2 and receive
// the run's messages.
TEST_F(ProgramTest, ClosedStandardDescriptorsAreNotReused) {
  Write("in.csv", "A\nb\n");
  EXPECT_EQ(Run("--yes in.csv out.txt C39-1.B 1 0", "2>&-"), 3);
  EXPECT_EQ(Read("out.txt"), "A\r\n\"*A*\"\r\nb\r\n\"\"\r\n");
  EXPECT_EQ(Run("--yes in.csv out.txt C39-1.B 1 0", "0<&- 1>&- 2>&-"), 3);
  EXPECT_EQ(Read("out.txt"), "A\r\n\"*A*\"\r\nb\r\n\"\"\r\n");
}

TEST_F(ProgramTest, MessagesSayWhy) {
  EXPECT_EQ(Run("--yes . out.txt C39-0.B 1 0"), 1);
  EXPECT_EQ(err_, "lumodb: .: Input file not found. (It is a folder.)\n");
}

#if !LUMODB_HAVE_DIALOG
TEST_F(ProgramTest, WithoutTheDialogNoArgumentsSayHowToGetIt) {
  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(err_,
            "lumodb: the dialog is not installed (on Debian: apt-get install lumodb-dialog).\n"
            "To convert without it: lumodb Infile Outfile Topic Field# FirstRowFields (lumodb "
            "--help tells more).\n");
}
#endif

TEST_F(ProgramTest, AsksOnAnInteractiveTerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  Write("in.csv", "A\n");
  Write("out.txt", "old");
  // script(1) gives the program a terminal; the typed lines answer its question.
  const auto runOnTerminal = [&](const char* typed) {
    const std::string command = "cd '" + dir_.string() + "' && printf '" + typed +
                                "' | script -qec \"'" LUMODB_PROGRAM
                                "' in.csv out.txt C39-0.B 1 0\" /dev/null >terminal.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(runOnTerminal("no\\n"), 1);
  EXPECT_EQ(Read("out.txt"), "old");
  EXPECT_NE(Read("terminal.txt").find("File already exists. Overwrite?"), std::string::npos);
  EXPECT_EQ(runOnTerminal("what\\nok\\n"), 0);
  EXPECT_EQ(Read("out.txt"), "A\r\n\"*A*\"\r\n");
  // Once, on the terminal only: which font draws what was written.
  const std::string terminal = Read("terminal.txt");
  const std::string font = "lumodb: set the bar code strings in the font \"Lumo Code 39\".";
  EXPECT_NE(terminal.find(font), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find(font), terminal.rfind(font));
  EXPECT_EQ(Run("--yes in.csv out.txt C39-0.B 1 0"), 0);
  EXPECT_EQ(err_.find("Lumo Code 39"), std::string::npos);
}

TEST_F(ProgramTest, StopsEarlyWithStatusOne) {
  Write("in.csv", "A,B\n");
  EXPECT_EQ(Run("missing.csv out.txt C39-0.B 1 0"), 1);
  EXPECT_EQ(err_, "lumodb: missing.csv: Input file not found.\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));

  EXPECT_EQ(Run("in.csv out.txt C39-0.B 3 0"), 1);
  EXPECT_EQ(err_,
            "lumodb: line 1: Field To Convert, out of range. (field 3 asked, the record has 2 "
            "fields)\nlumodb: 0 records written; the run stopped at line 1.\n");

  // The output naming the input, directly or through another spelling, is refused.
  EXPECT_EQ(Run("--yes in.csv ./in.csv C39-0.B 1 0"), 1);
  EXPECT_EQ(Read("in.csv"), "A,B\n");

  EXPECT_EQ(Run("--yes in.csv /dev/full C39-0.B 1 0"), 1);
  EXPECT_NE(err_.find("Could not write output file."), std::string::npos);
}

// The bar code string the library gives for text with ITF (digits kept, the rest dropped).
std::string ItfOf(const char* text) {
  char bar[lumodb::kOutputBufferSize], human[lumodb::kOutputBufferSize];
  lumodb::BarcodeEncode(text, human, bar, "ITF-0.B", nullptr, nullptr);
  return bar;
}

// What goes wrong at the moment it goes wrong, as real runs: the status, the messages and the
// output's bytes before and after.
TEST_F(ProgramTest, EveryMessageNamesItsFileLineAndReason) {
  const std::string utf16(
      "\xFF\xFE"
      "I\0d\0\n\0",
      8);
  const struct {
    const char* name;
    std::string input;
    const char* args;
    int status;
    std::string err;
    std::string outBefore, outAfter;  // "-": no output file
  } cases[] = {
      {"a cell with a line break is one field",
       "Id,EAN,Note\n1,590123412345,\"first part\n2,4006\"\n3,590123412345,ok\n",
       "--yes --separator=, in.csv out.csv E13-0.BA 2 1", 0, "", "-",
       "Id,EAN,Note,BARCODE\r\n1,590123412345,\"first part\n2,4006\",\"5JabCDekLMNOPRl\"\r\n"
       "3,590123412345,ok,\"5JabCDekLMNOPRl\"\r\n"},
      {"a quote never closed", "1,\"open\n2,x\n", "--yes in.csv out.csv C39-0.B 1 0", 4,
       "lumodb: line 1: field 2: the double quote opened on line 1 is never closed: the field "
       "runs to the end of the file\n"
       "lumodb: 1 record written; 1 line with text dropped or joined by a double quote.\n",
       "-", "1\r\n\"open\n2,x\n\"\r\n\"*1*\"\r\n"},
      {"the wrong input separator", "Id;EAN\n1;590123412345\n", "--yes in.csv out.csv E13-0.BA 2 1",
       1,
       "lumodb: line 1: Field To Convert, out of range. (field 2 asked, the record has 1 field; "
       "it holds \";\": give the input separator ; (--input-separator=\";\"))\n"
       "lumodb: 0 records written; the run stopped at line 1.\n",
       "-", "-"},
      {"a run stopped before its first record leaves an old output as it was",
       "Id;EAN\n1;590123412345\n", "--yes in.csv out.csv E13-0.BA 2 1", 1,
       "lumodb: File already exists. Overwrite?\n"
       "lumodb: line 1: Field To Convert, out of range. (field 2 asked, the record has 1 field; "
       "it holds \";\": give the input separator ; (--input-separator=\";\"))\n"
       "lumodb: 0 records written; the run stopped at line 1.\n",
       "keep", "keep"},
      {"control characters are shown escaped, written as they are", "A\x1b[2J\n",
       "--yes in.csv out.csv E13-0.BA 1 0", 3,
       "lumodb: line 1, \"A\\x1b[2J\": Message must contain digits 0-9 only. Continue?\n"
       "lumodb: 1 record written, 1 with an encoder error (written with an empty bar code "
       "field).\n",
       "-", "A\x1b[2J\r\n\"\"\r\n"},
      {"malformed UTF-8 in a 2-D code is named with its byte", "ab\xED\xA0\x80\n",
       "--yes in.csv out.csv QR-0.B 1 0", 3,
       "lumodb: line 1, \"ab\xED\xA0\x80\": Message contains invalid character: malformed "
       "UTF-8 at byte 3 (0xED). Continue?\n"
       "lumodb: 1 record written, 1 with an encoder error (written with an empty bar code "
       "field).\n",
       "-", "ab\xED\xA0\x80\r\n\"\"\r\n"},
      {"a carriage return inside quotes is data", "\"A\rB\",C\n",
       "--yes --separator=, in.csv out.csv C128-0 2 0", 0, "", "-", "\"A\rB\",C\r\n"},
      {"an empty field", "1,\n", "--yes in.csv out.csv E13-0.BA 2 0", 3,
       "lumodb: line 1: field 2 is empty: no bar code\n"
       "lumodb: 1 record written; 1 record with an empty field to encode (no bar code).\n",
       "-", "1\r\n\r\n\"\"\r\n"},
      {"a number rounded by a spreadsheet", "6.75548506635168E+017\n",
       "--yes in.csv out.csv ITF-0.B 1 0", 3,
       "lumodb: line 1: field 1 looks like a number rounded by a spreadsheet: "
       "6.75548506635168E+017; format the column as Text before exporting\n"
       "lumodb: 1 record written; 1 record with a number rounded by a spreadsheet.\n",
       "-", "6.75548506635168E+017\r\n\"" + ItfOf("6.75548506635168E+017") + "\"\r\n"},
      {"UTF-16 refused before the output is touched", utf16, "--yes in.csv out.csv C39-0.B 1 0", 1,
       "lumodb: File already exists. Overwrite?\nlumodb: in.csv: the file is UTF-16 text (it "
       "starts with a UTF-16 byte order mark); lumodb "
       "reads UTF-8: save it as \"CSV UTF-8\", or convert it with iconv -f UTF-16 -t UTF-8\n",
       "keep", "keep"},
      {"a missing input names its path", "-", "--yes nothere.csv out.csv C39-0.B 1 0", 1,
       "lumodb: File already exists. Overwrite?\nlumodb: nothere.csv: Input file not found.\n",
       "keep", "keep"},
      {"a control character in a name is shown escaped", "-",
       "--yes 'not\x1bhere.csv' out.csv C39-0.B 1 0", 1,
       "lumodb: not\\x1bhere.csv: Input file not found.\n", "-", "-"},
      {"a full disk", "A\nB\n", "--yes in.csv /dev/full C39-0.B 1 0", 1,
       "lumodb: /dev/full: Could not write output file. (No space left on device) 0 records "
       "written whole\n",
       "-", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "in.csv");
    fs::remove(dir_ / "out.csv");
    if (c.input != "-") Write("in.csv", c.input);
    if (c.outBefore != "-") Write("out.csv", c.outBefore);
    EXPECT_EQ(Run(c.args), c.status);
    EXPECT_EQ(err_, c.err);
    if (c.outAfter == "-") {
      EXPECT_FALSE(fs::exists(dir_ / "out.csv"));
    } else {
      EXPECT_EQ(Read("out.csv"), c.outAfter);
    }
    if (c.input != "-") {
      EXPECT_EQ(Read("in.csv"), c.input);
    }
  }
}

// A write that fails part way into a regular file (here the file size limit, with its signal
// ignored as a shell's `trap '' XFSZ` leaves it): the file ends at the last whole record, the
// message counts them, and what is left reads back as those records exactly.
TEST_F(ProgramTest, AFailedWriteLeavesOnlyWholeRecords) {
  std::string input;
  for (int i = 1; i <= 400; ++i) input += "ITEM-" + std::to_string(i) + "\n";
  Write("in.csv", input);
  ASSERT_EQ(Run("--yes in.csv whole.csv C39-0.BH 1 0"), 0);
  const std::string whole = Read("whole.csv");
  ASSERT_GT(whole.size(), 8192u);

  // The limit (a few KiB, in the shell's blocks) lies well inside the whole output.
  const std::string limited = "cd '" + dir_.string() + "' && trap '' XFSZ && ulimit -f 8 && '" +
                              LUMODB_PROGRAM "' --yes in.csv out.csv C39-0.BH 1 0 2>stderr.txt";
  const int status = std::system(limited.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);

  const std::string err = Read("stderr.txt");
  unsigned records = 0;
  ASSERT_EQ(std::sscanf(err.c_str(), "lumodb: out.csv: Could not write output file. (%*[^)]) %u",
                        &records),
            1)
      << err;
  ASSERT_GT(records, 0u);
  ASSERT_LT(records, 400u);
  EXPECT_EQ(err, "lumodb: out.csv: Could not write output file. (" + std::string(strerror(EFBIG)) +
                     ") " + std::to_string(records) +
                     " records written whole; the output was cut back to the last whole record\n");
  // Each record is three lines: the field, the bar code and its text.
  std::size_t end = 0;
  for (unsigned line = 0; line < 3 * records; ++line) end = whole.find("\r\n", end) + 2;
  const std::string out = Read("out.csv");
  EXPECT_EQ(out.size(), end);
  EXPECT_TRUE(whole.starts_with(out)) << "the output is not the start of the whole run's";
  EXPECT_EQ(Read("in.csv"), input);
}

TEST_F(ProgramTest, OneArgumentIsAWholeCommandLine) {
  Write("my in.csv", "A\n");
  EXPECT_EQ(Run("'\"my in.csv\" out.txt C39-0.B 1 0'"), 0);
  EXPECT_EQ(Read("out.txt"), "A\r\n\"*A*\"\r\n");
  EXPECT_EQ(Run("'\"my in.csv\" out.txt C39-0.B 1 0 --yes'"), 0);
  EXPECT_EQ(Run("'--yes \"my in.csv\" out.txt C39-0.B 1 0'"), 0);
}

TEST_F(ProgramTest, LongPathsAreUsedWhole) {
  std::string sub = std::string(120, 'd');
  fs::create_directories(dir_ / sub / sub);
  const std::string in = sub + "/" + sub + "/" + std::string(80, 'i') + ".csv";
  Write(in.c_str(), "A\n");
  ASSERT_GT(in.size(), 300u);
  EXPECT_EQ(Run(in + " " + sub + "/out.txt C39-0.B 1 0"), 0);
  EXPECT_EQ(Read(sub + "/out.txt"), "A\r\n\"*A*\"\r\n");
  EXPECT_EQ(Run(std::string(4096, 'x') + " out.txt C39-0.B 1 0"), 2);
}

TEST_F(ProgramTest, SeparatorWritesOneRecordPerLine) {
  Write("in.csv", "id,name\n7,\"a \"\"b\"\"\"\n");
  EXPECT_EQ(Run("--separator=, in.csv out.txt C39-0.BH 1 1"), 0);
  EXPECT_EQ(Read("out.txt"), "id,name,BARCODE,HUMAN\r\n7,\"a \"\"b\"\"\",\"*7*\",\"7\"\r\n");
}

}  // namespace

// A process of the program with its streams on files or pipes, started without a shell, and with
// the stop signals at their defaults: a test run in the background of a script inherits SIGINT
// ignored, which the program rightly keeps.
class Process {
 public:
  Process(const fs::path& dir, const std::vector<std::string>& args, int in, const char* err) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stops;
    sigemptyset(&stops);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, stop);
    posix_spawnattr_setsigdefault(&attributes, &stops);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir / err).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<char*> argv{const_cast<char*>(LUMODB_PROGRAM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    started_ = posix_spawn(&pid_, LUMODB_PROGRAM, &actions, &attributes, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  bool started() const { return started_; }
  bool Running() const { return ::kill(pid_, 0) == 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // The signal that ended the process, or -1 when it exited.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

// SIGINT, SIGTERM and SIGHUP stop a run with its output ending on a whole record (records of
// quoted fields across lines, one field a line or joined), the count said, and the signal's own
// status (130, 143, 129 in the shell).
TEST_F(ProgramTest, AStopSignalLeavesOnlyWholeRecords) {
  // Every record gives output of the same length, so whole records are a multiple of it.
  constexpr int kRecords = 400000;
  {
    std::ofstream in(dir_ / "in.csv", std::ios::binary);
    char line[64];
    for (int i = 0; i < kRecords; ++i) {
      std::snprintf(line, sizeof line, "%07d,%012lld,\"note\nline two\"\n", i, 590000000000LL + i);
      in << line;
    }
  }
  const struct {
    const char* name;
    std::vector<std::string> separator;
  } forms[] = {{"one field a line", {}}, {"joined by commas", {"--separator=,"}}};
  for (const auto& form : forms) {
    std::vector<std::string> args = form.separator;
    args.insert(args.end(), {"--yes", "in.csv", "whole.csv", "E13-0.BHA", "2", "0"});
    ASSERT_EQ(Run("'" +
                  [&] {
                    std::string joined;
                    for (const auto& a : args) joined += (joined.empty() ? "" : "' '") + a;
                    return joined;
                  }() +
                  "'"),
              0);
    const std::string whole = Read("whole.csv");
    ASSERT_EQ(whole.size() % kRecords, 0u);
    const std::size_t recordSize = whole.size() / kRecords;
    args[args.size() - 4] = "out.csv";
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(form.name) + ", signal " + std::to_string(signal));
      fs::remove(dir_ / "out.csv");
      Process run(dir_, args, -1, "stderr.txt");
      ASSERT_TRUE(run.started());
      // Signalled once the run is well under way, at whatever byte it is writing then.
      for (int i = 0; i < 5000 && run.Running(); ++i) {
        std::error_code ignored;
        if (fs::file_size(dir_ / "out.csv", ignored) > 256 * 1024 && !ignored) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      run.Signal(signal);
      ASSERT_EQ(run.Wait(), signal) << "the run ended before the signal came";
      const std::string out = Read("out.csv");
      const std::string err = Read("stderr.txt");
      unsigned long records = 0;
      char name[16] = "";
      ASSERT_EQ(std::sscanf(err.c_str(), "lumodb: stopped by %15[A-Z]: %lu record", name, &records),
                2)
          << err;
      EXPECT_EQ(std::string(name), signal == SIGINT    ? "SIGINT"
                                   : signal == SIGTERM ? "SIGTERM"
                                                       : "SIGHUP");
      EXPECT_EQ(err, "lumodb: stopped by " + std::string(name) + ": " + std::to_string(records) +
                         " records written whole.\n");
      EXPECT_GT(records, 0u);
      EXPECT_EQ(out.size(), records * recordSize);
      EXPECT_TRUE(whole.starts_with(out)) << "the output is not the start of the whole run's";
    }
  }
}

// A run stopped before its first record (here waiting for its input) leaves the output as it
// found it: no new file, an old one untouched.
TEST_F(ProgramTest, AStopBeforeTheFirstRecordTouchesNoOutput) {
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "an old output" : "no output yet");
    fs::remove(dir_ / "out.csv");
    if (existed) Write("out.csv", "keep");
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    Process run(dir_, {"--yes", "-", "out.csv", "C39-0.B", "1", "0"}, pipe[0], "stderr.txt");
    ::close(pipe[0]);
    ASSERT_TRUE(run.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(), SIGTERM);
    ::close(pipe[1]);
    EXPECT_EQ(fs::exists(dir_ / "out.csv"), existed);
    if (existed) {
      EXPECT_EQ(Read("out.csv"), "keep");
    }
    const std::string err = Read("stderr.txt");
    EXPECT_TRUE(err.ends_with("lumodb: stopped by SIGTERM: 0 records written whole.\n")) << err;
  }
}

// Standard output closed by its reader (| head) ends the run quietly, as it ends the shell's own
// tools: no message, status 141 (SIGPIPE); what was read holds whole records.
TEST_F(ProgramTest, ABrokenPipeEndsTheRunQuietly) {
  std::string input;
  for (int i = 0; i < 50000; ++i) input += "ITEM-" + std::to_string(i) + ",\"a\nb\"\n";
  Write("in.csv", input);
  const std::string piped = "cd '" + dir_.string() +
                            "' && ('" LUMODB_PROGRAM
                            "' --yes --separator=, in.csv - C39-0.BH 1 0 2>stderr.txt; echo $? "
                            ">status.txt) | head -c 1000 >head.txt";
  ASSERT_EQ(std::system(piped.c_str()), 0);
  EXPECT_EQ(Read("status.txt"), "141\n");
  EXPECT_EQ(Read("stderr.txt"), "");
  EXPECT_EQ(Read("head.txt").size(), 1000u);
}
