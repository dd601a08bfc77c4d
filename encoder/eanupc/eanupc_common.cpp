// SPDX-License-Identifier: MIT
// The rules every EAN/UPC encoder follows: parity choice and check-digit policy.
#include "encoder/eanupc/eanupc_common.h"

#include <cstring>

namespace lumodb {
namespace {

constexpr int kEanCheckDigitIncluded = 2;
constexpr int kEanCheckDigitMissingButIncluded = 3;
constexpr int kEanCheckDigitMissingNoAdd = 4;

}  // namespace

char ParityDigitChar(char patternLetter, char oddFirst, char evenFirst, char d) {
  const bool odd = patternLetter == 'A' || patternLetter == 'O';
  return DigitInSet(odd ? oddFirst : evenFirst, d);
}

int CheckLengthAndFlags(std::size_t length, std::size_t shortLength, int checkIncluded) {
  if (length == shortLength + 1) return checkIncluded ? 0 : kEanCheckDigitIncluded;
  if (length == shortLength) return checkIncluded ? kEanCheckDigitMissingButIncluded : 0;
  return kEanIncorrectLength;
}

int CheckPolicy(std::size_t length, int dataLength, int checkIncluded, int addCheck,
                CheckDecision* decision) {
  const auto shortLength = static_cast<std::size_t>(dataLength);
  if (const int error = CheckLengthAndFlags(length, shortLength, checkIncluded)) return error;
  if (length == shortLength) {
    if (!addCheck) return kEanCheckDigitMissingNoAdd;
    *decision = CheckDecision::kAppend;
  } else {
    *decision = addCheck ? CheckDecision::kReplace : CheckDecision::kKeep;
  }
  return 0;
}

int EanHumanText(const char* message, int dataLength, CheckDecision decision, char* human) {
  std::memcpy(human, message, static_cast<std::size_t>(dataLength));
  human[dataLength] = decision == CheckDecision::kKeep
                          ? message[dataLength]
                          : Gs1CheckDigit(std::string_view(message, dataLength));
  human[dataLength + 1] = '\0';
  return dataLength + 1;
}

}  // namespace lumodb
