// SPDX-License-Identifier: MIT
#include "encoder/typed_topic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "encoder/registry.h"

namespace lumodb {
namespace {

constexpr std::string_view kFlags = "BHIA";
constexpr int kMaxFlags = 4;

constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Indexed by SymbologyId: the option characters of the row's list as bits (character c at bit
// c % 64 of word c / 64), so that a check costs one look-up however long the list is.
constexpr auto kOfferedBits = [] {
  std::array<std::array<std::uint64_t, 2>, kSymbologyCount> bits{};
  for (const SymbologyInfo& s : kSymbologyTable) {
    for (const FormatOption& offered : s.options) {
      const auto c = static_cast<unsigned char>(offered.option);
      bits[s.id][c / 64] |= std::uint64_t{1} << (c % 64);
    }
  }
  return bits;
}();

// Whether the row offers option; the row's list is what every interface accepts.
bool OffersOption(const SymbologyInfo& symbology, char option) {
  const auto c = static_cast<unsigned char>(option);
  return c < 128 && (kOfferedBits[symbology.id][c / 64] >> (c % 64) & 1);
}

void Say(char* message, std::size_t size, const char* format, auto... args) {
  if (message && size > 0) std::snprintf(message, size, format, args...);
}

// What is wrong with an option the row does not offer, and what it offers. The list is written
// only here, for the message: a Topic that passes never pays for it.
void SayBadOption(std::string_view option, const SymbologyInfo& symbology, char* message,
                  std::size_t size) {
  if (!message || size == 0) return;
  // Each option is one printable character once, so this always holds the whole list.
  char offered[2 * ('~' - ' ')] = "";
  std::size_t length = 0;
  for (const FormatOption& entry : symbology.options) {
    if (length > 0) offered[length++] = ' ';
    offered[length++] = entry.option;
  }
  offered[length] = '\0';
  if (option.empty()) {
    Say(message, size, "\"-\" needs one format option character after it; %s offers: %s",
        symbology.code, offered);
  } else {
    Say(message, size, "\"%.*s\" is not a format option of %s; it offers: %s",
        static_cast<int>(option.size()), option.data(), symbology.code, offered);
  }
}

}  // namespace

TopicProblem CheckTypedTopic(const char* topic, char* message, std::size_t size) {
  if (!topic) {
    Say(message, size, "%s", "Symbology ID not found.");
    return TopicProblem::kUnknownCode;
  }
  const std::string_view text(topic);
  if (text.size() > static_cast<std::size_t>(kMaxTopicLength)) {
    Say(message, size, "Topic is longer than %d characters.", kMaxTopicLength);
    return TopicProblem::kTooLong;
  }
  const std::size_t dot = text.find('.');
  const std::size_t dash = text.find('-');
  const std::string_view code = text.substr(0, std::min(dot, dash));
  const SymbologyInfo* symbology = FindSymbology(code);
  if (!symbology) {
    Say(message, size, "%s", "Symbology ID not found.");
    return TopicProblem::kUnknownCode;
  }
  if (dash != std::string_view::npos && dot != std::string_view::npos && dash > dot) {
    Say(message, size, "the option comes before the flags: CODE-OPTION.FLAGS, as in %s-0.BH",
        symbology->code);
    return TopicProblem::kOptionAfterFlags;
  }
  if (dash != std::string_view::npos) {
    const std::string_view option = text.substr(dash + 1, dot - std::min(dot, dash + 1));
    if (option.size() != 1 || !OffersOption(*symbology, option[0])) {
      SayBadOption(option, *symbology, message, size);
      return TopicProblem::kBadOption;
    }
  }
  if (dot == std::string_view::npos) return TopicProblem::kNone;

  const std::string_view flags = text.substr(dot + 1);
  bool lowerCase = false;
  for (const char c : flags) {
    if (kFlags.find(c) != std::string_view::npos) continue;
    if (c != AsciiUpper(c) && kFlags.find(AsciiUpper(c)) != std::string_view::npos) {
      lowerCase = true;
      continue;
    }
    Say(message, size, "\"%c\" is not a flag: flags are up to four of B H I A", c);
    return TopicProblem::kBadFlags;
  }
  if (lowerCase) {
    char meant[kMaxTopicLength + 1];
    std::snprintf(meant, sizeof meant, "%s", topic);
    for (std::size_t i = dot + 1; meant[i]; ++i) meant[i] = AsciiUpper(meant[i]);
    Say(message, size, "flags are upper case: B H I A (%s?)", meant);
    return TopicProblem::kBadFlags;
  }
  if (flags.size() > static_cast<std::size_t>(kMaxFlags)) {
    Say(message, size, "at most four flags are read: B H I A (\"%.*s\" given)",
        static_cast<int>(flags.size()), flags.data());
    return TopicProblem::kBadFlags;
  }
  return TopicProblem::kNone;
}

}  // namespace lumodb
