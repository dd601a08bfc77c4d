// SPDX-License-Identifier: MIT
// EAN-13 and EAN-8 in the EAN font.
#include <cstring>

#include "encoder/eanupc/eanupc_common.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr int kEan13DataLength = 12;
constexpr int kEan13BarLength = 15;
constexpr int kEan8DataLength = 7;
constexpr int kEan8BarLength = 11;
constexpr int kEan8HalfLength = 4;

// Indexed by the first EAN-13 digit: the sets of the third to seventh digits ("A" odd, "B" even);
// the second digit is always odd.
constexpr const char* Ean13ParityTable[10] = {"AAAAA", "ABABB", "ABBAB", "ABBBA", "BAABB",
                                              "BBAAB", "BBBAA", "BABAB", "BABBA", "BBABA"};

// The 15 characters of an EAN-13 symbol from its 13 digits.
int Ean13BarString(const char* digits, char optionChar, char* bar) {
  const char* parity = Ean13ParityTable[digits[0] - '0'];
  int n = 0;
  bar[n++] = DigitInSet(kSetNumberSystem, digits[0]);
  bar[n++] = DigitInSet(kSetOddA, digits[1]);
  for (int i = 2; i < 7; ++i)
    bar[n++] = ParityDigitChar(parity[i - 2], kSetOddA, kSetEvenB, digits[i]);
  bar[n++] = kEanCentreGuard;
  for (int i = 7; i < 13; ++i) bar[n++] = DigitInSet(kSetRightC, digits[i]);
  bar[n++] = optionChar == kMarkerOption ? kEanRightGuardMarked : kEanGuard;
  bar[n] = '\0';
  return n;
}

// The 11 characters of an EAN-8 symbol from its 8 digits; "A" marks the left guard only, "B" the
// right guard only, "1" both.
int Ean8BarString(const char* digits, char optionChar, char* bar) {
  const bool leftMarker = optionChar == kMarkerOption || optionChar == 'A';
  const bool rightMarker = optionChar == kMarkerOption || optionChar == 'B';
  int n = 0;
  bar[n++] = leftMarker ? kEanLeftGuardMarked : kEanGuard;
  for (int i = 0; i < kEan8HalfLength; ++i) bar[n++] = DigitInSet(kSetOddA, digits[i]);
  bar[n++] = kEanCentreGuard;
  for (int i = kEan8HalfLength; i < 2 * kEan8HalfLength; ++i) {
    bar[n++] = DigitInSet(kSetRightC, digits[i]);
  }
  bar[n++] = rightMarker ? kEanRightGuardMarked : kEanGuard;
  bar[n] = '\0';
  return n;
}

// The shared frame of both encoders: tests, human-readable text, then the bar code string built
// by barString.
int EncodeEan(const EncodeRequest& request, int dataLength,
              int (*barString)(const char*, char, char*), EncodeResult& result) {
  const char* message = request.message;
  const std::size_t length = std::strlen(message);
  if (!AllDigits({message, length})) return kDigitsOnly;
  CheckDecision decision;
  if (const int error =
          CheckPolicy(length, dataLength, request.checkIncluded, request.addCheck, &decision)) {
    return error;
  }

  char human[kEan13DataLength + 2];
  const int humanLen = EanHumanText(message, dataLength, decision, human);
  char bar[kEan13BarLength + 1];
  const int barLen = barString(human, request.option, bar);
  WriteEncoderResult(human, humanLen, bar, barLen, result);
  return kOk;
}

static_assert(kEan8DataLength + 1 == 2 * kEan8HalfLength);
static_assert(kEan8BarLength < kEan13BarLength);

}  // namespace

int EncodeEan13(const EncodeRequest& request, EncodeResult& result) {
  return EncodeEan(request, kEan13DataLength, Ean13BarString, result);
}

int EncodeEan8(const EncodeRequest& request, EncodeResult& result) {
  return EncodeEan(request, kEan8DataLength, Ean8BarString, result);
}

}  // namespace lumodb
