#include "encoder/alnum/code39.h"

#include <gtest/gtest.h>

#include <string>

#include "encoder/symbology.h"
#include "lumodb/barcode.h"
#include "support/encoder_run.h"

namespace lumodb {
namespace {

struct Code39Case {
  const char* name;
  std::string message;
  char option;
  int checkIncluded, addCheck;
  int code;
  std::string human, bar;
};

// The bar code string of an expanded string: between start and stop characters.
std::string Framed(const std::string& expanded) {
  std::string s(1, '*');
  s.append(expanded).push_back('*');
  return s;
}

TEST(Code39, EncodesTheTableOfCases) {
  const Code39Case cases[] = {
      {"check character W", "CODE39", '0', 0, 1, 0, "CODE39W", "*CODE39W*"},
      {"lower case and space", "Ab 1", '0', 0, 1, 0, "Ab 1F", "*A+B_1F*"},
      {"full ASCII", "abc", '0', 0, 0, 0, "abc", "*+A+B+C*"},
      {"extended off refuses lower case", "abc", '1', 0, 0, 2, "", ""},
      {"dollar shifted", "$", '0', 0, 0, 0, "$", "*/D*"},
      {"dollar as itself", "$", '1', 0, 0, 0, "$", "*$*"},
      {"no option is full ASCII", "$", '\0', 0, 0, 0, "$", "*/D*"},
      {"check character period", "HELLO WORLD", '0', 0, 1, 0, "HELLO WORLD.", "*HELLO_WORLD.*"},
      {"star shifted", "A*", '0', 0, 0, 0, "A*", "*A/J*"},
      {"star refused without extension", "A*", '1', 0, 0, 2, "", ""},
      {"check character space", "Z3", '0', 0, 1, 0, "Z3 ", "*Z3_*"},
      {"check over expanded values", "a", '0', 0, 1, 0, "a8", "*+A8*"},  // 41 + 10 = 51
      {"included check replaced", "CODE39X", '0', 1, 1, 0, "CODE39W", "*CODE39W*"},
      {"replaced check keeps shift", "AB$", '0', 1, 1, 0, "ABI", "*AB/I*"},  // 10 + 11 + 40
      {"included check kept without A", "CODE39X", '0', 1, 0, 0, "CODE39X", "*CODE39X*"},
      {"check never expanded", "Z4", '0', 0, 1, 0, "Z4$", "*Z4$*"},
      {"control characters", "\x01\x1b", '0', 0, 0, 0, "\x01\x1b", "*$A%A*"},
      {"byte above 127", "A\xC9", '0', 0, 0, 1, "", ""},
      {"byte above 127 without extension", "A\xC9", '1', 0, 0, 1, "", ""},
      {"first failing character decides", "a\xC9", '1', 0, 0, 2, "", ""},
      {"one character with I", "A", '0', 1, 0, 204, "", ""},
      {"one character with I and A", "A", '0', 1, 1, 204, "", ""},
      {"254 characters fill the string", std::string(254, 'A'), '0', 0, 0, 0, std::string(254, 'A'),
       Framed(std::string(254, 'A'))},
      {"255 characters", std::string(255, 'A'), '0', 0, 0, 201, "", ""},
      {"253 take a check", std::string(253, '0'), '0', 0, 1, 0, std::string(254, '0'),
       Framed(std::string(254, '0'))},
      {"254 with A", std::string(254, '0'), '0', 0, 1, 201, "", ""},
      {"127 lower-case letters", std::string(127, 'a'), '0', 0, 0, 0, std::string(127, 'a'),
       Framed(test::Repeat("+A", 127))},
      {"128 lower-case letters", std::string(128, 'a'), '0', 0, 0, 201, "", ""},
      {"257 characters", std::string(257, 'A'), '0', 0, 0, 201, "", ""},
      {"long before a bad byte", std::string(200, 'a') + "\xC9", '0', 0, 0, 201, "", ""},
  };
  for (const Code39Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::Outcome out =
        test::RunEncoder(kCode39Id, c.message.c_str(), c.checkIncluded, c.addCheck, c.option);
    if (c.code == kOk) {
      ExpectEncoded(out, c.human, c.bar);
    } else {
      ExpectNothingWritten(out, c.code);
    }
  }
}

TEST(Code39, FullAsciiShiftsExactlyTheCharactersOutsideTheSetAndTheAlwaysShifted) {
  const std::string set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  for (int c = 1; c < 128; ++c) {
    const char message[2] = {static_cast<char>(c), '\0'};
    char bar[kOutputBufferSize];
    int barLen = 0;
    ASSERT_EQ(test::CallEncoder(kCode39Id, message, nullptr, bar, 0, 0, '0', nullptr, &barLen), kOk)
        << c;
    const bool itself = set.find(static_cast<char>(c)) != std::string::npos &&
                        std::string("$/+%").find(static_cast<char>(c)) == std::string::npos;
    EXPECT_EQ(barLen, itself ? 3 : 4) << c;
  }
}

TEST(Code39, CheckCharacterSumsValuesModulo43) {
  // "+" 41, "B" 11, " " 38: 90 mod 43 = 4.
  EXPECT_EQ(Code39CheckChar("+B ", 3, 0), '4');
  EXPECT_EQ(Code39CheckChar("+B X", 4, 1), '4');
  EXPECT_EQ(Code39CheckChar("%%", 2, 0), '+');  // 84 mod 43 = 41
}

}  // namespace
}  // namespace lumodb
