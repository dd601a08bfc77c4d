// SPDX-License-Identifier: MIT
// Dialog mode: the program started without arguments shows its main dialog.
#ifndef LUMODB_APP_DIALOG_MODE_H
#define LUMODB_APP_DIALOG_MODE_H

namespace lumodb {

// Shows the main dialog until it is closed; returns the program's exit status.
int RunDialogMode(int argc, char** argv);

}  // namespace lumodb

#endif  // LUMODB_APP_DIALOG_MODE_H
