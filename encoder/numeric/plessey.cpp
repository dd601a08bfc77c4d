// SPDX-License-Identifier: MIT
// Plessey: hexadecimal characters between start and stop characters, protected by two check
// characters that hold an 8-bit CRC.
#include "encoder/numeric/plessey.h"

#include "encoder/numeric/numeric.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The message counts all its characters against this limit.
constexpr int kMaxMessage = 512;
constexpr int kMaxChars = 512;
constexpr int kCheckChars = 2;
constexpr int kMaxHuman = kMaxChars + kCheckChars;
constexpr int kMaxBar = kMaxOutputLength;
constexpr char kStartChar = '(';
constexpr char kStopChar = ')';

// The generator x^8 + x^7 + x^6 + x^5 + x^3 + 1 in the bit order of the shift below (x^0 highest).
constexpr unsigned kCrcGenerator = 0x97;
constexpr int kBitsPerChar = 4;
constexpr unsigned kNibbleMask = 0x0F;
constexpr unsigned kCrcMask = 0xFF;

constexpr char kHexChars[] = "0123456789ABCDEF";
constexpr int kValueTen = 10;

char ToUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsPlesseyChar(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || c == 'X';
}

// The message's Plessey characters in uppercase, everything else dropped; returns the count.
int KeepPlesseyChars(const char* message, int length, char* out) {
  int count = 0;
  for (int i = 0; i < length; ++i) {
    const char c = ToUpperAscii(message[i]);
    if (IsPlesseyChar(c)) out[count++] = c;
  }
  return count;
}

// The value 0 to 15 of a Plessey character ("X" is a second character for 10).
int PlesseyNibble(char c) {
  if (IsDigit(c)) return DigitValue(c);
  if (c == 'X') return kValueTen;
  return c - 'A' + kValueTen;
}

// The check character of a value 0 to 15.
char PlesseyHexChar(int value, bool aToX) {
  if (value == kValueTen && aToX) return 'X';
  return kHexChars[value];
}

unsigned PlesseyCrc(const char* chars, int count, bool inverse) {
  unsigned crc = 0;
  for (int i = 0; i < count; ++i) {
    const unsigned value = static_cast<unsigned>(PlesseyNibble(chars[i]));
    for (int bit = 0; bit < kBitsPerChar; ++bit) {
      const unsigned dataBit = (value >> bit) & 1U;
      crc = dataBit != (crc & 1U) ? (crc >> 1) ^ kCrcGenerator : crc >> 1;
    }
  }
  return inverse ? crc ^ kCrcMask : crc;
}

int PlesseyBarString(const char* chars, int count, char* bar) {
  int barLen = 0;
  bar[barLen++] = kStartChar;
  for (int i = 0; i < count; ++i) bar[barLen++] = chars[i];
  bar[barLen++] = kStopChar;
  return barLen;
}

// How the format option writes the check characters.
PlesseySettings PlesseySettingsFromOption(char optionChar) {
  switch (optionChar) {
    case '1':
      return {true, false};
    case '2':
      return {false, true};
    case '3':
      return {true, true};
    default:
      return {false, false};
  }
}

}  // namespace

int PlesseyAppendCrc(char* chars, int length, int checkIncluded, PlesseySettings settings) {
  const int n = checkIncluded ? length - kCheckChars : length;
  const unsigned crc = PlesseyCrc(chars, n, settings.inverseCrc);
  chars[n] = PlesseyHexChar(static_cast<int>(crc & kNibbleMask), settings.aToX);
  chars[n + 1] = PlesseyHexChar(static_cast<int>(crc >> kBitsPerChar), settings.aToX);
  return n + kCheckChars;
}

int EncodePlessey(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const bool checkIncluded = request.checkIncluded;
  const bool addCheck = request.addCheck;
  const char optionChar = request.option;
  const PlesseySettings settings = PlesseySettingsFromOption(optionChar);
  const int messageLength = BoundedLength(message, kMaxMessage + 1);
  if (messageLength > kMaxMessage) return kMessageTooLong;

  char chars[kMaxHuman];
  int count = KeepPlesseyChars(message, messageLength, chars);
  if (count == 0) return kOk;
  if (checkIncluded && count <= kCheckChars) return kTooShortForCheck;
  // Appended check characters must leave room for the start and stop characters.
  if (addCheck && !checkIncluded && count + kCheckChars + 2 > kMaxBar) return kMessageTooLong;

  if (addCheck) count = PlesseyAppendCrc(chars, count, checkIncluded, settings);
  char bar[kMaxBar];
  const int barLen = PlesseyBarString(chars, count, bar);
  WriteEncoderResult(chars, count, bar, barLen, result);
  return kOk;
}

}  // namespace lumodb
