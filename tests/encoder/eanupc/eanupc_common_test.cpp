// SPDX-License-Identifier: MIT
#include "encoder/eanupc/eanupc_common.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lumodb {
namespace {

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

}  // namespace
}  // namespace lumodb
