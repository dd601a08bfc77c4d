// SPDX-License-Identifier: MIT
#include "cli/dialog_launcher.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace lumodb {

void StartDialogProgram() {
  // Beside the running program rather than on the PATH: an installed lumodb and one in a build
  // tree each start their own dialog.
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) {
    std::fprintf(stderr, "lumodb: cannot find the dialog program: %s\n", std::strerror(errno));
    return;
  }
  std::string path(self, static_cast<size_t>(length));
  path.replace(path.rfind('/') + 1, std::string::npos, kDialogProgram);
  if (access(path.c_str(), F_OK) != 0) {
    std::fprintf(stderr,
                 "lumodb: the dialog is not installed (on Debian: apt-get install %s).\n"
                 "To convert without it: lumodb Infile Outfile Topic Field# FirstRowFields "
                 "(lumodb --help tells more).\n",
                 kDialogProgram);
    return;
  }
  char* dialogArgs[] = {const_cast<char*>(kDialogProgram), nullptr};
  execv(path.c_str(), dialogArgs);
  std::fprintf(stderr, "lumodb: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
}

}  // namespace lumodb
