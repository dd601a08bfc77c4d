// SPDX-License-Identifier: MIT
// Payment codes from (field name, value) pairs through the C interface.
#include <gtest/gtest.h>

#include <string>

#include "lumodb/lumodb.h"

namespace {

const char* const kNames[] = {"name", "iban", "amount", "reference"};
const char* const kValues[] = {"Red Cross of Belgium", "BE72 0000 0000 1616", "12.30",
                               "RF18 5390 0754 7034"};
constexpr char kPayload[] =
    "BCD\n002\n1\nSCT\n\nRed Cross of Belgium\nBE72000000001616\nEUR12.30\n\nRF18539007547034";

TEST(CPaymentPairs, JoinsAndEncodesAsThePayload) {
  char payload[400], why[256] = "untouched";
  ASSERT_EQ(
      lumodb_join_payment("EPC-0", kNames, kValues, 4, payload, sizeof payload, why, sizeof why),
      LUMODB_OK);
  EXPECT_STREQ(payload, kPayload);
  EXPECT_STREQ(why, "");

  char bar[LUMODB_OUTPUT_SIZE], human[LUMODB_OUTPUT_SIZE];
  char wholeBar[LUMODB_OUTPUT_SIZE], wholeHuman[LUMODB_OUTPUT_SIZE];
  ASSERT_EQ(lumodb_encode_gs1("EPC-0", kNames, kValues, 4, bar, sizeof bar, human, sizeof human),
            LUMODB_OK);
  ASSERT_EQ(
      lumodb_encode("EPC-0", kPayload, wholeBar, sizeof wholeBar, wholeHuman, sizeof wholeHuman),
      LUMODB_OK);
  EXPECT_STREQ(bar, wholeBar);
  EXPECT_STREQ(human, wholeHuman);
}

TEST(CPaymentPairs, SaysWhichFieldIsWrong) {
  const char* const values[] = {"Red Cross of Belgium", "BE73 0000 0000 1616", "12.30",
                                "RF18 5390 0754 7034"};
  char payload[400] = "x", why[256];
  EXPECT_EQ(
      lumodb_join_payment("SQR-0", kNames, values, 4, payload, sizeof payload, why, sizeof why),
      LUMODB_GS1_FIELDS_INVALID);
  EXPECT_STREQ(why,
               "\"name\" is not a field name: iban, creditor_ and debtor_ with type, name, street, "
               "building, postcode, town, country, amount, currency, reference_type, reference, "
               "message, billing, alt1, alt2");
  EXPECT_EQ(
      lumodb_join_payment("EPC-0", kNames, values, 4, payload, sizeof payload, why, sizeof why),
      LUMODB_GS1_FIELDS_INVALID);
  EXPECT_STREQ(why, "IBAN: check digits do not match");
  EXPECT_STREQ(payload, "");

  char bar[LUMODB_OUTPUT_SIZE] = "x", text[160];
  EXPECT_EQ(lumodb_encode_gs1("EPC-0", kNames, values, 4, bar, sizeof bar, nullptr, 0),
            LUMODB_GS1_FIELDS_INVALID);
  EXPECT_STREQ(bar, "");
  lumodb_error_text(LUMODB_GS1_FIELDS_INVALID, "EPC-0", text, sizeof text);
  EXPECT_STREQ(text,
               "The field names and values do not make a valid payment (lumodb_join_payment says "
               "why).");
  EXPECT_EQ(
      lumodb_join_payment("QR-0", kNames, kValues, 4, payload, sizeof payload, why, sizeof why),
      LUMODB_NOT_GS1_TOPIC);
}

}  // namespace
