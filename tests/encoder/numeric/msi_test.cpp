// SPDX-License-Identifier: MIT
#include "encoder/numeric/msi.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/encoder_run.h"

namespace {

using lumodb::test::Join;
using lumodb::test::TopicRow;

TEST(Msi, Encodes) {
  const TopicRow rows[] = {
      {"mod 10", "1234567", "MSI-0.BHA", 0, "12345674", "(12345674)"},
      {"mod 10 mod 10", "1234567", "MSI-1.BHA", 0, "123456741", "(123456741)"},
      {"mod 10 mod 11", "1234567", "MSI-2.BHA", 0, "123456742", "(123456742)"},
      {"mod 11 value 10", "12345678901", "MSI-2.BHA", 0, "123456789015?", "(123456789015?)"},
      {"mod 11 value 10, short", "16", "MSI-2.BHA", 0, "166?", "(166?)"},
      {"included check digit replaced", "12345670", "MSI-0.BHIA", 0, "12345674", "(12345674)"},
      {"two included characters replaced", "123456799", "MSI-2.BHIA", 0, "123456742",
       "(123456742)"},
      {"included check digit not verified", "1234567", "MSI-0.BHI", 0, "1234567", "(1234567)"},
      {"other characters dropped", "AB12-3", "MSI-0.BH", 0, "123", "(123)"},
      {"option ignored without flags", "1234567", "MSI-3.BH", 0, "1234567", "(1234567)"},
      {"unknown option when adding", "1234567", "MSI-3.BHA", 1, "", ""},
      {"unknown option when included", "1234567", "MSI-3.BHI", 1, "", ""},
      {"no option when adding", "1234567", "MSI.BHA", 1, "", ""},
      {"option before length", "1", "MSI-3.BHI", 1, "", ""},
      {"empty", "", "MSI-0.BHA", 0, "", ""},
      {"no digit, unknown option", "ABC", "MSI-3.BHA", 0, "", ""},
      {"one digit cannot include mod 10", "1", "MSI-0.BHI", 204, "", ""},
      {"two digits can include mod 10", "12", "MSI-0.BHIA", 0, "18", "(18)"},
      {"two digits cannot include two", "12", "MSI-1.BHI", 204, "", ""},
      {"two digits cannot include two, adding", "12", "MSI-1.BHIA", 204, "", ""},
      {"too long, digits or not", std::string(510, 'a') + "123", "MSI-0.BH", 201, "", ""},
      {"512 digits without adding", std::string(512, '1'), "MSI-0.BH", 0, std::string(512, '1'),
       Join({"(", std::string(512, '1'), ")"})},
      {"509 digits and mod 10", std::string(509, '1'), "MSI-0.BHA", 0, std::string(509, '1') + "6",
       Join({"(", std::string(509, '1'), "6)"})},
      {"510 digits and mod 10", std::string(510, '1'), "MSI-0.BHA", 201, "", ""},
      {"508 digits and mod 10 mod 10", std::string(508, '1'), "MSI-1.BHA", 0,
       std::string(508, '1') + "81", Join({"(", std::string(508, '1'), "81)"})},
      {"509 digits and mod 10 mod 10", std::string(509, '1'), "MSI-1.BHA", 201, "", ""},
      {"508 digits and mod 10 mod 11", std::string(508, '1'), "MSI-2.BHA", 0,
       std::string(508, '1') + "88", Join({"(", std::string(508, '1'), "88)"})},
      {"509 digits and mod 10 mod 11", std::string(509, '1'), "MSI-2.BHA", 201, "", ""},
      {"512 digits with two replaced", std::string(512, '1'), "MSI-2.BHIA", 0,
       std::string(510, '1') + "55", Join({"(", std::string(510, '1'), "55)"})},
  };
  for (const TopicRow& row : rows) ExpectEncodes(row);
}

// The mod-10 check in its other form: the digits in odd positions from the right, read as one
// decimal number and doubled, then the digits of the product and of the even positions added.
char Mod10ByDoubledNumber(const std::string& digits) {
  std::string odd;
  int sum = 0;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if ((n - i) % 2 == 1) {
      odd += digits[i];
    } else {
      sum += digits[i] - '0';
    }
  }
  int carry = 0;
  for (int i = static_cast<int>(odd.size()) - 1; i >= 0; --i) {
    const int doubled = 2 * (odd[i] - '0') + carry;
    sum += doubled % 10;
    carry = doubled / 10;
  }
  sum += carry;
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

TEST(Msi, Mod10AgreesWithTheDoubledNumber) {
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    std::string digits(1 + random() % 600, '0');
    for (char& d : digits) d = static_cast<char>('0' + random() % 10);
    ASSERT_EQ(lumodb::MsiMod10(digits.data(), static_cast<int>(digits.size())),
              Mod10ByDoubledNumber(digits))
        << digits;
  }
}

}  // namespace
