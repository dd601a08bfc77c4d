// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lumodb/barcode.h"
#include "lumodb/lumodb.h"

namespace {

struct Result {
  int code;
  std::string bar, human;
};

Result CEncode(const char* topic, const char* message) {
  char bar[LUMODB_OUTPUT_SIZE] = "untouched", human[LUMODB_OUTPUT_SIZE] = "untouched";
  const int code = lumodb_encode(topic, message, bar, sizeof(bar), human, sizeof(human));
  return {code, bar, human};
}

Result CxxEncode(const char* topic, const char* message) {
  char bar[lumodb::kOutputBufferSize] = "", human[lumodb::kOutputBufferSize] = "";
  const int code = lumodb::BarcodeEncode(message, human, bar, topic, nullptr, nullptr);
  return {code, bar, human};
}

// A Topic without B or H still gives both results; I, A and the option act as in a conversion.
TEST(CInterface, EncodesAsTheCxxEntryWithBothResults) {
  struct Case {
    const char* topic;     // given to lumodb_encode
    const char* cxxTopic;  // the same with flags B and H, given to BarcodeEncode
    const char* message;
  };
  const Case cases[] = {
      {"E13-0.BHA", "E13-0.BHA", "590123412345"},
      {"E13-0.A", "E13-0.BHA", "590123412345"},
      {"e13-0", "E13-0.BH", "590123412345"},  // no A: the encoder's own error
      {"E13-0.I", "E13-0.BHI", "5901234123457"},
      {"E13-0.AB", "E13-0.BHA", "590123412345"},
      {"UE5-0.A", "UE5-0.BHA", "0123456512345"},
      {"C39-0.A", "C39-0.BHA", "CODE39"},
      {"C128-0", "C128-0.BH", "Lumo 2026"},
      {"E128-0.A", "E128-0.BHA", "(00)34012345000000001"},
      {"C93-0.A", "C93-0.BHA", "\xC3\xA9"},  // UTF-8 bytes: the encoder's own error
      {"PNET-0.A", "PNET-0.BHA", "12345"},
      {"ISBN-0.H", "ISBN-0.BH", "9780306406157"},
      {"TELE-1", "TELE-1.BH", "123"},
      {"Copy", "Copy.BH", "x"},
      {"E13-0.A", "E13-0.BHA", ""},  // empty message: no error, nothing written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.topic) + " " + c.message);
    const Result expected = CxxEncode(c.cxxTopic, c.message);
    const Result got = CEncode(c.topic, c.message);
    EXPECT_EQ(got.code, expected.code);
    EXPECT_EQ(got.bar, expected.bar);
    EXPECT_EQ(got.human, expected.human);
  }
  const Result ean = CEncode("E13-0.A", "590123412345");
  EXPECT_EQ(ean.bar, "5JabCDekLMNOPRl");
  EXPECT_EQ(ean.human, "5901234123457");
}

TEST(CInterface, ErrorsLeaveEveryBufferEmpty) {
  struct Case {
    const char* topic;
    const char* message;
    int code;
  };
  const Case cases[] = {
      {"XYZ-0.BH", "1", LUMODB_TOPIC_NOT_FOUND},
      {"", "1", LUMODB_TOPIC_NOT_FOUND},
      {"E13-0.BH", "590123412345", 4},
      {"E13-0.BHA", "59012341234X", lumodb::kDigitsOnly},
      {"C39-0.BH", nullptr, lumodb::kNullMessage},
      // An empty message makes no 2-D symbol: an error here, as it is a notice in a run.
      {"QR-0", "", lumodb::kMessageEmpty},
      {"DM-R.BH", "", lumodb::kMessageEmpty},
      {"GDM-0", "", lumodb::kMessageEmpty},
      {"DLQR-0", "", lumodb::kMessageEmpty},
      // UTF-8 in shape but not in fact: named as an invalid character, not as a long message.
      {"QR-0", "\xED\xA0\x80", lumodb::kInvalidCharacter},
      {"DM-0", "ab\xE0\x80\x80", lumodb::kInvalidCharacter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    const Result got = CEncode(c.topic, c.message);
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.bar, "");
    EXPECT_EQ(got.human, "");
  }
  EXPECT_EQ(CEncode(nullptr, "1").code, LUMODB_TOPIC_NOT_FOUND);
}

// The Topic is checked as a person typed it: what the library would read past is refused, with
// the reason in the error text; the code is matched in any case.
TEST(CInterface, RefusesATopicThatIsNotWhatWasMeant) {
  struct Case {
    const char* topic;
    int code;
    const char* text;  // lumodb_error_text's, for LUMODB_TOPIC_INVALID
  };
  const Case cases[] = {
      {"c39-0.bha", LUMODB_TOPIC_INVALID, "flags are upper case: B H I A (c39-0.BHA?)"},
      {"C39-0.BX", LUMODB_TOPIC_INVALID, "\"X\" is not a flag: flags are up to four of B H I A"},
      {"C39-0.BHIAB", LUMODB_TOPIC_INVALID,
       "at most four flags are read: B H I A (\"BHIAB\" given)"},
      {"E13-Z.BH", LUMODB_TOPIC_INVALID, "\"Z\" is not a format option of E13; it offers: 0 1"},
      {"UA-1.BH", LUMODB_TOPIC_INVALID, "\"1\" is not a format option of UA; it offers: 0"},
      {"C128-01.B", LUMODB_TOPIC_INVALID,
       "\"01\" is not a format option of C128; it offers: 0 1 2 3"},
      {"C39-.A", LUMODB_TOPIC_INVALID,
       "\"-\" needs one format option character after it; C39 offers: 0 1"},
      {"ITF.A-0", LUMODB_TOPIC_INVALID,
       "the option comes before the flags: CODE-OPTION.FLAGS, as in ITF-0.BH"},
      {"TELE-2", LUMODB_TOPIC_INVALID, "\"2\" is not a format option of TELE; it offers: 0 1"},
      {"C39-0.BA..........................x", LUMODB_TOPIC_INVALID,
       "\".\" is not a flag: flags are up to four of B H I A"},
      {"C39-0.B.....................................", LUMODB_TOPIC_INVALID,
       "Topic is longer than 43 characters."},
      {"XYZ-0.bh", LUMODB_TOPIC_NOT_FOUND, nullptr},
      {"coda-d.BH", LUMODB_OK, nullptr},  // Codabar's options are case-sensitive letters
      {"e13-1.HBBA", LUMODB_OK, nullptr},
      {"TELE-0", LUMODB_OK, nullptr},
      {"C39.", LUMODB_OK, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    const Result got = CEncode(c.topic, "12345");
    if (c.code == LUMODB_OK) {  // the Topic passes: the encoder answers the message
      EXPECT_NE(got.code, LUMODB_TOPIC_INVALID);
      EXPECT_NE(got.code, LUMODB_TOPIC_NOT_FOUND);
      continue;
    }
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.bar, "");
    EXPECT_EQ(got.human, "");
    if (!c.text) continue;
    char text[LUMODB_OUTPUT_SIZE];
    EXPECT_EQ(lumodb_error_text(c.code, c.topic, text, sizeof(text)), std::strlen(c.text));
    EXPECT_STREQ(text, c.text);
  }
}

// A result written over the message, the Topic or the other result would corrupt what is still
// read: such calls are refused before anything is written.
TEST(CInterface, RefusesOverlappingBuffers) {
  char one[LUMODB_OUTPUT_SIZE] = "590123412345";
  char other[LUMODB_OUTPUT_SIZE] = "untouched";
  char topic[] = "E13-0.A";
  struct Case {
    const char* name;
    const char* topic;
    const char* message;
    char* bar;
    std::size_t barSize;
    char* human;
    std::size_t humanSize;
  };
  const Case cases[] = {
      {"message as the bar code", topic, one, one, sizeof one, other, sizeof other},
      {"message as the text", topic, one, other, sizeof other, one, sizeof one},
      {"one buffer for both", topic, one + 100, other, sizeof other, other, sizeof other},
      {"halves that overlap", topic, one, other, 300, other + 200, 300},
      {"Topic in a result", topic, one, topic, sizeof topic, other, sizeof other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::strcpy(one, "590123412345");
    std::strcpy(other, "untouched");
    EXPECT_EQ(lumodb_encode(c.topic, c.message, c.bar, c.barSize, c.human, c.humanSize),
              LUMODB_BUFFERS_OVERLAP);
    EXPECT_STREQ(one, "590123412345");
    EXPECT_STREQ(other, "untouched");
    EXPECT_STREQ(topic, "E13-0.A");
  }
  // Halves of one area that do not overlap are two buffers.
  EXPECT_EQ(lumodb_encode(topic, "590123412345", other, 258, other + 258, 258), LUMODB_OK);
  EXPECT_STREQ(other, "5JabCDekLMNOPRl");
  char text[LUMODB_OUTPUT_SIZE];
  lumodb_error_text(LUMODB_BUFFERS_OVERLAP, topic, text, sizeof text);
  EXPECT_STREQ(text, "The message, the Topic and the two result buffers must not overlap.");
}

TEST(CInterface, BuffersAreSizedByTheCaller) {
  // "5JabCDekLMNOPRl" is 15 characters, "5901234123457" 13.
  char bar[16], human[14];
  EXPECT_EQ(lumodb_encode("E13-0.A", "590123412345", bar, 16, human, 14), LUMODB_OK);
  EXPECT_STREQ(bar, "5JabCDekLMNOPRl");
  EXPECT_STREQ(human, "5901234123457");

  std::strcpy(bar, "untouched");
  EXPECT_EQ(lumodb_encode("E13-0.A", "590123412345", bar, 16, human, 13), LUMODB_BUFFER_TOO_SMALL);
  EXPECT_STREQ(bar, "");  // no half result either
  EXPECT_STREQ(human, "");
  EXPECT_EQ(lumodb_encode("E13-0.A", "590123412345", bar, 0, nullptr, 0), LUMODB_BUFFER_TOO_SMALL);

  // A null buffer is a result not wanted.
  EXPECT_EQ(lumodb_encode("E13-0.A", "590123412345", nullptr, 0, human, 14), LUMODB_OK);
  EXPECT_STREQ(human, "5901234123457");
}

TEST(CInterface, ErrorTexts) {
  struct Case {
    int code;
    const char* topic;
    const char* text;
  };
  const Case cases[] = {
      {0, "E13", "No error."},
      {4, "E13-0.B", "Message does not include a check digit, add check digit not specified."},
      {205, "XYZ", "Message must contain digits 0-9 only."},
      {LUMODB_TOPIC_NOT_FOUND, "XYZ", "Symbology ID not found."},
      {LUMODB_BUFFER_TOO_SMALL, "E13", "Output buffer too small."},
      {3, "C39", "Error code not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    char text[LUMODB_OUTPUT_SIZE];
    EXPECT_EQ(lumodb_error_text(c.code, c.topic, text, sizeof(text)), std::strlen(c.text));
    EXPECT_STREQ(text, c.text);
  }
  char small[10] = "untouched";
  EXPECT_EQ(lumodb_error_text(203, "C39", small, sizeof(small)),
            std::strlen("Message is empty (i.e. zero length)."));
  EXPECT_STREQ(small, "Message i");
  EXPECT_EQ(lumodb_error_text(LUMODB_BUFFER_TOO_SMALL, "C39", small, 4), 24u);
  EXPECT_STREQ(small, "Out");
  EXPECT_EQ(lumodb_error_text(203, "C39", small, 0), 36u);
  EXPECT_STREQ(small, "Out");  // size 0: nothing written
}

TEST(CInterface, ErrorReasonsNameTheAiAndItsRule) {
  struct Case {
    const char* topic;
    const char* message;
    const char* reason;
  };
  const Case cases[] = {
      {"GDM", "(01)09506000134352(17)271331", "AI (17): month 13 does not exist"},
      {"DLQR", "https://id.gs1.org/01/09506000134352?17=271331",
       "AI (17): month 13 does not exist"},
      {"E128-0", "(8010)9506000abc(8011)1", "AI (8010): 'a' is not in GS1's 39-character set"},
      {"E13-0", "590123412345",
       "Message does not include a check digit, add check digit not specified."},
      {"XYZ", "1", "Symbology ID not found."},
      {"GDM", "(01)09506000134352", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    char text[LUMODB_OUTPUT_SIZE] = "stale";
    EXPECT_EQ(lumodb_error_reason(c.topic, c.message, text, sizeof text), std::strlen(c.reason));
    EXPECT_STREQ(text, c.reason);
  }
  char small[8];
  EXPECT_EQ(lumodb_error_reason("GDM", "(17)271331", small, sizeof small), 32u);
  EXPECT_STREQ(small, "AI (17)");
}

TEST(CInterface, ListsTheSymbologiesWithTheirFonts) {
  const std::size_t count = lumodb_symbology_count();
  ASSERT_GT(count, 20u);
  for (std::size_t i = 0; i < count; ++i) {
    const char *code = nullptr, *name = nullptr, *family = nullptr;
    ASSERT_EQ(lumodb_symbology(i, &code, &name, &family), 1);
    ASSERT_TRUE(code && name && family);
    SCOPED_TRACE(code);
    EXPECT_NE(lumodb_encode(code, "1", nullptr, 0, nullptr, 0), LUMODB_TOPIC_NOT_FOUND);
    EXPECT_STREQ(lumodb_font_family(code), family);
    EXPECT_NE(*name, '\0');
  }
  const char* untouched = "untouched";
  const char* code = untouched;
  EXPECT_EQ(lumodb_symbology(count, &code, nullptr, nullptr), 0);
  EXPECT_EQ(code, untouched);

  struct Case {
    const char* topic;
    const char* family;  // null: unknown code
  };
  const Case cases[] = {
      {"E13-0.BHA", "Lumo EAN"}, {"ua5", "Lumo UPC"}, {"E128-0.B", "Lumo Code 128"},
      {"C39-1", "Lumo Code 39"}, {"ISBN.H", "OCRA"},  {"Copy", ""},
      {"XYZ-0.B", nullptr},      {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic ? c.topic : "null");
    const char* family = lumodb_font_family(c.topic);
    if (!c.family) {
      EXPECT_EQ(family, nullptr);
    } else {
      EXPECT_STREQ(family, c.family);
    }
  }
}

TEST(CInterface, Version) {
  EXPECT_STREQ(lumodb_version(), LUMODB_EXPECTED_VERSION);
}

}  // namespace
