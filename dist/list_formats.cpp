// SPDX-License-Identifier: MIT
// Prints the format options of every Topic code that has an encoder, "CODE<TAB>OPTION<TAB>WHAT IT
// DOES" a line, from the registry's rows, for the manual page.
#include <cstdio>

#include "encoder/registry.h"

int main() {
  for (const lumodb::SymbologyInfo& s : lumodb::Symbologies()) {
    if (!s.encoder) continue;
    for (const lumodb::FormatOption& option : s.options) {
      std::printf("%s\t%c\t%s\n", s.code, option.option, option.description);
    }
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
