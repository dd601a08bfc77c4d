// One row of an encoder table: a message and a Topic, and what BarcodeEncode must answer.
#ifndef LUMODB_TESTS_NUMERIC_ENCODE_ROW_H
#define LUMODB_TESTS_NUMERIC_ENCODE_ROW_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "lumodb/barcode.h"

struct EncodeRow {
  const char* name;
  std::string message;
  const char* topic;
  int code;
  std::string human;  // both empty: nothing may be written, the lengths included
  std::string bar;
};

inline std::string Join(std::initializer_list<std::string_view> parts) {
  std::string result;
  for (std::string_view part : parts) result += part;
  return result;
}

inline std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// Encodes the row's message with its Topic (which should ask for both outputs) and compares
// the code, the strings and the lengths.
inline void ExpectEncodes(const EncodeRow& row) {
  SCOPED_TRACE(row.name);
  constexpr int kUnwritten = -7;
  char human[lumodb::kOutputBufferSize];
  char bar[lumodb::kOutputBufferSize];
  int humanLen = kUnwritten;
  int barLen = kUnwritten;
  EXPECT_EQ(lumodb::BarcodeEncode(row.message.c_str(), human, bar, row.topic, &humanLen, &barLen),
            row.code);
  EXPECT_EQ(std::string(human), row.human);
  EXPECT_EQ(std::string(bar), row.bar);
  const bool nothingWritten = row.human.empty() && row.bar.empty();
  EXPECT_EQ(humanLen, nothingWritten ? kUnwritten : static_cast<int>(row.human.size()));
  EXPECT_EQ(barLen, nothingWritten ? kUnwritten : static_cast<int>(row.bar.size()));
}

#endif  // LUMODB_TESTS_NUMERIC_ENCODE_ROW_H
