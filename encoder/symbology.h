// SPDX-License-Identifier: MIT
// What the frame and the encoders share: the request an encoder reads, the result it fills and
// the last step every encoder ends with. The encoders are declared beside their registry rows.
#ifndef LUMODB_ENCODER_SYMBOLOGY_H
#define LUMODB_ENCODER_SYMBOLOGY_H

#include <cstdio>
#include <cstring>

namespace lumodb {

// What a registry row adds to the Topic for its encoder: an add-on form names its main symbol's
// row and its add-on digits; every other row leaves both 0.
struct SymbologyVariant {
  int mainId = 0;
  int addOnDigits = 0;
};

// What an encoder is asked. The message is never null nor empty: the frame answers those (200,
// and 0 with nothing written) before any encoder runs.
struct EncodeRequest {
  const char* message;
  char option = '\0';          // the Topic's option character; NUL when it gives none
  bool checkIncluded = false;  // flag I
  bool addCheck = false;       // flag A
  SymbologyVariant variant{};  // the row's
};

// What an encoder fills: the two strings (each null when not wanted, else room for capacity
// characters and the terminator) and their lengths; on an error nothing is written.
struct EncodeResult {
  char* human = nullptr;
  char* bar = nullptr;
  int capacity = 0;
  int humanLength = -1;  // -1 until written
  int barLength = -1;
  const char* notice = nullptr;  // set by the frame: a text to show once ("Copy")
  // Where an encoder that knows more than its error code says why ("AI (17): month 13 does not
  // exist"); emptied by the frame, left empty when the code's own text says all. Null: not wanted.
  char* detail = nullptr;
  int detailCapacity = 0;
};

// Room for a located reason: every one the encoders write fits.
inline constexpr int kDetailSize = 200;

// Every encoder reads a request, fills a result and returns an error code.
using SymbologyEncoder = int (*)(const EncodeRequest& request, EncodeResult& result);

// A 1-D encoder writes at most this many characters (plus the terminator) into either string.
inline constexpr int kMaxOutputLength = 515;

// The length of a message as the frame hands it to an encoder: never 0. Saying so lets the
// compiler drop the paths of an empty message (the sanitizer build checks that none comes).
inline std::size_t MessageLength(const char* message) {
  const std::size_t length = std::strlen(message);
  if (length == 0) __builtin_unreachable();
  return length;
}

// The successful end of every encoder: the lengths, then the strings where they are wanted.
inline void WriteEncoderResult(const char* human, int humanLen, const char* bar, int barLen,
                               EncodeResult& result) {
  result.humanLength = humanLen;
  result.barLength = barLen;
  if (result.human) {
    std::memcpy(result.human, human, static_cast<std::size_t>(humanLen));
    result.human[humanLen] = '\0';
  }
  if (result.bar) {
    std::memcpy(result.bar, bar, static_cast<std::size_t>(barLen));
    result.bar[barLen] = '\0';
  }
}

// The located reason of a character that a code does not take, for result.detail: "Message
// contains invalid character: 'a' at position 3; <rule>" (a byte outside printable ASCII in hex).
inline void WriteInvalidCharacterReason(EncodeResult& result, const char* message, int at,
                                        const char* rule) {
  if (!result.detail || result.detailCapacity < 1) return;
  const auto byte = static_cast<unsigned char>(message[at]);
  char shown[8];
  if (byte >= ' ' && byte < 0x7F) {
    std::snprintf(shown, sizeof shown, "'%c'", byte);
  } else {
    std::snprintf(shown, sizeof shown, "0x%02X", byte);
  }
  std::snprintf(result.detail, static_cast<std::size_t>(result.detailCapacity),
                "Message contains invalid character: %s at position %d; %s", shown, at + 1, rule);
}

}  // namespace lumodb

#endif  // LUMODB_ENCODER_SYMBOLOGY_H
