// SPDX-License-Identifier: MIT
// The field box's names, read from the import file's first record as the run reads it.
#include "dialog/field_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::DialogEntries;
using lumodb::dialog::FieldNames;
using Names = std::vector<std::string>;

TEST(FieldNames, ReadTheFirstRecordAsTheRunDoes) {
  const fs::path dir = lumodb::test::MakeScratchDir("lumodb-field-names");
  const struct {
    const char* name;
    const char* text;
    char separator;
    bool firstRowNames;
    Names names;
  } cases[] = {
      {"commas", "Id,EAN,Code\n1,2,3\n", ',', true, {"Id", "EAN", "Code"}},
      {"not ticked", "Id,EAN\n", ',', false, {}},
      {"byte order mark and quotes",
       "\xEF\xBB\xBF\"Item, no.\",\"Say \"\"hi\"\"\"\r\n",
       ',',
       true,
       {"Item, no.", "Say \"hi\""}},
      {"semicolons", "Id;EAN\n", ';', true, {"Id", "EAN"}},
      {"empty file", "", ',', true, {}},
  };
  for (const auto& c : cases) {
    const fs::path file = dir / "in.csv";
    std::ofstream(file, std::ios::binary) << c.text;
    DialogEntries entries;
    entries.importPath = file.string();
    entries.inputSeparator = c.separator;
    entries.firstRowNames = c.firstRowNames;
    EXPECT_EQ(FieldNames(entries), c.names) << c.name;
  }
  // A first record longer than a line, its quoted field across lines, is read whole.
  const std::string longField = std::string(9000, 'x') + "\n" + std::string(9000, 'y');
  std::ofstream(dir / "long.csv", std::ios::binary) << "\"" << longField << "\",EAN\n1,2\n";
  DialogEntries longNames;
  longNames.importPath = (dir / "long.csv").string();
  longNames.firstRowNames = true;
  EXPECT_EQ(FieldNames(longNames), (Names{longField, "EAN"}));
  DialogEntries missing;
  missing.importPath = (dir / "missing.csv").string();
  missing.firstRowNames = true;
  EXPECT_TRUE(FieldNames(missing).empty());
  fs::remove_all(dir);
}

TEST(FieldNames, ChoiceTextLeadsWithTheNumber) {
  EXPECT_EQ(lumodb::dialog::FieldChoiceText(2, "EAN"), "2: EAN");
  EXPECT_EQ(lumodb::dialog::FieldNumberOf("2: EAN: code"), "2");
  EXPECT_EQ(lumodb::dialog::FieldNumberOf("12"), "12");
  EXPECT_EQ(lumodb::dialog::FieldNumberOf(""), "");
}

}  // namespace
