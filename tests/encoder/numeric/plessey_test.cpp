// SPDX-License-Identifier: MIT
#include "encoder/numeric/plessey.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/encoder_run.h"

namespace {

using lumodb::test::Join;
using lumodb::test::TopicRow;

TEST(Plessey, Encodes) {
  const std::string ones511(511, '1');
  const TopicRow rows[] = {
      {"crc", "1234", "PLY-0.BHA", 0, "12340D", "(12340D)"},
      {"inverse crc", "1234", "PLY-2.BHA", 0, "1234F2", "(1234F2)"},
      {"lowercase letters", "abcdef", "PLY-0.BHA", 0, "ABCDEFF4", "(ABCDEFF4)"},
      {"check value 10", "9", "PLY-0.BHA", 0, "90A", "(90A)"},
      {"check value 10 as X", "9", "PLY-1.BHA", 0, "90X", "(90X)"},
      {"inverse check value 10", "3", "PLY-2.BHA", 0, "36A", "(36A)"},
      {"inverse check value 10 as X", "3", "PLY-3.BHA", 0, "36X", "(36X)"},
      {"X in the data is 10", "1X", "PLY-0.BHA", 0, "1XF7", "(1XF7)"},
      {"A in the data is 10", "1A", "PLY-0.BHA", 0, "1AF7", "(1AF7)"},
      {"A in the data stays A", "1A", "PLY-1.BHA", 0, "1AF7", "(1AF7)"},
      {"A to X without a 10 changes nothing", "1234", "PLY-1.BHA", 0, "12340D", "(12340D)"},
      {"unknown option", "9", "PLY-4.BHA", 0, "90A", "(90A)"},
      {"no option", "9", "PLY.BHA", 0, "90A", "(90A)"},
      {"included check characters replaced", "123499", "PLY-0.BHIA", 0, "12340D", "(12340D)"},
      {"correct check characters kept", "12340D", "PLY-0.BHIA", 0, "12340D", "(12340D)"},
      {"included check characters not verified", "123499", "PLY-0.BHI", 0, "123499", "(123499)"},
      {"other characters dropped", "12g34", "PLY-0.BH", 0, "1234", "(1234)"},
      {"lowercase x", "x", "PLY-0.BH", 0, "X", "(X)"},
      {"empty", "", "PLY-0.BHA", 0, "", ""},
      {"no Plessey character", "GHIJ", "PLY-0.BHA", 0, "", ""},
      {"two characters cannot include checks", "12", "PLY-0.BHI", 204, "", ""},
      {"two characters cannot include checks, adding", "12", "PLY-0.BHIA", 204, "", ""},
      {"three characters can include checks", "123", "PLY-0.BHI", 0, "123", "(123)"},
      {"too long, characters or not", std::string(500, '-') + "123456789ABCD", "PLY-0.BH", 201, "",
       ""},
      {"512 characters as they stand", ones511 + "1", "PLY-0.BH", 0, ones511 + "1",
       Join({"(", ones511, "1)"})},
      {"511 characters and the checks", ones511, "PLY-0.BHA", 0, ones511 + "B0",
       Join({"(", ones511, "B0)"})},
      {"512 characters leave no room for the checks", ones511 + "1", "PLY-0.BHA", 201, "", ""},
      {"512 characters with the checks replaced", ones511 + "1", "PLY-0.BHIA", 0,
       std::string(510, '1') + "1B", Join({"(", std::string(510, '1'), "1B)"})},
  };
  for (const TopicRow& row : rows) ExpectEncodes(row);
}

// The check bits by long division: the data bits (each character least significant bit first)
// followed by eight zero bits, divided by x^8 + x^7 + x^6 + x^5 + x^3 + 1; the remainder's
// coefficients from x^7 down are the check bits, four to each check character, bit 0 first.
std::string CrcByDivision(const std::string& data, bool inverse) {
  const int generator[9] = {1, 1, 1, 1, 0, 1, 0, 0, 1};  // x^8 first
  std::vector<int> bits;
  for (char c : data) {
    const int value = c == 'X' ? 10 : (c <= '9' ? c - '0' : c - 'A' + 10);
    for (int bit = 0; bit < 4; ++bit) bits.push_back((value >> bit) & 1);
  }
  const std::size_t dataBits = bits.size();
  bits.resize(dataBits + 8, 0);
  for (std::size_t i = 0; i < dataBits; ++i) {
    if (bits[i] == 0) continue;
    for (int j = 0; j < 9; ++j) bits[i + j] ^= generator[j];
  }
  std::string check;
  for (int nibble = 0; nibble < 2; ++nibble) {
    int value = 0;
    for (int bit = 0; bit < 4; ++bit) value |= (bits[dataBits + 4 * nibble + bit] ^ inverse) << bit;
    check += "0123456789ABCDEF"[value];
  }
  return check;
}

TEST(Plessey, CrcAgreesWithLongDivision) {
  const char alphabet[] = "0123456789ABCDEFX";
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string text(1 + random() % 300, '0');
    for (char& c : text) c = alphabet[random() % 17];
    const bool inverse = round % 2 == 1;
    const int length = static_cast<int>(text.size());
    text.resize(text.size() + 2);
    ASSERT_EQ(lumodb::PlesseyAppendCrc(text.data(), length, 0, {false, inverse}), length + 2);
    ASSERT_EQ(text.substr(length), CrcByDivision(text.substr(0, length), inverse))
        << text << " inverse " << inverse;
  }
}

}  // namespace
