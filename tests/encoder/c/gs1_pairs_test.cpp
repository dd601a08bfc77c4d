// SPDX-License-Identifier: MIT
// GS1 symbols from (AI, value) pairs through the C interface.
#include <gtest/gtest.h>

#include <string>

#include "lumodb/lumodb.h"

namespace {

const char* const kAis[] = {"01", "10", "17"};
const char* const kValues[] = {"09506000134352", "ABC", "46752"};

TEST(CGs1Pairs, JoinsAndEncodesAsTheElementString) {
  char element[64], why[160] = "untouched";
  ASSERT_EQ(lumodb_join_gs1(kAis, kValues, 3, element, sizeof element, why, sizeof why), LUMODB_OK);
  EXPECT_STREQ(element, "(01)09506000134352(10)ABC(17)271231");
  EXPECT_STREQ(why, "");

  for (const char* topic : {"GDM-0", "DLQR-0", "E128-0"}) {
    SCOPED_TRACE(topic);
    char bar[LUMODB_OUTPUT_SIZE], human[LUMODB_OUTPUT_SIZE];
    char joinedBar[LUMODB_OUTPUT_SIZE], joinedHuman[LUMODB_OUTPUT_SIZE];
    ASSERT_EQ(lumodb_encode_gs1(topic, kAis, kValues, 3, bar, sizeof bar, human, sizeof human),
              LUMODB_OK);
    ASSERT_EQ(
        lumodb_encode(topic, element, joinedBar, sizeof joinedBar, joinedHuman, sizeof joinedHuman),
        LUMODB_OK);
    EXPECT_STREQ(bar, joinedBar);
    EXPECT_STREQ(human, joinedHuman);
  }
}

TEST(CGs1Pairs, RefusesWithAReasonAndEmptyBuffers) {
  const char* const badDate[] = {"09506000134352", "ABC", "31/12/2027"};
  const char* const nullValue[] = {"09506000134352", nullptr, "271231"};
  const struct {
    const char* name;
    const char* const* ais;
    const char* const* values;
    std::size_t count;
    const char* why;
  } cases[] = {
      {"not a date", kAis, badDate, 3,
       "AI (17): '31/12/2027' is not a date: write 2027-12-31 or 271231"},
      {"a null value", kAis, nullValue, 3, "pair 2 has no value"},
      {"null arrays", nullptr, nullptr, 1, "pair 1 has no AI"},
      {"no pairs", kAis, kValues, 0, "no AI given"},
      {"more than a symbol holds", kAis, kValues, 49, "49 AIs: a GS1 symbol holds at most 48"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char element[64] = "untouched", why[160] = "";
    EXPECT_EQ(lumodb_join_gs1(c.ais, c.values, c.count, element, sizeof element, why, sizeof why),
              LUMODB_GS1_FIELDS_INVALID);
    EXPECT_STREQ(why, c.why);
    EXPECT_STREQ(element, "");
    char bar[16] = "untouched", human[16] = "untouched";
    EXPECT_EQ(
        lumodb_encode_gs1("GDM-0", c.ais, c.values, c.count, bar, sizeof bar, human, sizeof human),
        LUMODB_GS1_FIELDS_INVALID);
    EXPECT_STREQ(bar, "");
    EXPECT_STREQ(human, "");
  }

  char bar[16] = "untouched", human[16] = "untouched", text[128];
  EXPECT_EQ(lumodb_encode_gs1("E13-0", kAis, kValues, 3, bar, sizeof bar, human, sizeof human),
            LUMODB_NOT_GS1_TOPIC);
  EXPECT_STREQ(bar, "");
  lumodb_error_text(LUMODB_NOT_GS1_TOPIC, "E13-0", text, sizeof text);
  EXPECT_STREQ(text, "AIs and values build a GS1 element string: the Topic's code is no GS1 code.");
  EXPECT_EQ(lumodb_encode_gs1("XYZ", kAis, kValues, 3, bar, sizeof bar, human, sizeof human),
            LUMODB_TOPIC_NOT_FOUND);
  EXPECT_EQ(lumodb_encode_gs1("GDM-0.bh", kAis, kValues, 3, bar, sizeof bar, human, sizeof human),
            LUMODB_TOPIC_INVALID);

  char shortElement[10];
  EXPECT_EQ(lumodb_join_gs1(kAis, kValues, 3, shortElement, sizeof shortElement, nullptr, 0),
            LUMODB_BUFFER_TOO_SMALL);
  EXPECT_STREQ(shortElement, "");
}

}  // namespace
