// SPDX-License-Identifier: MIT
// The digit helpers that every family shares.
#include "encoder/digits.h"

#include <gtest/gtest.h>

#include <string>

namespace lumodb {
namespace {

// One helper serves EAN/UPC (all digits), UCC/EAN-128 (digits among other characters) and ITF.
TEST(Gs1CheckDigit, WeighsThreeOneFromTheRightmostDigit) {
  const struct {
    const char* name;
    const char* text;
    char digit;
  } rows[] = {
      {"ean13", "590123412345", '7'},
      {"ean8", "9638507", '4'},
      {"upcaAsEan13", "003600029145", '2'},
      {"allZeros", "000000000000", '0'},
      {"evenCount", "4006381333", '9'},  // the rightmost weight is 3 whatever the count
      {"singleDigit", "3", '1'},
      {"singleSeven", "7", '9'},
      {"sscc", "10614141234567890", '8'},
      {"isbn13", "978030640615", '7'},
      {"itf14", "1540014128876", '3'},
      {"ucc with AI", "0010614141234567890", '8'},
      {"others passed over", "12%34", '8'},
      {"letters between", "A1B2", '3'},
      {"no digits", "ABC", '0'},
      {"empty", "", '0'},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Gs1CheckDigit(row.text), row.digit) << row.name;
  }
}

TEST(IsDigit, AcceptsOnlyAsciiDigits) {
  EXPECT_TRUE(AllDigits("0123456789"));
  EXPECT_TRUE(AllDigits(""));
  for (const char c : {' ', '-', '/', ':', 'A', '\0', '\x80', '\xB9', '\xFF'}) {
    EXPECT_FALSE(IsDigit(c)) << static_cast<int>(static_cast<unsigned char>(c));
    EXPECT_FALSE(AllDigits(std::string("12") + c + "3"))
        << static_cast<int>(static_cast<unsigned char>(c));
  }
}

}  // namespace
}  // namespace lumodb
