// SPDX-License-Identifier: MIT
// UPC-A and UPC-E in the UPC font. Both take their check digit and their check-digit errors from
// the EAN-13 encoder: UPC-A is an EAN-13 with a leading zero, UPC-E a zero-suppressed UPC-A.
#include "encoder/eanupc/upc.h"

#include <cstring>

#include "encoder/eanupc/eanupc_common.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr int kUpcADataLength = 11;
constexpr int kUpcAHumanLength = 12;
constexpr int kUpcEDataLength = 6;
constexpr int kEan13HumanLength = 13;

// Indexed by the UPC-E check digit: the set of each of the six digits ("O" odd set A, "E" the
// UPC-E even set).
constexpr const char* UpcEParityTable[10] = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                             "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};

// Indexed by the row of the last UPC-E digit (0 to 2, 3, 4, any other): the eleven UPC-A digits,
// each cell "1" to "6" the UPC-E digit at that place, "0" a zero.
constexpr const char* kUpcEExpansionTable[4] = {"01260000345", "01230000045", "01234000005",
                                                "01234500006"};
constexpr int kExpansionRowOther = 3;

int ExpansionRow(char lastDigit) {
  switch (lastDigit) {
    case '0':
    case '1':
    case '2':
      return 0;
    case '3':
      return 1;
    case '4':
      return 2;
    default:
      return kExpansionRowOther;
  }
}

// The 13 characters of a UPC-A symbol from its 12 digits.
int UpcABarString(const char* digits, char* bar) {
  int n = 0;
  bar[n++] = DigitInSet(kSetNumberSystem, digits[0]);
  for (int i = 1; i < 6; ++i) bar[n++] = DigitInSet(kSetOddA, digits[i]);
  bar[n++] = kUpcCentreGuard;
  for (int i = 6; i < 11; ++i) bar[n++] = DigitInSet(kSetRightC, digits[i]);
  bar[n++] = DigitInSet(kSetUpcACheck, digits[11]);
  bar[n] = '\0';
  return n;
}

// The 8 characters of a UPC-E symbol from its six digits and check digit c.
int UpcEBarString(const char* digits, char c, char* bar) {
  const char* parity = UpcEParityTable[c - '0'];
  int n = 0;
  bar[n++] = kUpcEStart;
  for (int i = 0; i < kUpcEDataLength; ++i) {
    bar[n++] = ParityDigitChar(parity[i], kSetOddA, kSetUpcEEven, digits[i]);
  }
  bar[n++] = UpcEEndTable[c - '0'];
  bar[n] = '\0';
  return n;
}

}  // namespace

int ExpandUpcE(const char* message, int length, char* upcA) {
  const char* cells = kUpcEExpansionTable[ExpansionRow(message[kUpcEDataLength - 1])];
  int n = 0;
  for (; n < kUpcADataLength; ++n) upcA[n] = cells[n] == '0' ? '0' : message[cells[n] - '1'];
  if (length > kUpcEDataLength) upcA[n++] = message[kUpcEDataLength];
  upcA[n] = '\0';
  return n;
}

int EncodeUpcA(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const std::size_t length = std::strlen(message);
  if (length != kUpcADataLength && length != kUpcADataLength + 1) return kEanIncorrectLength;

  char ean[kEan13HumanLength + 1] = {'0'};
  std::memcpy(ean + 1, message, length + 1);
  char eanHuman[kEan13HumanLength + 1];
  EncodeRequest eanRequest = request;
  eanRequest.message = ean;
  eanRequest.option = '0';
  EncodeResult eanResult{.human = eanHuman, .capacity = kEan13HumanLength};
  if (const int error = EncodeEan13(eanRequest, eanResult)) return error;

  const char* human = eanHuman + 1;
  char bar[kUpcAHumanLength + 2];
  const int barLen = UpcABarString(human, bar);
  WriteEncoderResult(human, kUpcAHumanLength, bar, barLen, result);
  return kOk;
}

int EncodeUpcE(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const std::size_t length = std::strlen(message);
  if (const int error = CheckLengthAndFlags(length, kUpcEDataLength, request.checkIncluded)) {
    return error;
  }

  char upcA[kUpcAHumanLength + 1];
  ExpandUpcE(message, static_cast<int>(length), upcA);
  char upcAHuman[kUpcAHumanLength + 1];
  EncodeRequest upcARequest = request;
  upcARequest.message = upcA;
  EncodeResult upcAResult{.human = upcAHuman, .capacity = kUpcAHumanLength};
  if (const int error = EncodeUpcA(upcARequest, upcAResult)) return error;

  const char c = upcAHuman[kUpcAHumanLength - 1];
  char human[kUpcEDataLength + 2];
  std::memcpy(human, message, kUpcEDataLength);
  human[kUpcEDataLength] = c;
  human[kUpcEDataLength + 1] = '\0';
  char bar[kUpcEDataLength + 3];
  const int barLen = UpcEBarString(message, c, bar);
  WriteEncoderResult(human, kUpcEDataLength + 1, bar, barLen, result);
  return kOk;
}

}  // namespace lumodb
