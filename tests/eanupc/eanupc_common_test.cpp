#include "eanupc/eanupc_common.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lumodb {
namespace {

TEST(EanCheckDigit, WeighsThreeOneFromTheRight) {
  struct Row {
    const char* name;
    const char* digits;
    int expected;
  };
  const Row rows[] = {
      {"ean13", "590123412345", 7},
      {"ean8", "9638507", 4},
      {"upcaAsEan13", "003600029145", 2},
      {"allZeros", "000000000000", 0},
      {"evenCount", "4006381333", 9},  // the rightmost weight is 3 whatever the count
      {"singleDigit", "3", 1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(EanCheckDigit(row.digits, static_cast<int>(std::strlen(row.digits))), row.expected)
        << row.name;
  }
}

TEST(CheckPolicy, LengthTimesFlagsGrid) {
  constexpr int kNoError = 0;
  constexpr auto kAppend = CheckDecision::kAppend;
  constexpr auto kReplace = CheckDecision::kReplace;
  constexpr auto kKeep = CheckDecision::kKeep;
  struct Row {
    int length;
    const char* flags;
    int error;
    CheckDecision decision;  // only read without error
  };
  const Row rows[] = {
      {11, "", 1, kAppend},         {11, "I", 1, kAppend},  {11, "A", 1, kAppend},
      {11, "IA", 1, kAppend},       {12, "", 4, kAppend},   {12, "I", 3, kAppend},
      {12, "A", kNoError, kAppend}, {12, "IA", 3, kAppend}, {13, "", 2, kAppend},
      {13, "I", kNoError, kKeep},   {13, "A", 2, kAppend},  {13, "IA", kNoError, kReplace},
      {14, "", 1, kAppend},         {14, "IA", 1, kAppend}, {0, "A", 1, kAppend},
  };
  for (const Row& row : rows) {
    const int checkIncluded = std::strchr(row.flags, 'I') ? 1 : 0;
    const int addCheck = std::strchr(row.flags, 'A') ? 1 : 0;
    auto decision = static_cast<CheckDecision>(-1);
    const int error =
        CheckPolicy(static_cast<std::size_t>(row.length), 12, checkIncluded, addCheck, &decision);
    EXPECT_EQ(error, row.error) << row.length << " " << row.flags;
    if (row.error == kNoError) {
      EXPECT_EQ(decision, row.decision) << row.length << " " << row.flags;
    }
  }
}

TEST(EanDigitTest, AcceptsOnlyAsciiDigits) {
  EXPECT_TRUE(AllEanDigits("0123456789", 10));
  for (const char c : {' ', '-', '/', ':', 'A', '\0', '\x80', '\xB9', '\xFF'}) {
    EXPECT_FALSE(IsEanDigit(c)) << static_cast<int>(static_cast<unsigned char>(c));
  }
}

}  // namespace
}  // namespace lumodb
