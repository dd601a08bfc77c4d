// SPDX-License-Identifier: MIT
#include "dialog/dialog_texts.h"

namespace lumodb::dialog {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += !IsContinuationByte(c);
  return count;
}

// The byte where character `index` starts (text.size() past the last).
std::size_t CharacterStart(std::string_view text, std::size_t index) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsContinuationByte(text[i]) && index-- == 0) return i;
  }
  return text.size();
}

}  // namespace

std::string ElideMiddle(std::string_view text, std::size_t maxCharacters) {
  const std::size_t count = CharacterCount(text);
  if (count <= maxCharacters || maxCharacters < 3) return std::string(text);
  // The end (the file's name) keeps the larger half.
  const std::size_t kept = maxCharacters - 1;
  const std::size_t head = kept / 2;
  const std::size_t tail = kept - head;
  std::string elided(text.substr(0, CharacterStart(text, head)));
  elided += kEllipsis;
  elided += text.substr(CharacterStart(text, count - tail));
  return elided;
}

std::string OverwriteQuestionText(std::string_view exportPath) {
  return "The export file already exists:\n" + ElideMiddle(exportPath, kShownPathCharacters) +
         "\nOverwrite it?";
}

std::string SeparatorName(char separator) {
  switch (separator) {
    case ',':
      return "comma";
    case ';':
      return "semicolon";
    case '\t':
      return "tab";
    default:
      return std::string("\"") + separator + '"';
  }
}

std::string FieldOutOfRangeText(int line, int fieldAsked, int fieldCount, char separator) {
  return "line " + std::to_string(line) + ": field " + std::to_string(fieldAsked) +
         " asked, the record has " + std::to_string(fieldCount) +
         (fieldCount == 1 ? " field" : " fields") + " (separator: " + SeparatorName(separator) +
         ")";
}

std::optional<std::string> NotTextReason(std::string_view head) {
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
    return "UTF-16 text (it starts with a UTF-16 byte order mark); save it as \"CSV UTF-8\"";
  }
  const std::size_t nul = head.find('\0');
  if (nul == std::string_view::npos) return std::nullopt;
  return "not a text file (a NUL byte at offset " + std::to_string(nul) + ")";
}

}  // namespace lumodb::dialog
