#include "app/command_line.h"

#include <cstdio>

namespace lumodb {
int RunProgram(int, char**) {
  std::fputs("Arguments: Infile Outfile Topic Field# FirstRowFields\n", stderr);
  return 2;
}
}  // namespace lumodb
