// What every encoder of the family owes its caller, whatever the symbology.
#include <gtest/gtest.h>

#include <string>

#include "encoder/registry.h"
#include "lumodb/barcode.h"
#include "support/encoder_run.h"

namespace {

struct ContractRow {
  const char* name;
  lumodb::SymbologyId symbology;
  const char* message;
  int checkIncluded;
  int addCheck;
  char option;
  int code;
};

// On an error the caller's buffers and lengths keep what they held.
TEST(NumericContract, ErrorsWriteNothing) {
  const std::string long600(600, '1');
  const ContractRow rows[] = {
      {"itf too long", lumodb::kItfId, long600.c_str(), 0, 0, '0', 201},
      {"itf too short for check", lumodb::kItfId, "7", 1, 0, '0', 204},
      {"codabar too long", lumodb::kCodabarId, long600.c_str(), 0, 0, '0', 201},
      {"codabar invalid", lumodb::kCodabarId, "12*", 0, 0, '0', 206},
      {"msi format", lumodb::kMsiId, "123", 0, 1, '9', 1},
      {"msi too long", lumodb::kMsiId, long600.c_str(), 0, 0, '0', 201},
      {"msi too short for check", lumodb::kMsiId, "1", 1, 0, '0', 204},
      {"plessey too long", lumodb::kPlesseyId, long600.c_str(), 0, 0, '0', 201},
      {"plessey too short for check", lumodb::kPlesseyId, "12", 1, 0, '0', 204},
      {"postnet too long", lumodb::kPostnetId, long600.c_str(), 0, 0, '0', 201},
      {"postnet too short", lumodb::kPostnetId, "7", 1, 0, '0', 202},
  };
  for (const ContractRow& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectNothingWritten(lumodb::test::RunEncoder(row.symbology, row.message, row.checkIncluded,
                                                  row.addCheck, row.option),
                         row.code);
  }
}

// Without B or H the encoders get no buffers, yet still report the lengths.
TEST(NumericContract, LengthsWithoutBuffers) {
  struct Row {
    const char* topic;
    const char* message;
    int humanLen;
    int barLen;
  };
  const Row rows[] = {
      {"ITF-0.A", "12345", 6, 8}, {"CODA-A.I", "1234", 6, 6},  {"MSI-1.A", "1234567", 9, 11},
      {"PLY-0.A", "1234", 6, 8},  {"PNET-0.A", "12345", 6, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.topic);
    int humanLen = -7;
    int barLen = -7;
    EXPECT_EQ(lumodb::BarcodeEncode(row.message, nullptr, nullptr, row.topic, &humanLen, &barLen),
              0);
    EXPECT_EQ(humanLen, row.humanLen);
    EXPECT_EQ(barLen, row.barLen);
  }
}

}  // namespace
