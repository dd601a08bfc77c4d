// SPDX-License-Identifier: MIT
// Telepen: ASCII 0 to 127 (option "0"), or digit pairs (option "1": "X" pairs an odd last
// digit), between the start "_" and the stop "z", with the modulo-127 check character that every
// symbol carries.
#include "encoder/alnum/telepen.h"

#include "encoder/numeric/numeric.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr int kValues = 128;
// Start, check and stop take three of the values that fill one result, two characters each.
constexpr int kMaxValues = kMaxOutputLength / 2 - 3;
constexpr int kMaxDigits = 2 * kMaxValues;
// Numeric values: a digit pair 00-99 is 27-126, a digit followed by "X" 17-26.
constexpr int kPairBase = 27;
constexpr int kDigitXBase = 17;

struct TelepenValues {
  unsigned char value[kMaxValues];
  int count = 0;
};

// The check character: the values' sum made up to a multiple of 127 (0 when it is one).
int TelepenCheck(const TelepenValues& values) {
  int sum = 0;
  for (int i = 0; i < values.count; ++i) sum += values.value[i];
  return (kValues - 1 - sum % (kValues - 1)) % (kValues - 1);
}

int AsciiValues(const char* message, int length, TelepenValues& values, EncodeResult& result) {
  if (length > kMaxValues) return kMessageTooLong;
  for (int i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(message[i]);
    if (byte >= kValues) {
      WriteInvalidCharacterReason(result, message, i, "Telepen encodes ASCII 0 to 127 only.");
      return kTelepenAsciiAbove127;
    }
    values.value[values.count++] = byte;
  }
  return kOk;
}

// Digits in pairs; an odd last digit pairs with "X", written or not.
int NumericValues(const char* message, int length, TelepenValues& values, EncodeResult& result) {
  if (length > kMaxDigits) return kMessageTooLong;
  const bool xWritten = (message[length - 1] == 'X' || message[length - 1] == 'x');
  const int digits = xWritten ? length - 1 : length;
  for (int i = 0; i < digits; ++i) {
    if (IsDigit(message[i])) continue;
    WriteInvalidCharacterReason(result, message, i,
                                "numeric Telepen takes digits, and 'X' after an odd last digit.");
    return kDigitsOnly;
  }
  if (xWritten && (digits % 2 == 0)) {
    WriteInvalidCharacterReason(result, message, length - 1,
                                "'X' stands only after an odd last digit.");
    return kDigitsOnly;
  }
  for (int i = 0; i + 1 < digits; i += 2) {
    values.value[values.count++] = static_cast<unsigned char>(
        kPairBase + 10 * DigitValue(message[i]) + DigitValue(message[i + 1]));
  }
  if (digits % 2 != 0) {
    values.value[values.count++] =
        static_cast<unsigned char>(kDigitXBase + DigitValue(message[digits - 1]));
  }
  return kOk;
}

}  // namespace

int EncodeTelepen(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const int length = BoundedLength(message, kMaxDigits + 1);
  TelepenValues values;
  const int error = request.option == '1' ? NumericValues(message, length, values, result)
                                          : AsciiValues(message, length, values, result);
  if (error != kOk) return error;

  char bar[2 * (kMaxValues + 3)];
  int barLength = 0;
  auto draw = [&](int value) {
    bar[barLength++] = TelepenFontTable[2 * value];
    bar[barLength++] = TelepenFontTable[2 * value + 1];
  };
  draw(kTelepenStart);
  for (int i = 0; i < values.count; ++i) draw(values.value[i]);
  draw(TelepenCheck(values));
  draw(kTelepenStop);

  // The message as typed, control characters shown as spaces.
  char human[kMaxDigits];
  for (int i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(message[i]);
    human[i] = byte < ' ' || byte == 0x7F ? ' ' : message[i];
  }
  WriteEncoderResult(human, length, bar, barLength, result);
  return kOk;
}

}  // namespace lumodb
