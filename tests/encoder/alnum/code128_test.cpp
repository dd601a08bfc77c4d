// SPDX-License-Identifier: MIT
#include "encoder/alnum/code128.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "encoder/symbology.h"
#include "fonts/patterns.h"
#include "lumodb/barcode.h"
#include "support/encoder_run.h"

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

constexpr Code128Form kPlain = Code128Form::kPlain;
constexpr Code128Form kUcc = Code128Form::kUcc;

struct ValuesCase {
  const char* name;
  std::string message;
  Code128Form form;
  char option;
  int checkIncluded;
  int addCheck;
  std::string human;
  std::vector<int> values;
};

// Builds the symbol and runs the encoder of the form: both must give the text and the values.
void ExpectValues(const ValuesCase& c) {
  SCOPED_TRACE(c.name);
  Code128Symbol symbol;
  ASSERT_EQ(BuildCode128Symbol(c.message.c_str(), c.checkIncluded, c.addCheck,
                               Code128ModeFor(c.form, c.option), symbol),
            kOk);
  EXPECT_EQ(std::string(symbol.text, symbol.textLength), c.human);
  EXPECT_EQ(ValuesOf(symbol), c.values);
  ExpectEncoded(RunEncoder(c.form == kUcc ? kEan128Id : kCode128Id, c.message.c_str(),
                           c.checkIncluded, c.addCheck, c.option),
                c.human, BarFor(c.values));
}

TEST(Code128, SymbolValues) {
  // clang-format off
  const ValuesCase cases[] = {
      // Worked examples.
      {"letters then short digit run", "ABC123", kPlain, '0', 0, 0, "ABC123", {104, 33, 34, 35, 17, 18, 19, 67, 106}},
      {"four digits start C", "1234", kPlain, '0', 0, 0, "1234", {105, 12, 34, 82, 106}},
      {"odd leading run ends in B", "12345", kPlain, '0', 0, 0, "12345", {105, 12, 34, 100, 21, 54, 106}},
      {"two digits stay in B", "12", kPlain, '0', 0, 0, "12", {104, 17, 18, 54, 106}},
      {"even run after B", "AB12345678", kPlain, '0', 0, 0, "AB12345678", {104, 33, 34, 99, 12, 34, 56, 78, 57, 106}},
      {"odd run after B", "A1234567", kPlain, '0', 0, 0, "A1234567", {104, 33, 17, 99, 23, 45, 67, 54, 106}},
      {"tab shifted in B", "abc\tdef", kPlain, '0', 0, 0, "abc\tdef", {104, 65, 66, 67, 98, 73, 68, 69, 70, 32, 106}},
      {"lower case shifted in A", "ABC\001x\002", kPlain, '0', 0, 0, "ABC\001x\002", {103, 33, 34, 35, 65, 98, 88, 66, 92, 106}},
      {"ucc with check digit", "0010614141234567890", kUcc, '0', 0, 1, "00106141412345678908", {105, 102, 0, 10, 61, 41, 41, 23, 45, 67, 89, 8, 47, 106}},
      {"ucc percent is FNC1", "10ABC%2112", kUcc, '0', 0, 0, "10ABC%2112", {104, 102, 17, 16, 33, 34, 35, 102, 99, 21, 12, 40, 106}},
      {"plain percent is a character", "10ABC%2112", kPlain, '0', 0, 0, "10ABC%2112", {104, 17, 16, 33, 34, 35, 5, 99, 21, 12, 17, 106}},
      // Leading runs and odd runs.
      {"three digits stay in B", "123", kPlain, '0', 0, 0, "123", {104, 17, 18, 19, 8, 106}},
      {"six digits start C", "123456", kPlain, '0', 0, 0, "123456", {105, 12, 34, 56, 44, 106}},
      {"C to B for a letter", "1234a", kPlain, '0', 0, 0, "1234a", {105, 12, 34, 100, 65, 24, 106}},
      {"odd leading run ends in A before a control", "12345\001", kPlain, '0', 0, 0, "12345\001", {105, 12, 34, 101, 21, 65, 73, 106}},
      {"odd run after lower case", "a12345", kPlain, '0', 0, 0, "a12345", {104, 65, 17, 99, 23, 45, 96, 106}},
      {"odd run after A", "\00112345", kPlain, '0', 0, 0, "\00112345", {103, 65, 17, 99, 23, 45, 95, 106}},
      {"C back to B", "A1234B", kPlain, '0', 0, 0, "A1234B", {104, 33, 99, 12, 34, 100, 34, 78, 106}},
      // Shift against change, both ways.
      {"control at the end changes to A", "ab\001", kPlain, '0', 0, 0, "ab\001", {104, 65, 66, 101, 65, 40, 106}},
      {"control before a capital changes to A", "a\001Bc", kPlain, '0', 0, 0, "a\001Bc", {104, 65, 101, 65, 34, 100, 67, 59, 106}},
      {"lower case shifted past a capital", "\001aB\002", kPlain, '0', 0, 0, "\001aB\002", {103, 65, 98, 65, 34, 66, 98, 106}},
      {"lower case at the end changes to B", "\001a", kPlain, '0', 0, 0, "\001a", {103, 65, 100, 65, 48, 106}},
      // FNC1 and the two forms.
      {"percent alone, plain", "%", kPlain, '0', 0, 0, "%", {104, 5, 6, 106}},
      {"percent alone, ucc", "%", kUcc, '0', 0, 0, "%", {104, 102, 102, 101, 106}},
      {"percent in subset C stays in C", "1234%5678", kUcc, '0', 0, 0, "1234%5678", {105, 102, 12, 34, 102, 56, 78, 47, 106}},
      {"no option is plain", "%", kPlain, '\0', 0, 0, "%", {104, 5, 6, 106}},
      {"no option, ucc", "%", kUcc, '\0', 0, 0, "%", {104, 102, 102, 101, 106}},
      {"plain form adds no check digit", "12", kPlain, '0', 0, 1, "12", {104, 17, 18, 54, 106}},
      {"ucc check digit without digits", "ABC", kUcc, '0', 0, 1, "ABC0", {104, 102, 33, 34, 35, 16, 79, 106}},
      // checkIncluded removes the last character, in the UCC/EAN-128 form only to replace it.
      {"one character with I", "X", kPlain, '0', 1, 0, "", {104, 1, 106}},
      {"one character with I, ucc and A", "X", kUcc, '0', 1, 1, "0", {104, 102, 16, 32, 106}},
      {"plain with I drops the last character", "12345", kPlain, '0', 1, 0, "1234", {105, 12, 34, 82, 106}},
      {"ucc with I alone keeps the digit", "12345", kUcc, '0', 1, 0, "12345", {105, 102, 12, 34, 100, 21, 14, 106}},
      {"ucc with I and A replaces the digit", "00106141412345678901", kUcc, '0', 1, 1, "00106141412345678908", {105, 102, 0, 10, 61, 41, 41, 23, 45, 67, 89, 8, 47, 106}},
      {"plain with I drops a high byte", "AB\xC3", kPlain, '0', 1, 0, "AB", {104, 33, 34, 102, 106}},
  };
  // clang-format on
  for (const ValuesCase& c : cases) ExpectValues(c);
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
    ASSERT_EQ(test::CallEncoder(kCode128Id, c.message, nullptr, bar, 0, 0, '0', nullptr, nullptr),
              kOk);
    EXPECT_STREQ(bar, c.bar);
  }
}

struct LimitCase {
  const char* name;
  std::string message;
  SymbologyId encoder;
  char option;
  int checkIncluded;
  int expected;
  int barLength;  // on success
};

TEST(Code128, LimitsAndErrors) {
  const std::string longHigh = std::string(2000, 'A') + "\x80";
  // clang-format off
  const LimitCase cases[] = {
      {"253 capitals fill 256 values", std::string(253, 'A'), kCode128Id, '0', 0, kOk, 511},
      {"254 capitals", std::string(254, 'A'), kCode128Id, '0', 0, kMessageTooLong, 0},
      {"506 digits fill 256 values", std::string(506, '1'), kCode128Id, '0', 0, kOk, 511},
      {"505 digits need a CODE B", std::string(505, '1'), kCode128Id, '0', 0, kMessageTooLong, 0},
      {"507 digits", std::string(507, '1'), kCode128Id, '0', 0, kMessageTooLong, 0},
      {"507 digits, the last removed", std::string(507, '1'), kCode128Id, '0', 1, kOk, 511},
      {"ucc FNC1 takes a value", std::string(506, '1'), kEan128Id, '0', 0, kMessageTooLong, 0},
      {"very long message", std::string(5000, 'a'), kCode128Id, '0', 0, kMessageTooLong, 0},
      {"high byte first", "\xFF" "ABC", kCode128Id, '0', 0, kCode128AsciiAbove127, 0},
      {"high byte last", "ABC\x80", kCode128Id, '0', 0, kCode128AsciiAbove127, 0},
      {"high byte wins over length", longHigh, kCode128Id, '0', 0, kCode128AsciiAbove127, 0},
      {"high byte removed by I", longHigh, kCode128Id, '0', 1, kMessageTooLong, 0},
      {"high byte before the removed one", "AB\x80" "C", kCode128Id, '0', 1, kCode128AsciiAbove127, 0},
      {"ucc I alone keeps a high byte", "AB\x80", kEan128Id, '0', 1, kCode128AsciiAbove127, 0},
      // One subset only: its limit errors come after the high-byte test and before the length.
      {"A only: 253 capitals fit", std::string(253, 'A'), kCode128Id, '1', 0, kOk, 511},
      {"A only: 254 capitals", std::string(254, 'A'), kCode128Id, '1', 0, kMessageTooLong, 0},
      {"A only: 253 digits fit", std::string(253, '7'), kCode128Id, '1', 0, kOk, 511},
      {"A only: high byte first", "a\x80", kCode128Id, '1', 0, kCode128AsciiAbove127, 0},
      {"A only: lower case outranks length", std::string(600, 'a'), kCode128Id, '1', 0, kCode128LowerCaseInA, 0},
      {"B only: control outranks length", std::string(600, 'b') + "\t", kCode128Id, '2', 0, kCode128ControlInB, 0},
      {"C only: 506 digits fit", std::string(506, '1'), kCode128Id, '3', 0, kOk, 511},
      {"C only: 508 digits", std::string(508, '1'), kCode128Id, '3', 0, kMessageTooLong, 0},
      {"C only: 507 digits are odd", std::string(507, '1'), kCode128Id, '3', 0, kCode128OddDigitsInC, 0},
      {"C only: a letter outranks length", std::string(600, '1') + "A", kCode128Id, '3', 0, kDigitsOnly, 0},
      {"ucc C only: 504 digits fit", std::string(504, '1'), kEan128Id, '4', 0, kOk, 511},
      {"ucc C only: 506 digits", std::string(506, '1'), kEan128Id, '7', 0, kMessageTooLong, 0},
  };
  // clang-format on
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBarLengthOrNothing(RunEncoder(c.encoder, c.message.c_str(), c.checkIncluded, 0, c.option),
                             c.expected, c.barLength);
  }
}

// Published SSCC and GTIN-14 examples: the check digit covers the data after the identifier.
// Every other text keeps the rule over every digit.
TEST(Code128, UccWorkingCheckDigit) {
  const struct {
    const char* text;
    char digit;
  } cases[] = {
      {"0009528765432101234", '6'},  // SSCC 095287654321012346
      {"0010614141234567890", '8'},  // SSCC 106141412345678908
      {"010952876543210", '8'},      // GTIN-14 09528765432108
      {"012401234567890", '5'},      // GTIN-14 24012345678905
      {"011234567890123", '1'},      // every digit would give 0
      {"020952876543210", '8'},      // a GTIN-14 under identifier 02
      {"030952876543210", '5'},      // no GTIN identifier
      {"01012345678901", '9'},       // 12 data digits
      {"0109528765432101", '8'},     // 14 data digits
      {"0109528765432A0", '4'},      // not all digits
      {"10952876543210", '7'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UccWorkingCheckDigit(c.text), c.digit);
  }
}

struct TopicCase {
  const char* topic;
  std::string message;
  int code;
  std::string human;        // on success
  std::vector<int> values;  // on success
};

void ExpectTopic(const TopicCase& c) {
  SCOPED_TRACE(testing::Message() << c.topic << " \"" << c.message << "\"");
  const test::Outcome out = test::RunTopic(c.message.c_str(), c.topic);
  if (c.code != kOk) return ExpectNothingWritten(out, c.code);
  ExpectEncoded(out, c.human, BarFor(c.values));
}

// "C128" is always plain Code 128 and "E128" always the UCC/EAN-128 form; an option either limits
// the symbol to one subset or leaves the choice automatic.
TEST(Code128, FormFollowsTheCode) {
  const std::vector<int> plain = {104, 17, 5, 18, 82, 106};
  const std::vector<int> ucc = {104, 102, 17, 102, 18, 19, 95, 106};
  const std::vector<int> uccInA = {103, 102, 17, 102, 18, 19, 94, 106};
  // clang-format off
  const TopicCase cases[] = {
      {"C128-0.BHA", "1%2", kOk, "1%2", plain},
      {"C128.BHA", "1%2", kOk, "1%2", plain},
      {"C128-4.BHA", "1%2", kOk, "1%2", plain},
      {"C128-9.BHA", "1%2", kOk, "1%2", plain},
      {"C128-1.BHA", "1%2", kOk, "1%2", {103, 17, 5, 18, 81, 106}},
      {"C128-2.BHA", "1%2", kOk, "1%2", plain},
      {"C128-3.BHA", "1%2", kDigitsOnly, "", {}},
      {"E128-0.BHA", "1%2", kOk, "1%23", ucc},
      {"E128-1.BHA", "1%2", kOk, "1%23", ucc},
      {"E128.BHA", "1%2", kOk, "1%23", ucc},
      {"E128-8.BHA", "1%2", kOk, "1%23", ucc},
      {"e128-X.BHA", "1%2", kOk, "1%23", ucc},
      {"E128-2.BHA", "1%2", kOk, "1%23", uccInA},
      {"E128-5.BHA", "1%2", kOk, "1%23", uccInA},
      {"E128-3.BHA", "1%2", kOk, "1%23", ucc},
      {"E128-6.BHA", "1%2", kOk, "1%23", ucc},
      {"E128-4.BHA", "1%2", kCode128OddDigitsInC, "", {}},
      {"E128-7.BHA", "1%2", kCode128OddDigitsInC, "", {}},
  };
  // clang-format on
  for (const TopicCase& c : cases) ExpectTopic(c);
}

// A message that starts with a bracketed AI is a GS1 element string in every format option: the
// brackets separate, FNC1 follows a value of no predefined length that is not last, the AI table
// checks it, flag A completes only a GTIN or SSCC. Any other message keeps the "%" reading.
TEST(Code128, BracketedElementStrings) {
  const std::vector<int> gtinExpiry = {105, 102, 1,  9,  50, 11, 1,  53,
                                       0,   3,   17, 27, 12, 31, 55, 106};
  const std::string gtinExpiryText = "(01) 09501101530003 (17) 271231";
  // clang-format off
  const TopicCase cases[] = {
      {"E128-0.BH", "(01)09501101530003(17)271231", kOk, gtinExpiryText, gtinExpiry},
      {"E128-1.BH", "(01)09501101530003(17)271231", kOk, gtinExpiryText, gtinExpiry},
      {"E128-0.BHA", "(01)0950110153000(17)271231", kOk, gtinExpiryText, gtinExpiry},
      {"E128-0.BHIA", "(01)09501101530009(17)271231", kOk, gtinExpiryText, gtinExpiry},
      {"E128-0.BHI", "(01)09501101530003(17)271231", kOk, gtinExpiryText, gtinExpiry},
      {"E128-0.BH", "(01)09501101530003(10)AB(17)271231", kOk, "(01) 09501101530003 (10) AB (17) 271231",
       {105, 102, 1, 9, 50, 11, 1, 53, 0, 3, 10, 100, 33, 34, 102, 99, 17, 27, 12, 31, 69, 106}},
      {"E128-0.BH", "(01)09501101530003(10)A%B", kOk, "(01) 09501101530003 (10) A%B",
       {105, 102, 1, 9, 50, 11, 1, 53, 0, 3, 10, 100, 33, 5, 34, 45, 106}},
      {"E128-4.BH", "(01)09501101530003(17)271231", kOk, gtinExpiryText, {105, 102, 1, 9, 50, 11, 1, 53, 0, 3, 17, 27, 12, 31, 55, 106}},
      {"E128-4.BH", "(01)09501101530003(10)AB", kDigitsOnly, "", {}},
      {"E128-0.BH", "(01)09501101530003(17)271331", kUccBadData, "", {}},
      {"E128-0.BH", "(01)09501101530004", kUccBadCheckDigit, "", {}},
      {"E128-0.BHA", "(01)0950110153000(17)27123", kUccBadData, "", {}},
      {"E128-0.BH", "(21)1", kUccBadAssociation, "", {}},
      {"E128-0.BH", "(23)1", kUccUnknownAi, "", {}},
      {"E128-0.BH", "(A)1", kOk, "(A)1", {104, 102, 8, 33, 9, 17, 30, 106}},
  };
  // clang-format on
  for (const TopicCase& c : cases) ExpectTopic(c);
}

TEST(Code128, OneSubsetOnly) {
  const std::vector<int> sscc = {105, 102, 0, 10, 61, 41, 41, 23, 45, 67, 89, 8, 47, 106};
  // clang-format off
  const TopicCase cases[] = {
      // Subset A: digits and controls in A, no CODE C; the lower-case group is refused.
      {"C128-1.BH", "AB1234\001", kOk, "AB1234\001", {103, 33, 34, 17, 18, 19, 20, 65, 70, 106}},
      {"C128-1.BH", "ABc", kCode128LowerCaseInA, "", {}},
      {"C128-1.BH", "AB\x7f", kCode128LowerCaseInA, "", {}},
      {"E128-2.BH", "10AB%21\001", kOk, "10AB%21\001", {103, 102, 17, 16, 33, 34, 102, 18, 17, 65, 91, 106}},
      {"E128-5.BH", "%x", kCode128LowerCaseInA, "", {}},
      {"E128-2.BHIA", "AB7", kOk, "AB0", {103, 102, 33, 34, 16, 25, 106}},
      // Subset B: digits in B, no CODE C; a control character is refused.
      {"C128-2.BH", "ab123456", kOk, "ab123456", {104, 65, 66, 17, 18, 19, 20, 21, 22, 35, 106}},
      {"C128-2.BH", "x\x7f", kOk, "x\x7f", {104, 88, 95, 73, 106}},
      {"C128-2.BH", "ab\tc", kCode128ControlInB, "", {}},
      {"E128-3.BH", "10ab%1234", kOk, "10ab%1234", {104, 102, 17, 16, 65, 66, 102, 17, 18, 19, 20, 64, 106}},
      {"E128-6.BH", "a\001", kCode128ControlInB, "", {}},
      // Subset C: digit pairs, "%" as FNC1 in the UCC/EAN-128 form; any other character first,
      // then an odd run.
      {"C128-3.BH", "123456", kOk, "123456", {105, 12, 34, 56, 44, 106}},
      {"C128-3.BH", "12", kOk, "12", {105, 12, 14, 106}},
      {"C128-3.BH", "12345", kCode128OddDigitsInC, "", {}},
      {"C128-3.BH", "12A4", kDigitsOnly, "", {}},
      {"C128-3.BH", "123A", kDigitsOnly, "", {}},
      {"C128-3.BH", "12%34", kDigitsOnly, "", {}},
      {"E128-4.BH", "1234%56", kOk, "1234%56", {105, 102, 12, 34, 102, 56, 94, 106}},
      {"E128-7.BH", "%%12", kOk, "%%12", {105, 102, 102, 102, 12, 44, 106}},
      {"E128-4.BH", "123%45", kCode128OddDigitsInC, "", {}},
      {"E128-7.BH", "12%345", kCode128OddDigitsInC, "", {}},
      {"E128-4.BH", "123%4A", kDigitsOnly, "", {}},
      // The appended check digit belongs to the last run.
      {"E128-4.BHA", "12%34", kCode128OddDigitsInC, "", {}},
      {"E128-4.BHA", "12%345", kOk, "12%3457", {105, 102, 12, 102, 34, 57, 31, 106}},
      {"E128-7.BHA", "0010614141234567890", kOk, "00106141412345678908", sscc},
      {"E128-7.BHIA", "00106141412345678901", kOk, "00106141412345678908", sscc},
  };
  // clang-format on
  for (const TopicCase& c : cases) ExpectTopic(c);
}

// Flag A on a whole SSCC or GTIN-14 computes its GS1 check digit; flag I alone keeps the message's
// own digit in the UCC/EAN-128 form, while the plain form still drops the last character.
TEST(Code128, GtinAndSsccCheckDigits) {
  const struct {
    const char* topic;
    const char* message;
    const char* human;
  } cases[] = {
      {"E128-0.BHA", "011234567890123", "0112345678901231"},
      {"E128-0.BHA", "010952876543210", "0109528765432108"},
      {"E128-0.BHA", "020952876543210", "0209528765432108"},
      {"E128-0.BHA", "0009528765432101234", "00095287654321012346"},
      {"E128-0.BHI", "00095287654321012346", "00095287654321012346"},
      {"E128-1.BHI", "0109528765432108", "0109528765432108"},
      {"E128-0.BHIA", "00095287654321012340", "00095287654321012346"},
      {"E128-0.BHIA", "0109528765432100", "0109528765432108"},
      {"C128-0.BHI", "00095287654321012346", "0009528765432101234"},
      {"C128-0.BHIA", "00095287654321012346", "0009528765432101234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.topic << " " << c.message);
    const test::Outcome out = test::RunTopic(c.message, c.topic);
    ASSERT_EQ(out.code, kOk);
    EXPECT_EQ(out.human, c.human);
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

// The error a subset limit must give for a working text, found the plain way: 0 when it fits.
int ExpectedLimitError(const std::string& text, bool ucc, Code128Subset subset) {
  auto has = [&](auto test) { return std::any_of(text.begin(), text.end(), test); };
  if (subset == Code128Subset::kA) return has([](char c) { return c >= 96; }) ? 4 : 0;
  if (subset == Code128Subset::kB) return has([](char c) { return c >= 1 && c < 32; }) ? 5 : 0;
  if (has([&](char c) {
        return !std::isdigit(static_cast<unsigned char>(c)) && !(ucc && c == '%');
      }))
    return kDigitsOnly;
  std::size_t start = 0;
  for (std::size_t end; start <= text.size(); start = end + 1) {
    end = std::min(text.find('%', start), text.size());
    if ((end - start) % 2 != 0) return 3;
  }
  return 0;
}

// Whatever the subsets chosen, every symbol must read back to its human-readable text and its
// bar code string must draw exactly its values; a symbol limited to one subset never leaves it,
// and a text that does not fit that subset is refused with the right error.
TEST(Code128, GeneratedMessagesReadBack) {
  std::mt19937 random(128);
  const std::string anyPool =
      std::string("0123456789012345678901234567890123456789") + "ABZ _@^`az{~\x7f%%\t\001\033\037";
  const std::string pools[] = {"0123456789ABZ _@^%\t\001\033\037", "0123456789ABZ _@^`az{~\x7f%",
                               "00112233445566778899%"};
  for (int round = 0; round < 6000; ++round) {
    const Code128Form form = random() % 2 ? kUcc : kPlain;
    const char option = "0123456789"[random() % 10];
    const Code128Mode mode = Code128ModeFor(form, option);
    const std::string& pool =
        mode.limited && random() % 4 != 0 ? pools[static_cast<int>(mode.subset)] : anyPool;
    std::string message;
    // The frame answers an empty message before any encoder runs.
    const int length = 1 + static_cast<int>(random() % 39);
    for (int i = 0; i < length; ++i) message += pool[random() % pool.size()];
    const int checkIncluded = static_cast<int>(random() % 2);
    const int addCheck = static_cast<int>(random() % 2);
    const bool ucc = form == kUcc;
    SCOPED_TRACE(testing::Message() << "message \"" << message << "\" form " << ucc << " option "
                                    << option << " I " << checkIncluded << " A " << addCheck);

    Code128Symbol symbol;
    const int code = BuildCode128Symbol(message.c_str(), checkIncluded, addCheck, mode, symbol);
    std::string working = message;
    if (checkIncluded && (!ucc || addCheck)) working.pop_back();
    if (ucc && addCheck) working += UccWorkingCheckDigit(working);
    ASSERT_EQ(code, mode.limited ? ExpectedLimitError(working, ucc, mode.subset) : kOk);
    if (code != kOk) continue;
    ASSERT_EQ(std::string(symbol.text, symbol.textLength), working);
    const std::vector<int> values = ValuesOf(symbol);
    ASSERT_LE(values.size(), 256u);
    EXPECT_EQ(ReadBack(values, ucc), working);
    if (mode.limited) {
      EXPECT_EQ(values[0], 103 + static_cast<int>(mode.subset));
      const int firstNonData = mode.subset == Code128Subset::kC ? 100 : 96;
      for (std::size_t i = 1; i + 2 < values.size(); ++i) {
        EXPECT_TRUE(values[i] < firstNonData || values[i] == 102) << "value " << values[i];
      }
    }

    char bar[kOutputBufferSize];
    ASSERT_EQ(test::CallEncoder(ucc ? kEan128Id : kCode128Id, message.c_str(), nullptr, bar,
                                checkIncluded, addCheck, option, nullptr, nullptr),
              kOk);
    EXPECT_EQ(std::string(bar), BarFor(values));
  }
}

}  // namespace
}  // namespace lumodb
