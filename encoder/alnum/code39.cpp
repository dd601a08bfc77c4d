// SPDX-License-Identifier: MIT
// Code 39 with the full ASCII extension and the optional modulo 43 check character.
#include "encoder/alnum/code39.h"

#include <array>
#include <cstring>

#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr int kCode39AsciiAbove127 = 1;
constexpr int kCode39ExtendedCharacter = 2;

// The character set in value order: a character's value is its position.
constexpr char kCode39CharSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr int kCode39Modulus = 43;
static_assert(sizeof(kCode39CharSet) - 1 == kCode39Modulus);

// The longest message, and the longest expanded string, human-readable text and bar code string
// (start and stop included).
constexpr int kMaxMessage = 256;
constexpr int kMaxExpanded = 255;
constexpr int kMaxHuman = 255;
constexpr int kMaxBar = 256;

// Indexed by character code 0 to 127: the full ASCII sequence and the character's value
// (its position in the set for the 43 characters of the set, 0 for all others).
struct FullAsciiEntry {
  char sequence[3];
  unsigned char value;
};

constexpr FullAsciiEntry kCode39FullAsciiTable[128] = {
    {"%U", 0}, {"$A", 0}, {"$B", 0}, {"$C", 0},  {"$D", 0},  {"$E", 0},  {"$F", 0}, {"$G", 0},
    {"$H", 0}, {"$I", 0}, {"$J", 0}, {"$K", 0},  {"$L", 0},  {"$M", 0},  {"$N", 0}, {"$O", 0},
    {"$P", 0}, {"$Q", 0}, {"$R", 0}, {"$S", 0},  {"$T", 0},  {"$U", 0},  {"$V", 0}, {"$W", 0},
    {"$X", 0}, {"$Y", 0}, {"$Z", 0}, {"%A", 0},  {"%B", 0},  {"%C", 0},  {"%D", 0}, {"%E", 0},
    {" ", 38}, {"/A", 0}, {"/B", 0}, {"/C", 0},  {"/D", 39}, {"/E", 42}, {"/F", 0}, {"/G", 0},
    {"/H", 0}, {"/I", 0}, {"/J", 0}, {"/K", 41}, {"/L", 0},  {"-", 36},  {".", 37}, {"/O", 40},
    {"0", 0},  {"1", 1},  {"2", 2},  {"3", 3},   {"4", 4},   {"5", 5},   {"6", 6},  {"7", 7},
    {"8", 8},  {"9", 9},  {"/Z", 0}, {"%F", 0},  {"%G", 0},  {"%H", 0},  {"%I", 0}, {"%J", 0},
    {"%V", 0}, {"A", 10}, {"B", 11}, {"C", 12},  {"D", 13},  {"E", 14},  {"F", 15}, {"G", 16},
    {"H", 17}, {"I", 18}, {"J", 19}, {"K", 20},  {"L", 21},  {"M", 22},  {"N", 23}, {"O", 24},
    {"P", 25}, {"Q", 26}, {"R", 27}, {"S", 28},  {"T", 29},  {"U", 30},  {"V", 31}, {"W", 32},
    {"X", 33}, {"Y", 34}, {"Z", 35}, {"%K", 0},  {"%L", 0},  {"%M", 0},  {"%N", 0}, {"%O", 0},
    {"%W", 0}, {"+A", 0}, {"+B", 0}, {"+C", 0},  {"+D", 0},  {"+E", 0},  {"+F", 0}, {"+G", 0},
    {"+H", 0}, {"+I", 0}, {"+J", 0}, {"+K", 0},  {"+L", 0},  {"+M", 0},  {"+N", 0}, {"+O", 0},
    {"+P", 0}, {"+Q", 0}, {"+R", 0}, {"+S", 0},  {"+T", 0},  {"+U", 0},  {"+V", 0}, {"+W", 0},
    {"+X", 0}, {"+Y", 0}, {"+Z", 0}, {"%P", 0},  {"%Q", 0},  {"%R", 0},  {"%S", 0}, {"%T", 0},
};

// Indexed by character code 0 to 127: whether the character belongs to the set.
constexpr auto kInCharSet = [] {
  std::array<bool, 128> inSet{};
  for (int i = 0; i < kCode39Modulus; ++i)
    inSet[static_cast<unsigned char>(kCode39CharSet[i])] = true;
  return inSet;
}();

}  // namespace

char Code39CheckChar(const char* text, int length, int checkIncluded) {
  const int counted = checkIncluded ? length - 1 : length;
  int sum = 0;
  for (int i = 0; i < counted; ++i) {
    sum += kCode39FullAsciiTable[static_cast<unsigned char>(text[i]) & 0x7F].value;
  }
  return kCode39CharSet[sum % kCode39Modulus];
}

int EncodeCode39(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const bool checkIncluded = request.checkIncluded;
  const std::size_t messageLength = MessageLength(message);
  if (messageLength > kMaxMessage) return kMessageTooLong;
  if (messageLength == 1 && checkIncluded) return kTooShortForCheck;

  const bool fullAscii = request.option != '1';
  char human[kMaxMessage + 2];
  int humanLen = static_cast<int>(messageLength);
  std::memcpy(human, message, messageLength);

  char expanded[kMaxExpanded + 2];
  int expandedLen = 0;
  for (std::size_t i = 0; i < messageLength; ++i) {
    const auto c = static_cast<unsigned char>(message[i]);
    if (c > 127) return kCode39AsciiAbove127;
    // In full ASCII mode the table holds each character's encoding: itself, or for characters
    // outside the set and the always-shifted "*$/+%" its two-character sequence.
    const char* piece = kCode39FullAsciiTable[c].sequence;
    int pieceLen = piece[1] ? 2 : 1;
    if (!fullAscii) {
      if (!kInCharSet[c]) return kCode39ExtendedCharacter;
      piece = &message[i];
      pieceLen = 1;
    }
    if (expandedLen + pieceLen > kMaxExpanded) return kMessageTooLong;
    std::memcpy(expanded + expandedLen, piece, static_cast<std::size_t>(pieceLen));
    expandedLen += pieceLen;
  }

  if (request.addCheck) {
    const char check = Code39CheckChar(expanded, expandedLen, checkIncluded);
    if (checkIncluded) {
      expanded[expandedLen - 1] = check;
      human[humanLen - 1] = check;
    } else {
      if (expandedLen + 1 > kMaxExpanded || humanLen + 1 > kMaxHuman) return kMessageTooLong;
      expanded[expandedLen++] = check;
      human[humanLen++] = check;
    }
  }

  if (expandedLen + 2 > kMaxBar) return kMessageTooLong;
  char bar[kMaxBar + 1];
  int barLen = 0;
  bar[barLen++] = '*';
  for (int i = 0; i < expandedLen; ++i) bar[barLen++] = expanded[i] == ' ' ? '_' : expanded[i];
  bar[barLen++] = '*';

  WriteEncoderResult(human, humanLen, bar, barLen, result);
  return kOk;
}

}  // namespace lumodb
