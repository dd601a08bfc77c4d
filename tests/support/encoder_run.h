// Runs an encoder, directly or through a Topic, on buffers and length outputs that start out
// marked, so that a test sees exactly what was written; and the checks every encoder table ends
// with.
#ifndef LUMODB_TESTS_SUPPORT_ENCODER_RUN_H
#define LUMODB_TESTS_SUPPORT_ENCODER_RUN_H

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "encoder/registry.h"
#include "encoder/symbology.h"
#include "lumodb/barcode.h"

namespace lumodb::test {

inline constexpr char kUntouched[] = "untouched";
inline constexpr int kUnwrittenLength = -7;

struct Outcome {
  int code;
  std::string human;
  std::string bar;
  int humanLen;
  int barLen;
  // What the buffers hold when nothing was written.
  std::string unwritten = kUntouched;
};

// The places an encoder writes to, marked beforehand.
struct MarkedOutputs {
  MarkedOutputs() {
    std::strcpy(human, kUntouched);
    std::strcpy(bar, kUntouched);
  }
  Outcome After(int code) const { return {code, human, bar, humanLen, barLen}; }

  char human[kOutputBufferSize];
  char bar[kOutputBufferSize];
  int humanLen = kUnwrittenLength;
  int barLen = kUnwrittenLength;
};

// Calls the encoder of a row with its variant, as the frame does; a null buffer is not wanted.
// The lengths are written only where the encoder wrote them.
inline int CallEncoder(SymbologyId id, const char* message, char* human, char* bar,
                       int checkIncluded, int addCheck, char option, int* humanLen, int* barLen) {
  const SymbologyInfo& row = Symbologies()[id];
  const EncodeRequest request{.message = message,
                              .option = option,
                              .checkIncluded = checkIncluded != 0,
                              .addCheck = addCheck != 0,
                              .variant = row.variant};
  EncodeResult result{.human = human, .bar = bar, .capacity = row.resultCapacity};
  const int code = row.encoder(request, result);
  if (humanLen && result.humanLength >= 0) *humanLen = result.humanLength;
  if (barLen && result.barLength >= 0) *barLen = result.barLength;
  return code;
}

inline Outcome RunEncoder(SymbologyId id, const char* message, int checkIncluded, int addCheck,
                          char option) {
  MarkedOutputs out;
  const int code = CallEncoder(id, message, out.human, out.bar, checkIncluded, addCheck, option,
                               &out.humanLen, &out.barLen);
  return out.After(code);
}

// flags holds the letters "I" and "A" that are on.
inline Outcome RunEncoder(SymbologyId id, const char* message, const char* flags, char option) {
  return RunEncoder(id, message, std::strchr(flags, 'I') ? 1 : 0, std::strchr(flags, 'A') ? 1 : 0,
                    option);
}

// The Topic should ask for both strings.
inline Outcome RunTopic(const char* message, const char* topic) {
  MarkedOutputs out;
  const int code = BarcodeEncode(message, out.human, out.bar, topic, &out.humanLen, &out.barLen);
  Outcome outcome = out.After(code);
  outcome.unwritten = "";  // the frame empties the buffers it is given before the encoder runs
  return outcome;
}

// A success that wrote both strings and their lengths.
inline void ExpectEncoded(const Outcome& out, std::string_view human, std::string_view bar) {
  ASSERT_EQ(out.code, kOk);
  EXPECT_EQ(out.human, human);
  EXPECT_EQ(out.bar, bar);
  EXPECT_EQ(out.humanLen, static_cast<int>(human.size()));
  EXPECT_EQ(out.barLen, static_cast<int>(bar.size()));
}

// An answer (an error, or success on a message with nothing to encode) that left the buffers and
// the lengths as they were.
inline void ExpectNothingWritten(const Outcome& out, int code) {
  EXPECT_EQ(out.code, code);
  EXPECT_EQ(out.human, out.unwritten);
  EXPECT_EQ(out.bar, out.unwritten);
  EXPECT_EQ(out.humanLen, kUnwrittenLength);
  EXPECT_EQ(out.barLen, kUnwrittenLength);
}

// For tables that check only the length of a success: the bar code string and its length, or on
// any other answer, nothing written.
inline void ExpectBarLengthOrNothing(const Outcome& out, int code, int barLen) {
  if (code != kOk) return ExpectNothingWritten(out, code);
  EXPECT_EQ(out.code, kOk);
  EXPECT_EQ(out.barLen, barLen);
  EXPECT_EQ(static_cast<int>(out.bar.size()), barLen);
}

// One row of a table of encodings: a symbology, its input and the strings it must write.
struct EncoderRow {
  const char* name;
  SymbologyId symbology;
  std::string message;
  const char* flags;
  char option;
  std::string human;
  std::string bar;
};

inline void ExpectEncodes(const EncoderRow& row) {
  SCOPED_TRACE(row.name);
  ExpectEncoded(RunEncoder(row.symbology, row.message.c_str(), row.flags, row.option), row.human,
                row.bar);
}

// One row of a table of refusals: the encoder must answer the code and write nothing.
struct RefusalRow {
  const char* name;
  SymbologyId symbology;
  const char* message;
  const char* flags;
  int code;
};

inline void ExpectRefuses(const RefusalRow& row, char option) {
  SCOPED_TRACE(row.name);
  ExpectNothingWritten(RunEncoder(row.symbology, row.message, row.flags, option), row.code);
}

// One row of a table that encodes through a Topic (which should ask for both strings).
struct TopicRow {
  const char* name;
  std::string message;
  const char* topic;
  int code;
  std::string human;  // both empty: nothing may be written, the lengths included
  std::string bar;
};

inline void ExpectEncodes(const TopicRow& row) {
  SCOPED_TRACE(row.name);
  const Outcome out = RunTopic(row.message.c_str(), row.topic);
  if (row.human.empty() && row.bar.empty()) {
    ExpectNothingWritten(out, row.code);
  } else {
    ExpectEncoded(out, row.human, row.bar);
  }
}

inline std::string Join(std::initializer_list<std::string_view> parts) {
  std::string result;
  for (std::string_view part : parts) result += part;
  return result;
}

inline std::string Repeat(std::string_view text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

}  // namespace lumodb::test

#endif  // LUMODB_TESTS_SUPPORT_ENCODER_RUN_H
