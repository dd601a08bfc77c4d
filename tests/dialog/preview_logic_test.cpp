// SPDX-License-Identifier: MIT
// The dialog's preview without widgets: the records it encodes from a small file, the form and
// font lines, and the command line it offers.
#include "dialog/preview_logic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "encoder/registry.h"
#include "lumodb/barcode.h"
#include "support/dialog_entries.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::BuildPreview;
using lumodb::dialog::DialogEntries;
using lumodb::dialog::Preview;
using lumodb::test::Chosen;
using lumodb::test::RowOf;

struct Encoded {
  int code;
  std::string bar, human;
};
Encoded Encode(const char* message, const char* topic) {
  char bar[lumodb::kOutputBufferSize] = "", human[lumodb::kOutputBufferSize] = "";
  const int code = lumodb::BarcodeEncode(message, human, bar, topic, nullptr, nullptr);
  return {code, bar, human};
}
std::string ErrorText(int code, const char* topic) {
  char text[256];
  lumodb::BarcodeErrorText(code, topic, text, sizeof text);
  return text;
}

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = lumodb::test::MakeScratchDir("lumodb-preview"); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const char* name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }

  fs::path dir_;
};

TEST_F(PreviewTest, EncodesTheChosenFieldWithBothOutputsAndShowsErrorsInPlace) {
  DialogEntries entries = Chosen("EAN-13");
  entries.importPath = Write("items.csv", "Id,EAN\n1,590123412345\n2,12345\n3,400638133393\n");
  entries.fieldNumber = "2";
  entries.firstRowNames = true;
  entries.barCode = false;  // the preview draws both, whatever goes to the file

  const Preview preview = BuildPreview(entries);
  EXPECT_EQ(preview.notice, "");
  EXPECT_EQ(preview.stop, "");
  EXPECT_EQ(preview.fontFamily, "Lumo EAN");
  EXPECT_EQ(preview.form, "");
  ASSERT_EQ(preview.records.size(), 3u);

  const Encoded first = Encode("590123412345", "E13-0.BHA");
  ASSERT_EQ(first.code, 0);
  EXPECT_EQ(preview.records[0].line, 2);
  EXPECT_EQ(preview.records[0].value, "590123412345");
  EXPECT_EQ(preview.records[0].bar, first.bar);
  EXPECT_EQ(preview.records[0].human, "5901234123457");
  EXPECT_EQ(preview.records[0].error, "");

  const Encoded failed = Encode("12345", "E13-0.BHA");
  ASSERT_NE(failed.code, 0);
  EXPECT_EQ(preview.records[1].line, 3);
  EXPECT_EQ(preview.records[1].error, ErrorText(failed.code, "E13-0.BHA"));
  EXPECT_EQ(preview.records[1].bar, "");
  EXPECT_EQ(preview.records[1].human, "");

  EXPECT_EQ(preview.records[2].value, "400638133393");
  EXPECT_EQ(preview.records[2].human, "4006381333931");
}

TEST_F(PreviewTest, FollowsOptionAndCheckFlags) {
  DialogEntries entries = Chosen("Code 128", 2);  // subset B only
  entries.importPath = Write("codes.csv", "ab123456\n");
  entries.addCheck = false;
  const Preview preview = BuildPreview(entries);
  ASSERT_EQ(preview.records.size(), 1u);
  EXPECT_EQ(preview.records[0].bar, Encode("ab123456", "C128-2.BH").bar);
  // Left to choose, the encoder would take subset C for the digits.
  EXPECT_NE(preview.records[0].bar, Encode("ab123456", "C128-0.BH").bar);
  EXPECT_EQ(preview.fontFamily, "Lumo Code 128");
  EXPECT_EQ(preview.form, "Code 128: Limit to Code 128 Subset B only.");
}

TEST_F(PreviewTest, ReadsAsTheRunReadsSeparatorAndByteOrderMark) {
  DialogEntries entries = Chosen("Code 39");
  entries.importPath = Write("semi.csv", "\xEF\xBB\xBFId;Name\n1;BOLT\n");
  entries.fieldNumber = "1";
  entries.inputSeparator = ';';
  const Preview preview = BuildPreview(entries);
  ASSERT_EQ(preview.records.size(), 2u);
  EXPECT_EQ(preview.records[0].value, "Id");  // no byte order mark before it
  EXPECT_EQ(preview.records[1].value, "1");
  EXPECT_EQ(preview.records[1].line, 2);
}

TEST_F(PreviewTest, ShowsAtMostEightRecordsFromTheFirst64KiB) {
  std::string many;
  for (int i = 0; i < 20; ++i) many.append("R").append(std::to_string(i)).append("\n");
  DialogEntries entries = Chosen("Code 39");
  entries.importPath = Write("many.csv", many);
  const Preview eight = BuildPreview(entries);
  ASSERT_EQ(eight.records.size(), 8u);
  EXPECT_EQ(eight.records[7].value, "R7");
  EXPECT_EQ(eight.records[7].line, 8);

  // Records of 10000 characters: the seventh long one is cut by the 64 KiB limit and not shown.
  std::string big = "A\n";
  for (int i = 0; i < 7; ++i) big += std::string(10000, 'L') + "\n";
  entries.importPath = Write("long.csv", big + "LAST\n");
  const Preview cut = BuildPreview(entries);
  ASSERT_EQ(cut.records.size(), 7u);
  EXPECT_EQ(cut.records[6].value.size(), 10000u);
}

TEST_F(PreviewTest, NoticesInPlaceOfRecords) {
  const std::string items = Write("items.csv", "a,b\n");
  const struct {
    const char* name;
    DialogEntries entries;
    std::string notice;
    std::string stop;
  } cases[] = {
      {"no type", DialogEntries{}, "Choose a bar code type and format to see the preview.", ""},
      {"no import file",
       [] {
         DialogEntries e = Chosen("Code 39");
         e.importPath.clear();
         return e;
       }(),
       "Fill in the import file to see the preview.", ""},
      {"missing file",
       [this] {
         DialogEntries e = Chosen("Code 39");
         e.importPath = (dir_ / "gone.csv").string();
         return e;
       }(),
       "", "The import file cannot be read: " + (dir_ / "gone.csv").string()},
      {"a folder",
       [this] {
         DialogEntries e = Chosen("Code 39");
         e.importPath = dir_.string();
         return e;
       }(),
       "", "The import file cannot be read: " + dir_.string()},
      {"empty file",
       [this] {
         DialogEntries e = Chosen("Code 39");
         e.importPath = Write("empty.csv", "");
         return e;
       }(),
       "The import file holds no records.", ""},
      {"only the names row",
       [this] {
         DialogEntries e = Chosen("Code 39");
         e.importPath = Write("names.csv", "Id,Name\n");
         e.firstRowNames = true;
         return e;
       }(),
       "The import file holds no records.", ""},
      {"no field number",
       [&items] {
         DialogEntries e = Chosen("Code 39");
         e.importPath = items;
         e.fieldNumber.clear();
         return e;
       }(),
       "Fill in the field number to see the preview.", ""},
      {"field past the end stops as the run does",
       [&items] {
         DialogEntries e = Chosen("Code 39");
         e.importPath = items;
         e.fieldNumber = "3";
         return e;
       }(),
       "", "line 1: field 3 asked, the record has 2 fields (separator: comma)"},
      {"field past the end with another separator",
       [this] {
         DialogEntries e = Chosen("Code 39");
         e.importPath = Write("semi.csv", "a,b;c\n");
         e.inputSeparator = ';';
         e.fieldNumber = "12";
         return e;
       }(),
       "", "line 1: field 12 asked, the record has 2 fields (separator: semicolon)"},
      // Read as text, a picture or a spreadsheet's own file gives a field out of range or an
      // encoder error, which says nothing of the cause.
      {"binary file",
       [this] {
         DialogEntries e = Chosen("Code 39");
         e.importPath = Write("photo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
         return e;
       }(),
       "", (dir_ / "photo.png").string() + ": not a text file (a NUL byte at offset 8)"},
      {"UTF-16 text",
       [this] {
         DialogEntries e = Chosen("Code 39");
         e.importPath = Write("wide.csv", std::string("\xFF\xFE"
                                                      "a\0,\0b\0",
                                                      8));
         return e;
       }(),
       "",
       (dir_ / "wide.csv").string() +
           ": UTF-16 text (it starts with a UTF-16 byte order mark); save it as \"CSV UTF-8\""},
  };
  for (const auto& c : cases) {
    const Preview preview = BuildPreview(c.entries);
    EXPECT_EQ(preview.notice, c.notice) << c.name;
    EXPECT_EQ(preview.stop, c.stop) << c.name;
    EXPECT_TRUE(preview.records.empty()) << c.name;
  }
}

TEST(FormText, SaysWhatTheTypeNameDoesNot) {
  const struct {
    const char* type;
    int formatRow;
    const char* form;
  } cases[] = {
      {"EAN-13", 0, ""},
      {"Code 39", 0, ""},
      {"UCC/EAN-128", 0, "UCC/EAN-128: FNC1 after the start"},
      {"SSCC-18", 1, "UCC/EAN-128: FNC1 after the start, % as field separator"},
      {"EAN-128", 7, "UCC/EAN-128: FNC1 after the start, subset C only, % as field separator"},
      {"UCC-128", 3, "UCC/EAN-128: FNC1 after the start, subset B only"},
      {"ISSN", 0, "EAN-13 (2 digit add-on)"},
      {"Bookland", 1, "EAN-13 (5 digit add-on): Plus '>' character."},
      {"ITF-14", 0, "Interleaved 2 of 5"},
      {"Codabar", 5, "Codabar: Start 'A', Stop 'B'"},
      {"ISBN Human Readable", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lumodb::dialog::FormText(Chosen(c.type, c.formatRow)), c.form) << c.type;
  }
}

TEST(TypeFontFamily, TheFamilyOfTheFontBox) {
  EXPECT_EQ(lumodb::dialog::TypeFontFamily(RowOf("UPC-E (5 digit add-on)")), "Lumo UPC");
  EXPECT_EQ(lumodb::dialog::TypeFontFamily(RowOf("Code 93")), "Lumo Code 93");
  EXPECT_EQ(lumodb::dialog::TypeFontFamily(RowOf("ISBN Human Readable")), "OCRA");
  EXPECT_EQ(lumodb::dialog::TypeFontFamily(-1), "");
}

TEST(QuoteArgument, LeavesPlainWordsAndQuotesTheRest) {
  const struct {
    const char* argument;
    const char* quoted;
  } cases[] = {
      {"in.csv", "in.csv"},
      {"/data/exports/items-2026_12.csv", "/data/exports/items-2026_12.csv"},
      {"E13-0.BHA", "E13-0.BHA"},
      {"my items.csv", "'my items.csv'"},
      {"it's.csv", "'it'\\''s.csv'"},
      {"$HOME/a.csv", "'$HOME/a.csv'"},
      {"a;rm -rf b", "'a;rm -rf b'"},
      {"*.csv", "'*.csv'"},
      {"~/a.csv", "'~/a.csv'"},
      {"", "''"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lumodb::dialog::QuoteArgument(c.argument), c.quoted) << c.argument;
  }
}

TEST(CommandLineText, TheRunOfTheChoices) {
  const struct {
    const char* name;
    DialogEntries entries;
    const char* text;
  } cases[] = {
      {"no type", DialogEntries{}, ""},
      {"defaults", Chosen("Code 39"), "lumodb in.txt out.txt C39-0.BA 1 0"},
      {"odd paths, names row, human readable",
       [] {
         DialogEntries e = Chosen("EAN-13");
         e.importPath = "/home/ann/My Exports/in.csv";
         e.exportPath = "it's out.txt";
         e.fieldNumber = "2";
         e.firstRowNames = true;
         e.humanReadable = true;
         return e;
       }(),
       "lumodb '/home/ann/My Exports/in.csv' 'it'\\''s out.txt' E13-0.BHA 2 1"},
      {"mail merge",
       [] {
         DialogEntries e = Chosen("UPC-A");
         e.mailMerge = true;
         return e;
       }(),
       "lumodb --separator=, in.txt out.txt UA-0.BA 1 0"},
      {"semicolon input",
       [] {
         DialogEntries e = Chosen("Code 39");
         e.inputSeparator = ';';
         return e;
       }(),
       "lumodb '--input-separator=;' in.txt out.txt C39-0.BA 1 0"},
      {"tab input, mail merge",
       [] {
         DialogEntries e = Chosen("Code 39");
         e.inputSeparator = '\t';
         e.mailMerge = true;
         return e;
       }(),
       "lumodb --separator=, '--input-separator=\\t' in.txt out.txt C39-0.BA 1 0"},
      {"a path that looks like an option",
       [] {
         DialogEntries e = Chosen("Code 39");
         e.exportPath = "--yes";
         return e;
       }(),
       "lumodb -- in.txt --yes C39-0.BA 1 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lumodb::dialog::CommandLineText(c.entries), c.text) << c.name;
  }
}

}  // namespace
