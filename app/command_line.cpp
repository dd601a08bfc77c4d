#include "app/command_line.h"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/dialog_mode.h"
#include "convert/convert_file.h"
#include "encoder/registry.h"
#include "ui/terminal_prompt.h"

#ifndef LUMODB_VERSION
#define LUMODB_VERSION "unknown"
#endif

namespace lumodb {
namespace {

constexpr char kUsage[] = "Arguments: Infile Outfile Topic Field# FirstRowFields";
constexpr int kArgumentCount = 5;

constexpr char kHelpBeforeCodes[] =
    "Usage: lumodb [OPTIONS] Infile Outfile Topic Field# FirstRowFields\n"
    "       lumodb                 (no arguments: the dialog)\n"
    "\n"
    "Reads the comma-delimited Infile, encodes field number Field# (counting from 1) of every\n"
    "record as a bar code and writes every record to Outfile with the bar code string and the\n"
    "human-readable text appended. A FirstRowFields other than 0 says that the first row holds\n"
    "field names: it is copied with the names BARCODE and HUMAN appended, and not encoded.\n"
    "\n"
    "Topic: CODE[-OPTION][.FLAGS], for example E13-0.BHA or C39-0.BA\n";
// Between the two parts of the help: the codes, from the symbology registry.
constexpr char kHelpAfterCodes[] =
    "  OPTION  one format character of the bar code type, e.g. 0\n"
    "  FLAGS   up to four of: B append the bar code string, H append the human-readable text,\n"
    "          I the field already includes its check character, A add the check character\n"
    "\n"
    "Options (anywhere before a lone --):\n"
    "  --yes            answer OK to every question without asking\n"
    "  --no             answer Cancel to every question without asking\n"
    "  --separator=C    write the fields of a record on one line, joined by C (\",\" for a\n"
    "                   mail merge data source; \\t for a tab); default: one field per line\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "Without --yes or --no, questions are asked on the terminal; with no terminal they are\n"
    "answered Cancel, so no file is overwritten and no error is passed over unasked.\n"
    "\n"
    "Exit status:\n"
    "  0  the whole input was converted without an encoder error\n"
    "  1  the run stopped early or never started (input not found, output not written,\n"
    "     output is the input file, field out of range, a question answered Cancel)\n"
    "  2  usage error (fewer than five arguments, unknown option, an argument too long)\n"
    "  3  the whole input was converted, but some records met an encoder error that was\n"
    "     answered OK (they were written with an empty bar code field)\n";

struct Options {
  bool help = false;
  bool listCodes = false;
  bool version = false;
  std::optional<ui::Answer> answer;
  char separator = '\n';
};

// Takes the options out of args (up to a lone "--") and appends the rest to positional.
// Returns false with a message in error when an option is not understood.
bool CollectArguments(const std::vector<const char*>& args, Options& options,
                      std::vector<const char*>& positional, std::string& error) {
  bool optionsEnded = false;
  for (const char* arg : args) {
    if (optionsEnded || std::strncmp(arg, "--", 2) != 0) {
      positional.push_back(arg);
    } else if (!std::strcmp(arg, "--")) {
      optionsEnded = true;
    } else if (!std::strcmp(arg, "--help")) {
      options.help = true;
    } else if (!std::strcmp(arg, "--list-codes")) {
      options.listCodes = true;
    } else if (!std::strcmp(arg, "--version")) {
      options.version = true;
    } else if (!std::strcmp(arg, "--yes") || !std::strcmp(arg, "--no")) {
      const ui::Answer answer = arg[2] == 'y' ? ui::Answer::kOk : ui::Answer::kCancel;
      if (options.answer && *options.answer != answer) {
        error = "--yes and --no cannot both be given.";
        return false;
      }
      options.answer = answer;
    } else if (!std::strncmp(arg, "--separator=", 12)) {
      const char* value = arg + 12;
      if (!std::strcmp(value, "\\t")) {
        options.separator = '\t';
      } else if (std::strlen(value) == 1 && value[0] != '"' && value[0] != '\r') {
        options.separator = value[0];
      } else {
        error = std::string("--separator takes one character other than a double quote: ") + arg;
        return false;
      }
    } else {
      error = std::string("Unknown option: ") + arg;
      return false;
    }
  }
  return true;
}

// Help lines that list codes start at this column and end before kHelpWidth.
constexpr int kCodeColumn = 10;
constexpr std::size_t kHelpWidth = 80;

// Writes words after prefix, wrapped into lines that start at the code column.
void PrintWrapped(std::FILE* out, const char* prefix, const std::vector<std::string>& words) {
  std::string line = prefix;
  line.resize(kCodeColumn, ' ');
  std::size_t wordsOnLine = 0;
  for (const std::string& word : words) {
    if (wordsOnLine > 0 && line.size() + 1 + word.size() >= kHelpWidth) {
      std::fprintf(out, "%s\n", line.c_str());
      line.assign(kCodeColumn, ' ');
      wordsOnLine = 0;
    }
    if (wordsOnLine++ > 0) line += ' ';
    line += word;
  }
  std::fprintf(out, "%s\n", line.c_str());
}

void PrintHelp(std::FILE* out) {
  std::vector<std::string> encoded{};
  std::vector<std::string> empty{};
  for (const SymbologyInfo& s : Symbologies()) {
    if (s.encoder) {
      encoded.push_back(s.code);
    } else if (s.id != kCopyId) {
      empty.push_back(s.code);
    }
  }
  encoded.push_back("(upper or lower case)");
  std::string emptyLine = "append empty fields; " + std::string(Symbologies()[kCopyId].code) +
                          " shows the library's notice";
  empty.push_back(emptyLine);
  std::fputs(kHelpBeforeCodes, out);
  PrintWrapped(out, "  CODE", encoded);
  PrintWrapped(out, "", empty);
  std::fputs(kHelpAfterCodes, out);
}

// One line per code: code, font family and name, tab-separated, in registry order.
void PrintCodes(std::FILE* out) {
  for (const SymbologyInfo& s : Symbologies()) {
    std::fprintf(out, "%s\t%s\t%s\n", s.code, s.fontFamily, s.name);
  }
}

bool HoldsBlank(const char* text) {
  return std::strpbrk(text, " \t") != nullptr;
}

int UsageError(const std::string& error) {
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  std::fprintf(stderr, "%s\n", kUsage);
  return kExitUsage;
}

}  // namespace

int SplitCommandLine(const char* argumentText, char* argumentArea, char** argumentTable) {
  bool inQuotes = false;
  int backslashes = 0;
  bool leadingSpace = argumentText[0] == ' ' || argumentText[0] == '\t';
  char* write = argumentArea;
  char* argument = argumentArea;
  int count = 0;

  const auto writeBackslashes = [&](int n) {
    for (int i = 0; i < n; ++i) *write++ = '\\';
  };
  for (const char* p = argumentText; *p; ++p) {
    const char c = *p;
    const bool blank = c == ' ' || c == '\t';
    if (leadingSpace) {
      if (blank) continue;
      leadingSpace = false;
    }
    if (c == '\\') {
      ++backslashes;
    } else if (c == '"') {
      writeBackslashes(backslashes / 2);
      if (backslashes % 2) {
        *write++ = '"';
      } else {
        inQuotes = !inQuotes;
      }
      backslashes = 0;
    } else if (blank) {
      writeBackslashes(backslashes);
      backslashes = 0;
      if (inQuotes) {
        *write++ = c;
      } else {
        *write++ = '\0';
        argumentTable[count++] = argument;
        argument = write;
      }
    } else {
      writeBackslashes(backslashes);
      backslashes = 0;
      *write++ = c;
    }
  }
  writeBackslashes(backslashes);
  *write = '\0';
  if (*argument) argumentTable[count++] = argument;
  return count;
}

int ReadDecimalArgument(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (*text - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int RunProgram(int argc, char** argv) {
  if (argc <= 1) return RunDialogMode(argc, argv);
  // A closed pipe as output must be reported as a failed write, not end the program silently.
  std::signal(SIGPIPE, SIG_IGN);

  Options options;
  std::vector<const char*> positional;
  std::string error;
  // A lone argument holding blanks, or the one argument left beside options, is a whole
  // command-line text, split by the command-line rules.
  const bool joinedAlone = argc == 2 && HoldsBlank(argv[1]);
  if (!joinedAlone && !CollectArguments(std::vector<const char*>(argv + 1, argv + argc), options,
                                        positional, error)) {
    return UsageError(error);
  }
  char argumentText[kArgumentTextLength + 1];
  char argumentArea[kArgumentTextLength + 1];
  char* argumentTable[kArgumentTextLength];
  const char* joined = joinedAlone ? argv[1] : nullptr;
  if (positional.size() == 1 && HoldsBlank(positional[0])) joined = positional[0];
  if (joined) {
    std::strncpy(argumentText, joined, kArgumentTextLength);
    argumentText[kArgumentTextLength] = '\0';
    const int count = SplitCommandLine(argumentText, argumentArea, argumentTable);
    positional.clear();
    if (!CollectArguments(std::vector<const char*>(argumentTable, argumentTable + count), options,
                          positional, error)) {
      return UsageError(error);
    }
  }

  if (options.help) {
    PrintHelp(stdout);
    return kExitCompleted;
  }
  if (options.listCodes) {
    PrintCodes(stdout);
    return kExitCompleted;
  }
  if (options.version) {
    std::printf("lumodb %s\n", LUMODB_VERSION);
    return kExitCompleted;
  }
  if (positional.size() < kArgumentCount) return UsageError("");

  const char* inPath = positional[0];
  const char* outPath = positional[1];
  const char* topic = positional[2];
  if (std::strlen(inPath) > kMaxPathLength) {
    return UsageError("Infile is longer than " + std::to_string(kMaxPathLength) + " characters.");
  }
  if (std::strlen(outPath) > kMaxPathLength) {
    return UsageError("Outfile is longer than " + std::to_string(kMaxPathLength) + " characters.");
  }
  if (std::strlen(topic) > kMaxTopicLength) {
    return UsageError("Topic is longer than " + std::to_string(kMaxTopicLength) + " characters.");
  }
  const int fieldNumber = ReadDecimalArgument(positional[3]);
  const int firstRowFlag = ReadDecimalArgument(positional[4]) != 0;

  ui::TerminalPrompt terminal(stdin, stderr);
  ui::FixedAnswerPrompt fixed(stderr, options.answer.value_or(ui::Answer::kCancel));
  const bool interactive = !options.answer && isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
  ui::Prompt& prompt = interactive ? static_cast<ui::Prompt&>(terminal) : fixed;

  ConvertOutcome outcome;
  ConvertFile(prompt, inPath, outPath, topic, fieldNumber, firstRowFlag, options.separator,
              &outcome);
  switch (outcome) {
    case ConvertOutcome::kCompleted:
      return kExitCompleted;
    case ConvertOutcome::kCompletedWithEncoderErrors:
      return kExitEncoderErrors;
    case ConvertOutcome::kStopped:
      break;
  }
  return kExitStopped;
}

}  // namespace lumodb
