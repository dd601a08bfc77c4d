// The rules every EAN/UPC encoder follows: digit test, parity choice, check digit and policy.
#include "eanupc/eanupc_common.h"

#include <cstring>

namespace lumodb {
namespace {

constexpr int kCheckModulus = 10;
constexpr int kOddPositionWeight = 3;  // the rightmost data digit and every second one to its left

}  // namespace

bool AllEanDigits(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (!IsEanDigit(text[i])) return false;
  }
  return true;
}

char ParityDigitChar(char patternLetter, char oddFirst, char evenFirst, char d) {
  const bool odd = patternLetter == 'A' || patternLetter == 'O';
  return DigitChar(odd ? oddFirst : evenFirst, d);
}

int EanCheckDigit(const char* digits, int count) {
  // From the right, the first digit and every second one weigh 3, the others 1.
  int odd = 0, even = 0;
  for (int i = count - 1; i >= 0; i -= 2) odd += digits[i] - '0';
  for (int i = count - 2; i >= 0; i -= 2) even += digits[i] - '0';
  const int sum = odd * kOddPositionWeight + even;
  return (kCheckModulus - sum % kCheckModulus) % kCheckModulus;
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
                          : static_cast<char>('0' + EanCheckDigit(message, dataLength));
  human[dataLength + 1] = '\0';
  return dataLength + 1;
}

}  // namespace lumodb
