// SPDX-License-Identifier: MIT
#include "encoder/matrix/utf8_check.h"

#include <cstdint>
#include <cstdio>

#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The continuation bytes a lead byte announces, by shape alone; -1 for a byte that leads nothing.
int FollowersOf(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC0 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF7) return 3;
  return -1;
}

}  // namespace

int MalformedUtf8At(std::string_view text) {
  int firstBad = -1;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int follow = FollowersOf(lead);
    if (follow < 0 || (follow > 0 && i + static_cast<std::size_t>(follow) >= text.size())) {
      return -1;  // not UTF-8 in shape: bytes
    }
    std::uint32_t point = follow == 0 ? lead : lead & (0x3F >> follow);
    for (int k = 1; k <= follow; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return -1;
      point = (point << 6) | (next & 0x3F);
    }
    constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    const bool bad =
        point < kLeast[follow] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF;
    if (bad && firstBad < 0) firstBad = static_cast<int>(i);
    i += static_cast<std::size_t>(follow) + 1;
  }
  return firstBad;
}

void WriteMalformedUtf8Reason(std::string_view message, int at, char* text, int capacity) {
  if (!text || capacity < 1) return;
  const int length = TopicErrorText(kInvalidCharacter, Topic{}, text, capacity);
  if (length < 1 || length >= capacity) return;
  // "Message contains invalid character." goes on in place of its full stop.
  std::snprintf(text + length - 1, static_cast<std::size_t>(capacity - length + 1),
                ": malformed UTF-8 at byte %d (0x%02X).", at + 1,
                static_cast<unsigned char>(message[static_cast<std::size_t>(at)]));
}

}  // namespace lumodb
