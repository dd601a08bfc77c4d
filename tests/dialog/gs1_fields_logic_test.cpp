// SPDX-License-Identifier: MIT
// The dialog's GS1 fields table without widgets: its rows as the run's AI fields, the preview and
// the command line they give.
#include "dialog/gs1_fields_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialog/preview_logic.h"
#include "support/dialog_entries.h"
#include "support/scratch_dir.h"

namespace lumodb::dialog {
namespace {

namespace fs = std::filesystem;

TEST(Gs1FieldsLogic, ReadsTheRowsAsTheRunsAiFields) {
  const struct {
    const char* name;
    std::vector<AiFieldRow> rows;
    std::string sources;  // "ai=field|name ..." as read
    std::string problem;
  } cases[] = {
      {"numbers and names", {{"01", "GTIN"}, {"17", "3"}}, "01=GTIN 17=#3 ", ""},
      {"a choice from the field box's list", {{"10", "2: Batch"}}, "10=#2 ", ""},
      {"rows left empty are passed over", {{"", ""}, {"01", "1"}, {"", ""}}, "01=#1 ", ""},
      {"an AI without a field",
       {{"01", "1"}, {"17", ""}},
       "",
       "Row 2 of the GS1 fields: \"17=\": no field named after =."},
      {"a field without an AI",
       {{"", "Expiry"}},
       "",
       "Row 1 of the GS1 fields: \"=Expiry\": the AI before = is not 2 to 4 digits."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogEntries entries = test::Chosen("GS1 DataMatrix");
    entries.aiFields = c.rows;
    std::vector<AiFieldSource> sources;
    EXPECT_EQ(ReadAiFieldRows(entries, &sources), c.problem);
    std::string read;
    for (const AiFieldSource& s : sources) {
      read += s.ai;
      read += '=';
      if (s.field) read += '#';
      read += s.field ? std::to_string(s.field) : s.name;
      read += ' ';
    }
    EXPECT_EQ(read, c.sources);
  }
  const std::vector<AiFieldRow> kept = {{"01", "GTIN"}, {"17", "2: Expiry"}};
  EXPECT_EQ(ReadAiFieldRowsText(AiFieldRowsText(kept)), kept);
}

class Gs1FieldsPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::MakeScratchDir("lumodb-gs1-fields");
    entries_ = test::Chosen("GS1 DataMatrix");
    entries_.importPath = (dir_ / "products.csv").string();
    std::ofstream(entries_.importPath, std::ios::binary)
        << "GTIN,Batch,Expiry\n09506000134352,AB1,46752\n09506000134352,AB2,31/12/2027\n";
    entries_.firstRowNames = true;
    entries_.fieldNumber = "";  // not read when the table names the fields
    entries_.aiFields = {{"01", "GTIN"}, {"10", "2: Batch"}, {"17", "Expiry"}};
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  DialogEntries entries_;
};

TEST_F(Gs1FieldsPreviewTest, ThePreviewAndTheCommandLineJoinTheTablesFields) {
  const Preview preview = BuildPreview(entries_);
  ASSERT_EQ(preview.notice, "");
  ASSERT_EQ(preview.records.size(), 2u);
  EXPECT_EQ(preview.records[0].value, "(01)09506000134352(10)AB1(17)271231");
  EXPECT_EQ(preview.records[0].human, "(01) 09506000134352 (10) AB1 (17) 271231");
  EXPECT_FALSE(preview.records[0].bar.empty());
  EXPECT_EQ(preview.records[1].error,
            "AI (17): '31/12/2027' is not a date: write 2027-12-31 or 271231");
  const std::string command = CommandLineText(entries_);
  EXPECT_NE(command.find(" --ai 01=GTIN --ai 10=2 --ai 17=Expiry "), std::string::npos) << command;
  EXPECT_TRUE(command.ends_with(" - 1")) << command;
}

TEST_F(Gs1FieldsPreviewTest, TheTableSpeaksOnlyForGs1TypesAndSaysWhatIsWrong) {
  entries_.firstRowNames = false;
  EXPECT_EQ(BuildPreview(entries_).notice,
            "AI (01): the field named \"GTIN\" needs FirstRowFields 1 (a first row of field "
            "names); else give the field's number");
  entries_.firstRowNames = true;
  entries_.aiFields.push_back({"17", "Expires"});
  EXPECT_EQ(BuildPreview(entries_).stop, "AI (17): no field of the first row is named \"Expires\"");

  // Another type reads the field box, whatever the table holds.
  DialogEntries ean = test::Chosen("EAN-13");  // its field box holds 1
  ean.importPath = entries_.importPath;
  ean.firstRowNames = true;
  ean.aiFields = entries_.aiFields;
  EXPECT_FALSE(OffersAiFields(ean));
  EXPECT_EQ(CommandLineText(ean).find("--ai"), std::string::npos);
  EXPECT_TRUE(CommandLineText(ean).ends_with(" 1 1"));
}

// A payment type takes the same table with its field names in place of AIs: they are offered,
// read as --ai reads them, and a refused record or row names the field.
TEST(PaymentFieldsLogic, TheTableNamesThePaymentsFields) {
  DialogEntries swiss = test::Chosen("Swiss QR-bill");
  EXPECT_TRUE(OffersAiFields(swiss));
  const std::vector<std::string> names = OfferedPaymentFields(swiss);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "iban");
  EXPECT_NE(std::find(names.begin(), names.end(), "creditor_postcode"), names.end());
  EXPECT_TRUE(OfferedPaymentFields(test::Chosen("GS1 DataMatrix")).empty());

  swiss.aiFields = {{"iban", "1"}, {"", "Town"}};
  std::vector<AiFieldSource> sources;
  EXPECT_EQ(ReadAiFieldRows(swiss, &sources),
            "Row 2 of the payment fields: field \"Town\" has no name; give one of iban, "
            "creditor_ and debtor_ with type, name, street, building, postcode, town, country, "
            "amount, currency, reference_type, reference, message, billing, alt1, alt2.");
}

TEST(PaymentFieldsLogic, ThePreviewJoinsAnInvoicesColumnsAndNamesARefusedField) {
  const fs::path dir = test::MakeScratchDir("lumodb-payment-fields");
  DialogEntries entries = test::Chosen("EPC QR (SEPA payment)");
  entries.importPath = (dir / "invoices.csv").string();
  std::ofstream(entries.importPath, std::ios::binary)
      << "Payee,Account,Total\n"
         "Red Cross of Belgium,BE72 0000 0000 1616,12.50\n"
         "Red Cross of Belgium,BE72 0000 0000 1616,-3\n";
  entries.firstRowNames = true;
  entries.fieldNumber = "";
  entries.aiFields = {{"name", "Payee"}, {"iban", "2: Account"}, {"amount", "Total"}};
  Preview preview = BuildPreview(entries);
  ASSERT_EQ(preview.notice, "");
  ASSERT_EQ(preview.records.size(), 2u);
  EXPECT_EQ(preview.records[0].value,
            "BCD\n002\n1\nSCT\n\nRed Cross of Belgium\nBE72000000001616\nEUR12.50");
  EXPECT_FALSE(preview.records[0].bar.empty());
  EXPECT_EQ(preview.records[1].error.substr(0, 8), "amount: ");
  const std::string command = CommandLineText(entries);
  EXPECT_NE(command.find(" --ai name=Payee --ai iban=2 --ai amount=Total "), std::string::npos)
      << command;

  // Rows left from a GS1 type are named for what they are.
  entries.aiFields = {{"01", "Payee"}};
  EXPECT_EQ(BuildPreview(entries).notice.substr(0, 34), "'01' is not a field of EPC: bic, n");
  // Without rows the field box gives the whole payload, as Field# does.
  entries.aiFields.clear();
  entries.fieldNumber = "1";
  EXPECT_EQ(CommandLineText(entries).find("--ai"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumodb::dialog
