// SPDX-License-Identifier: MIT
// The two- and five-digit add-ons: each form encodes its main number with the main encoder and
// appends the add-on to both of its texts.
#include "encoder/eanupc/addon.h"

#include <cstring>

#include "encoder/eanupc/eanupc_common.h"
#include "encoder/symbology.h"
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

// One add-on form: its id, main encoder, add-on digits, the main number's length without
// check digit, the option the main encoder gets, and whether the whole message is digit-tested
// before the length.
struct AddOnForm {
  int symbologyId;
  SymbologyEncoder mainEncoder;
  int addOnDigits;
  int mainDataLength;
  MainOption mainOption;
  bool digitTestFirst;
};

constexpr AddOnForm kEan13Plus2 = {kEan13Plus2Id, EncodeEan13, 2, 12, MainOption::kZero, false};
constexpr AddOnForm kEan13Plus5 = {kEan13Plus5Id, EncodeEan13, 5, 12, MainOption::kZero, true};
constexpr AddOnForm kEan8Plus2 = {kEan8Plus2Id, EncodeEan8, 2, 7, MainOption::kLeftMarkerOnly,
                                  false};
constexpr AddOnForm kEan8Plus5 = {kEan8Plus5Id, EncodeEan8, 5, 7, MainOption::kLeftMarkerOnly,
                                  false};
constexpr AddOnForm kUpcAPlus2 = {kUpcAPlus2Id, EncodeUpcA, 2, 11, MainOption::kUnchanged, false};
constexpr AddOnForm kUpcAPlus5 = {kUpcAPlus5Id, EncodeUpcA, 5, 11, MainOption::kUnchanged, false};
constexpr AddOnForm kUpcEPlus2 = {kUpcEPlus2Id, EncodeUpcE, 2, 6, MainOption::kUnchanged, false};
constexpr AddOnForm kUpcEPlus5 = {kUpcEPlus5Id, EncodeUpcE, 5, 6, MainOption::kUnchanged, false};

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
void AppendAddOn2(int symbologyId, const char* message, int length, char* human, char* bar,
                  char optionChar) {
  const char* addOn = message + length - 2;
  const bool gap = symbologyId == kEan13Plus2Id || symbologyId == kEan8Plus2Id;
  char* b = StartAddOn(gap, addOn, 2, human, bar);
  const int value = (addOn[0] - '0') * 10 + (addOn[1] - '0');
  FinishAddOn(addOn, AddOn2ParityTable[value % kAddOn2Modulus], 2, optionChar, b);
}

int EncodeWithAddOn(const AddOnForm& form, const char* message, char* humanOut, char* barOut,
                    int checkIncluded, int addCheck, char optionChar, int* humanLenOut,
                    int* barLenOut) {
  const std::size_t length = std::strlen(message);
  if (form.digitTestFirst && !AllDigits({message, length})) return kDigitsOnly;
  const auto addOnDigits = static_cast<std::size_t>(form.addOnDigits);
  const auto shortLength = static_cast<std::size_t>(form.mainDataLength) + addOnDigits;
  if (const int error = CheckLengthAndFlags(length, shortLength, checkIncluded)) return error;

  const std::size_t mainLength = length - addOnDigits;
  char mainPart[kMainPartSize];
  std::memcpy(mainPart, message, mainLength);
  mainPart[mainLength] = '\0';
  char human[kAddOnTextSize];
  char bar[kAddOnTextSize];
  const int error = form.mainEncoder(mainPart, human, bar, checkIncluded, addCheck,
                                     MainOptionChar(form.mainOption, optionChar), nullptr, nullptr);
  if (error) return error;
  // Non-digits in the add-on have no pattern: they get the family's digit error.
  if (!AllDigits({message + mainLength, addOnDigits})) return kDigitsOnly;

  const int messageLength = static_cast<int>(length);
  if (form.addOnDigits == 2) {
    AppendAddOn2(form.symbologyId, message, messageLength, human, bar, optionChar);
  } else {
    AppendAddOn5(form.symbologyId, message, messageLength, human, bar, optionChar);
  }
  WriteEncoderResult(human, static_cast<int>(std::strlen(human)), bar,
                     static_cast<int>(std::strlen(bar)), humanOut, barOut, humanLenOut, barLenOut);
  return kOk;
}

}  // namespace

void AppendAddOn5(int symbologyId, const char* message, int length, char* human, char* bar,
                  char optionChar) {
  const char* addOn = message + length - 5;
  const bool gap = symbologyId == kEan13Plus5Id || symbologyId == kEan8Plus5Id;
  char* b = StartAddOn(gap, addOn, 5, human, bar);
  FinishAddOn(addOn, AddOn5ParityTable[AddOn5CheckValue(addOn)], 5, optionChar, b);
}

int EncodeEan13Plus2(const char* message, char* humanOut, char* barOut, int checkIncluded,
                     int addCheck, char optionChar, int* humanLenOut, int* barLenOut) {
  return EncodeWithAddOn(kEan13Plus2, message, humanOut, barOut, checkIncluded, addCheck,
                         optionChar, humanLenOut, barLenOut);
}

int EncodeEan13Plus5(const char* message, char* humanOut, char* barOut, int checkIncluded,
                     int addCheck, char optionChar, int* humanLenOut, int* barLenOut) {
  return EncodeWithAddOn(kEan13Plus5, message, humanOut, barOut, checkIncluded, addCheck,
                         optionChar, humanLenOut, barLenOut);
}

int EncodeEan8Plus2(const char* message, char* humanOut, char* barOut, int checkIncluded,
                    int addCheck, char optionChar, int* humanLenOut, int* barLenOut) {
  return EncodeWithAddOn(kEan8Plus2, message, humanOut, barOut, checkIncluded, addCheck, optionChar,
                         humanLenOut, barLenOut);
}

int EncodeEan8Plus5(const char* message, char* humanOut, char* barOut, int checkIncluded,
                    int addCheck, char optionChar, int* humanLenOut, int* barLenOut) {
  return EncodeWithAddOn(kEan8Plus5, message, humanOut, barOut, checkIncluded, addCheck, optionChar,
                         humanLenOut, barLenOut);
}

int EncodeUpcAPlus2(const char* message, char* humanOut, char* barOut, int checkIncluded,
                    int addCheck, char optionChar, int* humanLenOut, int* barLenOut) {
  return EncodeWithAddOn(kUpcAPlus2, message, humanOut, barOut, checkIncluded, addCheck, optionChar,
                         humanLenOut, barLenOut);
}

int EncodeUpcAPlus5(const char* message, char* humanOut, char* barOut, int checkIncluded,
                    int addCheck, char optionChar, int* humanLenOut, int* barLenOut) {
  return EncodeWithAddOn(kUpcAPlus5, message, humanOut, barOut, checkIncluded, addCheck, optionChar,
                         humanLenOut, barLenOut);
}

int EncodeUpcEPlus2(const char* message, char* humanOut, char* barOut, int checkIncluded,
                    int addCheck, char optionChar, int* humanLenOut, int* barLenOut) {
  return EncodeWithAddOn(kUpcEPlus2, message, humanOut, barOut, checkIncluded, addCheck, optionChar,
                         humanLenOut, barLenOut);
}

int EncodeUpcEPlus5(const char* message, char* humanOut, char* barOut, int checkIncluded,
                    int addCheck, char optionChar, int* humanLenOut, int* barLenOut) {
  return EncodeWithAddOn(kUpcEPlus5, message, humanOut, barOut, checkIncluded, addCheck, optionChar,
                         humanLenOut, barLenOut);
}

}  // namespace lumodb
