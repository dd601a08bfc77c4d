// SPDX-License-Identifier: MIT
// The program's entry: chooses between the dialog and the command line, reads the arguments and
// runs one conversion.
#ifndef LUMODB_APP_COMMAND_LINE_H
#define LUMODB_APP_COMMAND_LINE_H

namespace lumodb {

// The argument text that one joined command-line string is cut to.
inline constexpr int kArgumentTextLength = 512;

// Exit statuses of the program.
inline constexpr int kExitCompleted = 0;
inline constexpr int kExitStopped = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitEncoderErrors = 3;
inline constexpr int kExitInputLost = 4;

// Splits argumentText (at most kArgumentTextLength characters) into arguments: blanks and tabs
// outside double quotes separate them, backslashes escape double quotes. The arguments are
// written one after another into argumentArea (kArgumentTextLength + 1 bytes) and
// argumentTable (kArgumentTextLength entries) points at each. Returns their count.
int SplitCommandLine(const char* argumentText, char* argumentArea, char** argumentTable);

// Runs the program with main's arguments and returns its exit status.
int RunProgram(int argc, char** argv);

}  // namespace lumodb

#endif  // LUMODB_APP_COMMAND_LINE_H
