// SPDX-License-Identifier: MIT
// HIBC: the standard's modulo 43 example, the message forms, the data rules and which error wins,
// and the four carriers fed the same symbol data. The bars against zint's HIBC symbols and the
// read-back are in tests/fonts/hibc_carriers_test.cpp.
#include "encoder/hibc/hibc.h"

#include <gtest/gtest.h>

#include <string>

#include "support/encoder_run.h"

namespace lumodb {
namespace {

using test::ExpectEncodes;
using test::ExpectRefuses;
using test::RunTopic;

// Section: the symbol's data and caption of each message form.
TEST(Hibc, WritesFlagCheckCharacterAndCaption) {
  // clang-format off
  const test::EncoderRow rows[] = {
      // The standard's example: + A 1 2 3 B J C 5 D 6 E 7 1 sums to 145, 145 mod 43 = 16 = "G".
      {"primary", kHibcCode39Id, "A123BJC5D6E71", "", '0', "*+A123BJC5D6E71G*", "*+A123BJC5D6E71G*"},
      {"flag and check given", kHibcCode39Id, "+A123BJC5D6E71G", "", '0', "*+A123BJC5D6E71G*", "*+A123BJC5D6E71G*"},
      {"check given, flag I", kHibcCode39Id, "A123BJC5D6E71G", "I", '0', "*+A123BJC5D6E71G*", "*+A123BJC5D6E71G*"},
      {"primary and secondary", kHibcCode39Id, "A123BJC5D6E71/$$52001510X3", "", '0',
       "*+A123BJC5D6E71/$$52001510X3C*", "*+A123BJC5D6E71/$$52001510X3C*"},
      // Secondary data alone ends with its link character, the primary symbol's check "G".
      {"secondary alone", kHibcCode39Id, "$$52001510X3G", "", '0', "*+$$52001510X3GD*", "*+$$52001510X3GD*"},
      // A space check character is shown as "_" in the caption; Code 39's font draws space at "_".
      {"space check", kHibcCode39Id, "A1230BC1", "", '0', "*+A1230BC1_*", "*+A1230BC1_*"},
      {"flag A changes nothing", kHibcCode39Id, "A1234BC1", "A", '0', "*+A1234BC1%*", "*+A1234BC1%*"},
  };
  // clang-format on
  for (const auto& row : rows) ExpectEncodes(row);
}

// Section: the carriers draw what their own encoders draw for the symbol's data, with HIBC's
// caption as the text.
TEST(Hibc, EachCarrierEncodesTheSymbolData) {
  struct Case {
    const char* hibcTopic;
    const char* carrierTopic;
  };
  const Case cases[] = {{"H39-0.BH", "C39-1.BH"},
                        {"H128-0.BH", "C128-0.BH"},
                        {"HDM-0.BH", "DM-0.BH"},
                        {"HQR-0.BH", "QR-0.BH"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hibcTopic);
    const test::Outcome hibc = RunTopic("A123BJC5D6E71/$$52001510X3", c.hibcTopic);
    const test::Outcome carrier = RunTopic("+A123BJC5D6E71/$$52001510X3C", c.carrierTopic);
    ASSERT_EQ(hibc.code, kOk);
    EXPECT_EQ(hibc.bar, carrier.bar);
    EXPECT_EQ(hibc.human, "*+A123BJC5D6E71/$$52001510X3C*");
  }
}

// Section: the secondary data forms that pass.
TEST(Hibc, ReadsEverySecondaryDataForm) {
  const char* const accepted[] = {
      "A999123457/12345",             // Julian date YYJJJ, no lot
      "A999123457/24366LOT123",       // day 366 of a leap year
      "A999123457/$LOT123",           // lot only
      "A999123457/$+SERIAL9",         // serial only
      "A999123457/$$0126LOT",         // MMYY starting 0
      "A999123457/$$1226",            // MMYY starting 1
      "A999123457/$$2022924LOT",      // MMDDYY, 29 February 2024
      "A999123457/$$3251231LOT",      // YYMMDD
      "A999123457/$$+425123123SN",    // YYMMDDHH, serial
      "A999123457/$$525001LOT",       // YYJJJ
      "A999123457/$$62536523LOT",     // YYJJJHH
      "A999123457/$$7LOT",            // no date
      "A999123457/$$820",             // quantity 20, nothing else
      "A999123457/$$8203251231LOT",   // quantity, then YYMMDD
      "A999123457/$$+900500SN",       // quantity of 5 digits, serial
      "A999123457/$LOT/16D20240101",  // a supplemental field
      "$$3251231LOTA",                // alone, link character "A"
      "25001LOT ",                    // alone, Julian date, link character " "
      "A1B21234567890123456789",      // 18-character product number
      "A999123457/$123456789012345678",
  };
  for (const char* message : accepted) {
    HibcSymbolData symbol;
    EXPECT_EQ(ReadHibcMessage(message, false, symbol), kOk) << message;
  }
}

// Section: input checks, one row per rule; where a message breaks two, the earlier check wins.
TEST(Hibc, RefusesWhatTheStandardRules) {
  // clang-format off
  const test::RefusalRow rows[] = {
      {"lower case", kHibcCode39Id, "a123BJC5D6E71", "", kHibcCharacterSet},
      {"outside the set", kHibcCode39Id, "A123*5", "", kHibcCharacterSet},
      {"set before structure", kHibcCode39Id, "1a", "", kHibcCharacterSet},
      {"labeler starts with a digit", kHibcCode39Id, "1123BJC5D6E71", "", kHibcLabeler},
      {"labeler with a dot", kHibcCode39Id, "A1.3BJC5D6E71", "", kHibcLabeler},
      {"labeler too short", kHibcCode39Id, "A12", "", kHibcLabeler},
      {"no product number", kHibcCode39Id, "A1231", "", kHibcProduct},
      {"product of 19", kHibcCode39Id, "A12312345678901234567891", "", kHibcProduct},
      {"product with a space", kHibcCode39Id, "A123B C1", "", kHibcProduct},
      {"unit of measure a letter", kHibcCode39Id, "A123BJC5D6E7X", "", kHibcUnitOfMeasure},
      {"unit before product", kHibcCode39Id, "A123B-CX", "", kHibcUnitOfMeasure},
      {"empty secondary", kHibcCode39Id, "A999123457/", "", kHibcSecondaryForm},
      {"secondary without $", kHibcCode39Id, "A999123457/LOT", "", kHibcSecondaryForm},
      {"$$ without format digit", kHibcCode39Id, "A999123457/$$LOT", "", kHibcSecondaryForm},
      {"quantity of 1", kHibcCode39Id, "A999123457/$$81", "", kHibcQuantity},
      {"quantity of 4", kHibcCode39Id, "A999123457/$$91234A", "", kHibcQuantity},
      {"month 13", kHibcCode39Id, "A999123457/$$1326", "", kHibcDate},
      {"30 February", kHibcCode39Id, "A999123457/$$2023024", "", kHibcDate},
      {"29 February 2025", kHibcCode39Id, "A999123457/$$3250229", "", kHibcDate},
      {"hour 24", kHibcCode39Id, "A999123457/$$425123124", "", kHibcDate},
      {"day 366 of 2025", kHibcCode39Id, "A999123457/25366", "", kHibcDate},
      {"day 0", kHibcCode39Id, "A999123457/$$525000", "", kHibcDate},
      {"date cut short", kHibcCode39Id, "A999123457/$$32512", "", kHibcDate},
      {"date after quantity", kHibcCode39Id, "A999123457/$$8201326", "", kHibcDate},
      {"lot of 19", kHibcCode39Id, "A999123457/$1234567890123456789", "", kHibcLotOrSerial},
      {"lot of 14 after a Julian date", kHibcCode39Id, "A999123457/2500112345678901234", "", kHibcLotOrSerial},
      {"lot with a dash", kHibcCode39Id, "A999123457/$LOT-1", "", kHibcLotOrSerial},
      {"secondary alone, no link", kHibcCode39Id, "$", "", kHibcSecondaryForm},
      {"wrong check", kHibcCode39Id, "+A123BJC5D6E71H", "", kHibcCheckCharacter},
      {"flag but no check", kHibcCode39Id, "+A123BJC5D6E71", "", kHibcCheckCharacter},
      {"structure before check", kHibcCode39Id, "+a123BJC5D6E71G", "", kHibcCharacterSet},
      {"flag alone", kHibcCode39Id, "+", "", kTooShortForCheck},
      {"too long", kHibcCode39Id, "A999123457/$LOT/" "12345678901234567890123456789012345678901234567890"
                                  "12345678901234567890123456789012345678901234567", "", kMessageTooLong},
      {"2-D carrier", kHibcDataMatrixId, "A1231", "", kHibcProduct},
      {"QR carrier", kHibcQrCodeId, "+A123BJC5D6E71H", "", kHibcCheckCharacter},
      {"Code 128 carrier", kHibcCode128Id, "A123BJC5D6E7X", "", kHibcUnitOfMeasure},
  };
  // clang-format on
  for (const auto& row : rows) ExpectRefuses(row, '0');
}

TEST(Hibc, ErrorTextsNameTheField) {
  char text[128];
  BarcodeErrorText(kHibcLabeler, "H39", text, sizeof text);
  EXPECT_STREQ(text, "Labeler code must start with a letter, then 3 letters or digits.");
  BarcodeErrorText(kHibcCheckCharacter, "HQR", text, sizeof text);
  EXPECT_STREQ(text, "Check character does not match the data.");
}

}  // namespace
}  // namespace lumodb
