// What the frame and the encoders share: the request an encoder reads, the result it fills, the
// encoders themselves and the last step every encoder ends with.
#ifndef LUMODB_ENCODER_SYMBOLOGY_H
#define LUMODB_ENCODER_SYMBOLOGY_H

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
  SymbologyVariant variant;    // the row's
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
};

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

// alnum/
int EncodeCode39(const EncodeRequest&, EncodeResult&);
int EncodeCode128(const EncodeRequest&, EncodeResult&);    // "C128"
int EncodeUccEan128(const EncodeRequest&, EncodeResult&);  // "E128"
int EncodeCode93(const EncodeRequest&, EncodeResult&);
// eanupc/
int EncodeEan13(const EncodeRequest&, EncodeResult&);
int EncodeEan8(const EncodeRequest&, EncodeResult&);
int EncodeUpcA(const EncodeRequest&, EncodeResult&);
int EncodeUpcE(const EncodeRequest&, EncodeResult&);
int EncodeWithAddOn(const EncodeRequest&, EncodeResult&);  // every add-on form, by its variant
int EncodeIsbn(const EncodeRequest&, EncodeResult&);
int EncodeIssn(const EncodeRequest&, EncodeResult&);
// numeric/
int EncodeItf(const EncodeRequest&, EncodeResult&);
int EncodeCodabar(const EncodeRequest&, EncodeResult&);
int EncodeMsi(const EncodeRequest&, EncodeResult&);
int EncodePlessey(const EncodeRequest&, EncodeResult&);
int EncodePostnet(const EncodeRequest&, EncodeResult&);
// matrix/
int EncodeQrCode(const EncodeRequest&, EncodeResult&);
int EncodeDataMatrix(const EncodeRequest&, EncodeResult&);
int EncodeGs1DataMatrix(const EncodeRequest&, EncodeResult&);
int EncodeDigitalLinkQr(const EncodeRequest&, EncodeResult&);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_SYMBOLOGY_H
