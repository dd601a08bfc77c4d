// SPDX-License-Identifier: MIT
// The warnings the dialog shows before Process, on real files.
#include "dialog/entry_warnings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::DialogEntries;
using lumodb::dialog::EntryWarnings;

class EntryWarningsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lumodb::test::MakeScratchDir("lumodb-entry-warnings");
    Write("comma.csv", "a,b\n1,2\n");
    Write("semicolon.csv", "a;b\n1;2\n");
    Write("tab.txt", "a\tb\n1\t2\n");
    Write("single.csv", "sku\nA1\n");
    Write("quoted-semicolon.csv", "\"Lot; 7\"\n\"Lot; 8\"\n");
    Write("broken-then-semicolons.csv", "\"Main\nStreet\";7\n");
    fs::create_directory(dir_ / "locked");
    ::chmod((dir_ / "locked").c_str(), 0500);
  }
  void TearDown() override {
    ::chmod((dir_ / "locked").c_str(), 0700);
    fs::remove_all(dir_);
  }
  void Write(const char* name, const char* text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(EntryWarningsTest, NameTheFileAndTheRemedy) {
  const bool root = ::geteuid() == 0;  // root writes into any folder
  const struct {
    const char* name;
    const char* in;
    const char* out;
    char separator;
    std::vector<std::string> warnings;  // each a part of the text, by file and remedy
  } cases[] = {
      // clang-format off
      {"all well", "comma.csv", "out.csv", ',', {}},
      {"a one-field file", "single.csv", "out.csv", ',', {}},
      {"a semicolon inside quotes", "quoted-semicolon.csv", "out.csv", ',', {}},
      {"semicolons after a line break in quotes", "broken-then-semicolons.csv", "out.csv", ',', {"is one field holding semicolons: choose Semicolon"}},
      {"semicolons with Comma", "semicolon.csv", "out.csv", ',', {"semicolon.csv is one field holding semicolons: choose Semicolon"}},
      {"semicolons with Semicolon", "semicolon.csv", "out.csv", ';', {}},
      {"tabs with Comma", "tab.txt", "out.csv", ',', {"tab.txt is one field holding tabs: choose Tab"}},
      {"commas with Semicolon", "comma.csv", "out.csv", ';', {"comma.csv is one field holding commas: choose Comma"}},
      {"output is input", "comma.csv", "comma.csv", ',', {"is the import file", "comma.csv: choose another export file"}},
      {"output is input by another name", "comma.csv", "locked/../comma.csv", ',', {"is the import file"}},
      {"no such folder", "comma.csv", "missing/out.csv", ',', {"missing does not exist"}},
      {"a folder not writable", "comma.csv", "locked/out.csv", ',', root ? std::vector<std::string>{} : std::vector<std::string>{"locked cannot be written to (Permission denied): choose another folder"}},
      // clang-format on
  };
  for (const auto& c : cases) {
    DialogEntries entries;
    entries.importPath = Path(c.in);
    entries.exportPath = Path(c.out);
    entries.inputSeparator = c.separator;
    const std::vector<std::string> warnings = EntryWarnings(entries);
    std::string all;
    for (const std::string& w : warnings) all += w + "\n";
    EXPECT_EQ(warnings.size(), c.warnings.empty() ? 0u : 1u) << c.name << ": " << all;
    for (const std::string& part : c.warnings) {
      EXPECT_NE(all.find(part), std::string::npos) << c.name << ": " << all;
    }
  }
}

}  // namespace
