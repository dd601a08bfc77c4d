// Runs one encoder on buffers and length outputs that start out marked, so that a test sees
// exactly what the encoder wrote.
#ifndef LUMODB_TESTS_EANUPC_RUN_ENCODER_H
#define LUMODB_TESTS_EANUPC_RUN_ENCODER_H

#include <cstring>
#include <string>

#include "lumodb/barcode.h"
#include "symbology.h"

namespace lumodb::test {

inline constexpr char kUntouched[] = "untouched";
inline constexpr int kUnwrittenLength = -7;

struct Outcome {
  int code;
  std::string human;
  std::string bar;
  int humanLen;
  int barLen;

  bool NothingWritten() const {
    return human == kUntouched && bar == kUntouched && humanLen == kUnwrittenLength &&
           barLen == kUnwrittenLength;
  }
};

// flags holds the letters "I" and "A" that are on.
inline Outcome RunEncoder(SymbologyEncoder encoder, const char* message, const char* flags,
                          char option) {
  char human[kOutputBufferSize];
  char bar[kOutputBufferSize];
  std::strcpy(human, kUntouched);
  std::strcpy(bar, kUntouched);
  int humanLen = kUnwrittenLength;
  int barLen = kUnwrittenLength;
  const int checkIncluded = std::strchr(flags, 'I') ? 1 : 0;
  const int addCheck = std::strchr(flags, 'A') ? 1 : 0;
  const int code =
      encoder(message, human, bar, checkIncluded, addCheck, option, &humanLen, &barLen);
  return {code, human, bar, humanLen, barLen};
}

}  // namespace lumodb::test

#endif  // LUMODB_TESTS_EANUPC_RUN_ENCODER_H
