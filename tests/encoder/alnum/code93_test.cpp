#include "encoder/alnum/code93.h"

#include <gtest/gtest.h>

#include <string>

#include "encoder/symbology.h"
#include "lumodb/barcode.h"
#include "support/encoder_run.h"

namespace lumodb {
namespace {

using test::RunEncoder;

struct EncodeCase {
  const char* name;
  std::string message;
  char option;
  int checkIncluded;
  int addCheck;
  std::string human;
  std::string bar;
};

TEST(Code93, Encodes) {
  const EncodeCase cases[] = {
      // Worked examples.
      {"capitals and digits", "TEST93", '0', 0, 1, "TEST93+6", "<TEST93+6>"},
      {"space drawn as underscore", "CODE 93", '0', 0, 1, "CODE 93E0", "<CODE_93E0>"},
      {"lower case and a shift as K", "Code93", '0', 0, 1, "Code93A[", "<C]O]D]E93A[>"},
      {"optional shifts off", "$1.5", '0', 0, 0, "$1.5", "<$1.5>"},
      // A reader only takes (/) before a letter: the option writes the full sequence.
      {"optional shifts on", "$1.5", '1', 0, 0, "$1.5", "<[D[Q[N[U>"},
      {"every optional shift", "$%+-./0123456789", '1', 0, 0, "$%+-./0123456789",
       "<[D[E[K[M[N[O[P[Q[R[S[T[U[V[W[X[Y>"},
      {"checks over the shifts written", "$1.5", '1', 0, 1, "$1.5[X", "<[D[Q[N[U[X>"},
      {"no option leaves them direct", "$1.5", '\0', 0, 0, "$1.5", "<$1.5>"},
      // Full ASCII needs no option.
      {"lower case", "a", '0', 0, 0, "a", "<]A>"},
      {"control 1", "\001", '0', 0, 0, "\001", "<(A>"},
      {"control 27", "\033", '0', 0, 0, "\033", "<)A>"},
      {"at sign", "@", '0', 0, 0, "@", "<)V>"},
      {"every shift kind", "\x7f`:!~", '0', 0, 0, "\x7f`:!~", "<)T)W[Z[A)S>"},
      // Check characters that are a shift character or a space are never expanded.
      {"C a shift, K a space", "6Y", '0', 0, 1, "6Y] ", "<6Y]_>"},
      {"C a space", " ", '0', 0, 1, "  K", "<__K>"},
      {"weights wrap after 20 and 15", "0123456789ABCDEFGHIJKLMNOPQRST", '0', 0, 1,
       "0123456789ABCDEFGHIJKLMNOPQRSTN4", "<0123456789ABCDEFGHIJKLMNOPQRSTN4>"},
      // Included check characters.
      {"replaced check characters", "TEST93XY", '0', 1, 1, "TEST93+6", "<TEST93+6>"},
      {"checks over one character", "ABC", '0', 1, 1, "AAU", "<AAU>"},
      {"replaces the last two expanded characters", "ABa", '0', 1, 1, "AV-", "<ABV->"},
      {"included checks kept without A", "TEST93XY", '0', 1, 0, "TEST93XY", "<TEST93XY>"},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectEncoded(RunEncoder(kCode93Id, c.message.c_str(), c.checkIncluded, c.addCheck, c.option),
                  c.human, c.bar);
  }
}

TEST(Code93, CheckChars) {
  const struct {
    const char* text;
    int n;
    char c;
    char k;
  } cases[] = {
      {"TEST93", 6, '+', '6'},
      {"TEST93XY", 6, '+', '6'},
      {"C]O]D]E93", 9, 'A', '['},
      {"0123456789ABCDEFGHIJKLMNOPQRST", 30, 'N', '4'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Code93Check check = Code93CheckChars(c.text, c.n);
    EXPECT_EQ(check.c, c.c);
    EXPECT_EQ(check.k, c.k);
  }
}

struct LimitCase {
  const char* name;
  std::string message;
  char option;
  int checkIncluded;
  int addCheck;
  int expected;
  int barLength;  // on success
};

TEST(Code93, LimitsAndErrors) {
  const LimitCase cases[] = {
      {"256 capitals", std::string(256, 'A'), '0', 0, 0, kOk, 258},
      {"257 capitals", std::string(257, 'A'), '0', 0, 0, kMessageTooLong, 0},
      {"254 capitals take checks", std::string(254, 'A'), '0', 0, 1, kOk, 258},
      {"255 capitals with A", std::string(255, 'A'), '0', 0, 1, kMessageTooLong, 0},
      {"256 capitals with I and A", std::string(256, 'A'), '0', 1, 1, kOk, 258},
      {"128 lower case fill the places", std::string(128, 'a'), '0', 0, 0, kOk, 258},
      {"129 lower case", std::string(129, 'a'), '0', 0, 0, kMessageTooLong, 0},
      {"127 lower case take checks", std::string(127, 'a'), '0', 0, 1, kOk, 258},
      {"128 lower case leave no room for checks", std::string(128, 'a'), '0', 0, 1, kMessageTooLong,
       0},
      {"128 digits with the option", std::string(128, '7'), '1', 0, 0, kOk, 258},
      {"129 digits with the option", std::string(129, '7'), '1', 0, 0, kMessageTooLong, 0},
      {"129 digits without it", std::string(129, '7'), '0', 0, 0, kOk, 131},
      {"one character with I", "A", '0', 1, 0, kTooShortForCheck, 0},
      {"two characters with I and A", "AB", '0', 1, 1, kTooShortForCheck, 0},
      {"too short wins over a high byte", "\x80\x80", '0', 1, 0, kTooShortForCheck, 0},
      {"high byte first",
       "\x80"
       "AB",
       '0', 0, 0, kCode93AsciiAbove127, 0},
      {"high byte last with the option", "AB\xFF", '1', 0, 0, kCode93AsciiAbove127, 0},
      {"overflow before a high byte", std::string(129, 'a') + "\x80", '0', 0, 0, kMessageTooLong,
       0},
      {"high byte before an overflow", "\x80" + std::string(129, 'a'), '0', 0, 0,
       kCode93AsciiAbove127, 0},
      {"length wins over a high byte", std::string(256, 'A') + "\x80", '0', 0, 0, kMessageTooLong,
       0},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBarLengthOrNothing(
        RunEncoder(kCode93Id, c.message.c_str(), c.checkIncluded, c.addCheck, c.option), c.expected,
        c.barLength);
  }
}

TEST(Code93, ThroughTopic) {
  char human[kOutputBufferSize];
  char bar[kOutputBufferSize];
  ASSERT_EQ(BarcodeEncode("$1.5", human, bar, "C93-1.BHA", nullptr, nullptr), kOk);
  EXPECT_STREQ(human, "$1.5[X");
  EXPECT_STREQ(bar, "<[D[Q[N[U[X>");
}

}  // namespace
}  // namespace lumodb
