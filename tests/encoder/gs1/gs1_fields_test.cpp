// SPDX-License-Identifier: MIT
// Element strings joined from (AI, value) pairs: dates in every form a spreadsheet or a person
// gives them, escaping, and the reasons a join is refused.
#include "encoder/gs1/gs1_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

struct JoinCase {
  const char* name;
  std::vector<Gs1Field> fields;
  const char* joined;  // null: refused
  const char* why;     // the reason when refused
};

TEST(JoinGs1Fields, WritesBracketedStringsAndRefusesWhatIsNoDate) {
  // clang-format off
  const JoinCase cases[] = {
      {"GTIN, batch, expiry as given", {{"01", "09506000134352"}, {"10", "ABC"}, {"17", "271231"}}, "(01)09506000134352(10)ABC(17)271231", nullptr},
      {"expiry as a spreadsheet serial", {{"01", "09506000134352"}, {"17", "46752"}}, "(01)09506000134352(17)271231", nullptr},
      {"expiry as an ISO date", {{"17", "2027-12-31"}}, "(17)271231", nullptr},
      {"leap day from a serial", {{"11", "46812"}}, "(11)280229", nullptr},
      {"leap day as ISO", {{"15", "2028-02-29"}}, "(15)280229", nullptr},
      {"first day of 2000", {{"13", "36526"}}, "(13)000101", nullptr},
      {"four-digit date AI", {{"7006", "2027-01-05"}}, "(7006)270105", nullptr},
      {"date of birth keeps its century", {{"7250", "1961-07-04"}}, "(7250)19610704", nullptr},
      {"date of birth from a serial", {{"7250", "22466"}}, "(7250)19610704", nullptr},
      {"date of birth in its own form", {{"7250", "19610704"}}, "(7250)19610704", nullptr},
      {"harvest range in its own form", {{"7007", "270101270131"}}, "(7007)270101270131", nullptr},
      {"test-by date with time", {{"7011", "2712311530"}}, "(7011)2712311530", nullptr},
      {"day 00 passes in its own form", {{"17", "271200"}}, "(17)271200", nullptr},
      {"a date-like value of another AI is left alone", {{"10", "2027-12-31"}}, "(10)2027-12-31", nullptr},
      {"017 is not AI 17", {{"017", "2027-12-31"}}, "(017)2027-12-31", nullptr},
      {"a bracket in a value is escaped", {{"10", "A(B)"}, {"21", "(1"}}, "(10)A\\(B)(21)\\(1", nullptr},
      {"day first is no date", {{"17", "31/12/2027"}}, nullptr, "AI (17): '31/12/2027' is not a date: write 2027-12-31 or 271231"},
      {"a month that does not exist", {{"17", "2027-13-01"}}, nullptr, "AI (17): '2027-13-01' is not a date: write 2027-12-31 or 271231"},
      {"February 30th", {{"16", "2027-02-30"}}, nullptr, "AI (16): '2027-02-30' is not a date: write 2027-12-31 or 271231"},
      {"no leap day in 2027", {{"16", "2027-02-29"}}, nullptr, "AI (16): '2027-02-29' is not a date: write 2027-12-31 or 271231"},
      {"ISO without leading zeros", {{"17", "2027-1-5"}}, nullptr, "AI (17): '2027-1-5' is not a date: write 2027-12-31 or 271231"},
      {"serial with a time of day", {{"17", "46752.5"}}, nullptr, "AI (17): '46752.5' is not a date: write 2027-12-31 or 271231"},
      {"serial 0", {{"17", "0"}}, nullptr, "AI (17): '0' is not a date: write 2027-12-31 or 271231"},
      {"seven digits for YYMMDD", {{"17", "2712310"}}, nullptr, "AI (17): '2712310' is not a date: write 2027-12-31 or 271231"},
      {"date of birth day first", {{"7250", "04.07.1961"}}, nullptr, "AI (7250): '04.07.1961' is not a date: write 2027-12-31 or 20271231"},
      {"a year YYMMDD reads in another century", {{"17", "2107-01-01"}}, nullptr, "AI (17): 2107-01-01 is outside the years 2000 to 2099 that YYMMDD writes"},
      {"a serial before 2000", {{"11", "36525"}}, nullptr, "AI (11): 1999-12-31 is outside the years 2000 to 2099 that YYMMDD writes"},
      {"an empty value", {{"01", "09506000134352"}, {"10", ""}}, nullptr, "AI (10): the value is empty"},
      {"an AI of letters", {{"0A", "1"}}, nullptr, "AI '0A' is not 2 to 4 digits"},
      {"an AI too long", {{"01234", "1"}}, nullptr, "AI '01234' is not 2 to 4 digits"},
      {"a backslash would hide the next AI", {{"10", "AB\\"}, {"17", "271231"}}, nullptr, "AI (10): '\\' is in none of GS1's character sets"},
      {"no pairs", {}, nullptr, "no AI given"},
  };
  // clang-format on
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    char out[128];
    char why[kGs1FieldsWhySize];
    const int length = JoinGs1Fields(c.fields, out, sizeof out, why, sizeof why);
    if (c.joined) {
      EXPECT_EQ(length, static_cast<int>(std::string(c.joined).size()));
      EXPECT_STREQ(out, c.joined);
      EXPECT_STREQ(why, "");
    } else {
      EXPECT_EQ(length, -1);
      EXPECT_STREQ(why, c.why);
    }
  }
}

TEST(JoinGs1Fields, ARefusedJoinStillShowsTheValuesAsGiven) {
  const Gs1Field fields[] = {{"01", "09506000134352"}, {"17", "31/12/2027"}, {"11", "46081"}};
  char out[128], why[kGs1FieldsWhySize];
  EXPECT_EQ(JoinGs1Fields(fields, out, sizeof out, why, sizeof why), -1);
  EXPECT_STREQ(out, "(01)09506000134352(17)31/12/2027(11)46081");
}

TEST(JoinGs1Fields, RefusesWhatDoesNotFitAndNeverWritesPastTheBuffer) {
  const Gs1Field fields[] = {{"01", "09506000134352"}, {"10", "ABC(((("}};
  const std::string whole = "(01)09506000134352(10)ABC\\(\\(\\(\\(";
  char out[64], why[kGs1FieldsWhySize];
  for (int capacity : {1, 5, static_cast<int>(whole.size())}) {
    SCOPED_TRACE(capacity);
    std::fill(std::begin(out), std::end(out), 'x');
    EXPECT_EQ(JoinGs1Fields(fields, out, capacity, why, sizeof why), -1);
    EXPECT_EQ(std::string(out), whole.substr(0, static_cast<std::size_t>(capacity - 1)));
    EXPECT_EQ(out[capacity], 'x');
    EXPECT_EQ(std::string(why),
              "the element string is longer than " + std::to_string(capacity - 1) + " characters");
  }
  EXPECT_EQ(JoinGs1Fields(fields, out, static_cast<int>(whole.size()) + 1, why, sizeof why),
            static_cast<int>(whole.size()));
  const std::vector<Gs1Field> tooMany(kMaxGs1Fields + 1, Gs1Field{"10", "A"});
  char large[512];
  EXPECT_EQ(JoinGs1Fields(tooMany, large, sizeof large, why, sizeof why), -1);
  EXPECT_STREQ(why, "49 AIs: a GS1 symbol holds at most 48");
}

// The joined string is what the GS1 codes read: a joined date reaches the symbol in its AI's
// form.
TEST(JoinGs1Fields, TheJoinedStringEncodesInEveryGs1Code) {
  const Gs1Field fields[] = {{"01", "09506000134352"}, {"17", "46752"}, {"10", "AB12"}};
  char joined[128], why[kGs1FieldsWhySize];
  ASSERT_GT(JoinGs1Fields(fields, joined, sizeof joined, why, sizeof why), 0);
  std::vector<char> human(kMaxResultLength + 1), bar(kMaxResultLength + 1);
  for (const SymbologyInfo& s : Symbologies()) {
    if (!TakesGs1Fields(s.id)) continue;
    SCOPED_TRACE(s.code);
    Topic topic = ReadTopic((std::string(s.code) + "-0").c_str());
    topic.bar = topic.human = true;
    EncodeResult result{.human = human.data(), .bar = bar.data(), .capacity = kMaxResultLength};
    ASSERT_EQ(EncodeTopic(topic, joined, result), kOk);
    EXPECT_NE(std::string(human.data()).find("271231"), std::string::npos) << human.data();
  }
}

}  // namespace
}  // namespace lumodb
