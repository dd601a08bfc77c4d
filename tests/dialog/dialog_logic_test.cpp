// SPDX-License-Identifier: MIT
// The main dialog's logic without widgets: the type table, the checks and Topic of a Process,
// and the texts it shows.
#include "dialog/dialog_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "lumodb/barcode.h"
#include "support/dialog_entries.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::BarcodeType;
using lumodb::dialog::DialogEntries;
using lumodb::dialog::FormatOption;
using lumodb::test::Chosen;
using lumodb::test::RowOf;

TEST(BarcodeTypeTable, EveryCodeIsKnownToTheEncoder) {
  for (const BarcodeType& type : lumodb::DialogTypes()) {
    int id = -1;
    EXPECT_EQ(lumodb::ParseTopic(type.code, &id, nullptr, nullptr, nullptr, nullptr, nullptr), 1)
        << type.displayName;
  }
}

// The font box names the family the type's code is drawn in; OCR-A text is named as the dialog
// always named it.
TEST(BarcodeTypeTable, FontBoxNamesTheCodesFamily) {
  for (const BarcodeType& type : lumodb::DialogTypes()) {
    const lumodb::SymbologyInfo* symbology = lumodb::FindSymbology(type.code);
    ASSERT_NE(symbology, nullptr) << type.displayName;
    const std::string family = symbology->fontFamily == std::string(lumodb::kFontOcrA)
                                   ? "Lumo OCR-A"
                                   : symbology->fontFamily;
    EXPECT_EQ(type.fontBoxText, family + " ...") << type.displayName;
  }
}

TEST(BarcodeTypeTable, OptionListsStartWithZeroAndHoldEachCharacterOnce) {
  for (const BarcodeType& type : lumodb::DialogTypes()) {
    ASSERT_FALSE(type.options.empty()) << type.displayName;
    EXPECT_EQ(type.options[0].option, '0') << type.displayName;
    std::set<char> seen;
    for (const FormatOption& option : type.options) {
      EXPECT_TRUE(seen.insert(option.option).second) << type.displayName << " " << option.option;
      EXPECT_NE(option.description, nullptr);
    }
  }
}

// Types found by the name the list shows; where a row sits is checked once, below.
TEST(BarcodeTypeTable, Rows) {
  const struct {
    const char* name;
    const char* code;
    std::size_t options;
    const char* lastDescription;
    const char* font;
  } rows[] = {
      {"Code 39", "C39", 2, "Switch off extended character set support.", "Lumo Code 39 ..."},
      {"Code 128", "C128", 4, "Limit to Code 128 Subset C only.", "Lumo Code 128 ..."},
      {"SCC-14", "E128", 8,
       "Limit to Code 128 Subset C only. Character '%' indicates field separator (FNC1).",
       "Lumo Code 128 ..."},
      {"ITF-14", "ITF", 1, "No special formatting.", "Lumo ITF ..."},
      {"Codabar", "CODA", 33, "Start 'D', Stop 'C'. Visible.", "Lumo Codabar ..."},
      {"ISSN", "E132", 2, "Plus '>' character.", "Lumo EAN ..."},
      {"ISBN", "E135", 2, "Plus '>' character.", "Lumo EAN ..."},
      {"UPC-A", "UA", 1, "No special formatting.", "Lumo UPC ..."},
      {"Bookland", "E135", 2, "Plus '>' character.", "Lumo EAN ..."},
      {"Code 93", "C93", 2, "Use [S3] on characters when [S3] is optional.", "Lumo Code 93 ..."},
      {"MSI Plessey", "MSI", 3, "Mod 10 Mod 11 check.", "Lumo MSI ..."},
      {"Plessey", "PLY", 4, "Convert any A to X in check characters. Use inverse CRC check.",
       "Lumo Plessey ..."},
      {"ISBN Human Readable", "ISBN", 1, "No special formatting.", "Lumo OCR-A ..."},
      {"QR Code", "QR", 5, "Error correction level H (30 %).", "Lumo Matrix ..."},
      {"GS1 DataMatrix", "GDM", 2, "Rectangular symbol.", "Lumo Matrix ..."},
  };
  for (const auto& r : rows) {
    const int row = RowOf(r.name);
    ASSERT_GE(row, 0) << r.name;
    const BarcodeType& type = lumodb::DialogTypes()[static_cast<std::size_t>(row)];
    EXPECT_STREQ(type.code, r.code) << r.name;
    ASSERT_EQ(type.options.size(), r.options) << r.name;
    EXPECT_STREQ(type.options.back().description, r.lastDescription) << r.name;
    EXPECT_STREQ(type.fontBoxText, r.font) << r.name;
  }
}

// The list is not sorted: these types come first, in this order, and new types follow them.
TEST(BarcodeTypeTable, TheFirstTypesKeepTheirOrder) {
  // clang-format off
  const char* const first[] = {
      "Code 39", "Code 128", "UCC/EAN-128", "UCC-128", "SSCC-18", "SCC-14",
      "Interleaved 2 of 5 (ITF)", "ITF-14", "Codabar", "EAN-128", "EAN-13",
      "EAN-13 (2 digit add-on)", "EAN-13 (5 digit add-on)", "EAN-8", "EAN-8 (2 digit add-on)",
      "EAN-8 (5 digit add-on)", "ISSN", "ISBN", "POSTNET", "UPC-A", "UPC-A (2 digit add-on)",
      "UPC-A (5 digit add-on)", "UPC-E", "UPC-E (2 digit add-on)", "UPC-E (5 digit add-on)",
      "Bookland", "Code 93", "MSI Plessey", "Plessey", "ISSN Human Readable",
      "ISBN Human Readable"};
  // clang-format on
  const auto types = lumodb::DialogTypes();
  ASSERT_GE(types.size(), std::size(first));
  for (std::size_t row = 0; row < std::size(first); ++row) {
    EXPECT_STREQ(types[row].displayName, first[row]) << row;
  }
}

TEST(BarcodeTypeTable, CodabarLowerCaseLettersAreTheVisibleForms) {
  const auto options = lumodb::DialogTypes()[RowOf("Codabar")].options;
  ASSERT_EQ(options.size(), 33u);
  for (int i = 0; i < 16; ++i) {
    const FormatOption& upper = options[1 + i];
    const FormatOption& lower = options[17 + i];
    EXPECT_EQ(upper.option, 'A' + i);
    EXPECT_EQ(lower.option, 'a' + i);
    EXPECT_EQ(std::string(lower.description), std::string(upper.description) + ". Visible.");
  }
  EXPECT_STREQ(options[17 + 4].description, "Start 'A', Stop 'B'. Visible.");
}

TEST(DialogEntries, StartAsTheDialogShowsThem) {
  const DialogEntries start;
  EXPECT_EQ(start.typeRow, -1);
  EXPECT_EQ(start.importPath, "in.txt");
  EXPECT_EQ(start.exportPath, "out.txt");
  EXPECT_EQ(start.fieldNumber, "1");
  EXPECT_TRUE(start.addCheck && start.barCode);
  EXPECT_FALSE(start.checkInMessage || start.humanReadable || start.firstRowNames);
}

TEST(PrepareOptions, ChecksInOrderAndTheFirstFailureWins) {
  const struct {
    const char* name;
    DialogEntries entries;
    const char* message;  // null: the checks pass
  } cases[] = {
      {"at start", DialogEntries{}, "Select Bar Code Type and Format."},
      {"type without format",
       [] {
         DialogEntries e = Chosen("Code 39");
         e.formatRow = -1;
         return e;
       }(),
       "Select Bar Code Type and Format."},
      {"format row past the type's list", Chosen("UPC-A", 1), "Select Bar Code Type and Format."},
      {"no type, no files",
       [] {
         DialogEntries e;
         e.importPath.clear();
         e.exportPath.clear();
         return e;
       }(),
       "Select Bar Code Type and Format."},
      {"no input before no output",
       [] {
         DialogEntries e = Chosen("Code 39");
         e.importPath.clear();
         e.exportPath.clear();
         e.fieldNumber.clear();
         return e;
       }(),
       "Fill in Input Filename."},
      {"no output",
       [] {
         DialogEntries e = Chosen("Code 39");
         e.exportPath.clear();
         e.fieldNumber.clear();
         return e;
       }(),
       "Fill in Output Filename."},
      {"no field number",
       [] {
         DialogEntries e = Chosen("Code 39");
         e.fieldNumber.clear();
         return e;
       }(),
       "Fill in Field To Convert."},
      {"field number not a number",
       [] {
         DialogEntries e = Chosen("Code 39");
         e.fieldNumber = "abc";
         return e;
       }(),
       nullptr},
      {"defaults with a type", Chosen("Code 39"), nullptr},
  };
  for (const auto& c : cases) {
    lumodb::ConvertOptions options;
    const char* message = lumodb::dialog::PrepareOptions(c.entries, &options);
    if (c.message) {
      EXPECT_STREQ(message, c.message) << c.name;
    } else {
      EXPECT_EQ(message, nullptr) << c.name << ": " << message;
    }
  }
}

TEST(PrepareOptions, FillsTheRunsOptions) {
  DialogEntries entries = Chosen("Code 39");
  entries.importPath = "/data/a file.csv";
  entries.exportPath = std::string(300, 'p');  // paths are never cut
  entries.fieldNumber = "3";
  entries.firstRowNames = true;
  lumodb::ConvertOptions options;
  ASSERT_EQ(lumodb::dialog::PrepareOptions(entries, &options), nullptr);
  EXPECT_EQ(options.inPath, "/data/a file.csv");
  EXPECT_EQ(options.outPath, std::string(300, 'p'));
  const lumodb::Topic& topic = options.topic;  // "C39-0.BA"
  EXPECT_TRUE(topic.found);
  EXPECT_EQ(topic.id, lumodb::kCode39Id);
  EXPECT_EQ(topic.option, '0');
  EXPECT_TRUE(topic.bar && topic.addCheck && !topic.human && !topic.checkIncluded);
  EXPECT_EQ(options.fieldNumber, 3);
  EXPECT_TRUE(options.firstRowNames);
  EXPECT_EQ(options.separator, '\n');
  entries.mailMerge = true;
  ASSERT_EQ(lumodb::dialog::PrepareOptions(entries, &options), nullptr);
  EXPECT_EQ(options.separator, ',');
}

TEST(BuildTopic, CodeOptionAndFlagsInTheOrderBHIA) {
  const struct {
    const char* name;
    const char* type;
    int formatRow;
    bool barCode, humanReadable, checkInMessage, addCheck;
    const char* topic;
  } cases[] = {
      {"Code 39 at start", "Code 39", 0, true, false, false, true, "C39-0.BA"},
      {"Codabar e, human readable only", "Codabar", 21, false, true, false, false, "CODA-e.H"},
      {"UPC-A, nothing checked", "UPC-A", 0, false, false, false, false, "UA-0."},
      {"every flag", "MSI Plessey", 2, true, true, true, true, "MSI-2.BHIA"},
      {"check in message only", "EAN-13", 1, false, false, true, false, "E13-1.I"},
      {"UCC/EAN-128 option 7", "UCC/EAN-128", 7, true, true, false, false, "E128-7.BH"},
      {"Codabar P", "Codabar", 16, true, false, false, false, "CODA-P.B"},
  };
  for (const auto& c : cases) {
    DialogEntries entries = Chosen(c.type, c.formatRow);
    entries.barCode = c.barCode;
    entries.humanReadable = c.humanReadable;
    entries.checkInMessage = c.checkInMessage;
    entries.addCheck = c.addCheck;
    EXPECT_EQ(lumodb::dialog::BuildTopic(entries), c.topic) << c.name;
  }
  EXPECT_EQ(lumodb::dialog::BuildTopic(DialogEntries{}), "");
}

TEST(ReadFieldNumber, UnsignedDecimalOrZero) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"1", 1},
      {"  12", 12},
      {"\t7", 7},
      {"3abc", 3},
      {"007", 7},
      {"abc", 0},
      {"", 0},
      {" ", 0},
      {"-2", 0},
      {"+2", 0},
      {"2147483647", INT_MAX},
      {"2147483648", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lumodb::dialog::ReadFieldNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(RecordsDoneText, ShowsTheRecordsWrittenAndZeroForAFailedCheck) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{-1, "0"}, {0, "0"}, {1, "1"}, {50, "50"}, {INT_MAX, "2147483647"}};
  for (const auto& c : cases) EXPECT_EQ(lumodb::dialog::RecordsDoneText(c.value), c.text);
}

TEST(SplitFileFilters, PairsSplitAtTheLastCharacter) {
  const auto filters = lumodb::dialog::SplitFileFilters(lumodb::dialog::kFileFilterText);
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].description, "CSV files (*.csv)");
  EXPECT_EQ(filters[0].pattern, "*.csv");
  EXPECT_EQ(filters[1].description, "Text files (*.txt)");
  EXPECT_EQ(filters[1].pattern, "*.txt");
  EXPECT_EQ(filters[2].description, "All files (*)");
  EXPECT_EQ(filters[2].pattern, "*");

  const auto other = lumodb::dialog::SplitFileFilters("All;*.*;Lone;");
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].pattern, "*.*");
  EXPECT_TRUE(lumodb::dialog::SplitFileFilters("").empty());
}

TEST(BrowseStartFor, FolderOfThePathAndTheFilterOfItsType) {
  const fs::path dir = lumodb::test::MakeScratchDir("lumodb-browse-start");
  const std::string folder = dir.string();
  const struct {
    const char* name;
    std::string path;
    bool import;
    std::string folder;
    int filterRow;  // 0 CSV, 1 Text, 2 All
  } cases[] = {
      {"import of a text file starts on CSV", folder + "/in.txt", true, folder, 0},
      {"export of a text file", folder + "/out.txt", false, folder, 1},
      {"export with an upper-case extension", folder + "/OUT.TXT", false, folder, 1},
      {"export of a CSV file", folder + "/labels.csv", false, folder, 0},
      {"export of another type", folder + "/labels.dat", false, folder, 0},
      {"a bare name: the current folder", "out.txt", false, "", 1},
      {"a folder that does not exist", folder + "/gone/out.txt", false, "", 1},
      {"empty box", "", true, "", 0},
  };
  for (const auto& c : cases) {
    const lumodb::dialog::BrowseStart start = lumodb::dialog::BrowseStartFor(c.path, c.import);
    EXPECT_EQ(start.folder, c.folder) << c.name;
    EXPECT_EQ(start.filterRow, c.filterRow) << c.name;
  }
  fs::remove_all(dir);
}

TEST(WaitCursorDepth, OnlyTheOutermostSetsAndRestores) {
  lumodb::dialog::WaitCursorDepth depth;
  EXPECT_TRUE(depth.Enter());
  EXPECT_FALSE(depth.Enter());
  EXPECT_EQ(depth.depth(), 2);
  EXPECT_FALSE(depth.Leave());
  EXPECT_TRUE(depth.Leave());
  EXPECT_EQ(depth.depth(), 0);
}

// A Process run on real files.
class ProcessRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lumodb::test::MakeScratchDir("lumodb-dialog");
    std::ofstream(dir_ / "in.csv", std::ios::binary) << "1,ABC\n2,DEF\n3,XYZ\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  DialogEntries Entries(const char* fieldNumber) const {
    DialogEntries entries = Chosen("Code 39");
    entries.importPath = (dir_ / "in.csv").string();
    entries.exportPath = (dir_ / "out.txt").string();
    entries.fieldNumber = fieldNumber;
    return entries;
  }
  std::string Output() const { return lumodb::test::ReadFile(dir_ / "out.txt"); }

  fs::path dir_;
};

TEST_F(ProcessRequestTest, ThreeRecordsShowThree) {
  lumodb::ui::ScriptedPrompt prompt;
  const int count = lumodb::dialog::ProcessRequest(Entries("2"), prompt);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(lumodb::dialog::RecordsDoneText(count), "3");
  EXPECT_TRUE(prompt.messages.empty());
  // Each record's fields on lines of their own, the bar code string of the dialog's Topic last.
  char bar[lumodb::kOutputBufferSize];
  ASSERT_EQ(lumodb::BarcodeEncode("ABC", nullptr, bar, "C39-0.BA", nullptr, nullptr), 0);
  EXPECT_EQ(Output().rfind("1\r\nABC\r\n\"" + std::string(bar) + "\"\r\n2\r\n", 0), 0u) << Output();
}

TEST_F(ProcessRequestTest, FieldNumberThatIsNoNumberIsOutOfRange) {
  lumodb::ui::ScriptedPrompt prompt;
  const int count = lumodb::dialog::ProcessRequest(Entries("abc"), prompt);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lumodb::dialog::RecordsDoneText(count), "0");
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, "Field To Convert, out of range.");
}

TEST_F(ProcessRequestTest, MailMergeWritesOneRecordPerLine) {
  lumodb::ui::ScriptedPrompt prompt;
  DialogEntries entries = Entries("2");
  entries.mailMerge = true;
  entries.humanReadable = true;
  ASSERT_EQ(lumodb::dialog::ProcessRequest(entries, prompt), 3);
  char bar[lumodb::kOutputBufferSize], human[lumodb::kOutputBufferSize];
  ASSERT_EQ(lumodb::BarcodeEncode("DEF", human, bar, "C39-0.BHA", nullptr, nullptr), 0);
  const std::string second = "2,DEF,\"" + std::string(bar) + "\",\"" + human + "\"\r\n";
  const std::string output = Output();
  EXPECT_NE(output.find("\r\n" + second), std::string::npos) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 3) << output;
}

TEST_F(ProcessRequestTest, FailedCheckToldAndNothingWritten) {
  lumodb::ui::ScriptedPrompt prompt;
  DialogEntries entries = Entries("2");
  entries.typeRow = -1;
  EXPECT_EQ(lumodb::dialog::ProcessRequest(entries, prompt), -1);
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_FALSE(prompt.messages[0].question);
  EXPECT_EQ(prompt.messages[0].text, "Select Bar Code Type and Format.");
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

}  // namespace
