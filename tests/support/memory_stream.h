// SPDX-License-Identifier: MIT
// Captures what code writes to a C stream.
#ifndef LUMODB_TESTS_SUPPORT_MEMORY_STREAM_H
#define LUMODB_TESTS_SUPPORT_MEMORY_STREAM_H

#include <cstdio>
#include <cstdlib>
#include <string>

namespace lumodb::test {

// Hands `write` a stream that writes to memory, and returns what it wrote once it is closed.
template <typename Write>
std::string WrittenBy(Write&& write) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&data, &size);
  write(out);
  std::fclose(out);
  std::string written(data, size);
  std::free(data);
  return written;
}

}  // namespace lumodb::test

#endif  // LUMODB_TESTS_SUPPORT_MEMORY_STREAM_H
