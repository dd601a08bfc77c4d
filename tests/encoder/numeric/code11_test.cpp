// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "encoder/registry.h"
#include "support/encoder_run.h"

namespace {

using lumodb::test::Join;
using lumodb::test::Repeat;
using lumodb::test::TopicRow;

TEST(Code11, Encodes) {
  const std::string longest = Repeat("0123456789-", 46) + "01234";  // 511 characters
  const TopicRow rows[] = {
      // A published worked example: C 8, then K 9 over the data and C.
      {"C and K example", "12-12345-67890", "C11-0.BHA", 0, "12-12345-6789089",
       "(12-12345-6789089)"},
      {"no check without A", "123-45", "C11-0.BH", 0, "123-45", "(123-45)"},
      {"C for ten characters", "0123456789", "C11-0.BHA", 0, "01234567890", "(01234567890)"},
      {"K above ten", "01234567890", "C11-0.BHA", 0, "0123456789019", "(0123456789019)"},
      {"no option as 0", "01234567890", "C11.BHA", 0, "0123456789019", "(0123456789019)"},
      {"C only", "01234567890", "C11-1.BHA", 0, "012345678901", "(012345678901)"},
      {"C and K always", "123-45", "C11-2.BHA", 0, "123-4552", "(123-4552)"},
      {"check value 10 is '-'", "-", "C11-2.BHA", 0, "--8", "(--8)"},
      {"flag I: the message carries its checks", "123-455", "C11-0.BHIA", 0, "123-455",
       "(123-455)"},
      {"longest", longest, "C11-0.BH", 0, longest, Join({"(", longest, ")"})},
      {"longest with C and K", longest, "C11-0.BHA", 0, longest + "09",
       Join({"(", longest, "09)"})},
      {"one too many", longest + "1", "C11-0.BH", 201, "", ""},
      {"letter", "12A", "C11-0.BHA", 206, "", ""},
      {"start/stop character is not data", "(12)", "C11-0.BH", 206, "", ""},
  };
  for (const TopicRow& row : rows) ExpectEncodes(row);
}

TEST(Code11, RefusalNamesTheCharacterAndWhere) {
  char detail[lumodb::kDetailSize] = "x";
  char bar[lumodb::kOutputBufferSize];
  const lumodb::EncodeRequest request{.message = "12-3\xC3\xA9"};
  lumodb::EncodeResult result{.bar = bar,
                              .capacity = lumodb::kMaxOutputLength,
                              .detail = detail,
                              .detailCapacity = sizeof detail};
  ASSERT_EQ(lumodb::EncodeCode11(request, result), lumodb::kInvalidCharacter);
  EXPECT_STREQ(detail,
               "Message contains invalid character: 0xC3 at position 5; Code 11 takes the digits "
               "0-9 and '-' only.");
}

}  // namespace
