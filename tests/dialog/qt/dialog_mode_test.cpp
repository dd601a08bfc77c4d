// SPDX-License-Identifier: MIT
// The program started without arguments where no dialog can be shown: a plain message that names
// the command-line form and exit status 1, never an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string output;
};

// Runs the program with no arguments (or `command`), every window-system variable removed and
// then `settings` (shell assignments) given; collects stdout and stderr.
Outcome WithoutArguments(const std::string& settings,
                         const std::string& program = "'" LUMODB_PROGRAM "'") {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + settings +
                              " " + program + " </dev/null 2>&1";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> chunk;
  while (std::fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(DialogMode, WithoutADisplayNamesTheCommandLineAndExits1) {
  const struct {
    const char* name;
    const char* settings;
    const char* reason;
  } cases[] = {
      {"no display variable", "", "DISPLAY and WAYLAND_DISPLAY are not set"},
      {"a display that is not there", "DISPLAY=:987", "could not be started"},
      {"an unknown window system", "QT_QPA_PLATFORM=no-such-system", "could not be started"},
  };
  for (const auto& c : cases) {
    const Outcome run = WithoutArguments(c.settings);
    EXPECT_EQ(run.status, 1) << c.name << ": " << run.output;
    EXPECT_NE(run.output.find("lumodb Infile Outfile Topic Field# FirstRowFields"),
              std::string::npos)
        << c.name << ": " << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.name << ": " << run.output;
  }
}

}  // namespace

namespace {

// The dialog program answers its help and version without a display: it lives beside lumodb.
TEST(DialogMode, HelpAndVersionNeedNoDisplay) {
  const std::string program = std::string(LUMODB_PROGRAM) + "-dialog";
  const struct {
    const char* argument;
    const char* starts;
  } cases[] = {{"-h", "Usage: lumodb-dialog"},
               {"--help", "Usage: lumodb-dialog"},
               {"-V", "lumodb-dialog "},
               {"--version", "lumodb-dialog "}};
  for (const auto& c : cases) {
    const Outcome run = WithoutArguments("", "'" + program + "' " + c.argument);
    EXPECT_EQ(run.status, 0) << c.argument << ": " << run.output;
    EXPECT_EQ(run.output.rfind(c.starts, 0), 0u) << c.argument << ": " << run.output;
  }
}

}  // namespace
