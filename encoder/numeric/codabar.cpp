// SPDX-License-Identifier: MIT
// Codabar: the message checked against the character set, framed by the start and stop
// characters that the format option names. The font has a character for each Codabar character,
// so the human-readable text and the bar code string are the same.
#include <cstring>

#include "encoder/numeric/numeric.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// Pair k (k = option - "A") at positions 2k and 2k+1: the start and the stop character.
constexpr char CodabarStartStopTable[] = "AABBCCDDABACADBABCBDCACBCDDADBDC";
constexpr int kStartStopPairs = 16;
static_assert(sizeof(CodabarStartStopTable) - 1 == 2 * kStartStopPairs);

constexpr char kDataChars[] = "0123456789-$:/.+";
// Start/stop characters are accepted inside the message too, so it may carry its own.
constexpr char kStartStopChars[] = "ABCD";

constexpr int kMaxMessage = 255;
constexpr int kMaxOutput = 255;
// Lowercase start/stop letters are the font's visible forms of the same characters.
constexpr char kToLowercase = 'a' - 'A';

struct CodabarFrame {
  char start;  // '\0' when the option adds none
  char stop;
};

bool IsCodabarChar(char c) {
  return c != '\0' && (std::memchr(kDataChars, c, sizeof(kDataChars) - 1) != nullptr ||
                       std::memchr(kStartStopChars, c, sizeof(kStartStopChars) - 1) != nullptr);
}

// The option names a pair by its distance from "A" (or from "a", in lowercase); any other option
// adds nothing.
CodabarFrame CodabarStartStop(char optionChar) {
  if (optionChar >= 'A' && optionChar < 'A' + kStartStopPairs) {
    const int pair = optionChar - 'A';
    return {CodabarStartStopTable[2 * pair], CodabarStartStopTable[2 * pair + 1]};
  }
  if (optionChar >= 'a' && optionChar < 'a' + kStartStopPairs) {
    const int pair = optionChar - 'a';
    return {static_cast<char>(CodabarStartStopTable[2 * pair] + kToLowercase),
            static_cast<char>(CodabarStartStopTable[2 * pair + 1] + kToLowercase)};
  }
  return {'\0', '\0'};
}

}  // namespace

int EncodeCodabar(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const char optionChar = request.option;
  const int messageLength = BoundedLength(message, kMaxMessage + 1);
  if (messageLength > kMaxMessage) return kMessageTooLong;
  for (int i = 0; i < messageLength; ++i) {
    if (!IsCodabarChar(message[i])) return kInvalidCharacter;
  }

  const CodabarFrame frame = CodabarStartStop(optionChar);
  const bool framed = frame.start != '\0';
  if (framed && messageLength + 2 > kMaxOutput) return kMessageTooLong;

  char output[kMaxOutput];
  int outputLen = 0;
  if (framed) output[outputLen++] = frame.start;
  std::memcpy(output + outputLen, message, static_cast<std::size_t>(messageLength));
  outputLen += messageLength;
  if (framed) output[outputLen++] = frame.stop;

  WriteEncoderResult(output, outputLen, output, outputLen, result);
  return kOk;
}

}  // namespace lumodb
