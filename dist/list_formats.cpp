// SPDX-License-Identifier: MIT
// Prints the format options of every Topic code, "CODE<TAB>OPTION<TAB>WHAT IT DOES" a line, from
// the dialog's type list, for the manual page. Codes that several rows share are listed once.
#include <cstdio>
#include <cstring>
#include <span>

#include "encoder/registry.h"

int main() {
  const std::span<const lumodb::DialogType> types = lumodb::DialogTypes();
  for (std::size_t i = 0; i < types.size(); ++i) {
    bool listed = false;
    for (std::size_t j = 0; j < i && !listed; ++j) {
      listed = !std::strcmp(types[j].code, types[i].code);
    }
    if (listed) continue;
    for (const lumodb::FormatOption& option : types[i].options) {
      std::printf("%s\t%c\t%s\n", types[i].code, option.option, option.description);
    }
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
