// SPDX-License-Identifier: MIT
#include "dialog/dialog_mode.h"

int main(int argc, char** argv) {
  return lumodb::RunDialogMode(argc, argv);
}
