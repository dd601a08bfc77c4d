// SPDX-License-Identifier: MIT
// The two- and five-digit add-ons: one encoder for every form, which encodes the main number with
// the encoder of the main symbol its row names and appends the add-on to both texts.
#include "encoder/eanupc/addon.h"

#include <cstring>

#include "encoder/eanupc/eanupc_common.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// Indexed by the two-digit add-on's value modulo 4: the sets of its digits ("O" odd, "E" even).
constexpr const char* AddOn2ParityTable[4] = {"OO", "OE", "EO", "EE"};
constexpr int kAddOn2Modulus = 4;
static_assert(sizeof(AddOn2ParityTable) / sizeof(AddOn2ParityTable[0]) == kAddOn2Modulus);

// Indexed by the five-digit add-on's check value: the sets of its digits ("O" odd, "E" even).
constexpr const char* AddOn5ParityTable[10] = {"EEOOO", "EOEOO", "EOOEO", "EOOOE", "OEEOO",
                                               "OOEEO", "OOOEE", "OEOEO", "OEOOE", "OOEOE"};

// Weights of the five-digit check value, from the left.
constexpr int kAddOn5Weights[5] = {3, 9, 3, 9, 3};
constexpr int kAddOn5Modulus = 10;

// Room for the longest main result with its add-on (27 characters) and the terminator.
constexpr int kAddOnTextSize = 32;
// The longest main part (EAN-13 with check digit) and the terminator.
constexpr int kMainPartSize = 14;

// What the main encoder is given as option character: "0" (EAN-13), "A" for "1" and "0" for
// anything else (EAN-8), or the caller's own (UPC, which ignores it).
enum class MainOption { kZero, kLeftMarkerOnly, kUnchanged };

// One main symbol an add-on follows: its row, the length of its number without check digit, the
// option its encoder gets, and whether a light gap separates it from the add-on (EAN; a UPC
// symbol ends in a light cell of its own).
struct MainSymbol {
  int id;
  int dataLength;
  MainOption option;
  bool gap;
};

// clang-format off
constexpr MainSymbol kMainSymbols[] = {
    {kEan13Id, 12, MainOption::kZero,           true},
    {kEan8Id,  7,  MainOption::kLeftMarkerOnly, true},
    {kUpcAId,  11, MainOption::kUnchanged,      false},
    {kUpcEId,  6,  MainOption::kUnchanged,      false},
};
// clang-format on

const MainSymbol* MainSymbolOf(int mainId) {
  for (const MainSymbol& main : kMainSymbols) {
    if (main.id == mainId) return &main;
  }
  return nullptr;
}

constexpr bool AddOnRowsNameAMainSymbol() {
  for (const SymbologyInfo& row : kSymbologyTable) {
    if (row.variant.addOnDigits == 0) continue;
    bool found = false;
    for (const MainSymbol& main : kMainSymbols) found = found || main.id == row.variant.mainId;
    if (!found || (row.variant.addOnDigits != 2 && row.variant.addOnDigits != 5)) return false;
  }
  return true;
}
static_assert(AddOnRowsNameAMainSymbol());

char MainOptionChar(MainOption rule, char optionChar) {
  switch (rule) {
    case MainOption::kZero:
      return '0';
    case MainOption::kLeftMarkerOnly:
      return optionChar == kMarkerOption ? 'A' : '0';
    case MainOption::kUnchanged:
      break;
  }
  return optionChar;
}

// Appends the add-on digits to human and returns the end of bar, where the add-on starts; an EAN
// main symbol (gap) needs the light gap first, a UPC main symbol ends in a light cell of its own.
char* StartAddOn(bool gap, const char* addOn, int digits, char* human, char* bar) {
  std::strncat(human, addOn, static_cast<std::size_t>(digits));
  char* b = bar + std::strlen(bar);
  if (gap) *b++ = kEanAddOnGap;
  *b++ = kAddOnStart;
  return b;
}

// Writes the add-on digits in the sets their pattern names, with "$" between each two, then the
// marker with option "1"; terminates bar.
void FinishAddOn(const char* addOn, const char* pattern, int digits, char optionChar, char* b) {
  for (int i = 0; i < digits; ++i) {
    if (i > 0) *b++ = kAddOnDelineator;
    *b++ = ParityDigitChar(pattern[i], kSetAddOnOdd, kSetAddOnEven, addOn[i]);
  }
  if (optionChar == kMarkerOption) *b++ = kAddOnMarker;
  *b = '\0';
}

int AddOn5CheckValue(const char* addOn) {
  int sum = 0;
  for (int i = 0; i < 5; ++i) sum += kAddOn5Weights[i] * (addOn[i] - '0');
  return sum % kAddOn5Modulus;
}

// Append the last two digits of message (length characters), as AppendAddOn5 does for five.
void AppendAddOn2(bool gap, const char* message, int length, char* human, char* bar,
                  char optionChar) {
  const char* addOn = message + length - 2;
  char* b = StartAddOn(gap, addOn, 2, human, bar);
  const int value = (addOn[0] - '0') * 10 + (addOn[1] - '0');
  FinishAddOn(addOn, AddOn2ParityTable[value % kAddOn2Modulus], 2, optionChar, b);
}

}  // namespace

void AppendAddOn5(bool gap, const char* message, int length, char* human, char* bar,
                  char optionChar) {
  const char* addOn = message + length - 5;
  char* b = StartAddOn(gap, addOn, 5, human, bar);
  FinishAddOn(addOn, AddOn5ParityTable[AddOn5CheckValue(addOn)], 5, optionChar, b);
}

int EncodeWithAddOn(const EncodeRequest& request, EncodeResult& result) {
  const MainSymbol* found = MainSymbolOf(request.variant.mainId);
  if (!found) return kTopicNotFound;  // the row names no main symbol
  const MainSymbol& main = *found;
  const int addOnDigits = request.variant.addOnDigits;
  const char* message = request.message;
  const std::size_t length = std::strlen(message);
  // EAN-13 with five digits alone tests every character for a digit before the length.
  const bool digitTestFirst = main.id == kEan13Id && addOnDigits == 5;
  if (digitTestFirst && !AllDigits({message, length})) return kDigitsOnly;
  const auto addOnLength = static_cast<std::size_t>(addOnDigits);
  const auto shortLength = static_cast<std::size_t>(main.dataLength) + addOnLength;
  if (const int error = CheckLengthAndFlags(length, shortLength, request.checkIncluded)) {
    return error;
  }

  const std::size_t mainLength = length - addOnLength;
  char mainPart[kMainPartSize];
  std::memcpy(mainPart, message, mainLength);
  mainPart[mainLength] = '\0';
  char human[kAddOnTextSize];
  char bar[kAddOnTextSize];
  EncodeRequest mainRequest = request;
  mainRequest.message = mainPart;
  mainRequest.option = MainOptionChar(main.option, request.option);
  mainRequest.variant = {};
  EncodeResult mainResult{.human = human, .bar = bar, .capacity = kAddOnTextSize - 1};
  if (const int error = kSymbologyTable[main.id].encoder(mainRequest, mainResult)) return error;
  // Non-digits in the add-on have no pattern: they get the family's digit error.
  if (!AllDigits({message + mainLength, addOnLength})) return kDigitsOnly;

  const int messageLength = static_cast<int>(length);
  if (addOnDigits == 2) {
    AppendAddOn2(main.gap, message, messageLength, human, bar, request.option);
  } else {
    AppendAddOn5(main.gap, message, messageLength, human, bar, request.option);
  }
  WriteEncoderResult(human, static_cast<int>(std::strlen(human)), bar,
                     static_cast<int>(std::strlen(bar)), result);
  return kOk;
}

}  // namespace lumodb
