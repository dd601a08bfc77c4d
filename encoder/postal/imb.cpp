// SPDX-License-Identifier: MIT
// USPS Intelligent Mail barcode: a 20-digit tracking code and a routing code of 0, 5, 9 or 11
// digits become a 102-bit number, an 11-bit frame check sequence, ten codewords, ten 13-bit
// characters and, bit by bit, the 65 four-state bars.
#include <array>
#include <cstdint>

#include "encoder/digits.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// Codes of kImbErrors.
constexpr int kTrackingLength = 1;
constexpr int kBarcodeIdSecondDigit = 2;
constexpr int kRoutingLength = 3;
constexpr int kNotDigit = 4;

constexpr int kTrackingDigits = 20;
constexpr int kMaxRoutingDigits = 11;
constexpr int kMaxDigits = kTrackingDigits + kMaxRoutingDigits;
constexpr int kBarCount = 65;
constexpr int kCharacterCount = 10;
// The human-readable text: five groups, four blanks between them.
constexpr int kMaxHumanLength = kMaxDigits + 4;

// What each bar state is written as; the font "Lumo IMb" draws one bar per character.
constexpr char kTracker = 'T';
constexpr char kAscender = 'A';
constexpr char kDescender = 'D';
constexpr char kFull = 'F';

// Unsigned 128-bit arithmetic holds the 102-bit binary data whole, so that each conversion step
// is one multiplication or division instead of a hand-written multi-byte routine.
__extension__ typedef unsigned __int128 Binary;

// The binary data of the routing code: each longer form follows all values of the shorter ones.
constexpr Binary RoutingValue(const char* routing, int length) {
  Binary value = 0;
  for (int i = 0; i < length; ++i)
    value = value * 10 + static_cast<unsigned>(DigitValue(routing[i]));
  switch (length) {
    case 5:
      return value + 1;
    case 9:
      return value + 100000 + 1;
    case 11:
      return value + 1000000000 + 100000 + 1;
  }
  return value;
}

// Step 1: the routing value, then the barcode ID's digits (the second counts 0 to 4), then the 18
// other tracking digits, each multiplied in.
constexpr Binary BinaryData(const char* digits, int routingLength) {
  Binary value = RoutingValue(digits + kTrackingDigits, routingLength);
  value = value * 10 + static_cast<unsigned>(DigitValue(digits[0]));
  value = value * 5 + static_cast<unsigned>(DigitValue(digits[1]));
  for (int i = 2; i < kTrackingDigits; ++i)
    value = value * 10 + static_cast<unsigned>(DigitValue(digits[i]));
  return value;
}

// Step 2: the 11-bit CRC of the 102 data bits, most significant first (generator 0xF35, every
// bit preset to 1).
constexpr unsigned FrameCheckSequence(Binary data) {
  constexpr int kDataBits = 102;
  constexpr unsigned kGenerator = 0x0F35;
  constexpr unsigned kMask = 0x7FF;
  unsigned fcs = kMask;
  for (int bit = kDataBits - 1; bit >= 0; --bit) {
    const unsigned in = static_cast<unsigned>(data >> bit) & 1u;
    const bool feedback = (((fcs >> 10) & 1u) ^ in) != 0;
    fcs = (fcs << 1) & kMask;
    if (feedback) fcs ^= kGenerator & kMask;
  }
  return fcs;
}

// Steps 3 and 4: codeword J (A is the first) takes the remainder by 636, I to B by 1365, A the
// rest; J is doubled to mark the orientation and A carries the sequence's top bit.
constexpr std::array<int, kCharacterCount> Codewords(Binary data, unsigned fcs) {
  std::array<int, kCharacterCount> codewords{};
  codewords[9] = static_cast<int>(data % 636);
  data /= 636;
  for (int i = 8; i >= 1; --i) {
    codewords[i] = static_cast<int>(data % 1365);
    data /= 1365;
  }
  codewords[0] = static_cast<int>(data);
  codewords[9] *= 2;
  if (fcs & 0x400u) codewords[0] += 659;
  return codewords;
}

// The characters of the codewords 0 to 1286 (the 13-bit values with five bits set) and 1287 to
// 1364 (two bits set), built by the standard's rule: counting up, each value is placed with its
// bit reversal beside it from the front of its part; a value that is its own reversal is placed
// from the back.
constexpr int kFiveOfThirteen = 1287;
constexpr int kTwoOfThirteen = 78;
constexpr std::array<std::uint16_t, kFiveOfThirteen + kTwoOfThirteen> kCharacterTable = [] {
  std::array<std::uint16_t, kFiveOfThirteen + kTwoOfThirteen> table{};
  auto fill = [&table](int bitsSet, int first, int count) {
    int front = first;
    int back = first + count - 1;
    for (int value = 0; value < (1 << 13); ++value) {
      int set = 0;
      int reversed = 0;
      for (int k = 0; k < 13; ++k) {
        if (!(value & (1 << k))) continue;
        ++set;
        reversed |= 1 << (12 - k);
      }
      if (set != bitsSet || reversed < value) continue;
      if (reversed == value) {
        table[back--] = static_cast<std::uint16_t>(value);
      } else {
        table[front++] = static_cast<std::uint16_t>(value);
        table[front++] = static_cast<std::uint16_t>(reversed);
      }
    }
  };
  fill(5, 0, kFiveOfThirteen);
  fill(2, kFiveOfThirteen, kTwoOfThirteen);
  return table;
}();

// Step 5: each codeword's character, inverted (13 bits) where its bit of the frame check
// sequence is set (bit 0 for character A).
constexpr std::array<unsigned, kCharacterCount> Characters(
    const std::array<int, kCharacterCount>& codewords, unsigned fcs) {
  std::array<unsigned, kCharacterCount> characters{};
  for (int i = 0; i < kCharacterCount; ++i) {
    characters[i] = kCharacterTable[codewords[i]];
    if (fcs & (1u << i)) characters[i] = ~characters[i] & 0x1FFFu;
  }
  return characters;
}

// Step 6: each bar, left to right, has a descender where one character bit is set and an
// ascender where another is: {descender character (A = 0), bit, ascender character, bit}. The
// standard gives this assignment as a table; it follows no rule.
struct BarBits {
  std::uint8_t descenderCharacter, descenderBit, ascenderCharacter, ascenderBit;
};
// clang-format off
constexpr BarBits kBarTable[kBarCount] = {
    {7, 2, 4, 3},  {1, 10, 0, 0}, {9, 12, 2, 8}, {5, 5, 6, 11},  {8, 9, 3, 1},  {0, 1, 5, 12},
    {2, 5, 1, 8},  {4, 4, 9, 11}, {6, 3, 8, 10}, {3, 9, 7, 6},   {5, 11, 1, 4}, {8, 5, 2, 12},
    {9, 10, 0, 2}, {7, 1, 6, 7},  {3, 6, 4, 9},  {0, 3, 8, 6},   {6, 4, 2, 7},  {1, 1, 9, 9},
    {7, 10, 5, 2}, {4, 0, 3, 8},  {6, 2, 0, 4},  {8, 11, 1, 0},  {9, 8, 3, 12}, {2, 6, 7, 7},
    {5, 1, 4, 10}, {1, 12, 6, 9}, {7, 3, 8, 0},  {5, 8, 9, 7},   {4, 6, 2, 10}, {3, 4, 0, 5},
    {8, 4, 5, 7},  {7, 11, 1, 9}, {6, 0, 9, 6},  {0, 6, 4, 8},   {2, 1, 3, 2},  {5, 9, 8, 12},
    {4, 11, 6, 1}, {9, 5, 7, 4},  {3, 3, 1, 2},  {0, 7, 2, 0},   {1, 3, 4, 1},  {6, 10, 3, 5},
    {8, 7, 9, 4},  {2, 11, 5, 6}, {0, 8, 7, 12}, {4, 2, 8, 1},   {5, 10, 3, 0}, {9, 3, 0, 9},
    {6, 5, 2, 4},  {7, 8, 1, 7},  {5, 0, 4, 5},  {2, 3, 0, 10},  {6, 12, 9, 2}, {3, 11, 1, 6},
    {8, 8, 7, 9},  {5, 4, 0, 11}, {1, 5, 2, 2},  {9, 1, 4, 12},  {8, 3, 6, 6},  {7, 0, 3, 7},
    {4, 7, 7, 5},  {0, 12, 1, 11}, {2, 9, 9, 0}, {6, 8, 5, 3},   {3, 10, 8, 2},
};
// clang-format on

// Every one of the 130 character bits drives exactly one bar half.
static_assert(
    [] {
      bool used[kCharacterCount * 13] = {};
      for (const BarBits& bar : kBarTable) {
        for (int i : {bar.descenderCharacter * 13 + bar.descenderBit,
                      bar.ascenderCharacter * 13 + bar.ascenderBit}) {
          if (used[i]) return false;
          used[i] = true;
        }
      }
      return true;
    }(),
    "the bar table uses each character bit once");

void BarStates(const std::array<unsigned, kCharacterCount>& characters, char* bar) {
  for (int i = 0; i < kBarCount; ++i) {
    const BarBits& b = kBarTable[i];
    const bool descender = (characters[b.descenderCharacter] >> b.descenderBit) & 1u;
    const bool ascender = (characters[b.ascenderCharacter] >> b.ascenderBit) & 1u;
    bar[i] = descender ? (ascender ? kFull : kDescender) : (ascender ? kAscender : kTracker);
  }
}

// The fields as printed under the symbol: barcode ID, service type, mailer ID (nine digits when it
// starts with 9, else six), serial number and routing code, separated by blanks.
int HumanText(const char* digits, int count, char* human) {
  const int mailerIdDigits = digits[5] == '9' ? 9 : 6;
  const int groupEnds[] = {2, 5, 5 + mailerIdDigits, kTrackingDigits, count};
  int length = 0;
  int from = 0;
  for (int end : groupEnds) {
    if (end == from) continue;
    if (length > 0) human[length++] = ' ';
    for (int i = from; i < end; ++i) human[length++] = digits[i];
    from = end;
  }
  return length;
}

// The digits of the message: separators ('-' and blanks) are passed over, anything else refused.
// Counting stops one past the longest message, which is enough to refuse it.
int ReadDigits(const char* message, char* digits, int* count) {
  *count = 0;
  for (const char* p = message; *p != '\0'; ++p) {
    if (*p == '-' || *p == ' ') continue;
    if (!IsDigit(*p)) return kNotDigit;
    if (*count <= kMaxDigits) digits[(*count)++] = *p;
  }
  return kOk;
}

}  // namespace

int EncodeImb(const EncodeRequest& request, EncodeResult& result) {
  char digits[kMaxDigits + 1];
  int count = 0;
  if (const int error = ReadDigits(request.message, digits, &count)) return error;
  if (count < kTrackingDigits) return kTrackingLength;
  if (DigitValue(digits[1]) > 4) return kBarcodeIdSecondDigit;
  const int routingLength = count - kTrackingDigits;
  if (routingLength != 0 && routingLength != 5 && routingLength != 9 && routingLength != 11) {
    return kRoutingLength;
  }

  const Binary data = BinaryData(digits, routingLength);
  const unsigned fcs = FrameCheckSequence(data);
  char bar[kBarCount];
  BarStates(Characters(Codewords(data, fcs), fcs), bar);
  char human[kMaxHumanLength];
  const int humanLength = HumanText(digits, count, human);
  WriteEncoderResult(human, humanLength, bar, kBarCount, result);
  return kOk;
}

}  // namespace lumodb
