// SPDX-License-Identifier: MIT
#include "encoder/alnum/telepen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "encoder/registry.h"
#include "support/encoder_run.h"

namespace lumodb {
namespace {

using test::Repeat;
using test::TopicRow;

// The bar code string of symbol values: start, the values given (data and check), stop.
std::string Bars(std::initializer_list<int> values) {
  std::string bars(TelepenFontTable + 2 * kTelepenStart, 2);
  for (int v : values) bars.append(TelepenFontTable + 2 * v, 2);
  bars.append(TelepenFontTable + 2 * kTelepenStop, 2);
  return bars;
}

// A string of count characters c, and its bar code string with its check value.
std::string BarsOfRepeat(char c, int count, int check) {
  std::string bars(TelepenFontTable + 2 * kTelepenStart, 2);
  for (int i = 0; i < count; ++i) bars.append(TelepenFontTable + 2 * c, 2);
  bars.append(TelepenFontTable + 2 * check, 2);
  bars.append(TelepenFontTable + 2 * kTelepenStop, 2);
  return bars;
}

TEST(Telepen, Encodes) {
  // Check values worked by hand: 127 less the sum of the values modulo 127, 0 for 127.
  const TopicRow rows[] = {
      {"capitals", "ABC", "TELE-0.BH", 0, "ABC", Bars({'A', 'B', 'C', 56})},
      {"mixed case", "Telepen", "TELE-0.BH", 0, "Telepen",
       Bars({'T', 'e', 'l', 'e', 'p', 'e', 'n', 45})},
      {"no option is full ASCII", "ABC", "TELE.BH", 0, "ABC", Bars({'A', 'B', 'C', 56})},
      {"flags I and A change nothing", "ABC", "TELE-0.BHIA", 0, "ABC", Bars({'A', 'B', 'C', 56})},
      {"control characters shown as spaces, check 0", "~\x01", "TELE-0.BH", 0, "~ ",
       Bars({126, 1, 0})},
      {"DEL shown as a space",
       "\x7F"
       "a",
       "TELE-0.BH", 0, " a", Bars({127, 'a', 30})},
      {"digit pairs", "123456", "TELE-1.BH", 0, "123456", Bars({39, 61, 83, 71})},
      {"odd last digit pairs with X", "1234567", "TELE-1.BH", 0, "1234567",
       Bars({39, 61, 83, 24, 47})},
      {"X written", "1234567X", "TELE-1.BH", 0, "1234567X", Bars({39, 61, 83, 24, 47})},
      {"lower-case x", "7x", "TELE-1.BH", 0, "7x", Bars({24, 103})},
      {"254 characters", std::string(254, 'A'), "TELE-0.BH", 0, std::string(254, 'A'),
       BarsOfRepeat('A', 254, (127 - 254 * 65 % 127) % 127)},
      {"255 characters", std::string(255, 'A'), "TELE-0.BH", 201, "", ""},
      {"508 digits", Repeat("12", 254), "TELE-1.BH", 0, Repeat("12", 254),
       BarsOfRepeat(39, 254, (127 - 254 * 39 % 127) % 127)},
      {"509 digits", Repeat("12", 254) + "1", "TELE-1.BH", 201, "", ""},
      {"above 127", "caf\xC3\xA9", "TELE-0.BH", kTelepenAsciiAbove127, "", ""},
      {"letter in numeric", "12A4", "TELE-1.BH", 205, "", ""},
      {"X after an even count", "12X", "TELE-1.BH", 205, "", ""},
      {"X not last", "1X23", "TELE-1.BH", 205, "", ""},
      {"X alone", "X", "TELE-1.BH", 205, "", ""},
  };
  for (const TopicRow& row : rows) ExpectEncodes(row);
}

TEST(Telepen, ErrorTextsKeepTheirCodes) {
  char text[100];
  BarcodeErrorText(1, "TELE", text, sizeof text);
  EXPECT_STREQ(text, "No error.");
  BarcodeErrorText(kTelepenAsciiAbove127, "TELE", text, sizeof text);
  EXPECT_STREQ(text, "Cannot encode ASCII codes greater than 127.");
}

TEST(Telepen, RefusalNamesTheCharacterAndWhere) {
  const struct {
    const char* message;
    char option;
    const char* detail;
  } rows[] = {
      {"caf\xC3\xA9", '0',
       "Message contains invalid character: 0xC3 at position 4; Telepen encodes ASCII 0 to 127 "
       "only."},
      {"12X", '1',
       "Message contains invalid character: 'X' at position 3; 'X' stands only after an odd last "
       "digit."},
  };
  for (const auto& row : rows) {
    char detail[kDetailSize] = "x";
    char bar[kOutputBufferSize];
    const EncodeRequest request{.message = row.message, .option = row.option};
    EncodeResult result{.bar = bar,
                        .capacity = kMaxOutputLength,
                        .detail = detail,
                        .detailCapacity = sizeof detail};
    EXPECT_NE(EncodeTelepen(request, result), kOk);
    EXPECT_STREQ(detail, row.detail);
  }
}

}  // namespace
}  // namespace lumodb
