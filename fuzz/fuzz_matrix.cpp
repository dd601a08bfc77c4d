// SPDX-License-Identifier: MIT
// The 2-D forms, and the kinds the library makes from a message as it is (PDF417, MicroPDF417,
// Aztec Code), with arbitrary messages, options and flags. The input's first byte chooses the
// form or kind and flags I and A, the second is the option character, the rest (to the first NUL)
// the message. Checks that an error writes nothing, and that a success writes a whole symbol: lines
// of equal length drawn only from the block characters, with the lengths it reports.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "encoder/matrix/matrix.h"
#include "lumodb/barcode.h"

namespace {

constexpr unsigned char kCanary = 0xA5;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "contract broken: %s\n", what);
  std::abort();
}

bool Untouched(const char* buffer, int size) {
  for (int i = 0; i < size; ++i) {
    if (static_cast<unsigned char>(buffer[i]) != kCanary) return false;
  }
  return true;
}

void CheckSymbol(const char* bar, int length) {
  Require(static_cast<int>(std::strlen(bar)) == length, "the bar length differs from its string");
  int lineLength = -1, current = 0;
  for (int i = 0; i <= length; ++i) {
    if (i == length || bar[i] == lumodb::kMatrixLineBreak) {
      Require(current > 0, "an empty line");
      Require(lineLength < 0 || current == lineLength, "lines of unequal length");
      lineLength = current;
      current = 0;
      continue;
    }
    Require(std::strchr(lumodb::kMatrixBlockCharacters, bar[i]) != nullptr,
            "a character outside the block characters");
    ++current;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // Choices 0 to 3 are the forms, 4 to 6 the kinds; the low bits choose, 0x10 and 0x20 are flags.
  constexpr lumodb::MatrixKind kKinds[] = {
      lumodb::MatrixKind::kPdf417, lumodb::MatrixKind::kMicroPdf417, lumodb::MatrixKind::kAztec};
  const int choice = (data[0] & 0x0F) % 7;
  const bool checkIncluded = data[0] & 0x10, addCheck = data[0] & 0x20;
  const char option = static_cast<char>(data[1]);
  const auto* text = reinterpret_cast<const char*>(data + 2);
  const std::size_t length = strnlen(text, size - 2);
  if (length == 0) return 0;  // the frame answers an empty message before any encoder
  // An exact-size copy, so that a read past the end is caught.
  auto message = std::make_unique<char[]>(length + 1);
  std::memcpy(message.get(), text, length);
  message[length] = '\0';

  constexpr int kRoom = lumodb::kMatrixResultLength + 1;
  auto bar = std::make_unique<char[]>(kRoom);
  auto human = std::make_unique<char[]>(kRoom);
  std::memset(bar.get(), kCanary, kRoom);
  std::memset(human.get(), kCanary, kRoom);
  auto detail = std::make_unique<char[]>(lumodb::kDetailSize);
  std::memset(detail.get(), kCanary, lumodb::kDetailSize);
  lumodb::EncodeResult result{.human = human.get(),
                              .bar = bar.get(),
                              .capacity = lumodb::kMatrixResultLength,
                              .detail = detail.get(),
                              .detailCapacity = lumodb::kDetailSize};
  detail[0] = '\0';  // as the frame leaves it
  const lumodb::EncodeRequest request{.message = message.get(),
                                      .option = option,
                                      .checkIncluded = checkIncluded,
                                      .addCheck = addCheck};
  const int code = choice < 4 ? lumodb::EncodeMatrixForm(static_cast<lumodb::MatrixForm>(choice),
                                                         request, result)
                              : lumodb::EncodeMatrixKind(kKinds[choice - 4], request, result);
  if (code != 0) {
    // The 2-D codes' own errors, and malformed UTF-8 as an invalid character.
    Require((code >= lumodb::kMatrixTooLong && code <= lumodb::kGs1BadAssociation) ||
                code == lumodb::kInvalidCharacter,
            "an unknown code");
    Require(strnlen(detail.get(), lumodb::kDetailSize) < lumodb::kDetailSize, "an unended reason");
    Require(Untouched(bar.get(), kRoom) && Untouched(human.get(), kRoom), "an error wrote");
    return 0;
  }
  Require(detail[0] == '\0', "a reason given with a symbol");
  CheckSymbol(bar.get(), result.barLength);
  Require(static_cast<int>(std::strlen(human.get())) == result.humanLength, "the human length");
  return 0;
}
