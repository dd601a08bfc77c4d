#include <gtest/gtest.h>

#include "lumodb/barcode.h"

TEST(Frame, Placeholder) {
  EXPECT_EQ(lumodb::BarcodeEncode("x", nullptr, nullptr, "XYZ", nullptr, nullptr), -1);
}
