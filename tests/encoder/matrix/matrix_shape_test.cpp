// SPDX-License-Identifier: MIT
// A module matrix of any rows × columns, as the block font's string draws it.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "encoder/matrix/matrix_font.h"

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

}  // namespace
}  // namespace lumodb
