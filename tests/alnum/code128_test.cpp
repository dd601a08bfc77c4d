#include "alnum/code128.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/patterns.h"
#include "lumodb/barcode.h"
#include "support/encoder_run.h"
#include "symbology.h"

namespace lumodb {
namespace {

using fonts::kCode128Stop;
using test::RunEncoder;

std::vector<int> ValuesOf(const Code128Symbol& symbol) {
  return {symbol.values.value, symbol.values.value + symbol.values.count};
}

// The bar code string that the font table gives for a value sequence ending in STOP.
std::string BarFor(const std::vector<int>& values) {
  std::string bar;
  for (int v : values) {
    if (v == kCode128Stop) {
      bar += '#';
    } else {
      bar += Code128FontTable[2 * v];
      bar += Code128FontTable[2 * v + 1];
    }
  }
  return bar;
}

struct ValuesCase {
  const char* name;
  std::string message;
  char option;
  int checkIncluded;
  int addCheck;
  std::string human;
  std::vector<int> values;
};

TEST(Code128, SymbolValues) {
  const ValuesCase cases[] = {
      // Worked examples.
      {"letters then short digit run",
       "ABC123",
       '0',
       0,
       0,
       "ABC123",
       {104, 33, 34, 35, 17, 18, 19, 67, 106}},
      {"four digits start C", "1234", '0', 0, 0, "1234", {105, 12, 34, 82, 106}},
      {"odd leading run ends in B", "12345", '0', 0, 0, "12345", {105, 12, 34, 100, 21, 54, 106}},
      {"two digits stay in B", "12", '0', 0, 0, "12", {104, 17, 18, 54, 106}},
      {"even run after B",
       "AB12345678",
       '0',
       0,
       0,
       "AB12345678",
       {104, 33, 34, 99, 12, 34, 56, 78, 57, 106}},
      {"odd run after B",
       "A1234567",
       '0',
       0,
       0,
       "A1234567",
       {104, 33, 17, 99, 23, 45, 67, 54, 106}},
      {"tab shifted in B",
       "abc\tdef",
       '0',
       0,
       0,
       "abc\tdef",
       {104, 65, 66, 67, 98, 73, 68, 69, 70, 32, 106}},
      {"lower case shifted in A",
       "ABC\001x\002",
       '0',
       0,
       0,
       "ABC\001x\002",
       {103, 33, 34, 35, 65, 98, 88, 66, 92, 106}},
      {"ucc with check digit",
       "0010614141234567890",
       '1',
       0,
       1,
       "00106141412345678908",
       {105, 102, 0, 10, 61, 41, 41, 23, 45, 67, 89, 8, 47, 106}},
      {"ucc percent is FNC1",
       "10ABC%2112",
       '1',
       0,
       0,
       "10ABC%2112",
       {104, 102, 17, 16, 33, 34, 35, 102, 99, 21, 12, 40, 106}},
      {"plain percent is a character",
       "10ABC%2112",
       '0',
       0,
       0,
       "10ABC%2112",
       {104, 17, 16, 33, 34, 35, 5, 99, 21, 12, 17, 106}},
      // Leading runs and odd runs.
      {"three digits stay in B", "123", '0', 0, 0, "123", {104, 17, 18, 19, 8, 106}},
      {"six digits start C", "123456", '0', 0, 0, "123456", {105, 12, 34, 56, 44, 106}},
      {"C to B for a letter", "1234a", '0', 0, 0, "1234a", {105, 12, 34, 100, 65, 24, 106}},
      {"odd leading run ends in A before a control",
       "12345\001",
       '0',
       0,
       0,
       "12345\001",
       {105, 12, 34, 101, 21, 65, 73, 106}},
      {"odd run after lower case",
       "a12345",
       '0',
       0,
       0,
       "a12345",
       {104, 65, 17, 99, 23, 45, 96, 106}},
      {"odd run after A", "\00112345", '0', 0, 0, "\00112345", {103, 65, 17, 99, 23, 45, 95, 106}},
      {"C back to B", "A1234B", '0', 0, 0, "A1234B", {104, 33, 99, 12, 34, 100, 34, 78, 106}},
      // Shift against change, both ways.
      {"control at the end changes to A",
       "ab\001",
       '0',
       0,
       0,
       "ab\001",
       {104, 65, 66, 101, 65, 40, 106}},
      {"control before a capital changes to A",
       "a\001Bc",
       '0',
       0,
       0,
       "a\001Bc",
       {104, 65, 101, 65, 34, 100, 67, 59, 106}},
      {"lower case shifted past a capital",
       "\001aB\002",
       '0',
       0,
       0,
       "\001aB\002",
       {103, 65, 98, 65, 34, 66, 98, 106}},
      {"lower case at the end changes to B",
       "\001a",
       '0',
       0,
       0,
       "\001a",
       {103, 65, 100, 65, 48, 106}},
      // FNC1 and the two forms.
      {"percent alone, plain", "%", '0', 0, 0, "%", {104, 5, 6, 106}},
      {"percent alone, ucc", "%", '1', 0, 0, "%", {104, 102, 102, 101, 106}},
      {"percent in subset C stays in C",
       "1234%5678",
       '1',
       0,
       0,
       "1234%5678",
       {105, 102, 12, 34, 102, 56, 78, 47, 106}},
      {"option 2 is ucc", "%", '2', 0, 0, "%", {104, 102, 102, 101, 106}},
      {"option 3 is plain", "%", '3', 0, 0, "%", {104, 5, 6, 106}},
      {"no option is plain", "%", '\0', 0, 0, "%", {104, 5, 6, 106}},
      {"plain form adds no check digit", "12", '0', 0, 1, "12", {104, 17, 18, 54, 106}},
      {"ucc check digit without digits",
       "ABC",
       '1',
       0,
       1,
       "ABC0",
       {104, 102, 33, 34, 35, 16, 79, 106}},
      // checkIncluded removes the last character.
      {"one character with I", "X", '0', 1, 0, "", {104, 1, 106}},
      {"one character with I, ucc and A", "X", '1', 1, 1, "0", {104, 102, 16, 32, 106}},
      {"ucc with I alone drops the digit", "12345", '1', 1, 0, "1234", {105, 102, 12, 34, 24, 106}},
      {"ucc with I and A replaces the digit",
       "00106141412345678901",
       '1',
       1,
       1,
       "00106141412345678908",
       {105, 102, 0, 10, 61, 41, 41, 23, 45, 67, 89, 8, 47, 106}},
      {"plain with I drops a high byte", "AB\xC3", '0', 1, 0, "AB", {104, 33, 34, 102, 106}},
  };
  for (const ValuesCase& c : cases) {
    SCOPED_TRACE(c.name);
    Code128Symbol symbol;
    ASSERT_EQ(BuildCode128Symbol(c.message.c_str(), c.checkIncluded, c.addCheck, c.option, symbol),
              kOk);
    EXPECT_EQ(std::string(symbol.text, symbol.textLength), c.human);
    EXPECT_EQ(ValuesOf(symbol), c.values);
    ExpectEncoded(
        RunEncoder(EncodeCode128, c.message.c_str(), c.checkIncluded, c.addCheck, c.option),
        c.human, BarFor(c.values));
  }
}

TEST(Code128, BarStrings) {
  const struct {
    const char* message;
    const char* bar;
  } cases[] = {
      {"ABC123", ">f0t8[8r6gDcB^<Z#"},
      {"1234", ">l1l8[4m#"},
      {"12345", ">l1l8[3]@dH[#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    char bar[kOutputBufferSize];
    ASSERT_EQ(EncodeCode128(c.message, nullptr, bar, 0, 0, '0', nullptr, nullptr), kOk);
    EXPECT_STREQ(bar, c.bar);
  }
}

TEST(Code128, UccCheckDigit) {
  const struct {
    const char* text;
    char digit;
  } cases[] = {
      {"", '0'},     {"ABC", '0'}, {"7", '9'}, {"12%34", '8'}, {"0010614141234567890", '8'},
      {"A1B2", '3'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UccCheckDigit(c.text), c.digit);
  }
}

struct LimitCase {
  const char* name;
  std::string message;
  char option;
  int checkIncluded;
  int expected;
  int barLength;  // on success
};

TEST(Code128, LimitsAndErrors) {
  const std::string longHigh = std::string(2000, 'A') + "\x80";
  const LimitCase cases[] = {
      {"253 capitals fill 256 values", std::string(253, 'A'), '0', 0, kOk, 511},
      {"254 capitals", std::string(254, 'A'), '0', 0, kMessageTooLong, 0},
      {"506 digits fill 256 values", std::string(506, '1'), '0', 0, kOk, 511},
      {"505 digits need a CODE B", std::string(505, '1'), '0', 0, kMessageTooLong, 0},
      {"507 digits", std::string(507, '1'), '0', 0, kMessageTooLong, 0},
      {"507 digits, the last removed", std::string(507, '1'), '0', 1, kOk, 511},
      {"ucc FNC1 takes a value", std::string(506, '1'), '1', 0, kMessageTooLong, 0},
      {"very long message", std::string(5000, 'a'), '0', 0, kMessageTooLong, 0},
      {"high byte first",
       "\xFF"
       "ABC",
       '0', 0, kCode128AsciiAbove127, 0},
      {"high byte last", "ABC\x80", '0', 0, kCode128AsciiAbove127, 0},
      {"high byte wins over length", longHigh, '0', 0, kCode128AsciiAbove127, 0},
      {"high byte removed by I", longHigh, '0', 1, kMessageTooLong, 0},
      {"high byte before the removed one",
       "AB\x80"
       "C",
       '1', 1, kCode128AsciiAbove127, 0},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBarLengthOrNothing(
        RunEncoder(EncodeCode128, c.message.c_str(), c.checkIncluded, 0, c.option), c.expected,
        c.barLength);
  }
}

TEST(Code128, NullAndEmptyWriteNothing) {
  ExpectNothingWritten(RunEncoder(EncodeCode128, nullptr, 0, 0, '0'), kNullMessage);
  ExpectNothingWritten(RunEncoder(EncodeCode128, "", 1, 1, '1'), kOk);
}

// "E128" options are changed by the frame before the encoder sees them.
TEST(Code128, FormThroughTopic) {
  const std::vector<int> plain = {104, 17, 5, 18, 82, 106};
  const std::vector<int> ucc = {104, 102, 17, 102, 18, 19, 95, 106};
  const struct {
    const char* topic;
    const char* human;
    const std::vector<int>* values;
  } cases[] = {
      {"C128-0.BHA", "1%2", &plain}, {"C128-1.BHA", "1%23", &ucc}, {"C128-2.BHA", "1%23", &ucc},
      {"C128-3.BHA", "1%2", &plain}, {"C128.BHA", "1%2", &plain},  {"E128-0.BHA", "1%23", &ucc},
      {"E128-1.BHA", "1%23", &ucc},  {"E128-2.BHA", "1%23", &ucc}, {"E128-3.BHA", "1%2", &plain},
      {"E128-7.BHA", "1%2", &plain}, {"E128.BHA", "1%2", &plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    char human[kOutputBufferSize];
    char bar[kOutputBufferSize];
    ASSERT_EQ(BarcodeEncode("1%2", human, bar, c.topic, nullptr, nullptr), kOk);
    EXPECT_STREQ(human, c.human);
    EXPECT_EQ(std::string(bar), BarFor(*c.values));
  }
}

// Reads a value sequence back as a scanner would; FNC1 reads as "%" in the UCC/EAN-128 form.
// Returns nothing for a sequence that no reader would accept.
std::optional<std::string> ReadBack(const std::vector<int>& values, bool ucc) {
  const int n = static_cast<int>(values.size());
  if (n < 3 || values[0] < 103 || values[0] > 105 || values[n - 1] != kCode128Stop)
    return std::nullopt;
  int check = values[0];
  for (int i = 1; i < n - 2; ++i) check += values[i] * i;
  if (check % 103 != values[n - 2]) return std::nullopt;

  enum { A, B, C } set = static_cast<decltype(A)>(values[0] - 103);
  int first = 1;
  if (ucc) {
    if (values[1] != 102) return std::nullopt;
    first = 2;
  }
  std::string text;
  bool shifted = false;
  for (int i = first; i < n - 2; ++i) {
    const int v = values[i];
    const auto now = shifted ? (set == A ? B : A) : set;
    const bool wasShifted = shifted;
    shifted = false;
    if (v == 102) {
      if (!ucc) return std::nullopt;
      text += '%';
    } else if (now == C) {
      if (v < 100) {
        text += static_cast<char>('0' + v / 10);
        text += static_cast<char>('0' + v % 10);
      } else if (v == 100 || v == 101) {
        set = v == 100 ? B : A;
      } else {
        return std::nullopt;
      }
    } else if (v == 98 && !wasShifted) {
      shifted = true;
    } else if (v >= 99 && v <= 101 && !wasShifted) {
      if ((v == 100 && now == B) || (v == 101 && now == A)) return std::nullopt;
      set = v == 99 ? C : v == 100 ? B : A;
    } else if (now == A && v < 96) {
      text += static_cast<char>(v < 64 ? v + 32 : v - 64);
    } else if (now == B && v < 96) {
      text += static_cast<char>(v + 32);
    } else {
      return std::nullopt;
    }
  }
  if (shifted) return std::nullopt;
  return text;
}

// Whatever the subsets chosen, every symbol must read back to its human-readable text and its
// bar code string must draw exactly its values.
TEST(Code128, GeneratedMessagesReadBack) {
  std::mt19937 random(128);
  const std::string pool =
      std::string("0123456789012345678901234567890123456789") + "ABZ _@^`az{~\x7f%%\t\001\033\037";
  for (int round = 0; round < 3000; ++round) {
    std::string message;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) message += pool[random() % pool.size()];
    const char option = "0123"[random() % 4];
    const int checkIncluded = static_cast<int>(random() % 2);
    const int addCheck = static_cast<int>(random() % 2);
    const bool ucc = option == '1' || option == '2';
    SCOPED_TRACE(testing::Message() << "message \"" << message << "\" option " << option << " I "
                                    << checkIncluded << " A " << addCheck);

    Code128Symbol symbol;
    ASSERT_EQ(BuildCode128Symbol(message.c_str(), checkIncluded, addCheck, option, symbol), kOk);
    if (message.empty()) continue;
    const std::vector<int> values = ValuesOf(symbol);
    ASSERT_LE(values.size(), 256u);
    EXPECT_EQ(ReadBack(values, ucc), std::string(symbol.text, symbol.textLength));

    char bar[kOutputBufferSize];
    ASSERT_EQ(EncodeCode128(message.c_str(), nullptr, bar, checkIncluded, addCheck, option, nullptr,
                            nullptr),
              kOk);
    EXPECT_EQ(std::string(bar), BarFor(values));
  }
}

}  // namespace
}  // namespace lumodb
