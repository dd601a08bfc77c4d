// SPDX-License-Identifier: MIT
// A module matrix of any rows × columns, as the block font's string draws it.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "encoder/matrix/matrix_font.h"
#include "encoder/registry.h"

namespace lumodb {
namespace {

ModuleMatrix MatrixOf(std::initializer_list<const char*> rows) {
  ModuleMatrix matrix{};
  matrix.rows = static_cast<int>(rows.size());
  matrix.columns = static_cast<int>(std::string(*rows.begin()).size());
  int index = 0;
  for (const char* row : rows) {
    for (const char* c = row; *c; ++c, ++index) {
      if (*c == '1') matrix.bits[index >> 3] |= static_cast<std::uint8_t>(1u << (index & 7));
    }
  }
  return matrix;
}

// Rows and columns of either parity, wider and taller than square; the quiet zone and the light
// padding to whole blocks at the bottom and the right. Block values: bit 3 top left, 2 top right,
// 1 bottom left, 0 bottom right.
TEST(MatrixShape, TheStringDrawsRowsByColumns) {
  const struct {
    const char* name;
    ModuleMatrix matrix;
    int quietZone;
    const char* string;
  } cases[] = {
      {"3 x 5, quiet 1", MatrixOf({"10001", "01010", "11111"}), 1, "1010\n1BB0\n0000"},
      {"5 x 2, quiet 0", MatrixOf({"10", "01", "11", "00", "01"}), 0, "9\nC\n4"},
      {"2 x 4, quiet 2", MatrixOf({"1111", "1001"}), 2, "0000\n0ED0\n0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char out[64];
    const int length = WriteMatrixString(c.matrix, c.quietZone, out, sizeof out);
    EXPECT_STREQ(out, c.string);
    EXPECT_EQ(length, static_cast<int>(std::string(c.string).size()));
    EXPECT_EQ(length, MatrixStringLength(c.matrix.rows, c.matrix.columns, c.quietZone));
    EXPECT_EQ(WriteMatrixString(c.matrix, c.quietZone, out, length), -1) << "no room for the end";
  }
}

// Each kind's largest symbol fits the room its registry row states, and one character more is
// refused: PDF417's room comes from its most modules, not from its tallest by its widest.
TEST(MatrixShape, TheLargestSymbolFitsItsRowsRoom) {
  const struct {
    const char* topic;
    int largest;  // digits that fill the largest symbol
    int stringLength;
  } cases[] = {
      {"PDF-J.B", 2446, 16850},  // 90 rows of 10 columns
      {"MPDF-4.B", 366, 2339},   // 44 rows of 4 columns
      {"AZ-0.B", 3835, 6005},    // 32 layers
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    const Topic topic = ReadTopic(c.topic);
    ASSERT_TRUE(topic.found);
    const int room = Symbologies()[topic.id].resultCapacity;
    std::string bar(static_cast<std::size_t>(room) + 1, '\0');
    EncodeResult result{.bar = bar.data(), .capacity = room};
    EXPECT_EQ(
        EncodeTopic(topic, std::string(static_cast<std::size_t>(c.largest), '9').c_str(), result),
        0);
    EXPECT_EQ(result.barLength, c.stringLength);
    EncodeResult more{.bar = bar.data(), .capacity = room};
    EXPECT_EQ(
        EncodeTopic(topic, std::string(static_cast<std::size_t>(c.largest) + 1, '9').c_str(), more),
        kMatrixTooLong);
  }
}

}  // namespace
}  // namespace lumodb
