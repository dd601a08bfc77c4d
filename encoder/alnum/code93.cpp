// SPDX-License-Identifier: MIT
// Code 93 with full ASCII and the two check characters C and K.
#include "encoder/alnum/code93.h"

#include <array>
#include <cstring>

#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The font characters in value order: a character's value is its position. "(", ")", "[" and
// "]" draw the shift characters ($), (%), (/) and (+).
constexpr char Code93CharSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%()[]";
constexpr int kCode93Modulus = 47;
static_assert(sizeof(Code93CharSet) - 1 == kCode93Modulus);

// The longest message; the longest one that takes two appended check characters; the longest
// expanded string (the symbol characters between start and stop).
constexpr int kMaxMessage = 256;
constexpr int kMaxMessageWithAddedCheck = 254;
constexpr int kMaxExpanded = 256;
constexpr int kCheckCharacters = 2;
// Start, the expanded string, stop.
constexpr int kMaxBar = kMaxExpanded + 2;
static_assert(kMaxBar <= kMaxOutputLength);
static_assert(kMaxMessage + kCheckCharacters <= kMaxOutputLength);

// The weights of C run 1 to 20, those of K 1 to 15, from the rightmost character on; K gives C
// itself the weight 1, so the text starts at 2.
constexpr int kCWeightCycle = 20;
constexpr int kKWeightCycle = 15;

// The option that writes the (/) sequence for the characters that may also stand for themselves.
// A reader takes (/) only before a letter, so the option writes the whole sequence ("$" as "[D"),
// never the shift before the character itself; both forms decode to the same text.
constexpr char kOptionalShiftOn = '1';

enum class Code93Kind : unsigned char {
  kShifted,        // always its two-character sequence
  kDirect,         // always the character itself
  kOptionalShift,  // the character itself, or its (/) sequence when the option asks for it
};

struct Code93AsciiEntry {
  Code93Kind kind;
  char sequence[3];
};

using enum Code93Kind;

// Indexed by character code 0 to 127: how the character is encoded, and its two-character
// sequence, shift character first (empty for the direct characters).
constexpr Code93AsciiEntry Code93FullAsciiTable[128] = {
    {kShifted, ")U"},       {kShifted, "(A"},       {kShifted, "(B"},       {kShifted, "(C"},
    {kShifted, "(D"},       {kShifted, "(E"},       {kShifted, "(F"},       {kShifted, "(G"},
    {kShifted, "(H"},       {kShifted, "(I"},       {kShifted, "(J"},       {kShifted, "(K"},
    {kShifted, "(L"},       {kShifted, "(M"},       {kShifted, "(N"},       {kShifted, "(O"},
    {kShifted, "(P"},       {kShifted, "(Q"},       {kShifted, "(R"},       {kShifted, "(S"},
    {kShifted, "(T"},       {kShifted, "(U"},       {kShifted, "(V"},       {kShifted, "(W"},
    {kShifted, "(X"},       {kShifted, "(Y"},       {kShifted, "(Z"},       {kShifted, ")A"},
    {kShifted, ")B"},       {kShifted, ")C"},       {kShifted, ")D"},       {kShifted, ")E"},
    {kDirect, ""},          {kShifted, "[A"},       {kShifted, "[B"},       {kShifted, "[C"},
    {kOptionalShift, "[D"}, {kOptionalShift, "[E"}, {kShifted, "[F"},       {kShifted, "[G"},
    {kShifted, "[H"},       {kShifted, "[I"},       {kShifted, "[J"},       {kOptionalShift, "[K"},
    {kShifted, "[L"},       {kOptionalShift, "[M"}, {kOptionalShift, "[N"}, {kOptionalShift, "[O"},
    {kOptionalShift, "[P"}, {kOptionalShift, "[Q"}, {kOptionalShift, "[R"}, {kOptionalShift, "[S"},
    {kOptionalShift, "[T"}, {kOptionalShift, "[U"}, {kOptionalShift, "[V"}, {kOptionalShift, "[W"},
    {kOptionalShift, "[X"}, {kOptionalShift, "[Y"}, {kShifted, "[Z"},       {kShifted, ")F"},
    {kShifted, ")G"},       {kShifted, ")H"},       {kShifted, ")I"},       {kShifted, ")J"},
    {kShifted, ")V"},       {kDirect, ""},          {kDirect, ""},          {kDirect, ""},
    {kDirect, ""},          {kDirect, ""},          {kDirect, ""},          {kDirect, ""},
    {kDirect, ""},          {kDirect, ""},          {kDirect, ""},          {kDirect, ""},
    {kDirect, ""},          {kDirect, ""},          {kDirect, ""},          {kDirect, ""},
    {kDirect, ""},          {kDirect, ""},          {kDirect, ""},          {kDirect, ""},
    {kDirect, ""},          {kDirect, ""},          {kDirect, ""},          {kDirect, ""},
    {kDirect, ""},          {kDirect, ""},          {kDirect, ""},          {kShifted, ")K"},
    {kShifted, ")L"},       {kShifted, ")M"},       {kShifted, ")N"},       {kShifted, ")O"},
    {kShifted, ")W"},       {kShifted, "]A"},       {kShifted, "]B"},       {kShifted, "]C"},
    {kShifted, "]D"},       {kShifted, "]E"},       {kShifted, "]F"},       {kShifted, "]G"},
    {kShifted, "]H"},       {kShifted, "]I"},       {kShifted, "]J"},       {kShifted, "]K"},
    {kShifted, "]L"},       {kShifted, "]M"},       {kShifted, "]N"},       {kShifted, "]O"},
    {kShifted, "]P"},       {kShifted, "]Q"},       {kShifted, "]R"},       {kShifted, "]S"},
    {kShifted, "]T"},       {kShifted, "]U"},       {kShifted, "]V"},       {kShifted, "]W"},
    {kShifted, "]X"},       {kShifted, "]Y"},       {kShifted, "]Z"},       {kShifted, ")P"},
    {kShifted, ")Q"},       {kShifted, ")R"},       {kShifted, ")S"},       {kShifted, ")T"},
};

// Indexed by character code 0 to 127: the value of a character of Code93CharSet, -1 for others.
constexpr std::array<signed char, 128> MakeValueTable() {
  std::array<signed char, 128> table{};
  for (auto& value : table) value = -1;
  for (int v = 0; v < kCode93Modulus; ++v) {
    table[static_cast<unsigned char>(Code93CharSet[v])] = static_cast<signed char>(v);
  }
  return table;
}
constexpr std::array<signed char, 128> kCode93ValueTable = MakeValueTable();

int Code93Value(char c) {
  return kCode93ValueTable[static_cast<unsigned char>(c) & 0x7F];
}

// Appends the symbol characters of one message character; returns the new length, or -1 when
// they do not fit.
int AppendExpanded(unsigned char c, bool optionalShift, char* expanded, int length) {
  const Code93AsciiEntry& entry = Code93FullAsciiTable[c];
  const bool useSequence =
      entry.kind == kShifted || (entry.kind == kOptionalShift && optionalShift);
  const int pieceLength = useSequence ? 2 : 1;
  if (length + pieceLength > kMaxExpanded) return -1;
  if (useSequence) {
    expanded[length] = entry.sequence[0];
    expanded[length + 1] = entry.sequence[1];
  } else {
    expanded[length] = static_cast<char>(c);
  }
  return length + pieceLength;
}

}  // namespace

Code93Check Code93CheckChars(const char* text, int n) {
  int cSum = 0;
  int kSum = 0;
  for (int i = 0; i < n; ++i) {
    const int value = Code93Value(text[n - 1 - i]);
    cSum += value * (i % kCWeightCycle + 1);
    kSum += value * ((i + 1) % kKWeightCycle + 1);
  }
  const int c = cSum % kCode93Modulus;
  return {Code93CharSet[c], Code93CharSet[(kSum + c) % kCode93Modulus]};
}

int EncodeCode93(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const bool checkIncluded = request.checkIncluded;
  const bool addCheck = request.addCheck;
  const std::size_t messageLength = MessageLength(message);
  if (messageLength > kMaxMessage) return kMessageTooLong;
  if (checkIncluded && messageLength <= kCheckCharacters) return kTooShortForCheck;
  if (addCheck && !checkIncluded && messageLength > kMaxMessageWithAddedCheck) {
    return kMessageTooLong;
  }

  char human[kMaxMessage + kCheckCharacters + 1];
  int humanLength = static_cast<int>(messageLength);
  std::memcpy(human, message, messageLength);

  const bool optionalShift = request.option == kOptionalShiftOn;
  char expanded[kMaxExpanded + 1];
  int expandedLength = 0;
  for (std::size_t i = 0; i < messageLength; ++i) {
    const auto c = static_cast<unsigned char>(message[i]);
    if (c > 127) return kCode93AsciiAbove127;
    expandedLength = AppendExpanded(c, optionalShift, expanded, expandedLength);
    if (expandedLength < 0) return kMessageTooLong;
  }

  if (addCheck) {
    if (checkIncluded) {
      const Code93Check check = Code93CheckChars(expanded, expandedLength - kCheckCharacters);
      expanded[expandedLength - 2] = human[humanLength - 2] = check.c;
      expanded[expandedLength - 1] = human[humanLength - 1] = check.k;
    } else {
      if (expandedLength + kCheckCharacters > kMaxExpanded) return kMessageTooLong;
      const Code93Check check = Code93CheckChars(expanded, expandedLength);
      expanded[expandedLength++] = human[humanLength++] = check.c;
      expanded[expandedLength++] = human[humanLength++] = check.k;
    }
  }

  char bar[kMaxBar + 1];
  int barLength = 0;
  bar[barLength++] = '<';
  for (int i = 0; i < expandedLength; ++i) {
    bar[barLength++] = expanded[i] == ' ' ? '_' : expanded[i];
  }
  bar[barLength++] = '>';

  WriteEncoderResult(human, humanLength, bar, barLength, result);
  return kOk;
}

}  // namespace lumodb
