// SPDX-License-Identifier: MIT
// The dialog is a program of its own (lumodb-dialog), so that the command line needs no Qt; lumodb
// started without arguments hands over to it.
#ifndef LUMODB_CLI_DIALOG_LAUNCHER_H
#define LUMODB_CLI_DIALOG_LAUNCHER_H

namespace lumodb {

// The dialog program's name; it is installed, and built, beside lumodb.
inline constexpr char kDialogProgram[] = "lumodb-dialog";

// Replaces this process with the dialog program found beside the running one. Returns only when
// that cannot be done, after printing why to standard error.
void StartDialogProgram();

}  // namespace lumodb

#endif  // LUMODB_CLI_DIALOG_LAUNCHER_H
