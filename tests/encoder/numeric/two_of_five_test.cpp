// SPDX-License-Identifier: MIT
// Matrix 2 of 5 and Code 25 share their encoder: every row runs through both codes' Topics. The
// bars of each font are held against zint in tests/fonts/glyph_model_test.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "encoder/registry.h"
#include "support/encoder_run.h"

namespace lumodb::test {
namespace {

constexpr const char* kCodes[] = {"M25", "C25"};
constexpr int kCheckDigitMismatch = 1;  // the rows' own list: "Check digit does not match ..."

// flags: the Topic's option and flags after the code ("-0.BH", "-1.BHI"); an empty human and
// bar: nothing written.
struct Row {
  const char* name;
  std::string message;
  const char* flags;
  int code;
  std::string human;
  std::string bar;
};

void ExpectRows(std::initializer_list<Row> rows) {
  for (const char* code : kCodes) {
    for (const Row& row : rows) {
      const std::string options =
          row.flags[0] == '-' ? row.flags : std::string("-0.BH") + row.flags;
      const std::string topic = std::string(code) + options;
      ExpectEncodes(TopicRow{row.name, row.message, topic.c_str(), row.code, row.human, row.bar});
    }
  }
}

TEST(TwoOfFive, Limits) {
  const std::string digits512(512, '1');
  ExpectRows({
      {"one digit", "7", "", kOk, "7", "(7)"},
      {"512 digits", digits512, "", kOk, digits512, "(" + digits512 + ")"},
      {"512 digits and the check digit", digits512, "A", kOk, digits512 + "6",
       "(" + digits512 + "6)"},
      {"513 digits", digits512 + "1", "", kMessageTooLong, "", ""},
      {"a long message is too long before its letters count", std::string(600, 'x'), "",
       kMessageTooLong, "", ""},
  });
}

TEST(TwoOfFive, InputChecks) {
  ExpectRows({
      {"letter", "12A45", "A", kDigitsOnly, "", ""},
      {"blank", "123 45", "", kDigitsOnly, "", ""},
      {"dash", "123-45", "", kDigitsOnly, "", ""},
      {"one digit cannot include a check digit", "7", "I", kTooShortForCheck, "", ""},
      {"wrong included check digit", "123454", "I", kCheckDigitMismatch, "", ""},
      {"wrong included check digit, add asked", "123454", "IA", kCheckDigitMismatch, "", ""},
  });
}

// The check digit (GS1 modulo 10: weights 3, 1, 3 ... from the rightmost data digit) is shown in
// the human-readable text, as it is printed under these codes.
TEST(TwoOfFive, HumanReadableTextAndCheckDigit) {
  ExpectRows({
      {"no check digit", "12345", "", kOk, "12345", "(12345)"},
      {"check digit added", "12345", "A", kOk, "123457", "(123457)"},
      {"check digit added by the option", "12345", "-1.BH", kOk, "123457", "(123457)"},
      {"option and flag A add it once", "12345", "-1.BHA", kOk, "123457", "(123457)"},
      {"included check digit verified, option given", "123457", "-1.BHI", kOk, "123457",
       "(123457)"},
      {"check digit 0", "1234567", "A", kOk, "12345670", "(12345670)"},
      {"leading zeros kept", "0012", "A", kOk, "00123", "(00123)"},
      {"included check digit verified", "123457", "I", kOk, "123457", "(123457)"},
      {"included check digit verified, add asked", "123457", "IA", kOk, "123457", "(123457)"},
      {"two digits, one the check digit", "79", "I", kOk, "79", "(79)"},
  });
}

// A refusal says where: the character and its byte, or the digit given and the one computed.
TEST(TwoOfFive, RefusalsCarryTheirReason) {
  const struct {
    const char* topic;
    const char* message;
    int code;
    const char* reason;
  } cases[] = {
      {"M25-0.B", "12A45", kDigitsOnly, "Message must contain digits 0-9 only: 'A' at byte 3."},
      {"C25-0.B", "123 4", kDigitsOnly, "Message must contain digits 0-9 only: 0x20 at byte 4."},
      {"C25-0.B", "12\xe9", kDigitsOnly, "Message must contain digits 0-9 only: 0xE9 at byte 3."},
      {"M25-0.BI", "123454", kCheckDigitMismatch,
       "Check digit does not match the data: 4 given, 7 computed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    char bar[kOutputBufferSize];
    char detail[kDetailSize] = "stale";
    EncodeResult result{
        .bar = bar, .capacity = kMaxOutputLength, .detail = detail, .detailCapacity = kDetailSize};
    EXPECT_EQ(EncodeTopic(ReadTopic(c.topic), c.message, result), c.code);
    EXPECT_STREQ(detail, c.reason);
    char text[kDetailSize];
    TopicErrorText(c.code, ReadTopic(c.topic), text, sizeof text);
    EXPECT_EQ(std::string(c.reason).rfind(std::string(text, std::strlen(text) - 1), 0), 0u)
        << "the reason starts from the code's own text";
  }
}

}  // namespace
}  // namespace lumodb::test
