// SPDX-License-Identifier: MIT
// Writes the encode fuzzer's dictionary: the fixed pieces of the file named on the command line,
// then every Topic code and every option character that the registry's rows offer, so that a new
// row reaches the fuzzer without a line of its own.
#include <cstdio>
#include <string>

#include "encoder/registry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FIXED.dict > OUT.dict\n", argv[0]);
    return 2;
  }
  std::FILE* fixed = std::fopen(argv[1], "rb");
  if (!fixed) {
    std::perror(argv[1]);
    return 1;
  }
  for (int c; (c = std::fgetc(fixed)) != EOF;) std::putchar(c);
  std::fclose(fixed);
  std::string options;
  for (const lumodb::SymbologyInfo& s : lumodb::Symbologies()) {
    std::printf("\"%s\"\n", s.code);
    for (const lumodb::FormatOption& option : s.options) {
      if (options.find(option.option) != std::string::npos) continue;
      options += option.option;
      // Every option is a printable character other than a quote or a backslash, or is escaped.
      if (option.option == '"' || option.option == '\\') {
        std::printf("\"-\\x%02X\"\n", option.option);
      } else {
        std::printf("\"-%c\"\n", option.option);
      }
    }
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
