// SPDX-License-Identifier: MIT
// Text from a file or a command line as a message shows it: a control character in a value or a
// name would be obeyed by the terminal (ESC starts a command), so each is written as \xNN.
#ifndef LUMODB_UI_SHOWN_TEXT_H
#define LUMODB_UI_SHOWN_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace lumodb::ui {

// The longest form of one byte: "\x1b".
inline constexpr std::size_t kShownByteLength = 4;

// Writes text into out (size bytes with the terminator) with C0 controls, DEL and the C1
// controls of UTF-8 (U+0080 to U+009F) escaped as \xNN per byte; cuts at a whole byte's form.
// Returns the length written.
std::size_t WriteShown(std::string_view text, char* out, std::size_t size);

// The same as a string. keepLineFeeds leaves line feeds as they are (a message's own lines).
std::string Shown(std::string_view text, bool keepLineFeeds = false);

}  // namespace lumodb::ui

#endif  // LUMODB_UI_SHOWN_TEXT_H
