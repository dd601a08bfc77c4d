// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/dialog_launcher.h"
#include "convert/convert_file.h"
#include "convert/record_format.h"
#include "encoder/registry.h"
#include "encoder/typed_topic.h"
#include "ui/shown_text.h"
#include "ui/terminal_prompt.h"

#ifndef LUMODB_VERSION
#define LUMODB_VERSION "unknown"
#endif

namespace lumodb {
namespace {

constexpr char kUsage[] = "Arguments: Infile Outfile Topic Field# FirstRowFields";
constexpr int kArgumentCount = 5;
// Field# when --ai names the fields to encode.
constexpr char kAiFieldNumber[] = "-";

constexpr char kHelpBeforeCodes[] =
    "Usage: lumodb [OPTIONS] Infile Outfile Topic Field# FirstRowFields\n"
    "       lumodb                 (no arguments: the dialog)\n"
    "\n"
    "Reads the delimited Infile, encodes field number Field# (counting from 1) of\n"
    "every record as a bar code and writes every record to Outfile with the bar\n"
    "code string and the human-readable text appended. Infile - reads standard\n"
    "input, Outfile - writes standard output. Field# is a whole number from 1 to\n"
    "256. FirstRowFields is 0 or 1: 1 (or any other number) says that the first row\n"
    "holds field names; that row is copied with the names BARCODE and HUMAN\n"
    "appended, and not encoded. Both are read as digits, blanks around them\n"
    "allowed, no sign. A quoted field may hold line breaks and run across lines, as\n"
    "spreadsheets write it.\n"
    "\n"
    "Example: lumodb --separator=, products.csv labels.csv E13-0.BHA 2 1\n"
    "  encodes field 2 as EAN-13 with its check digit, one record per line\n"
    "\n"
    "Topic: CODE[-OPTION][.FLAGS], for example E13-0.BHA or C39-0.BA\n";
// Between the two parts of the help: the codes, from the symbology registry.
constexpr char kHelpAfterCodes[] =
    "  OPTION  one format character that the code offers, e.g. 0 (the dialog and\n"
    "          man lumodb list them)\n"
    "  FLAGS   up to four of: B append the bar code string, H append the\n"
    "          human-readable text, I the field already includes its check\n"
    "          character, A add the check character (upper case; a Topic with\n"
    "          other flags or options is refused)\n"
    "\n"
    "Options (before a lone --; long ones may be shortened while unambiguous):\n"
    "  --yes                answer OK to every question without asking\n"
    "  --no                 answer Cancel to every question without asking\n"
    "  --separator=C        write the fields of a record on one line, joined by C\n"
    "                       (\",\" for a mail merge data source; \\t for a tab);\n"
    "                       default: one field per line; the value may also follow\n"
    "                       as the next argument (--separator ,)\n"
    "  --input-separator=C  read fields separated by C instead of the comma (; or\n"
    "                       \\t or |)\n"
    "  --ai=AI=FIELD        for a GS1 code: join fields into one element string, one\n"
    "                       --ai per AI in order (--ai 01=GTIN --ai 17=Expiry);\n"
    "                       FIELD is a number or, with FirstRowFields 1, a first-row\n"
    "                       name; a date AI's value may be a spreadsheet date or\n"
    "                       2027-12-31; Field# is then given as -; for EPC and SQR\n"
    "                       a field's name in place of the AI (--ai iban=IBAN)\n"
    "  --list-codes         list every code with its font family and name\n"
    "  --help               show this text (also -h)\n"
    "  --version            show the version (also -V)\n"
    "Without --yes or --no, questions are asked on the terminal; with no terminal\n"
    "(or with the input on standard input) they are answered Cancel, so no file is\n"
    "overwritten and no error is passed over unasked.\n"
    "\n"
    "Input that does not reach the output whole (an empty line or byte 26 before\n"
    "the end, a double quote inside a field, a line over 16383 characters, a record\n"
    "over 65535, fields past the 256th, a NUL byte, carriage returns without line\n"
    "feeds) is reported on standard error as \"lumodb: line N: ...\", followed by a\n"
    "one-line summary. On a terminal the last line names the font to set the bar\n"
    "code strings in.\n"
    "\n"
    "Exit status:\n"
    "  0  the whole input was converted without an encoder error\n"
    "  1  the run stopped early or never started (input not found, output not\n"
    "     written, output is the input file, field out of range, a question\n"
    "     answered Cancel, a closed standard stream given as -)\n"
    "  2  usage error (five arguments expected, an unknown option, a Field# or\n"
    "     FirstRowFields that is no whole number, an unknown symbology code, a\n"
    "     Topic whose option or flags the code does not take, an argument too\n"
    "     long)\n"
    "  3  the whole input was converted, but some records have no usable bar\n"
    "     code: an encoder error answered OK (written with an empty bar code\n"
    "     field), an empty field to encode, or a number a spreadsheet rounded\n"
    "     (6.75548506635168E+017)\n"
    "  4  the run reached the end of the input, but some input did not reach the\n"
    "     output whole (reported on standard error as above); 4 wins over 3\n";

struct Options {
  bool help = false;
  bool listCodes = false;
  bool version = false;
  std::optional<ui::Answer> answer;
  char separator = '\n';
  char inputSeparator = ',';
  std::vector<AiFieldSource> aiFields;
};

// Reads the value of --separator=C or --input-separator=C: one character, or \t for a tab.
bool ReadSeparator(const char* value, bool forInput, char* separator) {
  if (!std::strcmp(value, "\\t")) {
    *separator = '\t';
    return true;
  }
  if (std::strlen(value) != 1 || !IsUsableSeparator(value[0], forInput)) {
    return false;
  }
  *separator = value[0];
  return true;
}

// The options without a short form; beyond the character range.
enum LongOnly : int {
  kOptYes = 256,
  kOptNo,
  kOptSeparator,
  kOptInputSeparator,
  kOptListCodes,
  kOptAi
};

constexpr option kLongOptions[] = {
    {"yes", no_argument, nullptr, kOptYes},
    {"no", no_argument, nullptr, kOptNo},
    {"separator", required_argument, nullptr, kOptSeparator},
    {"input-separator", required_argument, nullptr, kOptInputSeparator},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"list-codes", no_argument, nullptr, kOptListCodes},
    {"ai", required_argument, nullptr, kOptAi},
    {nullptr, 0, nullptr, 0},
};
constexpr char kShortOptions[] = "hV";

// Takes the options out of args (getopt_long: anywhere up to a lone "--") and appends the rest
// to positional. Returns false when an option is not understood; getopt_long has told why on
// standard error then, or error says it.
bool CollectArguments(const std::vector<const char*>& args, Options& options,
                      std::vector<const char*>& positional, std::string& error) {
  // getopt_long names the program by argv[0] in its messages and reorders argv: a copy of its own.
  std::vector<char*> argv{const_cast<char*>("lumodb")};
  for (const char* arg : args) argv.push_back(const_cast<char*>(arg));
  const int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);
  optind = 0;  // start afresh: the joined command line is a second parse
  opterr = 1;
  for (int c; (c = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        options.help = true;
        break;
      case 'V':
        options.version = true;
        break;
      case kOptListCodes:
        options.listCodes = true;
        break;
      case kOptYes:
      case kOptNo: {
        const ui::Answer answer = c == kOptYes ? ui::Answer::kOk : ui::Answer::kCancel;
        if (options.answer && *options.answer != answer) {
          error = "--yes and --no cannot both be given.";
          return false;
        }
        options.answer = answer;
        break;
      }
      case kOptSeparator:
      case kOptInputSeparator: {
        const bool input = c == kOptInputSeparator;
        if (!ReadSeparator(optarg, input, input ? &options.inputSeparator : &options.separator)) {
          error = std::string(input ? "--input-separator" : "--separator") +
                  " takes one character other than a double quote" +
                  (input ? " or a line feed" : "") + ", not " +
                  (*optarg ? std::string(optarg) : "an empty value") + ".";
          return false;
        }
        break;
      }
      case kOptAi: {
        AiFieldSource source;
        char why[kAiFieldsWhySize];
        if (!ReadAiFieldSource(optarg, &source, why, sizeof why)) {
          error = std::string("--ai ") + why + ".";
          return false;
        }
        options.aiFields.push_back(std::move(source));
        break;
      }
      default:
        // A negative number reads as options: Field# and FirstRowFields take no sign.
        if (optopt >= '0' && optopt <= '9') {
          error = "Field# and FirstRowFields are whole numbers without a sign.";
        }
        return false;
    }
  }
  positional.insert(positional.end(), argv.begin() + optind, argv.begin() + argc);
  return true;
}

// Help lines that list codes start at this column and end before kHelpWidth.
constexpr int kCodeColumn = 10;
constexpr std::size_t kHelpWidth = 80;

// Words after prefix, wrapped into lines that start at the code column.
std::string Wrapped(const char* prefix, const std::vector<std::string>& words) {
  std::string text;
  std::string line = prefix;
  line.resize(kCodeColumn, ' ');
  std::size_t wordsOnLine = 0;
  for (const std::string& word : words) {
    if (wordsOnLine > 0 && line.size() + 1 + word.size() >= kHelpWidth) {
      text += line + "\n";
      line.assign(kCodeColumn, ' ');
      wordsOnLine = 0;
    }
    if (wordsOnLine++ > 0) line += ' ';
    line += word;
  }
  return text + line + "\n";
}

std::string HelpText() {
  std::vector<std::string> encoded;
  std::vector<std::string> empty;
  for (const SymbologyInfo& s : Symbologies()) {
    if (s.encoder) {
      encoded.push_back(s.code);
    } else if (s.id != kCopyId) {
      empty.push_back(s.code);
    }
  }
  encoded.push_back("(upper or lower case)");
  empty.push_back("append empty fields; " + std::string(Symbologies()[kCopyId].code) +
                  " shows the library's notice");
  return kHelpBeforeCodes + Wrapped("  CODE", encoded) + Wrapped("", empty) + kHelpAfterCodes;
}

// One line per code: code, font family and name, tab-separated, in registry order.
std::string CodeListText() {
  std::string text;
  for (const SymbologyInfo& s : Symbologies()) {
    text += std::string(s.code) + "\t" + s.fontFamily + "\t" + s.name + "\n";
  }
  return text;
}

bool HoldsBlank(const char* text) {
  return std::strpbrk(text, " \t") != nullptr;
}

int UsageError(const std::string& error) {
  if (!error.empty()) std::fprintf(stderr, "lumodb: %s\n", ui::Shown(error).c_str());
  std::fprintf(stderr, "%s\nTry 'lumodb --help' for more information.\n", kUsage);
  return kExitUsage;
}

// Reads FirstRowFields as Field# is read, 0 included, any other number meaning names: false when
// the text is something else.
bool ReadFirstRowFields(const char* text, bool* names) {
  const TypedNumber typed = ReadTypedNumber(text);
  *names = typed.value != 0;
  return typed.whole;
}

// Which of the standard streams the program was started with closed.
struct ClosedStreams {
  bool in = false, out = false;
};

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that no file the run
// opens becomes standard error (and receives its messages) or standard output. Returns which of
// standard input and output were closed: "-" must not quietly stand for /dev/null.
ClosedStreams MakeStandardDescriptorsValid() {
  ClosedStreams closed;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDIN_FILENO) closed.in = true;
    if (fd == STDOUT_FILENO) closed.out = true;
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
  return closed;
}

// Writes a text on standard output; a failed write (a full disk, a closed pipe, a closed
// standard output) is reported.
int PrintOut(const std::string& text, const ClosedStreams& closed) {
  if (closed.out) {
    std::fprintf(stderr, "lumodb: could not write to standard output: it is closed\n");
    return kExitStopped;
  }
  if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) == EOF) {
    std::fprintf(stderr, "lumodb: could not write to standard output: %s\n", std::strerror(errno));
    return kExitStopped;
  }
  return kExitCompleted;
}

// Shows the run's messages on the command line, each as one line that names the program
// ("lumodb: line 17, ...: ... Continue?", "lumodb: out.txt: ..."), like the run notices; a Cancel
// given only because nobody can answer is said to be one.
class CommandLinePrompt : public ui::Prompt {
 public:
  CommandLinePrompt(ui::Prompt& inner, const char* cancelReason)
      : inner_(inner), cancelReason_(cancelReason) {}

  void Notice(const char* text) override { inner_.Notice(Shown(text).c_str()); }
  ui::Answer Ask(const char* text) override {
    const ui::Answer answer = inner_.Ask(Shown(text).c_str());
    if (cancelReason_ && answer == ui::Answer::kCancel) {
      std::fprintf(stderr, "lumodb: answered Cancel: %s. Give --yes to answer OK.\n",
                   cancelReason_);
      cancelReason_ = nullptr;
    }
    return answer;
  }

 private:
  static std::string Shown(const char* text) {
    std::string line = "lumodb: " + ui::Shown(text, true);
    for (char& c : line) {
      if (c == '\n') c = ' ';
    }
    return line;
  }

  ui::Prompt& inner_;
  const char* cancelReason_;
};

// Prints a run notice as it is met; an encoder error has been shown by its question already.
void PrintNotice(void*, const RunNotice& notice) {
  if (notice.kind == NoticeKind::kEncoderError) return;
  std::fprintf(stderr, "lumodb: line %llu: %s\n", static_cast<unsigned long long>(notice.line),
               ui::Shown(notice.text).c_str());
}

// The usage message for an argument that CheckConvertOptions finds wrong.
std::string ProblemMessage(OptionProblem problem, const char* topicText, const char* fieldText) {
  switch (problem) {
    case OptionProblem::kInPathTooLong:
      return "Infile is longer than " + std::to_string(kMaxPathLength) + " characters.";
    case OptionProblem::kOutPathTooLong:
      return "Outfile is longer than " + std::to_string(kMaxPathLength) + " characters.";
    case OptionProblem::kTopicTooLong:
      return "Topic is longer than " + std::to_string(kMaxTopicLength) + " characters.";
    case OptionProblem::kUnknownSymbology:
      return std::string("Topic \"") + topicText + "\": " + OptionProblemText(problem) +
             " (lumodb --list-codes lists the codes.)";
    case OptionProblem::kFieldOutOfRange:
      if (!std::strcmp(fieldText, kAiFieldNumber)) {
        return "Field# \"-\" stands for the fields that --ai names, and no --ai is given.";
      }
      return std::string("Field# \"") + fieldText + "\" is not a whole number from 1 to " +
             std::to_string(kMaxFields) + ".";
    default:
      return OptionProblemText(problem);
  }
}

// The run's guard, for the handler of the stop signals: a handler reaches nothing else.
OutputGuard gGuard;

// Decimal digits of n into out (room for 21); async-signal-safe, unlike the printf family.
std::size_t FormatNumber(std::uint64_t n, char* out) {
  char digits[20];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  for (std::size_t i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
  return count;
}

void Append(char* text, std::size_t& length, const char* part) {
  while (*part) text[length++] = *part++;
}

// Ends the program for SIGINT, SIGTERM or SIGHUP: the output cut back to its last whole record,
// the records counted, then the signal's own ending, so that the shell sees it (128 + signal).
// Safe in a signal handler.
[[noreturn]] void StopForSignal(int signal) {
  const int fd = gGuard.fd.load();
  const std::uint64_t whole = gGuard.wholeSize.load();
  struct stat info;
  if (fd >= 0 && ::fstat(fd, &info) == 0 && static_cast<std::uint64_t>(info.st_size) > whole) {
    (void)::ftruncate(fd, static_cast<off_t>(whole));
  }
  const std::uint64_t records = gGuard.records.load();
  char text[128];
  std::size_t length = 0;
  Append(text, length, "lumodb: stopped by ");
  Append(text, length, signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP");
  Append(text, length, ": ");
  length += FormatNumber(records, text + length);
  Append(text, length, records == 1 ? " record" : " records");
  Append(text, length, " written whole.\n");
  (void)!::write(STDERR_FILENO, text, length);
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

// A record being written is finished first (its writes restart), then the run stops before the
// next; a second signal does not wait.
void OnStopSignal(int signal) {
  if (gGuard.writing.load() && !gGuard.stopSignal.load()) {
    gGuard.stopSignal.store(signal);
    return;
  }
  StopForSignal(signal);
}

// Catches the stop signals that the program was not started ignoring (a background job in a
// script ignores SIGINT, and should go on doing so).
void CatchStopSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
    action = {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

int ExitStatus(const ConvertReport& report) {
  switch (report.outcome) {
    case ConvertOutcome::kCompleted:
      return kExitCompleted;
    case ConvertOutcome::kCompletedWithEncoderErrors:
      return kExitEncoderErrors;
    case ConvertOutcome::kCompletedWithLoss:
      return kExitInputLost;
    case ConvertOutcome::kStopped:
      break;
  }
  return kExitStopped;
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

int RunProgram(int argc, char** argv) {
  const ClosedStreams closed = MakeStandardDescriptorsValid();
  if (argc <= 1) {
    StartDialogProgram();  // returns only when it cannot
    return kExitUsage;
  }
  // SIGPIPE keeps the disposition the program was started with: by default a closed pipe on the
  // output ends it quietly, as it ends the shell's own tools; ignored, the write fails and is
  // reported.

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

  if (options.help) return PrintOut(HelpText(), closed);
  if (options.listCodes) return PrintOut(CodeListText(), closed);
  if (options.version) return PrintOut(std::string("lumodb ") + LUMODB_VERSION + "\n", closed);
  if (positional.size() < kArgumentCount) {
    return UsageError(positional.empty()
                          ? std::string("no arguments given where 5 are expected.")
                          : std::to_string(positional.size()) +
                                (positional.size() == 1 ? " argument" : " arguments") +
                                " given where 5 are expected.");
  }
  // One argument too many most often means a file name too many: no file is touched then.
  if (positional.size() > kArgumentCount) {
    std::string given;
    for (const char* arg : positional) given += std::string(" \"") + arg + "\"";
    return UsageError("Too many arguments: " + std::to_string(positional.size()) +
                      " given where 5 are expected (" + given.substr(1) +
                      "); no file was touched.");
  }

  ConvertOptions run;
  run.inPath = positional[0];
  run.outPath = positional[1];
  run.topic = ReadTopic(positional[2]);
  bool fieldWhole = false;
  const int fieldNumber = ParseFieldNumber(positional[3], &fieldWhole);
  run.fieldNumber = fieldWhole ? fieldNumber : 0;
  run.separator = options.separator;
  run.inputSeparator = options.inputSeparator;
  run.aiFields = options.aiFields;
  if (!run.aiFields.empty() && std::strcmp(positional[3], kAiFieldNumber) != 0) {
    return UsageError(std::string("Field# \"") + positional[3] +
                      "\" and --ai both name the fields to encode: give Field# as - when --ai "
                      "names them.");
  }
  if (const OptionProblem problem = CheckConvertOptions(run, positional[2]);
      problem != OptionProblem::kNone) {
    return UsageError(ProblemMessage(problem, positional[2], positional[3]));
  }
  char topicProblem[256];
  if (CheckTypedTopic(positional[2], topicProblem, sizeof topicProblem) != TopicProblem::kNone) {
    return UsageError(std::string("Topic \"") + positional[2] + "\": " + topicProblem);
  }
  if (!ReadFirstRowFields(positional[4], &run.firstRowNames)) {
    return UsageError(std::string("FirstRowFields \"") + positional[4] +
                      "\" is not 0 or 1 (0: the first row is a record; 1: it holds field "
                      "names).");
  }
  char aiProblem[kAiFieldsWhySize];
  if (!run.aiFields.empty() && !CheckAiFieldSources(run.aiFields, run.topic, run.firstRowNames,
                                                    aiProblem, sizeof aiProblem)) {
    return UsageError(std::string("--ai: ") + aiProblem + ".");
  }

  // "-" for a stream the program was started without would quietly read nothing or write into
  // /dev/null.
  const bool inputOnStdin = run.inPath == kStandardStream;
  if ((inputOnStdin && closed.in) || (run.outPath == kStandardStream && closed.out)) {
    std::fprintf(stderr, "lumodb: -: standard %s is closed; no file was touched.\n",
                 inputOnStdin && closed.in ? "input" : "output");
    return kExitStopped;
  }

  // Questions are read from standard input, so it must be a terminal and not the input file.
  const bool interactive =
      !options.answer && !inputOnStdin && isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
  ui::TerminalPrompt terminal(stdin, stderr);
  ui::FixedAnswerPrompt fixed(stderr, options.answer.value_or(ui::Answer::kCancel));
  const char* cancelReason = nullptr;
  if (!interactive && !options.answer) {
    cancelReason = inputOnStdin ? "standard input carries the input file, not answers"
                                : "there is no terminal to ask on";
  }
  CommandLinePrompt prompt(interactive ? static_cast<ui::Prompt&>(terminal) : fixed, cancelReason);
  run.notice = PrintNotice;
  run.guard = &gGuard;
  CatchStopSignals();

  const ConvertReport report = ConvertFile(prompt, run);
  if (const int signal = gGuard.stopSignal.load()) StopForSignal(signal);
  if (!report.summary.empty()) std::fprintf(stderr, "lumodb: %s\n", report.summary.c_str());
  // A person at a terminal is told once which font draws what was written.
  const char* family = Symbologies()[run.topic.id].fontFamily;
  if (isatty(STDERR_FILENO) && report.recordsWritten > 0 && *family) {
    std::fprintf(stderr, "lumodb: set the bar code strings in the font \"%s\".\n", family);
  }
  return ExitStatus(report);
}

}  // namespace lumodb
