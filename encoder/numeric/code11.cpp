// SPDX-License-Identifier: MIT
// Code 11: digits and "-" between start/stop characters. Flag A adds the check digit C and, as
// the option says, K after it: the standard's rule asks for K only above ten data characters.
#include <cstring>

#include "encoder/numeric/numeric.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr char kCode11Chars[] = "0123456789-";  // indexed by value: "-" is 10
constexpr char kStartStop[] = "()";
// Data, C, K and the two start/stop characters fill at most one result.
constexpr int kMaxMessage = kMaxOutputLength - 4;
constexpr int kKAboveLength = 10;
constexpr int kCWeights = 10;
constexpr int kKWeights = 9;

// The mod-11 check over text: weights 1 to maxWeight from the right, repeating.
char Code11Check(const char* text, int length, int maxWeight) {
  int sum = 0;
  for (int i = length - 1, weight = 1; i >= 0; --i) {
    const int value = text[i] == '-' ? 10 : text[i] - '0';
    sum += value * weight;
    weight = weight == maxWeight ? 1 : weight + 1;
  }
  return kCode11Chars[sum % 11];
}

// Option "1": C only; "2": C and K; "0" (and any other): K above ten data characters.
bool AddsK(char option, int dataLength) {
  if (option == '1') return false;
  return option == '2' || dataLength > kKAboveLength;
}

}  // namespace

int EncodeCode11(const EncodeRequest& request, EncodeResult& result) {
  const int length = BoundedLength(request.message, kMaxMessage + 1);
  if (length > kMaxMessage) return kMessageTooLong;
  for (int i = 0; i < length; ++i) {
    if (std::memchr(kCode11Chars, request.message[i], sizeof kCode11Chars - 1)) continue;
    WriteInvalidCharacterReason(result, request.message, i,
                                "Code 11 takes the digits 0-9 and '-' only.");
    return kInvalidCharacter;
  }
  // The message with its check digits, framed by the start/stop character.
  char bar[kMaxMessage + 4];
  bar[0] = kStartStop[0];
  char* human = bar + 1;
  std::memcpy(human, request.message, static_cast<std::size_t>(length));
  int humanLength = length;
  // With flag I the message carries its check digits already: nothing is added twice.
  if (request.addCheck && !request.checkIncluded) {
    human[humanLength] = Code11Check(human, humanLength, kCWeights);
    ++humanLength;
    if (AddsK(request.option, length)) {
      human[humanLength] = Code11Check(human, humanLength, kKWeights);
      ++humanLength;
    }
  }
  bar[humanLength + 1] = kStartStop[1];
  WriteEncoderResult(human, humanLength, bar, humanLength + 2, result);
  return kOk;
}

}  // namespace lumodb
