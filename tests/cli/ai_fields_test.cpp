// SPDX-License-Identifier: MIT
// A GS1 element string joined from several fields with --ai, the program run as a process on a
// small file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// GTIN, batch and expiry in three columns, the expiry as people and spreadsheets write it.
constexpr char kProducts[] =
    "GTIN,Batch,Expiry\n"
    "09506000134352,ABC1,46752\n"
    "09506000134352,B2,2028-02-29\n"
    "09506000134352,B3,31/12/2027\n";

class AiFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lumodb::test::MakeScratchDir("lumodb-ai-fields");
    std::ofstream(dir_ / "in.csv", std::ios::binary) << kProducts;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Read(const std::string& name) const { return lumodb::test::ReadFile(dir_ / name); }

  // Runs the program in the test folder; keeps what reached standard error.
  int Run(const std::string& args) {
    const std::string command = "cd '" + dir_.string() + "' && '" LUMODB_PROGRAM "' " + args +
                                " </dev/null >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    err_ = Read("stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string err_;
};

TEST_F(AiFieldsTest, JoinsFieldsByNameOrNumberAndWritesDatesInTheirAiForm) {
  // Names match whatever their case; numbers and names mix.
  EXPECT_EQ(Run("--yes --ai 01=gtin --ai 10=2 --ai 17=Expiry in.csv out.txt GDM-0.H - 1"), 3);
  EXPECT_EQ(Read("out.txt"),
            "GTIN\r\nBatch\r\nExpiry\r\nHUMAN\r\n"
            "09506000134352\r\nABC1\r\n46752\r\n\"(01) 09506000134352 (10) ABC1 (17) 271231\"\r\n"
            "09506000134352\r\nB2\r\n2028-02-29\r\n\"(01) 09506000134352 (10) B2 (17) 280229\"\r\n"
            "09506000134352\r\nB3\r\n31/12/2027\r\n\"\"\r\n");
  EXPECT_EQ(err_,
            "lumodb: line 4, \"(01)09506000134352(10)B3(17)31/12/2027\": AI (17): '31/12/2027' "
            "is not a date: write 2027-12-31 or 271231 Continue?\n"
            "lumodb: 3 records written, 1 with an encoder error (written with an empty bar code "
            "field).\n");
}

TEST_F(AiFieldsTest, UsageErrorsTouchNoFile) {
  std::ofstream(dir_ / "out.txt", std::ios::binary) << "precious";
  const struct {
    const char* name;
    const char* args;
    const char* message;
  } cases[] = {
      {"not a GS1 code", "--ai 01=1 in.csv out.txt E13-0.B - 0",
       "lumodb: --ai: AI fields build a GS1 element string, for E128, GDM, DLQR, DBE and DBES "
       "only: E13 "
       "takes its one field as Field#.\n"},
      {"Field# and --ai both", "--ai 01=1 in.csv out.txt GDM-0.B 1 0",
       "lumodb: Field# \"1\" and --ai both name the fields to encode: give Field# as - when --ai "
       "names them.\n"},
      {"a name without a first row of names", "--ai 01=GTIN in.csv out.txt GDM-0.B - 0",
       "lumodb: --ai: AI (01): the field named \"GTIN\" needs FirstRowFields 1 (a first row of "
       "field names); else give the field's number.\n"},
      {"no =", "--ai 01GTIN in.csv out.txt GDM-0.B - 1",
       "lumodb: --ai \"01GTIN\" is not AI=FIELD (for example 01=GTIN or 01=2).\n"},
      {"an AI of one digit", "--ai 1=GTIN in.csv out.txt GDM-0.B - 1",
       "lumodb: --ai \"1=GTIN\": the AI before = is not 2 to 4 digits.\n"},
      {"no field after =", "--ai 01= in.csv out.txt GDM-0.B - 1",
       "lumodb: --ai \"01=\": no field named after =.\n"},
      {"a field past the last a record keeps", "--ai 01=257 in.csv out.txt GDM-0.B - 1",
       "lumodb: --ai \"01=257\": field 257 is not a whole number from 1 to 256.\n"},
      {"Field# - without --ai", "in.csv out.txt GDM-0.B - 1",
       "lumodb: Field# \"-\" stands for the fields that --ai names, and no --ai is given.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.args), 2);
    EXPECT_EQ(err_, std::string(c.message) +
                        "Arguments: Infile Outfile Topic Field# FirstRowFields\n"
                        "Try 'lumodb --help' for more information.\n");
    EXPECT_EQ(Read("out.txt"), "precious");
  }
}

// A SEPA payment joined from an invoice's columns, the payment's field names in place of AIs;
// a record whose IBAN fails its check is named with the field.
TEST_F(AiFieldsTest, JoinsAPaymentFromNamedFields) {
  std::ofstream(dir_ / "invoices.csv", std::ios::binary)
      << "Payee,Account,Total\n"
         "Red Cross of Belgium,BE72 0000 0000 1616,1\n"
         "Red Cross of Belgium,BE73 0000 0000 1616,2.50\n";
  EXPECT_EQ(Run("--yes --ai name=Payee --ai IBAN=account --ai amount=3 invoices.csv out.txt "
                "EPC-0.H - 1"),
            3);
  EXPECT_EQ(Read("out.txt"),
            "Payee\r\nAccount\r\nTotal\r\nHUMAN\r\n"
            "Red Cross of Belgium\r\nBE72 0000 0000 1616\r\n1\r\n"
            "\"BCD 002 1 SCT  Red Cross of Belgium BE72000000001616 EUR1\"\r\n"
            "Red Cross of Belgium\r\nBE73 0000 0000 1616\r\n2.50\r\n\"\"\r\n");
  EXPECT_EQ(err_,
            // The record's line feeds are shown escaped.
            "lumodb: line 3, \"BCD\\x0a002\\x0a1\\x0aSCT\\x0a\\x0aRed Cross of Belgium"
            "\\x0aBE73000000001616\\x0aEUR2.50\": "
            "IBAN: check digits do not match Continue?\n"
            "lumodb: 2 records written, 1 with an encoder error (written with an empty bar code "
            "field).\n");
  EXPECT_EQ(Run("--ai nme=1 invoices.csv out2.txt EPC-0.H - 1"), 2);
  EXPECT_EQ(err_.substr(0, err_.find('\n')),
            "lumodb: --ai: 'nme' is not a field of EPC: bic, name, iban, amount, purpose, "
            "reference, text, info.");
}

// A payload given whole in one field is refused with the same located reason as a join.
TEST_F(AiFieldsTest, AWholePaymentIsRefusedWithTheFieldsName) {
  std::ofstream(dir_ / "payloads.csv", std::ios::binary)
      << "\"BCD\n002\n1\nSCT\n\nRed Cross\nBE73000000001616\"\n";
  EXPECT_EQ(Run("--yes payloads.csv out.txt EPC-0.H 1 0"), 3);
  EXPECT_EQ(err_,
            "lumodb: line 1, \"BCD\\x0a002\\x0a1\\x0aSCT\\x0a\\x0aRed Cross\\x0a"
            "BE73000000001616\": IBAN: check digits do not match Continue?\n"
            "lumodb: 1 record written, 1 with an encoder error (written with an empty bar code "
            "field).\n");
}

// A name the first row does not hold, or a field a record lacks, stops the run at its line.
TEST_F(AiFieldsTest, AFieldTheRecordsLackStopsTheRunAtItsLine) {
  EXPECT_EQ(Run("--yes --ai 01=GTIN --ai 17=Expires in.csv out.txt GDM-0.H - 1"), 1);
  EXPECT_EQ(err_,
            "lumodb: line 1: AI (17): no field of the first row is named \"Expires\"\n"
            "lumodb: 0 records written; the run stopped at line 1.\n");
  EXPECT_EQ(Run("--yes --ai 01=1 --ai 17=4 in.csv out2.txt GDM-0.H - 1"), 1);
  EXPECT_EQ(err_,
            "lumodb: line 1: Field To Convert, out of range. (field 4 for AI (17) asked, the "
            "record has 3 fields)\n"
            "lumodb: 0 records written; the run stopped at line 1.\n");
}

}  // namespace
