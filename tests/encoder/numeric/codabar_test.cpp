// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "support/encoder_run.h"

namespace {

using lumodb::test::Join;
using lumodb::test::Repeat;
using lumodb::test::TopicRow;

TEST(Codabar, Encodes) {
  const std::string chars255 = Repeat("0123456789-$:/.+", 15) + "ABCD0123456789A";
  const TopicRow rows[] = {
      {"no start or stop", "1234", "CODA-0.BH", 0, "1234", "1234"},
      {"start A stop A", "1234", "CODA-A.BH", 0, "A1234A", "A1234A"},
      {"start A stop B", "40156", "CODA-E.BH", 0, "A40156B", "A40156B"},
      {"last uppercase option", "1", "CODA-P.BH", 0, "D1C", "D1C"},
      {"visible forms in lowercase", "40156", "CODA-e.BH", 0, "a40156b", "a40156b"},
      {"last lowercase option", "12+34", "CODA-p.BH", 0, "d12+34c", "d12+34c"},
      {"message carries its own start and stop", "A40156B", "CODA-0.BH", 0, "A40156B", "A40156B"},
      {"start/stop letters anywhere", "A12B34", "CODA-0.BH", 0, "A12B34", "A12B34"},
      {"option past P adds nothing", "1234", "CODA-Q.BH", 0, "1234", "1234"},
      {"option past p adds nothing", "1234", "CODA-q.BH", 0, "1234", "1234"},
      {"no option adds nothing", "1234", "CODA.BH", 0, "1234", "1234"},
      {"flags I and A ignored", "1234", "CODA-A.BHIA", 0, "A1234A", "A1234A"},
      {"empty", "", "CODA-A.BH", 0, "", ""},
      {"lowercase letter in the message", "1234a", "CODA-0.BH", 206, "", ""},
      {"invalid character whatever the option", "1234a", "CODA-A.BH", 206, "", ""},
      {"space is invalid", "12 34", "CODA-0.BH", 206, "", ""},
      {"255 characters", chars255, "CODA-0.BH", 0, chars255, chars255},
      {"256 characters", chars255 + "1", "CODA-0.BH", 201, "", ""},
      {"length before characters", chars255 + "x", "CODA-0.BH", 201, "", ""},
      {"253 characters framed", chars255.substr(2), "CODA-B.BH", 0,
       Join({"B", chars255.substr(2), "B"}), Join({"B", chars255.substr(2), "B"})},
      {"254 characters framed", chars255.substr(1), "CODA-B.BH", 201, "", ""},
      {"254 characters unframed", chars255.substr(1), "CODA-Q.BH", 0, chars255.substr(1),
       chars255.substr(1)},
      {"characters before the framed length", chars255.substr(1, 253) + "x", "CODA-B.BH", 206, "",
       ""},
  };
  for (const TopicRow& row : rows) ExpectEncodes(row);
}

}  // namespace
