#include "encoder/eanupc/upc.h"

#include <gtest/gtest.h>

#include "support/encoder_run.h"

namespace lumodb {
namespace {

using test::RunEncoder;

TEST(ExpandUpcE, MovesTheZerosByTheLastDigit) {
  struct Row {
    const char* upcE;
    const char* upcA;
  };
  const Row rows[] = {
      {"123450", "01200000345"},   {"123451", "01210000345"},
      {"123452", "01220000345"},   {"123453", "01230000045"},
      {"123454", "01234000005"},   {"123455", "01234500005"},
      {"123456", "01234500006"},   {"123457", "01234500007"},
      {"123458", "01234500008"},   {"123459", "01234500009"},
      {"425261", "04210000526"},   {"987653", "09870000065"},
      {"987654", "09876000005"},   {"987659", "09876500009"},
      {"4252619", "042100005269"},  // the check digit follows as the twelfth
      {"12345A", "0123450000A"},    // a non-digit last takes the last row and is copied
      {"1X3450", "01X00000345"},
  };
  for (const Row& row : rows) {
    char upcA[16];
    const int length = ExpandUpcE(row.upcE, static_cast<int>(std::strlen(row.upcE)), upcA);
    EXPECT_STREQ(upcA, row.upcA) << row.upcE;
    EXPECT_EQ(length, static_cast<int>(std::strlen(row.upcA))) << row.upcE;
  }
}

TEST(EncodeUpc, Encodes) {
  const test::EncoderRow rows[] = {
      {"upcaAdd", kUpcAId, "03600029145", "A", '0', "036000291452", "0DGAAA&MTLOPc"},
      {"upcaWrongCheckKept", kUpcAId, "036000291450", "I", '0', "036000291450", "0DGAAA&MTLOPa"},
      {"upcaReplaced", kUpcAId, "036000291450", "IA", '0', "036000291452", "0DGAAA&MTLOPc"},
      {"upcaNoMarker", kUpcAId, "03600029145", "A", '1', "036000291452", "0DGAAA&MTLOPc"},
      {"upcaNumberSystem9", kUpcAId, "98765432109", "A", '0', "987654321098", "9IHGFE&NMLKTi"},
      {"upceAdd", kUpcEId, "425261", "A", '0', "4252614", ":oCpmGB*"},
      {"upceWrongCheckKept", kUpcEId, "4252619", "I", '0', "4252619", ":oCFmGl/"},
      {"upceReplaced", kUpcEId, "4252619", "IA", '0', "4252614", ":oCpmGB*"},
      {"upceLastDigit3", kUpcEId, "987653", "A", '0', "9876539", ":tIHqFn/"},
      {"upceLastDigit4", kUpcEId, "987654", "A", '0', "9876547", ":tIrGpE-"},
      {"upceLastDigit9", kUpcEId, "987659", "A", '0', "9876590", ":tsrGFJ!"},
      {"upceNoMarker", kUpcEId, "987659", "A", '1', "9876590", ":tsrGFJ!"},
      // Kept check digits 1, 2, 3, 5, 6 and 8 read the remaining parity rows and end characters.
      {"upceCheck1", kUpcEId, "0000001", "I", '0', "0000001", ":kkAkAA%"},
      {"upceCheck2", kUpcEId, "0000002", "I", '0', "0000002", ":kkAAkA("},
      {"upceCheck3", kUpcEId, "0000003", "I", '0', "0000003", ":kkAAAk)"},
      {"upceCheck5", kUpcEId, "0000005", "I", '0', "0000005", ":kAAkkA+"},
      {"upceCheck6", kUpcEId, "0000006", "I", '0', "0000006", ":kAAAkk,"},
      {"upceCheck8", kUpcEId, "0000008", "I", '0', "0000008", ":kAkAAk."},
  };
  for (const test::EncoderRow& row : rows) ExpectEncodes(row);
}

// UPC-A tests the length before the digits; UPC-E tests length and flag I before the digits and
// the missing add flag after them.
TEST(EncodeUpc, RefusesInItsOwnOrder) {
  const test::RefusalRow rows[] = {
      {"upcaTen", kUpcAId, "0360002914", "A", 1},
      {"upcaLengthBeforeDigits", kUpcAId, "036000291X", "A", 1},
      {"upcaThirteen", kUpcAId, "0360002914520", "IA", 1},
      {"upcaLetter", kUpcAId, "0360002914A", "A", kDigitsOnly},
      {"upcaDigitsBeforeFlags", kUpcAId, "0360002914A", "", kDigitsOnly},
      {"upcaCheckIncludedNotSaid", kUpcAId, "036000291452", "A", 2},
      {"upcaNoCheckButIncluded", kUpcAId, "03600029145", "I", 3},
      {"upcaNoCheckNoAdd", kUpcAId, "03600029145", "", 4},
      {"upceFive", kUpcEId, "42526", "A", 1},
      {"upceEight", kUpcEId, "42526140", "I", 1},
      {"upceLetter", kUpcEId, "42526A", "A", kDigitsOnly},
      {"upceDigitsBeforeNoAdd", kUpcEId, "42526A", "", kDigitsOnly},
      {"upceFlagsBeforeDigits", kUpcEId, "42526A4", "A", 2},
      {"upceIncludedBeforeDigits", kUpcEId, "42526A", "I", 3},
      {"upceLetterInCheck", kUpcEId, "425261X", "I", kDigitsOnly},
      {"upceNoCheckNoAdd", kUpcEId, "425261", "", 4},
  };
  for (const test::RefusalRow& row : rows) ExpectRefuses(row, '0');
}

}  // namespace
}  // namespace lumodb
