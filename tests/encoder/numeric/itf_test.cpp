// SPDX-License-Identifier: MIT
#include "encoder/numeric/itf.h"

#include <gtest/gtest.h>

#include <string>

#include "support/encoder_run.h"

namespace {

using lumodb::test::Join;
using lumodb::test::Repeat;
using lumodb::test::TopicRow;

TEST(Itf, Encodes) {
  const std::string ones511(511, '1');
  const TopicRow rows[] = {
      {"check digit added", "12345", "ITF-0.BHA", 0, "123457", "(SdUrRf)"},
      {"odd count gets a leading zero", "123", "ITF-0.BH", 0, "0123", "(JjOc)"},
      {"included check digit replaced", "1234", "ITF-0.BHIA", 0, "1236", "(SdVq)"},
      {"any included digit replaced", "1230", "ITF-0.BHIA", 0, "1236", "(SdVq)"},
      {"included check digit not verified", "1234", "ITF-0.BHI", 0, "1234", "(SdUr)"},
      {"thirteen digits", "1234567890123", "ITF-0.BHA", 0, "12345678901231", "(SdUrTqIoE{Sd[b)"},
      {"one digit with its check digit", "7", "ITF-0.BHA", 0, "79", "(Co)"},
      {"one digit padded", "7", "ITF-0.BH", 0, "07", "(Bn)"},
      {"backslash and vertical bar", "3370", "ITF.BH", 0, "3370", "(\\aA|)"},
      {"other characters dropped", "12-34", "ITF-0.BH", 0, "1234", "(SdUr)"},
      {"empty", "", "ITF-0.BHA", 0, "", ""},
      {"no digit", "ABC", "ITF-0.BHA", 0, "", ""},
      {"one digit cannot include a check", "7", "ITF-0.BHI", 204, "", ""},
      {"one digit cannot include a check, adding", "7", "ITF-0.BHIA", 204, "", ""},
      {"every character counts against the limit", std::string(590, 'a') + "1234567890", "ITF-0.BH",
       201, "", ""},
      {"512 characters accepted", Join({"x", ones511}), "ITF-0.BH", 0, Join({"0", ones511}),
       Join({"(Jj", Repeat("Wd", 255), ")"})},
      {"511 digits padded to 512", ones511, "ITF-0.BH", 0, Join({"0", ones511}),
       Join({"(Jj", Repeat("Wd", 255), ")"})},
      {"511 digits and the check digit", ones511, "ITF-0.BHA", 0, ones511 + "7",
       Join({"(", Repeat("Wd", 255), "Qh)"})},
      {"512 digits leave no room for a check digit", ones511 + "1", "ITF-0.BHA", 201, "", ""},
      {"512 digits with the check digit replaced", ones511 + "1", "ITF-0.BHIA", 0, ones511 + "7",
       Join({"(", Repeat("Wd", 255), "Qh)"})},
      {"512 digits as they stand", ones511 + "1", "ITF-0.BHI", 0, ones511 + "1",
       Join({"(", Repeat("Wd", 256), ")"})},
  };
  for (const TopicRow& row : rows) ExpectEncodes(row);
}

// Rebuilds the pair table from the narrow/wide patterns of the digits: bars from the first digit
// interleaved with spaces from the second, each five-element half read as a binary number (wide
// = 1, first element highest) and named by its rank among the 28 values that occur.
TEST(Itf, PairTableFollowsThePatterns) {
  const char* const patterns[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                    "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
  const auto rank = [](int value) {
    const int ranks[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                           16, 17, 18, 19, 20, -1, 21, -1, 22, 23, 24, 25, 26, -1, 27, -1};
    return ranks[value];
  };
  const auto halfValue = [](const char* elements[5], const int index[5]) {
    int value = 0;
    for (int i = 0; i < 5; ++i) value = 2 * value + (elements[i][index[i]] == 'w' ? 1 : 0);
    return value;
  };
  std::string table;
  for (int first = 0; first < 10; ++first) {
    for (int second = 0; second < 10; ++second) {
      const char* bars = patterns[first];
      const char* spaces = patterns[second];
      const char* firstHalf[5] = {bars, spaces, bars, spaces, bars};
      const int firstIndex[5] = {0, 0, 1, 1, 2};
      const char* secondHalf[5] = {spaces, bars, spaces, bars, spaces};
      const int secondIndex[5] = {2, 3, 3, 4, 4};
      table += static_cast<char>('A' + rank(halfValue(firstHalf, firstIndex)));
      table += static_cast<char>('a' + rank(halfValue(secondHalf, secondIndex)));
    }
  }
  EXPECT_EQ(table, std::string(lumodb::ItfPairTable));
}

}  // namespace
