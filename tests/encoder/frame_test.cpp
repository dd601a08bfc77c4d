// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "encoder/registry.h"
#include "encoder/symbology.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

struct TopicCase {
  const char* name;
  const char* topic;
  int found, id, i, a, b, h;
  char option;
};

TEST(ParseTopic, ReadsCodeOptionAndFlags) {
  const std::string long91 = "C39-1." + std::string(84, 'x') + "B";  // flags past character 90
  const std::string dashAt90 = std::string("C39") + std::string(86, '.') + "-";  // 90th is "-"
  const TopicCase cases[] = {
      {"dialog topic", "C39-0.BA", 1, 1, 0, 1, 1, 0, '0'},
      {"lower-case code", "c39", 1, 1, 0, 0, 0, 0, '\0'},
      {"lower-case flags", "C39.bh", 1, 1, 0, 0, 0, 0, '\0'},
      {"only four flag characters count", "C39.XXXXBH", 1, 1, 0, 0, 0, 0, '\0'},
      {"flags in any order", "E13-1.AHIB", 1, 3, 1, 1, 1, 1, '1'},
      {"dash last gives no option", "E13-", 1, 3, 0, 0, 0, 0, '\0'},
      {"option after dot", "ITF.B-7", 1, 2, 0, 0, 1, 0, '7'},
      {"first match in table order", "E128-5.BH", 1, 19, 0, 0, 1, 1, '5'},
      {"unknown code keeps flags", "XYZ-1.B", 0, 0, 0, 0, 1, 0, '1'},
      {"empty topic", "", 0, 0, 0, 0, 0, 0, '\0'},
      {"code only up to dot", "ISBN.H", 1, 27, 0, 0, 0, 1, '\0'},
      {"copy", "COPY-0.BH", 1, 0, 0, 0, 1, 1, '0'},
      {"only 90 characters looked at", long91.c_str(), 1, 1, 0, 0, 0, 0, '1'},
      {"dash at character 90", dashAt90.c_str(), 1, 1, 0, 0, 0, 0, '\0'},
  };
  for (const TopicCase& c : cases) {
    SCOPED_TRACE(c.name);
    int id = -5, i = -5, a = -5, b = -5, h = -5;
    char option = 'z';
    EXPECT_EQ(ParseTopic(c.topic, &id, &i, &a, &b, &h, &option), c.found);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(i, c.i);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(option, c.option);
  }
}

TEST(ParseTopic, NullTopicLeavesOutputsAlone) {
  int id = 7, flag = 7;
  char option = 'q';
  EXPECT_EQ(ParseTopic(nullptr, &id, &flag, nullptr, nullptr, nullptr, &option), 0);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(option, 'q');
  EXPECT_EQ(ParseTopic("UE5", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST(BarcodeEncode, EmptiesSelectedOutputsAndAnswersUnknownCodes) {
  char human[kOutputBufferSize] = "old human";
  char bar[kOutputBufferSize] = "old bar";
  int humanLen = 99, barLen = 99;
  EXPECT_EQ(BarcodeEncode("ABC", human, bar, "XYZ-1.B", &humanLen, &barLen), kTopicNotFound);
  EXPECT_STREQ(bar, "");
  EXPECT_STREQ(human, "old human");  // H not asked for: untouched
  EXPECT_EQ(BarcodeEncode("ABC", human, bar, nullptr, &humanLen, &barLen), kTopicNotFound);
  EXPECT_EQ(humanLen, 99);

  // Every code without an encoder (but "Copy") succeeds and writes nothing.
  for (const SymbologyInfo& s : Symbologies()) {
    if (s.encoder || s.id == kCopyId) continue;
    const std::string topic = std::string(s.code) + "-0.BH";
    std::strcpy(human, "x");
    std::strcpy(bar, "y");
    EXPECT_EQ(BarcodeEncode("123", human, bar, topic.c_str(), &humanLen, &barLen), kOk) << topic;
    EXPECT_STREQ(human, "") << topic;
    EXPECT_STREQ(bar, "") << topic;
    EXPECT_EQ(humanLen, 99) << topic;
  }
}

TEST(BarcodeEncode, PassesFlagsAndOutputsToTheEncoder) {
  char human[kOutputBufferSize] = "keep";
  char bar[kOutputBufferSize];
  int humanLen = -1, barLen = -1;
  EXPECT_EQ(BarcodeEncode("CODE39", human, bar, "C39-0.BA", &humanLen, &barLen), kOk);
  EXPECT_STREQ(bar, "*CODE39W*");
  EXPECT_STREQ(human, "keep");  // humanOut is null for the encoder without H
  EXPECT_EQ(humanLen, 7);       // the length is still reported
  EXPECT_EQ(barLen, 9);
  EXPECT_EQ(BarcodeEncode("abc", human, bar, "C39-1.BH", nullptr, nullptr), 2);
}

// A null or empty message gets one answer whatever the encoder, and no encoder sees it.
TEST(BarcodeEncode, NullAndEmptyMessagesForEveryEncoder) {
  for (const SymbologyInfo& s : Symbologies()) {
    if (!s.encoder) continue;
    SCOPED_TRACE(s.code);
    const std::string topic = std::string(s.code) + "-1.BHIA";
    for (const char* message : {static_cast<const char*>(nullptr), ""}) {
      char human[kOutputBufferSize] = "x", bar[kOutputBufferSize] = "y";
      int humanLen = -7, barLen = -7;
      EXPECT_EQ(BarcodeEncode(message, human, bar, topic.c_str(), &humanLen, &barLen),
                message ? kOk : kNullMessage);
      EXPECT_STREQ(human, "");
      EXPECT_STREQ(bar, "");
      EXPECT_EQ(humanLen, -7);
      EXPECT_EQ(barLen, -7);
    }
  }
}

// The library hands the "Copy" notice back to its caller and never calls up with it.
TEST(BarcodeEncode, CopyReturnsItsNoticeAndCallsNothing) {
  int calls = 0;
  const NoticeSink sink{[](void* context, const char*) { ++*static_cast<int*>(context); }, &calls};
  char human[kOutputBufferSize] = "x", bar[kOutputBufferSize] = "y";
  EXPECT_EQ(BarcodeEncode("data", human, bar, "Copy-0.BH", nullptr, nullptr, &sink), kOk);
  EXPECT_EQ(calls, 0);
  EXPECT_STREQ(human, "");
  EXPECT_STREQ(bar, "");

  for (const char* topic : {"copy", "COPY-1.BHIA", "C39-0.B", "XYZ.B"}) {
    SCOPED_TRACE(topic);
    EncodeResult result{.human = human, .bar = bar, .capacity = kOutputBufferSize - 1};
    result.notice = "stale";
    EncodeTopic(ReadTopic(topic), "data", result);
    const bool copy = !std::strncmp(topic, "copy", 4) || !std::strncmp(topic, "COPY", 4);
    EXPECT_EQ(result.notice, copy ? CopyNoticeText() : nullptr);
  }
}

TEST(BarcodeErrorText, ChoosesTextsInOrder) {
  const struct {
    int code;
    const char* topic;
    const char* text;
  } cases[] = {
      {2, "C39-0.BA", "Extended character found. Use extended character format option."},
      {3, "C39-0.BA", "Error code not found."},
      {205, "NOPE", "Message must contain digits 0-9 only."},
      {207, "QR", "Result too long for this interface."},
      {208, "C39", "Error code not found."},
      {0, nullptr, "No error."},
      {-1, "XYZ-1.B", "Symbology ID not found."},
      {5, nullptr, "Symbology ID not found."},
      {-1, "C39", "Error code not found."},
      {1, "ITF", "No error."},
      {2, "ITF", "Error code not found."},
      {4, "ue5.b", "Message does not include a check digit, add check digit not specified."},
      {5, "E128", "CODE B selected but CODE A character found."},
      {1, "MSI", "Format not recognised."},
      {1, "ISBN", "Error code not found."},
      {1, "Copy", "Error code not found."},
      {201, "ISSN", "Message too long."},
  };
  for (const auto& c : cases) {
    char buffer[128];
    const int length = BarcodeErrorText(c.code, c.topic, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, c.text) << c.code << " " << (c.topic ? c.topic : "null");
    EXPECT_EQ(length, static_cast<int>(std::strlen(c.text)));
  }
}

TEST(BarcodeErrorText, CutsToTheBufferButReportsTheWholeLength) {
  char buffer[10];
  EXPECT_EQ(BarcodeErrorText(201, "C39", buffer, sizeof(buffer)), 17);
  EXPECT_STREQ(buffer, "Message t");
  EXPECT_EQ(BarcodeErrorText(0, "C39", nullptr, 0), 9);
}

}  // namespace
}  // namespace lumodb
