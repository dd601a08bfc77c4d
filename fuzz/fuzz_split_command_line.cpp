// SPDX-License-Identifier: MIT
// SplitCommandLine on arbitrary text, cut as the program cuts it: to its first NUL and to
// kArgumentTextLength characters, and each argument read as Field# and FirstRowFields are read.
// The arguments must lie one after another in the argument area, and together never be longer
// than the text they came from; a number is whole exactly when it is digits with blanks around.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cli/command_line.h"
#include "convert/convert_file.h"

namespace {

using lumodb::kArgumentTextLength;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "contract broken: %s\n", what);
  std::abort();
}

// The typed-number reader against the rule said another way.
void RequireNumberRead(const char* argument) {
  const std::size_t lead = std::strspn(argument, " \t");
  const std::size_t digits = std::strspn(argument + lead, "0123456789");
  const char* rest = argument + lead + digits;
  const bool whole = digits > 0 && rest[std::strspn(rest, " \t")] == '\0';
  const lumodb::TypedNumber typed = lumodb::ReadTypedNumber(argument);
  Require(typed.whole == whole, "a typed number read wrongly whole or not");
  Require(typed.value >= 0, "a typed number below zero");
  bool fieldWhole = false;
  const int field = lumodb::ParseFieldNumber(argument, &fieldWhole);
  Require(!fieldWhole || (whole && field >= 1 && field == typed.value), "a field number misread");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t length = size < kArgumentTextLength ? size : kArgumentTextLength;
  if (const void* nul = std::memchr(data, '\0', length)) {
    length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data);
  }
  // Exact sizes, so that a read or write past any of the three areas is caught.
  auto text = std::make_unique<char[]>(length + 1);
  std::memcpy(text.get(), data, length);
  text[length] = '\0';
  auto area = std::make_unique<char[]>(kArgumentTextLength + 1);
  auto table = std::make_unique<char*[]>(kArgumentTextLength);

  const int count = lumodb::SplitCommandLine(text.get(), area.get(), table.get());
  Require(count >= 0 && count <= kArgumentTextLength, "argument count out of bounds");
  Require(static_cast<std::size_t>(count) <= length, "more arguments than characters");

  const char* areaEnd = area.get() + kArgumentTextLength + 1;
  const char* next = area.get();  // the earliest place the next argument may start
  std::size_t total = 0;
  for (int i = 0; i < count; ++i) {
    const char* argument = table[i];
    Require(argument >= next && argument < areaEnd, "an argument lies outside its place");
    const void* end = std::memchr(argument, '\0', static_cast<std::size_t>(areaEnd - argument));
    Require(end != nullptr, "an argument runs past the argument area");
    const std::size_t argumentLength = std::strlen(argument);
    total += argumentLength;
    next = argument + argumentLength + 1;
    RequireNumberRead(argument);
  }
  Require(total <= length, "the arguments are longer than the text");
  return 0;
}
