// SPDX-License-Identifier: MIT
// The AI fields of a record: names taken from the first row, the join of each record.
#include "convert/gs1_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumodb {
namespace {

std::vector<FieldSlot> Slots(const std::vector<const char*>& texts) {
  std::vector<FieldSlot> slots;
  for (const char* text : texts) slots.push_back({0, text});
  return slots;
}

TEST(Gs1Message, TakesNamesFromTheFirstRow) {
  const struct {
    const char* name;
    std::vector<const char*> header;
    const char* why;  // null: the names are taken
  } cases[] = {
      // clang-format off
      {"blanks and case aside", {"Batch", " gtin ", "EXPIRY"}, nullptr},
      {"a name missing", {"GTIN", "Batch"}, "AI (17): no field of the first row is named \"Expiry\""},
      {"a name twice", {"GTIN", "Expiry", "expiry"}, "AI (17): fields 2 and 3 are both named \"Expiry\": give the field's number"},
      // clang-format on
  };
  const std::vector<AiFieldSource> sources = {
      {"01", 0, "GTIN"}, {"17", 0, "Expiry"}, {"10", 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gs1Message message(sources);
    const std::vector<FieldSlot> header = Slots(c.header);
    char why[kAiFieldsWhySize] = "";
    const bool taken =
        message.TakeNames(header.data(), static_cast<int>(header.size()), why, sizeof why);
    EXPECT_EQ(taken, c.why == nullptr);
    if (c.why) {
      EXPECT_STREQ(why, c.why);
      continue;
    }
    const char* ai = nullptr;
    EXPECT_EQ(message.MissingField(2, &ai), 3);
    EXPECT_STREQ(ai, "17");
    EXPECT_EQ(message.MissingField(3, &ai), 0);
    const std::vector<FieldSlot> record = Slots({"AB(1", "09506000134352", "2027-12-31"});
    ASSERT_TRUE(message.Build(record.data(), why, sizeof why)) << why;
    EXPECT_STREQ(message.message(), "(01)09506000134352(17)271231(10)AB\\(1");
  }
}

TEST(Gs1Message, ReadsAiFieldSources) {
  const struct {
    const char* text;
    const char* ai;
    int field;
    const char* name;
  } cases[] = {
      {"01=GTIN", "01", 0, "GTIN"},
      {"17=3", "17", 3, ""},
      {"10= Lot number ", "10", 0, "Lot number"},
      {"7003=x=y", "7003", 0, "x=y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    AiFieldSource source;
    char why[kAiFieldsWhySize] = "";
    ASSERT_TRUE(ReadAiFieldSource(c.text, &source, why, sizeof why)) << why;
    EXPECT_EQ(source.ai, c.ai);
    EXPECT_EQ(source.field, c.field);
    EXPECT_EQ(source.name, c.name);
  }
}

}  // namespace
}  // namespace lumodb
