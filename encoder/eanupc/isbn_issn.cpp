// SPDX-License-Identifier: MIT
// ISBN (ISBN-10 and ISBN-13) and ISSN as the text printed with their bar codes, for an OCR-A
// font: the "bar code string" is the formatted number, the human-readable text the plain number
// with its check character.
#include "encoder/eanupc/isbn_issn.h"

#include <cstring>

#include "encoder/eanupc/eanupc_common.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr std::size_t kMaxMessage = 512;
constexpr int kCheckModulus = 11;
constexpr int kCheckValueX = 10;

constexpr int kIsbnDigits = 9;
constexpr char kIsbnPrefix[] = "ISBN ";

// The two book numbers: the digits before the check character and how many hyphens among them
// are printed.
struct IsbnForm {
  int digits;
  int hyphensKept;
};
constexpr IsbnForm kIsbn10 = {kIsbnDigits, 2};
constexpr IsbnForm kIsbn13 = {12, 3};
// The digits of an ISBN-13 that name it a book number (978 or 979).
constexpr int kBooklandPrefixLength = 3;

constexpr int kIssnDigits = 7;
constexpr int kIssnGroupLength = 4;  // characters before and at most after the hyphen
constexpr char kIssnPrefix[] = "ISSN ";

// The option character that leaves the prefix out.
constexpr char kNoPrefixOption = '1';

// Longest results with the terminator: "ISBN " + 12 digits + 3 hyphens + "-" + check digit,
// "ISSN " + 4 + "-" + 4, and the 13 digits of an ISBN-13.
constexpr int kIsbnBarSize = 23;
constexpr int kIssnBarSize = 15;
constexpr int kHumanSize = 14;

char CheckValueChar(int value) {
  return value == kCheckValueX ? 'X' : static_cast<char>('0' + value);
}

bool HasDigit(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (IsDigit(text[i])) return true;
  }
  return false;
}

// The prefix, unless the option leaves it out, at the start of bar; returns its length.
int WritePrefix(const char* prefix, char optionChar, char* bar) {
  if (optionChar == kNoPrefixOption) return 0;
  const int length = static_cast<int>(std::strlen(prefix));
  std::memcpy(bar, prefix, static_cast<std::size_t>(length));
  return length;
}

// True when the message's digits number 12 or 13 and begin with 978 or 979. Stops at the first
// digit that rules it out, so an ISBN-10 costs a few characters, not a pass.
bool IsIsbn13(const char* message, std::size_t length) {
  int count = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = message[i];
    if (!IsDigit(c)) continue;
    const bool bookland = count >= kBooklandPrefixLength || (count == 0 && c == '9') ||
                          (count == 1 && c == '7') || (count == 2 && (c == '8' || c == '9'));
    if (!bookland || ++count > kIsbn13.digits + 1) return false;
  }
  return count >= kIsbn13.digits;
}

// The display part of an ISBN: the message's digits and its first hyphens, up to the last digit
// before the check character. Collects the digits taken into digits; returns the display length
// and their count.
int IsbnDisplayPart(const char* message, std::size_t length, IsbnForm form, char* display,
                    char* digits, int* digitCount) {
  int n = 0;
  int hyphens = 0;
  *digitCount = 0;
  for (std::size_t i = 0; i < length && *digitCount < form.digits; ++i) {
    const char c = message[i];
    if (IsDigit(c)) {
      display[n++] = c;
      digits[(*digitCount)++] = c;
    } else if (c == '-' && hyphens < form.hyphensKept) {
      display[n++] = c;
      ++hyphens;
    }
  }
  return n;
}

// The first (up to) seven digits of the message into digits; returns their count.
int IssnDigits(const char* message, std::size_t length, char* digits) {
  int count = 0;
  for (std::size_t i = 0; i < length && count < kIssnDigits; ++i) {
    if (IsDigit(message[i])) digits[count++] = message[i];
  }
  return count;
}

}  // namespace

char IsbnCheckChar(const char* digits) {
  int sum = 0;
  for (int i = 0; i < kIsbnDigits; ++i) sum += (digits[i] - '0') * (kIsbnDigits + 1 - i);
  return CheckValueChar((kCheckModulus - sum % kCheckModulus) % kCheckModulus);
}

char IssnCheckChar(const char* digits) {
  int sum = 0;
  for (int i = 0; i < kIssnDigits; ++i) sum += (digits[i] - '0') * (kIssnDigits + 1 - i);
  const int value = kCheckModulus - sum % kCheckModulus;
  return value == kCheckModulus ? '0' : CheckValueChar(value);
}

int EncodeIsbn(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const std::size_t length = std::strlen(message);
  if (length > kMaxMessage) return kMessageTooLong;
  if (!HasDigit(message, length)) return kOk;

  // A check character in the message is never taken: it is always computed.
  const IsbnForm form = IsIsbn13(message, length) ? kIsbn13 : kIsbn10;
  char display[kIsbn13.digits + kIsbn13.hyphensKept];
  char human[kHumanSize];
  int digitCount = 0;
  const int displayLen = IsbnDisplayPart(message, length, form, display, human, &digitCount);
  if (digitCount < form.digits) return kMessageTooShort;

  const char check = form.digits == kIsbn13.digits
                         ? Gs1CheckDigit(std::string_view(human, kIsbn13.digits))
                         : IsbnCheckChar(human);
  human[form.digits] = check;
  human[form.digits + 1] = '\0';
  char bar[kIsbnBarSize];
  int barLen = WritePrefix(kIsbnPrefix, request.option, bar);
  std::memcpy(bar + barLen, display, static_cast<std::size_t>(displayLen));
  barLen += displayLen;
  bar[barLen++] = '-';
  bar[barLen++] = check;
  bar[barLen] = '\0';
  WriteEncoderResult(human, form.digits + 1, bar, barLen, result);
  return kOk;
}

int EncodeIssn(const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const std::size_t length = std::strlen(message);
  if (length > kMaxMessage) return kMessageTooLong;

  char human[kHumanSize];
  int humanLen = IssnDigits(message, length, human);
  if (humanLen == 0) return kOk;
  // The check character is always computed: one in the message is never taken.
  if (request.checkIncluded || request.addCheck) {
    if (humanLen < kIssnDigits) return kMessageTooShort;
    human[humanLen++] = IssnCheckChar(human);
  }
  human[humanLen] = '\0';

  char bar[kIssnBarSize];
  int barLen = WritePrefix(kIssnPrefix, request.option, bar);
  for (int i = 0; i < humanLen; ++i) {
    if (i == kIssnGroupLength) bar[barLen++] = '-';
    bar[barLen++] = human[i];
  }
  if (humanLen == kIssnGroupLength) bar[barLen++] = '-';
  bar[barLen] = '\0';
  WriteEncoderResult(human, humanLen, bar, barLen, result);
  return kOk;
}

}  // namespace lumodb
