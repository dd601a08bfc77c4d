#include "eanupc/isbn_issn.h"

#include <gtest/gtest.h>

#include <string>

#include "run_encoder.h"

namespace lumodb {
namespace {

using test::RunEncoder;

struct EncodeRow {
  const char* name;
  SymbologyEncoder encoder;
  std::string message;
  const char* flags;
  char option;
  const char* human;
  const char* bar;
};

void ExpectEncodes(const EncodeRow& row) {
  const test::Outcome out = RunEncoder(row.encoder, row.message.c_str(), row.flags, row.option);
  ASSERT_EQ(out.code, kOk) << row.name;
  EXPECT_EQ(out.human, row.human) << row.name;
  EXPECT_EQ(out.bar, row.bar) << row.name;
  EXPECT_EQ(out.humanLen, static_cast<int>(out.human.size())) << row.name;
  EXPECT_EQ(out.barLen, static_cast<int>(out.bar.size())) << row.name;
}

TEST(CheckChars, Mod11Values) {
  EXPECT_EQ(IsbnCheckChar("030640615"), '2');
  EXPECT_EQ(IsbnCheckChar("000000000"), '0');  // r = 0: 11 mod 11
  EXPECT_EQ(IsbnCheckChar("000000006"), 'X');  // 12: r = 1, value 10
  EXPECT_EQ(IsbnCheckChar("100000000"), '1');  // 10: r = 10
  EXPECT_EQ(IssnCheckChar("0317847"), '1');
  EXPECT_EQ(IssnCheckChar("0000000"), '0');  // value 11
  EXPECT_EQ(IssnCheckChar("0000006"), 'X');  // value 10
  EXPECT_EQ(IssnCheckChar("0000010"), '8');  // 3: value 8
}

TEST(EncodeIsbn, IgnoresTheCheckFlags) {
  const EncodeRow rows[] = {
      {"hyphens", EncodeIsbn, "0-306-40615", "", '0', "0306406152", "ISBN 0-306-40615-2"},
      {"checkInMessageIgnored", EncodeIsbn, "0-306-40615-9", "", '0', "0306406152",
       "ISBN 0-306-40615-2"},
      {"noHyphens", EncodeIsbn, "0306406152", "", '0', "0306406152", "ISBN 030640615-2"},
      {"noPrefix", EncodeIsbn, "030640615", "", '1', "0306406152", "030640615-2"},
      {"nulOptionKeepsPrefix", EncodeIsbn, "030640615", "", '\0', "0306406152", "ISBN 030640615-2"},
      {"checkX", EncodeIsbn, "0-8044-2957-X", "", '0', "080442957X", "ISBN 0-8044-2957-X"},
      {"thirdHyphenDropped", EncodeIsbn, "0-306-406-15", "", '0', "0306406152",
       "ISBN 0-306-40615-2"},
      {"leadingHyphensTaken", EncodeIsbn, "--0306406151", "", '0', "0306406152",
       "ISBN --030640615-2"},
      {"hyphensAfterNinthDropped", EncodeIsbn, "030640615--", "", '0', "0306406152",
       "ISBN 030640615-2"},
      {"otherCharactersSkipped", EncodeIsbn, "ISBN 0 306 40615 2x", "", '0', "0306406152",
       "ISBN 030640615-2"},
      {"checkZero", EncodeIsbn, "000000000", "", '0', "0000000000", "ISBN 000000000-0"},
      {"checkTen", EncodeIsbn, "000000006", "", '0', "000000006X", "ISBN 000000006-X"},
      {"longest", EncodeIsbn, std::string("0306406152") + std::string(502, ' '), "", '0',
       "0306406152", "ISBN 030640615-2"},
  };
  for (const char* flags : {"", "I", "A", "IA"}) {
    for (EncodeRow row : rows) {
      row.flags = flags;
      ExpectEncodes(row);
    }
  }
}

TEST(EncodeIssn, Encodes) {
  const EncodeRow rows[] = {
      {"add", EncodeIssn, "0317-847", "A", '0', "03178471", "ISSN 0317-8471"},
      {"includedIsRecomputed", EncodeIssn, "0317-8479", "I", '0', "03178471", "ISSN 0317-8471"},
      {"bothFlags", EncodeIssn, "03178471", "IA", '0', "03178471", "ISSN 0317-8471"},
      {"noFlags", EncodeIssn, "0317847", "", '0', "0317847", "ISSN 0317-847"},
      {"noFlagsEightDigits", EncodeIssn, "ISSN 0317-8471", "", '0', "0317847", "ISSN 0317-847"},
      {"checkXNoPrefix", EncodeIssn, "0000006", "A", '1', "0000006X", "0000-006X"},
      {"xInMessageNotTaken", EncodeIssn, "0000-006X", "I", '0', "0000006X", "ISSN 0000-006X"},
      {"checkValue11", EncodeIssn, "0000000", "A", '0', "00000000", "ISSN 0000-0000"},
      {"threeDigits", EncodeIssn, "031", "", '0', "031", "ISSN 031"},
      {"threeDigitsNoPrefix", EncodeIssn, "031", "", '1', "031", "031"},
      {"fourDigitsEndInHyphen", EncodeIssn, "0317", "", '0', "0317", "ISSN 0317-"},
      {"fiveDigits", EncodeIssn, "03178", "", '0', "03178", "ISSN 0317-8"},
      {"oneDigit", EncodeIssn, "x5", "", '0', "5", "ISSN 5"},
  };
  for (const EncodeRow& row : rows) ExpectEncodes(row);
}

TEST(EncodeIsbnIssn, RefusesBeforeWriting) {
  struct Row {
    const char* name;
    SymbologyEncoder encoder;
    std::string message;
    const char* flags;
    int code;
  };
  const std::string tooLong = std::string("0306406152") + std::string(503, ' ');
  const Row rows[] = {
      {"isbnTooLong", EncodeIsbn, tooLong, "", kMessageTooLong},
      {"isbnEightDigits", EncodeIsbn, "0-306-4061", "A", kMessageTooShort},
      {"issnTooLong", EncodeIssn, tooLong, "A", kMessageTooLong},
      {"issnTooLongWithoutDigits", EncodeIssn, std::string(513, 'x'), "", kMessageTooLong},
      {"issnSixDigitsAdd", EncodeIssn, "031784", "A", kMessageTooShort},
      {"issnSixDigitsIncluded", EncodeIssn, "0317-84", "I", kMessageTooShort},
  };
  for (const Row& row : rows) {
    const test::Outcome out = RunEncoder(row.encoder, row.message.c_str(), row.flags, '0');
    EXPECT_EQ(out.code, row.code) << row.name;
    EXPECT_TRUE(out.NothingWritten()) << row.name;
  }
  for (const SymbologyEncoder encoder : {EncodeIsbn, EncodeIssn}) {
    EXPECT_EQ(RunEncoder(encoder, nullptr, "A", '0').code, kNullMessage);
  }
}

// No digits at all is no error: nothing is written.
TEST(EncodeIsbnIssn, WithoutDigitsWritesNothing) {
  for (const SymbologyEncoder encoder : {EncodeIsbn, EncodeIssn}) {
    for (const char* message : {"", "ISBN", "ISSN -"}) {
      const test::Outcome out = RunEncoder(encoder, message, "A", '0');
      EXPECT_EQ(out.code, kOk) << message;
      EXPECT_TRUE(out.NothingWritten()) << message;
    }
  }
}

}  // namespace
}  // namespace lumodb
