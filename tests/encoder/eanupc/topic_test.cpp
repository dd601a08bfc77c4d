// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// Each code of the family reaches its encoder with the flags and option of its Topic.
TEST(EanUpcTopics, ReachTheirEncoders) {
  struct Row {
    const char* topic;
    const char* message;
    const char* human;
    const char* bar;
  };
  const Row rows[] = {
      {"E13-1.BHA", "590123412345", "5901234123457", "5JabCDekLMNOPR>"},
      {"E132-1.BHA", "59012341234512", "590123412345712", "5JabCDekLMNOPRl #V$W<"},
      {"E135-0.BHA", "97803064061551995", "978030640615751995", "9HiaDaGkOKQLPRl #Z$v$^$~$Z"},
      {"UA-0.BHA", "03600029145", "036000291452", "0DGAAA&MTLOPc"},
      {"UA2-0.BHA", "0360002914503", "03600029145203", "0DGAAA&MTLOPc#u$x"},
      {"UA5-1.BHA", "0360002914586521", "03600029145286521", "0DGAAA&MTLOPc#]${$z$W$V<"},
      {"UE-0.BHI", "4252619", "4252619", ":oCFmGl/"},
      {"UE2-0.BHA", "42526102", "425261402", ":oCpmGB*#u$W"},
      {"UE5-1.BHA", "42526100025", "425261400025", ":oCpmGB*#u$U$U$W$z<"},
      {"E8-B.BHA", "9638507", "96385074", "lJGDIkPKRO>"},
      {"E82-1.BHA", "963850705", "9638507405", "!JGDIkPKROl #U$z<"},
      {"E85-0.BHIA", "9638507086521", "9638507486521", "lJGDIkPKROl #]${$z$W$V"},
      {"ISBN-0.BH", "0-306-40615", "0306406152", "ISBN 0-306-40615-2"},
      {"ISSN-1.BHA", "0317-847", "03178471", "0317-8471"},
  };
  for (const Row& row : rows) {
    char human[kOutputBufferSize];
    char bar[kOutputBufferSize];
    EXPECT_EQ(BarcodeEncode(row.message, human, bar, row.topic, nullptr, nullptr), kOk)
        << row.topic;
    EXPECT_STREQ(human, row.human) << row.topic;
    EXPECT_STREQ(bar, row.bar) << row.topic;
  }
}

TEST(EanUpcTopics, ErrorTextsOfTheFamily) {
  struct Row {
    const char* topic;
    const char* message;
    int code;
    const char* text;
  };
  const Row rows[] = {
      {"E13-0.BA", "59012341234", 1, "Message incorrect length"},
      {"UA-0.B", "036000291452", 2, "Message includes a check digit."},
      {"UE-0.BI", "425261", 3,
       "Message does not include a check digit, includes check digit specified."},
      {"E85-0.B", "963850786521", 4,
       "Message does not include a check digit, add check digit not specified."},
      {"UE2-0.BA", "4252610X", kDigitsOnly, "Message must contain digits 0-9 only."},
      {"ISSN-0.BA", "031784", kMessageTooShort, "Message too short."},
  };
  for (const Row& row : rows) {
    char bar[kOutputBufferSize] = "x";
    ASSERT_EQ(BarcodeEncode(row.message, nullptr, bar, row.topic, nullptr, nullptr), row.code)
        << row.topic;
    EXPECT_STREQ(bar, "") << row.topic;
    char text[128];
    BarcodeErrorText(row.code, row.topic, text, sizeof text);
    EXPECT_STREQ(text, row.text) << row.topic;
  }
}

}  // namespace
}  // namespace lumodb
