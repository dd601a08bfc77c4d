#include <gtest/gtest.h>

#include "support/encoder_run.h"

namespace lumodb {
namespace {

using test::RunEncoder;

TEST(EncodeEan, Encodes) {
  const test::EncoderRow rows[] = {
      {"ean13Add", kEan13Id, "590123412345", "A", '0', "5901234123457", "5JabCDekLMNOPRl"},
      {"ean13Marker", kEan13Id, "590123412345", "A", '1', "5901234123457", "5JabCDekLMNOPR>"},
      {"ean13Included", kEan13Id, "4006381333931", "I", '0', "4006381333931", "4AaGDibkNNNTNLl"},
      {"ean13FirstDigitZeroAllOdd", kEan13Id, "003600029145", "A", '0', "0036000291452",
       "0ADGAAAkMTLOPMl"},
      {"ean13Replaced", kEan13Id, "9780306406150", "IA", '0', "9780306406157", "9HiaDaGkOKQLPRl"},
      {"ean13WrongCheckKept", kEan13Id, "5901234123450", "I", '0', "5901234123450",
       "5JabCDekLMNOPKl"},
      {"ean13NulOption", kEan13Id, "590123412345", "A", '\0', "5901234123457", "5JabCDekLMNOPRl"},
      {"ean13OptionA", kEan13Id, "590123412345", "A", 'A', "5901234123457", "5JabCDekLMNOPRl"},
      {"ean13OptionB", kEan13Id, "590123412345", "A", 'B', "5901234123457", "5JabCDekLMNOPRl"},
      {"ean13Option2", kEan13Id, "590123412345", "A", '2', "5901234123457", "5JabCDekLMNOPRl"},
      {"ean13OptionZ", kEan13Id, "590123412345", "A", 'Z', "5901234123457", "5JabCDekLMNOPRl"},
      // One number per first digit, so that every row of the parity table is read.
      {"ean13Parity1", kEan13Id, "1111111111111", "I", '0', "1111111111111", "1BBbBbbkLLLLLLl"},
      {"ean13Parity2", kEan13Id, "2222222222222", "I", '0', "2222222222222", "2CCccCckMMMMMMl"},
      {"ean13Parity3", kEan13Id, "3333333333333", "I", '0', "3333333333333", "3DDdddDkNNNNNNl"},
      {"ean13Parity6", kEan13Id, "6666666666666", "I", '0', "6666666666666", "6GgggGGkQQQQQQl"},
      {"ean13Parity7", kEan13Id, "7777777777777", "I", '0', "7777777777777", "7HhHhHhkRRRRRRl"},
      {"ean13Parity8", kEan13Id, "8888888888888", "I", '0', "8888888888888", "8IiIiiIkSSSSSSl"},
      {"ean8Add", kEan8Id, "9638507", "A", '0', "96385074", "lJGDIkPKROl"},
      {"ean8BothMarkers", kEan8Id, "9638507", "A", '1', "96385074", "!JGDIkPKRO>"},
      {"ean8LeftMarker", kEan8Id, "9638507", "A", 'A', "96385074", "!JGDIkPKROl"},
      {"ean8RightMarker", kEan8Id, "9638507", "A", 'B', "96385074", "lJGDIkPKRO>"},
      {"ean8LowerCaseNoMarker", kEan8Id, "9638507", "A", 'a', "96385074", "lJGDIkPKROl"},
      {"ean8Replaced", kEan8Id, "96385070", "IA", '0', "96385074", "lJGDIkPKROl"},
      {"ean8WrongCheckKept", kEan8Id, "96385070", "I", '0', "96385070", "lJGDIkPKRKl"},
  };
  for (const test::EncoderRow& row : rows) ExpectEncodes(row);
}

TEST(EncodeEan, RefusesBeforeWriting) {
  const test::RefusalRow rows[] = {
      {"ean13DigitsBeforeLength", kEan13Id, "ABC", "A", kDigitsOnly},
      {"ean13Letter", kEan13Id, "59012341234A", "A", kDigitsOnly},
      {"ean13Space", kEan13Id, "590123 412345", "A", kDigitsOnly},
      {"ean13HighByte", kEan13Id, "59012341234\xB5", "A", kDigitsOnly},
      {"ean13DigitsBeforeFlags", kEan13Id, "590123412345X", "A", kDigitsOnly},
      {"ean13Eleven", kEan13Id, "59012341234", "A", 1},
      {"ean13Fourteen", kEan13Id, "59012341234570", "IA", 1},
      {"ean13CheckIncludedNotSaid", kEan13Id, "5901234123457", "A", 2},
      {"ean13NoCheckButIncluded", kEan13Id, "590123412345", "IA", 3},
      {"ean13NoCheckNoAdd", kEan13Id, "590123412345", "", 4},
      {"ean8Letter", kEan8Id, "963850X", "A", kDigitsOnly},
      {"ean8Six", kEan8Id, "963850", "A", 1},
      {"ean8Nine", kEan8Id, "963850740", "IA", 1},
      {"ean8CheckIncludedNotSaid", kEan8Id, "96385074", "A", 2},
      {"ean8NoCheckButIncluded", kEan8Id, "9638507", "I", 3},
      {"ean8NoCheckNoAdd", kEan8Id, "9638507", "", 4},
  };
  for (const test::RefusalRow& row : rows) ExpectRefuses(row, '1');
}

TEST(EncodeEan, FillsOnlyTheOutputsGiven) {
  char bar[kOutputBufferSize] = "x";
  int barLen = 0;
  EXPECT_EQ(test::CallEncoder(kEan13Id, "590123412345", nullptr, bar, 0, 1, '0', nullptr, &barLen),
            kOk);
  EXPECT_STREQ(bar, "5JabCDekLMNOPRl");
  EXPECT_EQ(barLen, 15);
  char human[kOutputBufferSize] = "x";
  EXPECT_EQ(test::CallEncoder(kEan8Id, "9638507", human, nullptr, 0, 1, '0', nullptr, nullptr),
            kOk);
  EXPECT_STREQ(human, "96385074");
}

}  // namespace
}  // namespace lumodb
