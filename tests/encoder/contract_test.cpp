// SPDX-License-Identifier: MIT
// What every 1-D encoder owes its caller, whatever the symbology: each row of the registry with an
// encoder, fed messages that some symbologies take and others refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "encoder/registry.h"
#include "fuzz/encode_alphabets.h"
#include "lumodb/barcode.h"
#include "support/encoder_run.h"

namespace lumodb::test {
namespace {

// Digit runs of every length a 1-D symbology asks for, an Intelligent Mail tracking code, a GTIN
// that DataBar Limited takes (indicator digit 0), text, refused characters, and messages too long
// for any result.
std::vector<std::string> Messages() {
  std::vector<std::string> messages;
  const std::string digits = "978030640615712345678";
  for (std::size_t n = 1; n <= digits.size(); ++n) messages.push_back(digits.substr(0, n));
  for (const char* text : {"0306406152", "03178471", "ABC-12", "abc", "12*", "1 2", "\x80\x01",
                           "A1234B", "12%1", "{FNC1}", "01234567094987654321", "0012345678905"}) {
    messages.emplace_back(text);
  }
  messages.push_back(std::string(kMaxOutputLength, '1'));
  messages.push_back(std::string(600, '1'));
  return messages;
}

// The options a row's Topic may give: none, or any that any row offers.
std::vector<char> Options() {
  std::vector<char> options = {'\0'};
  for (const SymbologyInfo& s : Symbologies()) {
    for (const FormatOption& format : s.options) {
      if (std::find(options.begin(), options.end(), format.option) == options.end()) {
        options.push_back(format.option);
      }
    }
  }
  return options;
}

// A row whose results fit the 1-D buffers (the 2-D codes have room of their own).
bool OneDimensional(const SymbologyInfo& s) {
  return s.encoder && s.resultCapacity < kOutputBufferSize;
}

// On an error the caller's buffers and lengths keep what they held; on success both strings are
// written with their lengths, and without buffers the encoder still reports the same lengths.
TEST(EncoderContract, ErrorsWriteNothingAndLengthsComeWithoutBuffers) {
  const std::vector<std::string> messages = Messages();
  const std::vector<char> options = Options();
  for (const SymbologyInfo& s : Symbologies()) {
    if (!OneDimensional(s)) continue;
    SCOPED_TRACE(s.code);
    // Every font's characters, for the fuzzer's check; a row drawn by no font has none.
    const std::string barAlphabet = fuzz::BarAlphabet(s.id);
    EXPECT_FALSE(barAlphabet.empty()) << "no font draws " << s.fontFamily;
    int errors = 0, successes = 0;  // answers without and with strings
    for (const std::string& message : messages) {
      for (char option : options) {
        for (int flags = 0; flags < 4; ++flags) {
          const int included = flags & 1, add = flags >> 1;
          SCOPED_TRACE(message.substr(0, 24) + " option " + option + " I" +
                       std::to_string(included) + " A" + std::to_string(add));
          const Outcome out = RunEncoder(s.id, message.c_str(), included, add, option);
          int humanLen = kUnwrittenLength, barLen = kUnwrittenLength;
          // An error, or a message with nothing to encode (no digit for a digits-only code).
          if (out.code != kOk || out.barLen == kUnwrittenLength) {
            ++errors;
            ExpectNothingWritten(out, out.code);
            EXPECT_EQ(CallEncoder(s.id, message.c_str(), nullptr, nullptr, included, add, option,
                                  &humanLen, &barLen),
                      out.code);
            EXPECT_EQ(humanLen, kUnwrittenLength);
            EXPECT_EQ(barLen, kUnwrittenLength);
            continue;
          }
          ++successes;
          // Only characters the row's font draws, and its text shows: the fuzzer's own table.
          EXPECT_TRUE(fuzz::InAlphabet(out.bar.c_str(), barAlphabet.c_str())) << out.bar;
          EXPECT_TRUE(fuzz::InAlphabet(out.human.c_str(), fuzz::AlphabetsOf(s.id).human))
              << out.human;
          EXPECT_EQ(out.humanLen, static_cast<int>(out.human.size()));
          EXPECT_EQ(out.barLen, static_cast<int>(out.bar.size()));
          EXPECT_EQ(CallEncoder(s.id, message.c_str(), nullptr, nullptr, included, add, option,
                                &humanLen, &barLen),
                    kOk);
          EXPECT_EQ(humanLen, out.humanLen);
          EXPECT_EQ(barLen, out.barLen);
        }
      }
    }
    // Every row meets both kinds of answer, so that the checks above ran for it.
    EXPECT_GT(errors, 0);
    EXPECT_GT(successes, 0);
  }
}

// A listed alphabet for a row without an encoder would never be checked.
TEST(EncoderContract, AlphabetsAreListedOnlyForRowsWithAnEncoder) {
  for (const fuzz::Alphabets& a : fuzz::kAlphabetTable) {
    EXPECT_NE(kSymbologyTable[a.id].encoder, nullptr) << kSymbologyTable[a.id].code;
  }
}

}  // namespace
}  // namespace lumodb::test
