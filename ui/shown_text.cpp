// SPDX-License-Identifier: MIT
#include "ui/shown_text.h"

#include <cstdio>
#include <cstring>

namespace lumodb::ui {
namespace {

// How many bytes at text[i] form a control character: 1 (C0, DEL), 2 (a C1 control in UTF-8),
// or 0.
std::size_t ControlLength(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x20 || c == 0x7F) return 1;
  if (c == 0xC2 && i + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

// Appends each piece of text through put(bytes, length); false from put stops.
template <typename Put>
void ForEachShown(std::string_view text, bool keepLineFeeds, Put put) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t control = ControlLength(text, i);
    if (keepLineFeeds && text[i] == '\n') control = 0;
    if (control == 0) {
      if (!put(&text[i], 1)) return;
      ++i;
      continue;
    }
    for (std::size_t k = 0; k < control; ++k, ++i) {
      char escaped[kShownByteLength + 1];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
      if (!put(escaped, kShownByteLength)) return;
    }
  }
}

}  // namespace

std::size_t WriteShown(std::string_view text, char* out, std::size_t size) {
  if (size == 0) return 0;
  std::size_t length = 0;
  ForEachShown(text, false, [&](const char* bytes, std::size_t n) {
    if (length + n >= size) return false;
    std::memcpy(out + length, bytes, n);
    length += n;
    return true;
  });
  out[length] = '\0';
  return length;
}

std::string Shown(std::string_view text, bool keepLineFeeds) {
  std::string shown;
  shown.reserve(text.size());
  ForEachShown(text, keepLineFeeds, [&](const char* bytes, std::size_t n) {
    shown.append(bytes, n);
    return true;
  });
  return shown;
}

}  // namespace lumodb::ui
