// SPDX-License-Identifier: MIT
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
      {"upcaAdd", EncodeUpcA, "03600029145", "A", '0', "036000291452", "0DGAAA&MTLOPc"},
      {"upcaWrongCheckKept", EncodeUpcA, "036000291450", "I", '0', "036000291450", "0DGAAA&MTLOPa"},
      {"upcaReplaced", EncodeUpcA, "036000291450", "IA", '0', "036000291452", "0DGAAA&MTLOPc"},
      {"upcaNoMarker", EncodeUpcA, "03600029145", "A", '1', "036000291452", "0DGAAA&MTLOPc"},
      {"upcaNumberSystem9", EncodeUpcA, "98765432109", "A", '0', "987654321098", "9IHGFE&NMLKTi"},
      {"upceAdd", EncodeUpcE, "425261", "A", '0', "4252614", ":oCpmGB*"},
      {"upceWrongCheckKept", EncodeUpcE, "4252619", "I", '0', "4252619", ":oCFmGl/"},
      {"upceReplaced", EncodeUpcE, "4252619", "IA", '0', "4252614", ":oCpmGB*"},
      {"upceLastDigit3", EncodeUpcE, "987653", "A", '0', "9876539", ":tIHqFn/"},
      {"upceLastDigit4", EncodeUpcE, "987654", "A", '0', "9876547", ":tIrGpE-"},
      {"upceLastDigit9", EncodeUpcE, "987659", "A", '0', "9876590", ":tsrGFJ!"},
      {"upceNoMarker", EncodeUpcE, "987659", "A", '1', "9876590", ":tsrGFJ!"},
      // Kept check digits 1, 2, 3, 5, 6 and 8 read the remaining parity rows and end characters.
      {"upceCheck1", EncodeUpcE, "0000001", "I", '0', "0000001", ":kkAkAA%"},
      {"upceCheck2", EncodeUpcE, "0000002", "I", '0', "0000002", ":kkAAkA("},
      {"upceCheck3", EncodeUpcE, "0000003", "I", '0', "0000003", ":kkAAAk)"},
      {"upceCheck5", EncodeUpcE, "0000005", "I", '0', "0000005", ":kAAkkA+"},
      {"upceCheck6", EncodeUpcE, "0000006", "I", '0', "0000006", ":kAAAkk,"},
      {"upceCheck8", EncodeUpcE, "0000008", "I", '0', "0000008", ":kAkAAk."},
  };
  for (const test::EncoderRow& row : rows) ExpectEncodes(row);
}

// UPC-A tests the length before the digits; UPC-E tests length and flag I before the digits and
// the missing add flag after them.
TEST(EncodeUpc, RefusesInItsOwnOrder) {
  const test::RefusalRow rows[] = {
      {"upcaTen", EncodeUpcA, "0360002914", "A", 1},
      {"upcaLengthBeforeDigits", EncodeUpcA, "036000291X", "A", 1},
      {"upcaThirteen", EncodeUpcA, "0360002914520", "IA", 1},
      {"upcaLetter", EncodeUpcA, "0360002914A", "A", kDigitsOnly},
      {"upcaDigitsBeforeFlags", EncodeUpcA, "0360002914A", "", kDigitsOnly},
      {"upcaCheckIncludedNotSaid", EncodeUpcA, "036000291452", "A", 2},
      {"upcaNoCheckButIncluded", EncodeUpcA, "03600029145", "I", 3},
      {"upcaNoCheckNoAdd", EncodeUpcA, "03600029145", "", 4},
      {"upceFive", EncodeUpcE, "42526", "A", 1},
      {"upceEight", EncodeUpcE, "42526140", "I", 1},
      {"upceLetter", EncodeUpcE, "42526A", "A", kDigitsOnly},
      {"upceDigitsBeforeNoAdd", EncodeUpcE, "42526A", "", kDigitsOnly},
      {"upceFlagsBeforeDigits", EncodeUpcE, "42526A4", "A", 2},
      {"upceIncludedBeforeDigits", EncodeUpcE, "42526A", "I", 3},
      {"upceLetterInCheck", EncodeUpcE, "425261X", "I", kDigitsOnly},
      {"upceNoCheckNoAdd", EncodeUpcE, "425261", "", 4},
  };
  for (const test::RefusalRow& row : rows) ExpectRefuses(row, '0');
}

}  // namespace
}  // namespace lumodb
