// SPDX-License-Identifier: MIT
// The dialog's own questions and the preview's reasons, worked out without widgets: what a box
// asks names its file, and a reason says what is wrong with the file rather than only that
// something is.
#ifndef LUMODB_APP_DIALOG_TEXTS_H
#define LUMODB_APP_DIALOG_TEXTS_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumodb::dialog {

// Asked when Done, Escape or the close box come during a run, with buttons that say what they do.
inline constexpr char kCancelRunQuestion[] =
    "A conversion is running. Stop it and close the window?";
inline constexpr char kStopRunButton[] = "Stop the run and close";
inline constexpr char kKeepRunningButton[] = "Keep running";
// Asked by the menu's "Reset the boxes…".
inline constexpr char kResetQuestion[] =
    "Put every box back as at the first start and forget the choices kept for the next start?";
inline constexpr char kResetButton[] = "Reset the boxes";
inline constexpr char kKeepBoxesButton[] = "Keep them";

// A path shown in a question: longer paths lose their middle, so that the folder's start and the
// file's name both stay in view.
inline constexpr std::size_t kShownPathCharacters = 72;

// text as it is when it has at most maxCharacters characters (UTF-8), else its start and its end
// around "…", maxCharacters in all; never cuts a character in two.
std::string ElideMiddle(std::string_view text, std::size_t maxCharacters);

// The run's overwrite question as the dialog asks it: with the export file named.
std::string OverwriteQuestionText(std::string_view exportPath);

// What a separator is called in a reason ("comma", "semicolon", "tab").
std::string SeparatorName(char separator);

// Why the preview shows no record past line: "line 3: field 12 asked, the record has 4 fields
// (separator: comma)".
std::string FieldOutOfRangeText(int line, int fieldAsked, int fieldCount, char separator);

// Why a file is not read as text, from its head (bytes from its start): a UTF-16 byte order mark,
// or the first NUL byte ("not a text file (a NUL byte at offset 12)"); nothing for text.
std::optional<std::string> NotTextReason(std::string_view head);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_DIALOG_TEXTS_H
