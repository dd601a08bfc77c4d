#include "encoder/eanupc/addon.h"

#include <gtest/gtest.h>

#include "support/encoder_run.h"

namespace lumodb {
namespace {

using test::RunEncoder;

TEST(EncodeAddOn, Encodes) {
  const test::EncoderRow rows[] = {
      {"e132", kEan13Plus2Id, "59012341234512", "A", '0', "590123412345712",
       "5JabCDekLMNOPRl #V$W"},
      {"e132Marker", kEan13Plus2Id, "59012341234512", "A", '1', "590123412345712",
       "5JabCDekLMNOPRl #V$W<"},
      {"e132Included", kEan13Plus2Id, "590123412345712", "I", '0', "590123412345712",
       "5JabCDekLMNOPRl #V$W"},
      {"e132Replaced", kEan13Plus2Id, "590123412345012", "IA", '0', "590123412345712",
       "5JabCDekLMNOPRl #V$W"},
      {"e132Value0", kEan13Plus2Id, "59012341234500", "A", '0', "590123412345700",
       "5JabCDekLMNOPRl #U$U"},
      {"e132Value1", kEan13Plus2Id, "59012341234501", "A", '0', "590123412345701",
       "5JabCDekLMNOPRl #U$v"},
      {"e132Value2", kEan13Plus2Id, "59012341234502", "A", '0', "590123412345702",
       "5JabCDekLMNOPRl #u$W"},
      {"e132Value3", kEan13Plus2Id, "59012341234503", "A", '0', "590123412345703",
       "5JabCDekLMNOPRl #u$x"},
      {"e132Sevens", kEan13Plus2Id, "59012341234577", "A", '0', "590123412345777",
       "5JabCDekLMNOPRl #\\$|"},
      {"e135", kEan13Plus5Id, "97803064061551995", "A", '0', "978030640615751995",
       "9HiaDaGkOKQLPRl #Z$v$^$~$Z"},
      {"e135MarkerOnAddOnOnly", kEan13Plus5Id, "97803064061551995", "A", '1', "978030640615751995",
       "9HiaDaGkOKQLPRl #Z$v$^$~$Z<"},
      {"e135Zeros", kEan13Plus5Id, "59012341234500000", "A", '0', "590123412345700000",
       "5JabCDekLMNOPRl #u$u$U$U$U"},
      {"e82Marker", kEan8Plus2Id, "963850705", "A", '1', "9638507405", "!JGDIkPKROl #U$z<"},
      {"e82OptionBIsNoMarker", kEan8Plus2Id, "963850705", "A", 'B', "9638507405",
       "lJGDIkPKROl #U$z"},
      {"e85", kEan8Plus5Id, "963850786521", "A", '0', "9638507486521", "lJGDIkPKROl #]${$z$W$V"},
      {"e85Included", kEan8Plus5Id, "9638507086521", "I", '1', "9638507086521",
       "!JGDIkPKRKl #]${$z$W$V<"},
      {"ua2", kUpcAPlus2Id, "0360002914503", "A", '0', "03600029145203", "0DGAAA&MTLOPc#u$x"},
      {"ua5Marker", kUpcAPlus5Id, "0360002914586521", "A", '1', "03600029145286521",
       "0DGAAA&MTLOPc#]${$z$W$V<"},
      {"ue2", kUpcEPlus2Id, "42526102", "A", '0', "425261402", ":oCpmGB*#u$W"},
      {"ue2Included", kUpcEPlus2Id, "425261902", "I", '0', "425261902", ":oCFmGl/#u$W"},
      {"ue5Marker", kUpcEPlus5Id, "42526100025", "A", '1', "425261400025", ":oCpmGB*#u$U$U$W$z<"},
  };
  for (const test::EncoderRow& row : rows) ExpectEncodes(row);
}

// The five-digit patterns not reached above, through a UPC main symbol (no gap).
TEST(AppendAddOn5, ChoosesThePatternByCheckValue) {
  struct Row {
    const char* addOn;
    const char* bar;
  };
  const Row rows[] = {
      {"09000", "#u$^$u$U$U"},  // 81: value 1
      {"08000", "#u$]$U$u$U"},  // 72: value 2
      {"05000", "#U$Z$u$u$U"},  // 45: value 5
      {"04000", "#U$Y$U$u$u"},  // 36: value 6
      {"02000", "#U$w$U$U$u"},  // 18: value 8
      {"01000", "#U$V$u$U$u"},  // 9: value 9
  };
  for (const Row& row : rows) {
    char human[8] = "";
    char bar[16] = "";
    AppendAddOn5(false, row.addOn, 5, human, bar, '0');
    EXPECT_STREQ(human, row.addOn);
    EXPECT_STREQ(bar, row.bar) << row.addOn;
  }
}

TEST(EncodeAddOn, RefusesInItsOwnOrder) {
  const test::RefusalRow rows[] = {
      {"e132NoCheckNoAdd", kEan13Plus2Id, "59012341234512", "", 4},
      {"e132CheckIncludedNotSaid", kEan13Plus2Id, "590123412345712", "A", 2},
      {"e132NoCheckButIncluded", kEan13Plus2Id, "59012341234512", "I", 3},
      {"e132Thirteen", kEan13Plus2Id, "5901234123451", "A", 1},
      {"e132Sixteen", kEan13Plus2Id, "5901234123457123", "IA", 1},
      {"e132LetterInMain", kEan13Plus2Id, "59012341234A12", "A", kDigitsOnly},
      {"e132LengthBeforeDigits", kEan13Plus2Id, "97803064061A", "A", 1},
      {"e132FlagsBeforeDigits", kEan13Plus2Id, "59012341234A123", "A", 2},
      {"e135LetterInAddOn", kEan13Plus5Id, "978030640615519A5", "A", kDigitsOnly},
      {"e135DigitsBeforeFlags", kEan13Plus5Id, "9780306406157ABCDE", "A", kDigitsOnly},
      {"e135DigitsBeforeLength", kEan13Plus5Id, "97803064061A", "A", kDigitsOnly},
      {"e135NoCheckNoAdd", kEan13Plus5Id, "97803064061551995", "", 4},
      {"e135Sixteen", kEan13Plus5Id, "9780306406155199", "A", 1},
      {"e82LengthBeforeDigits", kEan8Plus2Id, "9638507X", "A", 1},
      {"e82NoCheckButIncluded", kEan8Plus2Id, "963850705", "I", 3},
      {"e85CheckIncludedNotSaid", kEan8Plus5Id, "9638507486521", "A", 2},
      {"ua2Twelve", kUpcAPlus2Id, "036000291450", "A", 1},
      {"ua5LetterInMain", kUpcAPlus5Id, "0360002914X86521", "A", kDigitsOnly},
      {"ue2LetterInMain", kUpcEPlus2Id, "42526A02", "A", kDigitsOnly},
      {"ue2CheckIncludedNotSaid", kUpcEPlus2Id, "425261402", "A", 2},
      {"ue5Ten", kUpcEPlus5Id, "42526A0002", "A", 1},
      {"ue5NoCheckNoAdd", kUpcEPlus5Id, "42526100025", "", 4},
      // A non-digit in the add-on part gets the digit error from every form ...
      {"e132LetterInAddOn", kEan13Plus2Id, "5901234123451A", "A", kDigitsOnly},
      {"e82LetterInAddOn", kEan8Plus2Id, "9638507-5", "A", kDigitsOnly},
      {"e85SpaceInAddOn", kEan8Plus5Id, "9638507 6521", "A", kDigitsOnly},
      {"ua2LetterInAddOn", kUpcAPlus2Id, "03600029145AB", "A", kDigitsOnly},
      {"ua5HighByteInAddOn", kUpcAPlus5Id,
       "0360002914586\xB9"
       "21",
       "A", kDigitsOnly},
      {"ue2LetterInAddOn", kUpcEPlus2Id, "4252610X", "A", kDigitsOnly},
      {"ue5LetterInAddOn", kUpcEPlus5Id, "4252614ABCDE", "I", kDigitsOnly},
      // ... but only after the main number was encoded: its errors come first.
      {"ua2MainErrorFirst", kUpcAPlus2Id, "03600029145AB", "", 4},
      {"ue5MainErrorFirst", kUpcEPlus5Id, "425261ABCDE", "", 4},
  };
  for (const test::RefusalRow& row : rows) ExpectRefuses(row, '1');
}

}  // namespace
}  // namespace lumodb
