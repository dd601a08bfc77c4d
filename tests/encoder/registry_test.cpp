// SPDX-License-Identifier: MIT
// The symbology registry: its look-ups agree with the Topic parser, and every interface offers
// and accepts a row's options.
#include "encoder/registry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "encoder/typed_topic.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(Registry, EveryRowIsFoundByItsCodeInAnyCase) {
  for (const SymbologyInfo& s : Symbologies()) {
    SCOPED_TRACE(s.code);
    EXPECT_EQ(FindSymbology(s.code), &s);
    EXPECT_EQ(FindSymbology(Lower(s.code)), &s);
    int id = -1;
    EXPECT_EQ(ParseTopic((Lower(s.code) + "-0.BH").c_str(), &id, nullptr, nullptr, nullptr, nullptr,
                         nullptr),
              1);
    EXPECT_EQ(id, s.id);
    // Exactly the codes that draw something have a font.
    EXPECT_EQ(*s.fontFamily != '\0', s.encoder != nullptr);
  }
  for (const char* unknown : {"", "C3", "C399", "EAN", "Copy2"}) {
    EXPECT_EQ(FindSymbology(unknown), nullptr) << unknown;
  }
}

TEST(Registry, FontFamilyForTopic) {
  const struct {
    const char* topic;
    const char* family;  // null: unknown code
  } cases[] = {
      {"E13-0.BHA", "Lumo EAN"},
      {"ue5", "Lumo UPC"},
      {"E128-1.BH", "Lumo Code 128"},
      {"C128", "Lumo Code 128"},
      {"isbn-0.B", "OCRA"},
      {"PNET.B", "Lumo POSTNET"},
      {"Copy-0.BH", ""},
      {"TELE", "Lumo Telepen"},
      {"XYZ-0.B", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const char* family = FontFamilyForTopic(c.topic);
    if (!c.family) {
      EXPECT_EQ(family, nullptr) << (c.topic ? c.topic : "null");
    } else {
      EXPECT_STREQ(family, c.family) << c.topic;
    }
  }
}

// The dialog shows a code's own family and format list, so it offers what the other interfaces
// accept.
TEST(Registry, DialogTypesShowTheirRowsFontAndOptions) {
  for (const DialogType& type : DialogTypes()) {
    SCOPED_TRACE(type.displayName);
    const SymbologyInfo* s = FindSymbology(type.code);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(type.fontFamily, s->fontFamily);
    EXPECT_EQ(type.options.data(), s->options.data());
    EXPECT_EQ(type.options.size(), s->options.size());
  }
}

// A typed Topic takes exactly the option characters of its row, whether or not the dialog offers
// the code; a refusal names the row's options in their order.
TEST(Registry, TypedTopicsTakeTheOptionsTheirRowOffers) {
  for (const SymbologyInfo& s : Symbologies()) {
    SCOPED_TRACE(s.code);
    std::string offered;
    for (const FormatOption& option : s.options) {
      offered += offered.empty() ? "" : " ";
      offered += option.option;
    }
    for (char c = '!'; c <= '~'; ++c) {
      if (c == '.') continue;  // ends the option: "C39-." is the empty option
      const std::string topic = std::string(s.code) + "-" + c + ".BH";
      const bool listed = offered.find(c) != std::string::npos;
      char message[160] = "";
      EXPECT_EQ(CheckTypedTopic(topic.c_str(), message, sizeof message),
                listed ? TopicProblem::kNone : TopicProblem::kBadOption)
          << topic;
      if (!listed) {
        EXPECT_EQ(std::string(message), std::string("\"") + c + "\" is not a format option of " +
                                            s.code + "; it offers: " + offered);
      }
    }
  }
}

}  // namespace
}  // namespace lumodb
