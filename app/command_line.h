#ifndef LUMODB_APP_COMMAND_LINE_H
#define LUMODB_APP_COMMAND_LINE_H
namespace lumodb {
int RunProgram(int argc, char** argv);
}
#endif
