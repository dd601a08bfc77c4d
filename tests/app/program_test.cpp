// The program run as a process on real files, with no terminal attached.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "encoder/registry.h"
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

  // Runs the program in the test folder with `args` (shell words) and no terminal; returns the
  // exit status and keeps stdout and stderr.
  int Run(const std::string& args) {
    const std::string command = "cd '" + dir_.string() + "' && '" LUMODB_PROGRAM "' " + args +
                                " </dev/null >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    out_ = Read("stdout.txt");
    err_ = Read("stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string out_, err_;
};

constexpr char kUsage[] = "Arguments: Infile Outfile Topic Field# FirstRowFields\n";

TEST_F(ProgramTest, UsageErrors) {
  Write("in.csv", "A\n");
  const struct {
    const char* name;
    const char* args;
  } cases[] = {
      {"four arguments", "in.csv out.txt C39-0.B 1"},
      {"unknown option", "in.csv out.txt C39-0.B 1 0 --yess"},
      {"yes and no", "--yes --no in.csv out.txt C39-0.B 1 0"},
      {"options only", "--yes"},
      {"bad separator", "--separator=ab in.csv out.txt C39-0.B 1 0"},
      {"topic of 44 characters",
       "in.csv out.txt C39-0.B.....................................x 1 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.name;
    EXPECT_NE(err_.find(kUsage), std::string::npos) << c.name << ": " << err_;
    EXPECT_FALSE(fs::exists(dir_ / "out.txt")) << c.name;
  }
}

TEST_F(ProgramTest, HelpAndVersion) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(out_.find("Topic: CODE[-OPTION][.FLAGS]"), std::string::npos);
  EXPECT_NE(out_.find("Exit status:"), std::string::npos);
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
    EXPECT_LE(end - start, 90u) << out_.substr(start, end - start);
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
            "File already exists. Overwrite?\n"
            "Extended character found. Use extended character format option.\nContinue?\n");

  // The same error with nobody to ask is answered Cancel: the run stops, status 1.
  fs::remove(dir_ / "out.txt");
  EXPECT_EQ(Run("in.csv out.txt C39-1.B 2 1"), 1);
  EXPECT_EQ(Read("out.txt"), "id\r\ncode\r\nBARCODE\r\n1\r\nABC\r\n\"*ABC*\"\r\n");
}

TEST_F(ProgramTest, OverwriteNeedsConsent) {
  Write("in.csv", "A\n");
  Write("out.txt", "keep me");
  EXPECT_EQ(Run("in.csv out.txt C39-0.B 1 0"), 1);  // no terminal, no --yes: Cancel
  EXPECT_EQ(Read("out.txt"), "keep me");
  EXPECT_EQ(err_, "File already exists. Overwrite?\n");
  EXPECT_EQ(Run("--no in.csv out.txt C39-0.B 1 0"), 1);
  EXPECT_EQ(Read("out.txt"), "keep me");
  EXPECT_EQ(Run("in.csv out.txt C39-0.B 1 0 --yes"), 0);
  EXPECT_EQ(Read("out.txt"), "A\r\n\"*A*\"\r\n");
}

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
}

TEST_F(ProgramTest, StopsEarlyWithStatusOne) {
  Write("in.csv", "A,B\n");
  EXPECT_EQ(Run("missing.csv out.txt C39-0.B 1 0"), 1);
  EXPECT_EQ(err_, "Input file not found.\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));

  EXPECT_EQ(Run("in.csv out.txt C39-0.B 3 0"), 1);
  EXPECT_EQ(err_, "Field To Convert, out of range.\n");

  // The output naming the input, directly or through another spelling, is refused.
  EXPECT_EQ(Run("--yes in.csv ./in.csv C39-0.B 1 0"), 1);
  EXPECT_EQ(Read("in.csv"), "A,B\n");

  EXPECT_EQ(Run("--yes in.csv /dev/full C39-0.B 1 0"), 1);
  EXPECT_NE(err_.find("Could not write output file."), std::string::npos);
}

TEST_F(ProgramTest, FieldNumbersAndFirstRowReadAsDecimals) {
  Write("in.csv", "A,B,C\n");
  EXPECT_EQ(Run("in.csv out.txt C39-0.B 3rd no"), 0);
  EXPECT_EQ(Read("out.txt"), "A\r\nB\r\nC\r\n\"*C*\"\r\n");
  EXPECT_EQ(Run("--yes in.csv out.txt C39-0.B -2 0"), 1);
  EXPECT_NE(err_.find("Field To Convert, out of range."), std::string::npos);
  // Arguments past the fifth are ignored; a lone -- ends the options.
  EXPECT_EQ(Run("--yes -- in.csv out.txt C39-0.B 1 0 extra"), 0);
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
