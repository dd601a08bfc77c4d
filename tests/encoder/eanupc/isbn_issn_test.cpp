#include "encoder/eanupc/isbn_issn.h"

#include <gtest/gtest.h>

#include <string>

#include "support/encoder_run.h"

namespace lumodb {
namespace {

using test::RunEncoder;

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

TEST(kIsbnId, IgnoresTheCheckFlags) {
  const test::EncoderRow rows[] = {
      {"hyphens", kIsbnId, "0-306-40615", "", '0', "0306406152", "ISBN 0-306-40615-2"},
      {"checkInMessageIgnored", kIsbnId, "0-306-40615-9", "", '0', "0306406152",
       "ISBN 0-306-40615-2"},
      {"noHyphens", kIsbnId, "0306406152", "", '0', "0306406152", "ISBN 030640615-2"},
      {"noPrefix", kIsbnId, "030640615", "", '1', "0306406152", "030640615-2"},
      {"nulOptionKeepsPrefix", kIsbnId, "030640615", "", '\0', "0306406152", "ISBN 030640615-2"},
      {"checkX", kIsbnId, "0-8044-2957-X", "", '0', "080442957X", "ISBN 0-8044-2957-X"},
      {"thirdHyphenDropped", kIsbnId, "0-306-406-15", "", '0', "0306406152", "ISBN 0-306-40615-2"},
      {"leadingHyphensTaken", kIsbnId, "--0306406151", "", '0', "0306406152", "ISBN --030640615-2"},
      {"hyphensAfterNinthDropped", kIsbnId, "030640615--", "", '0', "0306406152",
       "ISBN 030640615-2"},
      {"otherCharactersSkipped", kIsbnId, "ISBN 0 306 40615 2x", "", '0', "0306406152",
       "ISBN 030640615-2"},
      {"checkZero", kIsbnId, "000000000", "", '0', "0000000000", "ISBN 000000000-0"},
      {"checkTen", kIsbnId, "000000006", "", '0', "000000006X", "ISBN 000000006-X"},
      {"longest", kIsbnId, std::string("0306406152") + std::string(502, ' '), "", '0', "0306406152",
       "ISBN 030640615-2"},
      // Twelve or thirteen digits that begin 978 or 979 are an ISBN-13 with the EAN check digit.
      // clang-format off
      {"isbn13Hyphens", kIsbnId, "978-1-85798-218", "", '0', "9781857982183", "ISBN 978-1-85798-218-3"},
      {"isbn13Digits", kIsbnId, "9781857982183", "", '0', "9781857982183", "ISBN 978185798218-3"},
      {"isbn13WithCheck", kIsbnId, "978-1-85798-218-3", "", '0', "9781857982183", "ISBN 978-1-85798-218-3"},
      {"isbn13WrongCheckRecomputed", kIsbnId, "978-1-85798-218-9", "", '0', "9781857982183", "ISBN 978-1-85798-218-3"},
      {"isbn13From979", kIsbnId, "979-10-90636-07", "", '0', "9791090636071", "ISBN 979-10-90636-07-1"},
      {"isbn13NoPrefix", kIsbnId, "978-0-306-40615-7", "", '1', "9780306406157", "978-0-306-40615-7"},
      {"isbn13CheckZero", kIsbnId, "9790000000071", "", '0', "9790000000070", "ISBN 979000000007-0"},
      {"isbn13FourthHyphenDropped", kIsbnId, "978-1-857-98-218", "", '0', "9781857982183", "ISBN 978-1-857-98218-3"},
      {"isbn13HyphensAfterTwelfthDropped", kIsbnId, "978185798218--", "", '0', "9781857982183", "ISBN 978185798218-3"},
      {"isbn13LabelSkipped", kIsbnId, "ISBN 978-0-306-40615-7", "", '0', "9780306406157", "ISBN 978-0-306-40615-7"},
      // Anything else stays an ISBN-10.
      {"twelveDigitsOtherPrefix", kIsbnId, "123456789012", "", '0', "123456789X", "ISBN 123456789-X"},
      {"issnPrefix977", kIsbnId, "9771234567003", "", '0', "9771234560", "ISBN 977123456-0"},
      {"elevenDigitsFrom978", kIsbnId, "97803064061", "", '0', "9780306404", "ISBN 978030640-4"},
      {"fourteenDigitsFrom978", kIsbnId, "97803064061571", "", '0', "9780306404", "ISBN 978030640-4"},
      // clang-format on
  };
  for (const char* flags : {"", "I", "A", "IA"}) {
    for (test::EncoderRow row : rows) {
      row.flags = flags;
      ExpectEncodes(row);
    }
  }
}

TEST(kIssnId, Encodes) {
  const test::EncoderRow rows[] = {
      {"add", kIssnId, "0317-847", "A", '0', "03178471", "ISSN 0317-8471"},
      {"includedIsRecomputed", kIssnId, "0317-8479", "I", '0', "03178471", "ISSN 0317-8471"},
      {"bothFlags", kIssnId, "03178471", "IA", '0', "03178471", "ISSN 0317-8471"},
      {"noFlags", kIssnId, "0317847", "", '0', "0317847", "ISSN 0317-847"},
      {"noFlagsEightDigits", kIssnId, "ISSN 0317-8471", "", '0', "0317847", "ISSN 0317-847"},
      {"checkXNoPrefix", kIssnId, "0000006", "A", '1', "0000006X", "0000-006X"},
      {"xInMessageNotTaken", kIssnId, "0000-006X", "I", '0', "0000006X", "ISSN 0000-006X"},
      {"checkValue11", kIssnId, "0000000", "A", '0', "00000000", "ISSN 0000-0000"},
      {"threeDigits", kIssnId, "031", "", '0', "031", "ISSN 031"},
      {"threeDigitsNoPrefix", kIssnId, "031", "", '1', "031", "031"},
      {"fourDigitsEndInHyphen", kIssnId, "0317", "", '0', "0317", "ISSN 0317-"},
      {"fiveDigits", kIssnId, "03178", "", '0', "03178", "ISSN 0317-8"},
      {"oneDigit", kIssnId, "x5", "", '0', "5", "ISSN 5"},
  };
  for (const test::EncoderRow& row : rows) ExpectEncodes(row);
}

TEST(EncodeIsbnIssn, RefusesBeforeWriting) {
  const std::string tooLong = std::string("0306406152") + std::string(503, ' ');
  const std::string noDigits(513, 'x');
  const test::RefusalRow rows[] = {
      {"isbnTooLong", kIsbnId, tooLong.c_str(), "", kMessageTooLong},
      {"isbnEightDigits", kIsbnId, "0-306-4061", "A", kMessageTooShort},
      {"issnTooLong", kIssnId, tooLong.c_str(), "A", kMessageTooLong},
      {"issnTooLongWithoutDigits", kIssnId, noDigits.c_str(), "", kMessageTooLong},
      {"issnSixDigitsAdd", kIssnId, "031784", "A", kMessageTooShort},
      {"issnSixDigitsIncluded", kIssnId, "0317-84", "I", kMessageTooShort},
  };
  for (const test::RefusalRow& row : rows) ExpectRefuses(row, '0');
}

// No digits at all is no error: nothing is written.
TEST(EncodeIsbnIssn, WithoutDigitsWritesNothing) {
  for (const SymbologyId encoder : {kIsbnId, kIssnId}) {
    for (const char* message : {"ISBN", "ISSN -"}) {
      SCOPED_TRACE(message);
      ExpectNothingWritten(RunEncoder(encoder, message, "A", '0'), kOk);
    }
  }
}

}  // namespace
}  // namespace lumodb
