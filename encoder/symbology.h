// SPDX-License-Identifier: MIT
// What the frame and the encoders share: the encoder signature, the encoders themselves and the
// last step every encoder ends with.
#ifndef LUMODB_ENCODER_SYMBOLOGY_H
#define LUMODB_ENCODER_SYMBOLOGY_H

#include <cstring>

namespace lumodb {

// Every encoder takes the message, the two output buffers (null when not wanted), flag I, flag A,
// the option character (NUL when the Topic gives none) and the two length outputs (null or not),
// and returns an error code. On an error nothing is written. The message is never null nor
// empty: the frame answers those (200, and 0 with nothing written) before any encoder runs.
using SymbologyEncoder = int (*)(const char* message, char* humanOut, char* barOut,
                                 int checkIncluded, int addCheck, char optionChar, int* humanLenOut,
                                 int* barLenOut);

// An encoder writes at most this many characters (plus the terminator) into either output.
inline constexpr int kMaxOutputLength = 515;

// The length of a message as the frame hands it to an encoder: never 0. Saying so lets the
// compiler drop the paths of an empty message (the sanitizer build checks that none comes).
inline std::size_t MessageLength(const char* message) {
  const std::size_t length = std::strlen(message);
  if (length == 0) __builtin_unreachable();
  return length;
}

// The successful end of every encoder: the lengths first, then the strings, each only where the
// caller gave a place for it.
inline void WriteEncoderResult(const char* human, int humanLen, const char* bar, int barLen,
                               char* humanOut, char* barOut, int* humanLenOut, int* barLenOut) {
  if (humanLenOut) *humanLenOut = humanLen;
  if (barLenOut) *barLenOut = barLen;
  if (humanOut) {
    std::memcpy(humanOut, human, static_cast<std::size_t>(humanLen));
    humanOut[humanLen] = '\0';
  }
  if (barOut) {
    std::memcpy(barOut, bar, static_cast<std::size_t>(barLen));
    barOut[barLen] = '\0';
  }
}

// alnum/
int EncodeCode39(const char*, char*, char*, int, int, char, int*, int*);
int EncodeCode128(const char*, char*, char*, int, int, char, int*, int*);    // "C128"
int EncodeUccEan128(const char*, char*, char*, int, int, char, int*, int*);  // "E128"
int EncodeCode93(const char*, char*, char*, int, int, char, int*, int*);
// eanupc/
int EncodeEan13(const char*, char*, char*, int, int, char, int*, int*);
int EncodeEan8(const char*, char*, char*, int, int, char, int*, int*);
int EncodeUpcA(const char*, char*, char*, int, int, char, int*, int*);
int EncodeUpcE(const char*, char*, char*, int, int, char, int*, int*);
int EncodeEan13Plus2(const char*, char*, char*, int, int, char, int*, int*);
int EncodeEan13Plus5(const char*, char*, char*, int, int, char, int*, int*);
int EncodeEan8Plus2(const char*, char*, char*, int, int, char, int*, int*);
int EncodeEan8Plus5(const char*, char*, char*, int, int, char, int*, int*);
int EncodeUpcAPlus2(const char*, char*, char*, int, int, char, int*, int*);
int EncodeUpcAPlus5(const char*, char*, char*, int, int, char, int*, int*);
int EncodeUpcEPlus2(const char*, char*, char*, int, int, char, int*, int*);
int EncodeUpcEPlus5(const char*, char*, char*, int, int, char, int*, int*);
int EncodeIsbn(const char*, char*, char*, int, int, char, int*, int*);
int EncodeIssn(const char*, char*, char*, int, int, char, int*, int*);
// numeric/
int EncodeItf(const char*, char*, char*, int, int, char, int*, int*);
int EncodeCodabar(const char*, char*, char*, int, int, char, int*, int*);
int EncodeMsi(const char*, char*, char*, int, int, char, int*, int*);
int EncodePlessey(const char*, char*, char*, int, int, char, int*, int*);
int EncodePostnet(const char*, char*, char*, int, int, char, int*, int*);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_SYMBOLOGY_H
