// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstring>

#include "dialog/dialog_mode.h"
#include "lumodb/lumodb.h"

namespace {

constexpr char kHelp[] =
    "Usage: lumodb-dialog\n"
    "\n"
    "Shows the dialog of lumodb: choose the bar code type and its options, the\n"
    "input and output files and the field to encode, see the first records drawn\n"
    "in the bar code font, then convert. Without a display it says so and exits\n"
    "with status 1; lumodb converts with its five arguments then (lumodb --help).\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this text\n"
    "  -V, --version  show the version\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before Qt starts, so they need no display.
  if (argc == 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help"))) {
    return std::fputs(kHelp, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc == 2 && (!std::strcmp(argv[1], "-V") || !std::strcmp(argv[1], "--version"))) {
    return std::printf("lumodb-dialog %s\n", lumodb_version()) > 0 && std::fflush(stdout) == 0 ? 0
                                                                                               : 1;
  }
  return lumodb::RunDialogMode(argc, argv);
}
