// Until the dialog is built, starting without arguments prints the usage message.
#include <cstdio>

#include "app/dialog_mode.h"

namespace lumodb {

int RunDialogMode(int, char**) {
  std::fputs("Arguments: Infile Outfile Topic Field# FirstRowFields\n", stderr);
  return 2;
}

}  // namespace lumodb
