// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "support/encoder_run.h"

namespace {

using lumodb::test::Join;
using lumodb::test::TopicRow;

TEST(Postnet, Encodes) {
  const std::string ones(256, '1');
  const TopicRow rows[] = {
      {"zip", "12345", "PNET-0.BHA", 0, "123455", "<123455>"},
      {"zip+4", "12345-6789", "PNET-0.BHA", 0, "1234567895", "<1234567895>"},
      {"delivery point", "12345678901", "PNET-0.BHA", 0, "123456789014", "<123456789014>"},
      {"included check digit replaced", "1234567890", "PNET-0.BHIA", 0, "1234567895",
       "<1234567895>"},
      {"correct check digit kept", "1234567895", "PNET-0.BHIA", 0, "1234567895", "<1234567895>"},
      {"included check digit not verified", "12345", "PNET-0.BHI", 0, "12345", "<12345>"},
      {"one digit with its check digit", "7", "PNET.BHA", 0, "73", "<73>"},
      {"one digit cannot include a check", "7", "PNET-0.BHI", 202, "", ""},
      {"one digit cannot include a check, adding", "7", "PNET-0.BHIA", 202, "", ""},
      {"empty", "", "PNET-0.BHA", 0, "", ""},
      {"no digit", "ABC-", "PNET-0.BHA", 0, "", ""},
      {"255 digits", ones.substr(1), "PNET-0.BH", 0, ones.substr(1),
       Join({"<", ones.substr(1), ">"})},
      {"254 digits and the check digit", ones.substr(2), "PNET-0.BHA", 0, ones.substr(2) + "6",
       Join({"<", ones.substr(2), "6>"})},
      {"255 digits leave no room for the check digit", ones.substr(1), "PNET-0.BHA", 201, "", ""},
      {"255 digits with the check digit replaced", ones.substr(1), "PNET-0.BHIA", 0,
       ones.substr(2) + "6", Join({"<", ones.substr(2), "6>"})},
      {"256 digits", ones, "PNET-0.BH", 201, "", ""},
      {"256 digits, included", ones, "PNET-0.BHI", 201, "", ""},
      {"digits beyond character 511 are lost", std::string(520, 'a') + "12345", "PNET-0.BHA", 0, "",
       ""},
      {"character 511 is read", std::string(510, 'a') + "12345", "PNET-0.BHA", 0, "19", "<19>"},
      {"long message cut, not refused", std::string(300, '-') + ones, "PNET-0.BH", 0,
       ones.substr(45), Join({"<", ones.substr(45), ">"})},
  };
  for (const TopicRow& row : rows) ExpectEncodes(row);
}

}  // namespace
