// SPDX-License-Identifier: MIT
#include "convert/convert_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "convert/file_handle.h"
#include "convert/record_format.h"
#include "convert/record_step.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"
#include "ui/shown_text.h"

namespace lumodb {
namespace {

constexpr char kInputNotFound[] = "Input file not found.";
constexpr char kOutputNotOpened[] = "Could not open output file.";
constexpr char kOutputNotWritten[] = "Could not write output file.";
constexpr char kInputNotRead[] = "Could not read input file.";
constexpr char kSameFile[] = "Output file is the input file: choose another output file.";
constexpr char kContinueQuestion[] = "\nContinue?";

// The longest field value shown beside an error text.
constexpr int kShownValueLimit = 60;
// Room for a shown value: each byte may be escaped, then "..." and the terminator.
constexpr std::size_t kShownValueSize = kShownValueLimit * ui::kShownByteLength + 4;
constexpr int kPromptBufferSize = 768;
// How often the progress callback hears of the bytes read.
constexpr std::uint64_t kProgressStep = 1 << 16;

// The texts of one run's questions; allocated once per run, never per record (as are the record
// step's buffers).
struct RunState {
  char errorText[kErrorTextSize];
  char prompt[kPromptBufferSize];
};

bool IsStandardStream(const std::string& path) {
  return path == kStandardStream;
}

// The file a path or a standard stream stands for; false when there is none.
bool StatOf(const std::string& path, int standardFd, struct stat* info) {
  if (IsStandardStream(path)) return ::fstat(standardFd, info) == 0;
  return ::stat(path.c_str(), info) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the output path leads to this process's own standard output (/dev/stdout, say):
// written through the open stream, so that neither a question nor a truncation meets it.
bool IsOwnStandardOutput(const std::string& path) {
  if (IsStandardStream(path)) return true;
  struct stat pathInfo, outInfo;
  return ::stat(path.c_str(), &pathInfo) == 0 && ::fstat(STDOUT_FILENO, &outInfo) == 0 &&
         SameFile(pathInfo, outInfo);
}

// "PATH: Input file not found." with the reason where the file is there but cannot serve as
// input.
void ShowInputProblem(ui::Prompt& prompt, const std::string& path, int error) {
  const char* reason = nullptr;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      break;
    case EISDIR:
      reason = "It is a folder.";
      break;
    case EACCES:
    case EPERM:
      reason = "It cannot be read: permission denied.";
      break;
    case ELOOP:
      reason = "Its path is a loop of symbolic links.";
      break;
    default:
      reason = std::strerror(error);
      break;
  }
  const std::string shown = ui::Shown(path);
  std::string text;
  text.resize(shown.size() + 128);
  if (!reason) {
    text.resize(std::snprintf(text.data(), text.size(), "%s: %s", shown.c_str(), kInputNotFound));
  } else {
    text.resize(std::snprintf(text.data(), text.size(), "%s: %s (%s%s)", shown.c_str(),
                              kInputNotFound, reason,
                              reason[std::strlen(reason) - 1] == '.' ? "" : "."));
  }
  prompt.Notice(text.c_str());
}

void ShownValue(const char* value, char* shown, std::size_t size);

// Spreadsheets write a long number in a General column in scientific form, in every variant a
// locale or a program chooses: 6.75548506635168E+017, 1E+017, 5.9e11, -5.9E+11, 5,90123E+11. An
// optional sign, digits, an optional point or comma with digits, E in either case, an optional
// sign, digits.
bool LooksRounded(const char* text) {
  const auto digits = [](const char*& p) {
    const char* start = p;
    while (*p >= '0' && *p <= '9') ++p;
    return p > start;
  };
  const auto sign = [](const char*& p) {
    if (*p == '+' || *p == '-') ++p;
  };
  const char* p = text;
  sign(p);
  if (!digits(p)) return false;
  if ((*p == '.' || *p == ',') && !digits(++p)) return false;
  if (*p != 'E' && *p != 'e') return false;
  ++p;
  sign(p);
  return digits(p) && !*p;
}

// A path as messages name it, control characters escaped; "-" is the standard stream it stands
// for.
std::string PathShown(const std::string& path, const char* stream) {
  return path == kStandardStream ? stream : ui::Shown(path);
}

const char* Plural(std::uint64_t n, const char* one, const char* many) {
  return n == 1 ? one : many;
}

// What each kind of notice counts, for the summary.
constexpr const char* kKindPhrase[kNoticeKindCount][2] = {
    {"", ""},
    {"line with text dropped or joined by a double quote",
     "lines with text dropped or joined by a double quote"},
    {"line longer than 16383 characters read in pieces",
     "lines longer than 16383 characters read in pieces"},
    {"line with fields past the 256th dropped", "lines with fields past the 256th dropped"},
    {"line cut short by a NUL byte", "lines cut short by a NUL byte"},
    {"line with a carriage return not followed by a line feed",
     "lines with a carriage return not followed by a line feed"},
    {"", ""},
    {"record longer than 65535 characters cut", "records longer than 65535 characters cut"},
    {"record with an empty field to encode (no bar code)",
     "records with an empty field to encode (no bar code)"},
    {"record with a number rounded by a spreadsheet",
     "records with a number rounded by a spreadsheet"},
};

// One run: the options, the prompt, the report being filled and the run's buffers.
class Run {
 public:
  Run(ui::Prompt& prompt, const ConvertOptions& options, ConvertReport& report)
      : prompt_(prompt), options_(options), report_(report) {}

  void Execute();

 private:
  bool Prepare();
  bool OpenInput();
  bool OpenOutput();
  void Convert();
  void Finish(bool stoppedEarly, bool writeFailed);
  bool WriteBom();
  bool EnsureOutput();
  void GuardRecordWritten();
  void NoteLine(const LineNotes& notes);
  void NoteInputEnded(const char* how);
  void Note(NoticeKind kind, std::uint64_t line, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  bool AskAboutEncoderError(const char* value, std::uint64_t line);
  void Say(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void NoteField(const char* value, std::uint64_t line);
  void SayFieldOutOfRange(int count, std::uint64_t line);
  bool Write(int count, const FieldSlot* fields);
  void ReportProgress(bool force);
  std::string Summary() const;

  ui::Prompt& prompt_;
  const ConvertOptions& options_;
  ConvertReport& report_;
  std::unique_ptr<RunState> state_;
  std::unique_ptr<RecordStep> step_;
  std::unique_ptr<InputStream> input_;
  File inFile_;   // null when the input is standard input
  File outFile_;  // null when the output is standard output
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  bool bom_ = false;
  std::uint64_t totalBytes_ = 0;
  std::uint64_t nextProgress_ = 0;
  std::array<std::uint64_t, kNoticeKindCount> lastNotedLine_{};  // lines count from 1
  std::uint64_t wholeBytes_ = 0;  // the output's bytes up to the end of the last whole record
  std::uint64_t outputBase_ = 0;  // where the run's bytes start in a regular output (>> appends)
  bool outputOpened_ = false;     // the output is opened with the first record, not before
  int writeError_ = 0;            // errno of the write that failed
  std::uint64_t stoppedAt_ = 0;   // the line where the run stopped early
};

void Run::Execute() {
  report_.notices.reserve(kNoticeKindCount * kNoticesKeptPerKind);
  if (!Prepare() || !OpenInput()) return;
  Convert();
}

bool Run::Prepare() {
  const OptionProblem problem = CheckConvertOptions(options_);
  if (problem != OptionProblem::kNone) {
    prompt_.Notice(OptionProblemText(problem));
    return false;
  }
  char why[kAiFieldsWhySize];
  if (!options_.aiFields.empty() && !CheckAiFieldSources(options_.aiFields, options_.topic,
                                                         options_.firstRowNames, why, sizeof why)) {
    prompt_.Notice(why);
    return false;
  }

  // Overwriting the input would destroy it before it is read.
  struct stat inInfo, outInfo;
  if (StatOf(options_.inPath, STDIN_FILENO, &inInfo) &&
      StatOf(options_.outPath, STDOUT_FILENO, &outInfo) && S_ISREG(inInfo.st_mode) &&
      S_ISREG(outInfo.st_mode) && SameFile(inInfo, outInfo)) {
    prompt_.Notice(kSameFile);
    return false;
  }
  // Only a regular file holds data that writing would replace; devices, pipes and the
  // program's own standard output are written without a question.
  if (!IsOwnStandardOutput(options_.outPath) && ::stat(options_.outPath.c_str(), &outInfo) == 0 &&
      S_ISREG(outInfo.st_mode) && prompt_.Ask(kOverwriteQuestion) == ui::Answer::kCancel) {
    return false;
  }
  return true;
}

bool Run::OpenInput() {
  if (IsStandardStream(options_.inPath)) {
    in_ = stdin;
  } else {
    inFile_.reset(std::fopen(options_.inPath.c_str(), "rb"));
    if (!inFile_) {
      ShowInputProblem(prompt_, options_.inPath, errno);
      return false;
    }
    in_ = inFile_.get();
  }
  struct stat info;
  if (::fstat(::fileno(in_), &info) == 0) {
    // A folder opens for reading on Linux but is no input file.
    if (S_ISDIR(info.st_mode)) {
      ShowInputProblem(prompt_, options_.inPath, EISDIR);
      return false;
    }
    if (S_ISREG(info.st_mode)) totalBytes_ = static_cast<std::uint64_t>(info.st_size);
  }
  state_ = std::make_unique<RunState>();
  step_ =
      std::make_unique<RecordStep>(options_.topic, options_.fieldNumber, options_.inputSeparator,
                                   options_.firstRowNames, options_.aiFields);
  input_ = std::make_unique<InputStream>(in_);
  bom_ = input_->TakeByteOrderMark();
  // Read as bytes, UTF-16 would be NUL bytes on line 1; converting it would change the data
  // source that the mail merge document expects. Refused before the output is touched.
  if (!bom_ && input_->StartsWithUtf16Mark()) {
    Say("%s: the file is UTF-16 text (it starts with a UTF-16 byte order mark); lumodb reads "
        "UTF-8: save it as \"CSV UTF-8\", or convert it with iconv -f UTF-16 -t UTF-8",
        PathShown(options_.inPath, "standard input").c_str());
    return false;
  }
  return true;
}

bool Run::OpenOutput() {
  if (IsOwnStandardOutput(options_.outPath)) {
    out_ = stdout;
  } else {
    outFile_.reset(std::fopen(options_.outPath.c_str(), "wb"));
    if (!outFile_) {
      Say("%s: %s (%s)", ui::Shown(options_.outPath).c_str(), kOutputNotOpened,
          std::strerror(errno));
      return false;
    }
    out_ = outFile_.get();
  }
  outputOpened_ = true;
  if (OutputGuard* guard = options_.guard) {
    // Only a regular file can be cut back; its run starts where the file ended for >>.
    const int fd = ::fileno(out_);
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      const off_t at = (::fcntl(fd, F_GETFL) & O_APPEND) ? info.st_size : ::lseek(fd, 0, SEEK_CUR);
      outputBase_ = at > 0 ? static_cast<std::uint64_t>(at) : 0;
      guard->wholeSize.store(outputBase_);
      guard->fd.store(fd);
    }
  }
  return true;
}

// Opens the output when the first record is ready, so that a run that stops before it leaves
// the output as it found it; the byte order mark goes first. False when either fails.
bool Run::EnsureOutput() {
  if (outputOpened_) return true;
  if (!OpenOutput()) return false;
  return !bom_ || WriteBom();
}

void Run::GuardRecordWritten() {
  OutputGuard* guard = options_.guard;
  if (!guard) return;
  // The handler runs on this thread: a signal fence orders these for it at no cost.
  guard->wholeSize.store(outputBase_ + wholeBytes_, std::memory_order_relaxed);
  guard->records.store(report_.recordsWritten, std::memory_order_relaxed);
}

bool Run::WriteBom() {
  if (std::fwrite(kByteOrderMark, 1, kByteOrderMarkLength, out_) != kByteOrderMarkLength) {
    writeError_ = errno;
    return false;
  }
  wholeBytes_ = kByteOrderMarkLength;
  return true;
}

void Run::Say(const char* format, ...) {
  char text[kMaxPathLength + 256];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  prompt_.Notice(text);
}

bool Run::Write(int count, const FieldSlot* fields) {
  errno = 0;
  if (WriteRecord(out_, count, fields, options_.separator, &wholeBytes_)) return true;
  writeError_ = errno;
  return false;
}

// "Field To Convert, out of range." with the line, the field asked and the fields the record
// has; one field holding ; or tabs most often means the wrong input separator.
void Run::SayFieldOutOfRange(int count, std::uint64_t line) {
  stoppedAt_ = line;
  char hint[96] = "";
  const char* only = step_->fields()[0].text;
  const char* candidates = count == 1 ? ";\t|" : "";
  for (const char* c = candidates; *c; ++c) {
    if (*c == options_.inputSeparator || !std::strchr(only, *c)) continue;
    std::snprintf(hint, sizeof hint,
                  "; it holds %s: give the input separator %s (--input-separator=%s)",
                  *c == '\t'  ? "tabs"
                  : *c == ';' ? "\";\""
                              : "\"|\"",
                  *c == '\t'  ? "Tab"
                  : *c == ';' ? ";"
                              : "|",
                  *c == '\t'  ? "\\t"
                  : *c == ';' ? "\";\""
                              : "\"|\"");
    break;
  }
  char ai[16] = "";
  if (step_->fieldAi()) std::snprintf(ai, sizeof ai, " for AI (%s)", step_->fieldAi());
  Say("line %llu: %s (field %d%s asked, the record has %d %s%s)",
      static_cast<unsigned long long>(line), OptionProblemText(OptionProblem::kFieldOutOfRange),
      step_->fieldAsked(), ai, count, Plural(static_cast<std::uint64_t>(count), "field", "fields"),
      hint);
}

// What the field to encode is, where it will give no usable bar code.
void Run::NoteField(const char* value, std::uint64_t line) {
  const Topic& topic = options_.topic;
  if (!topic.bar || !Symbologies()[topic.id].encoder) return;
  if (!*value) {
    Note(NoticeKind::kEmptyField, line, "field %d is empty: no bar code", options_.fieldNumber);
  } else if (LooksRounded(value)) {
    char shown[kShownValueSize];
    ShownValue(value, shown, sizeof shown);
    Note(NoticeKind::kRoundedNumber, line,
         "field %d looks like a number rounded by a spreadsheet: %s; format the column as Text "
         "before exporting",
         options_.fieldNumber, shown);
  }
}

void Run::ReportProgress(bool force) {
  if (!options_.progress) return;
  const std::uint64_t read = input_->bytesRead();
  if (!force && read < nextProgress_) return;
  nextProgress_ = read + kProgressStep;
  options_.progress(options_.progressContext, read, totalBytes_);
}

void Run::Note(NoticeKind kind, std::uint64_t line, const char* format, ...) {
  // The pieces of a long line are one line: what they share is told and counted once. An
  // encoder error belongs to a record, so each piece has its own.
  const int k = static_cast<int>(kind);
  if (kind != NoticeKind::kEncoderError && lastNotedLine_[k] == line) return;
  lastNotedLine_[k] = line;
  const std::uint64_t count = ++report_.counts[k];
  if (count > kNoticesKeptPerKind) return;
  RunNotice& notice = report_.notices.emplace_back();
  notice.kind = kind;
  notice.line = line;
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(notice.text, sizeof notice.text, format, args);
  va_end(args);
  if (options_.notice) options_.notice(options_.noticeContext, notice);
}

void Run::NoteLine(const LineNotes& notes) {
  const unsigned bits = notes.bits;
  if (bits & kQuoteNotes) {
    char what[224] = "";
    const auto add = [&](const char* part) {
      if (*what) std::strncat(what, "; ", sizeof what - std::strlen(what) - 1);
      std::strncat(what, part, sizeof what - std::strlen(what) - 1);
    };
    if (bits & kNoteTextBeforeQuote) add("text before a double quote was dropped");
    if (bits & kNoteTextAfterQuote) add("text after a closing double quote was dropped");
    char open[128] = "a quoted section runs to the end of the line, joining its rest";
    if (notes.quoteLine) {
      std::snprintf(open, sizeof open, "the double quote opened on line %llu is never closed%s",
                    static_cast<unsigned long long>(notes.quoteLine),
                    input_->AtEnd() ? ": the field runs to the end of the file" : "");
    }
    if (bits & kNoteOpenQuote) add(open);
    Note(NoticeKind::kQuote, notes.line, "field %d: %s", notes.quoteField, what);
  }
  if (bits & kNoteLongRecord) {
    Note(NoticeKind::kLongRecord, notes.line,
         "the record is longer than %d characters (a quoted field across lines): cut on line "
         "%llu, the rest is read as further records",
         kRecordBufferSize - 1, static_cast<unsigned long long>(notes.lastLine));
  }
  if (bits & kNoteLongLine) {
    // A record across lines is cut at its long line, the last it holds.
    if (notes.lastLine == notes.line) {
      Note(NoticeKind::kLongLine, notes.line,
           "the line is longer than %d characters: its rest is read as further records",
           kLineBufferSize - 1);
    } else {
      Note(NoticeKind::kLongLine, notes.line,
           "the record is longer than %d characters on line %llu (a quoted field across "
           "lines): cut there, the rest is read as further records",
           kLineBufferSize - 1, static_cast<unsigned long long>(notes.lastLine));
    }
  }
  if (bits & kNoteFieldsDropped) {
    Note(NoticeKind::kFieldsDropped, notes.line, "fields past the %dth were dropped", kMaxFields);
  }
  if (bits & kNoteNulByte) {
    Note(NoticeKind::kNulByte, notes.line, "a NUL byte: the rest of the line was dropped");
  }
  if (bits & kNoteLoneReturn) {
    Note(NoticeKind::kLoneReturn, notes.line,
         "a carriage return not followed by a line feed (the file may have classic Mac line "
         "ends: convert them to LF or CR LF)");
  }
}

void Run::NoteInputEnded(const char* how) {
  const std::uint64_t line = input_->line();
  const std::uint64_t unread = input_->CountUnreadLines();
  if (unread == 0) return;
  report_.linesNotRead = unread;
  Note(NoticeKind::kInputEnded, line, "%s ends the input: %llu %s after it not read", how,
       static_cast<unsigned long long>(unread), Plural(unread, "line", "lines"));
}

// The field value as a question shows it: cut to a readable length, control characters escaped.
void ShownValue(const char* value, char* shown, std::size_t size) {
  const std::size_t length = std::strlen(value);
  const std::size_t kept = length <= kShownValueLimit ? length : kShownValueLimit;
  const std::size_t written = ui::WriteShown(std::string_view(value, kept), shown, size - 3);
  if (kept < length) std::memcpy(shown + written, "...", 4);
}

bool Run::AskAboutEncoderError(const char* value, std::uint64_t line) {
  RunState& s = *state_;
  step_->ErrorText(s.errorText, sizeof s.errorText);
  char shown[kShownValueSize];
  ShownValue(value, shown, sizeof shown);
  std::snprintf(s.prompt, sizeof s.prompt, "line %llu, \"%s\": %s%s",
                static_cast<unsigned long long>(line), shown, s.errorText, kContinueQuestion);
  if (prompt_.Ask(s.prompt) == ui::Answer::kCancel) return false;
  ++report_.encoderErrors;
  Note(NoticeKind::kEncoderError, line, "\"%s\": %s", shown, s.errorText);
  return true;
}

void Run::Convert() {
  RecordStep& step = *step_;
  OutputGuard* const guard = options_.guard;
  bool stoppedEarly = false;
  bool writeFailed = false;
  ReportProgress(true);

  while (!input_->AtEnd()) {
    if ((options_.cancel && options_.cancel->load(std::memory_order_relaxed)) ||
        (guard && guard->stopSignal.load(std::memory_order_relaxed))) {
      report_.cancelled = true;
      stoppedEarly = true;
      break;
    }
    const RecordKind kind = step.Next(*input_);
    const LineNotes& notes = step.notes();
    if (notes.bits) NoteLine(notes);
    if (kind == RecordKind::kEnd) {
      if (!input_->AtEnd()) {
        NoteInputEnded((notes.bits & kNoteNulByte) ? "a line that starts with a NUL byte"
                                                   : "an empty line");
      }
      break;
    }
    if (kind == RecordKind::kFieldOutOfRange) {
      SayFieldOutOfRange(step.fieldCount(), notes.line);
      stoppedEarly = true;
      break;
    }
    if (kind == RecordKind::kFieldNameMissing) {
      Say("line %llu: %s", static_cast<unsigned long long>(notes.line), step.problem());
      stoppedAt_ = notes.line;
      stoppedEarly = true;
      break;
    }
    if (kind == RecordKind::kRecord) {
      NoteField(step.value(), notes.line);
      if (step.result().notice) prompt_.Notice(step.result().notice);
      if (step.code() != kOk && !AskAboutEncoderError(step.value(), notes.line)) {
        stoppedAt_ = notes.line;
        stoppedEarly = true;
        break;
      }
    }
    if (!outputOpened_ && !EnsureOutput()) {
      stoppedEarly = !outputOpened_;  // not opened: said so; opened: the byte order mark failed
      writeFailed = outputOpened_;
      break;
    }
    // A signal that comes while the record is written waits for its end (see OutputGuard).
    if (guard) {
      guard->writing.store(true, std::memory_order_relaxed);
      std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    const bool written = Write(step.fieldCount(), step.fields());
    if (written && kind == RecordKind::kRecord) ++report_.recordsWritten;
    if (written) GuardRecordWritten();
    if (guard) {
      std::atomic_signal_fence(std::memory_order_seq_cst);
      guard->writing.store(false, std::memory_order_relaxed);
    }
    if (!written) {
      writeFailed = true;
      break;
    }
    ReportProgress(false);
  }
  // A run that reached the end writes its output even when it holds no record.
  if (!stoppedEarly && !writeFailed && !outputOpened_ && !EnsureOutput()) {
    stoppedEarly = !outputOpened_;
    writeFailed = outputOpened_;
  }
  if (!stoppedEarly && !writeFailed && input_->EndedAtMark()) {
    NoteInputEnded("a byte 26 (an end-of-file mark)");
  }
  Finish(stoppedEarly, writeFailed);
}

void Run::Finish(bool stoppedEarly, bool writeFailed) {
  const bool readFailed = input_->Failed();
  bool cutBack = false;
  if (options_.guard) options_.guard->fd.store(-1);  // closed below: nothing left to cut back
  if (!out_) {
    // Never opened: nothing was written.
  } else if (outFile_) {
    struct stat info;
    const bool regular = ::fstat(::fileno(outFile_.get()), &info) == 0 && S_ISREG(info.st_mode);
    errno = 0;
    if (std::fclose(outFile_.release()) != 0 && !writeError_) writeError_ = errno;
    writeFailed = writeFailed || writeError_ != 0;
    // A record cut in the middle would be read as a whole one: the file ends at the last one.
    cutBack = writeFailed && regular &&
              ::truncate(options_.outPath.c_str(), static_cast<off_t>(wholeBytes_)) == 0;
  } else {
    errno = 0;
    writeFailed = std::fflush(out_) != 0 || std::ferror(out_) || writeFailed;
    if (writeFailed && !writeError_) writeError_ = errno;
  }
  if (writeFailed) {
    const std::uint64_t whole = report_.recordsWritten;
    Say("%s: %s (%s) %llu %s written whole%s",
        PathShown(options_.outPath, "standard output").c_str(), kOutputNotWritten,
        writeError_ ? std::strerror(writeError_) : "a write failed",
        static_cast<unsigned long long>(whole), Plural(whole, "record", "records"),
        cutBack ? "; the output was cut back to the last whole record" : "");
  } else if (readFailed && !stoppedEarly) {
    prompt_.Notice(kInputNotRead);
  } else if (!stoppedEarly) {
    report_.outcome = report_.InputLost()         ? ConvertOutcome::kCompletedWithLoss
                      : report_.BarcodesMissing() ? ConvertOutcome::kCompletedWithEncoderErrors
                                                  : ConvertOutcome::kCompleted;
  }
  report_.summary = Summary();
  ReportProgress(true);
}

std::string Run::Summary() const {
  bool noticed = stoppedAt_ > 0;
  for (const std::uint64_t count : report_.counts) noticed = noticed || count > 0;
  if (!noticed) return {};
  const auto number = [](std::uint64_t n) { return std::to_string(n); };
  const std::uint64_t written = report_.recordsWritten;
  std::string text = number(written) + Plural(written, " record", " records") + " written";
  if (report_.encoderErrors) {
    text += ", " + number(report_.encoderErrors) +
            " with an encoder error (written with an empty bar code field)";
  }
  for (int kind = 0; kind < kNoticeKindCount; ++kind) {
    const std::uint64_t count = report_.counts[kind];
    if (!count || !*kKindPhrase[kind][0]) continue;
    text += "; " + number(count) + " " + kKindPhrase[kind][count == 1 ? 0 : 1];
    if (count > kNoticesKeptPerKind) {
      text += " (" + number(count - kNoticesKeptPerKind) + " not shown)";
    }
  }
  if (stoppedAt_) text += "; the run stopped at line " + number(stoppedAt_);
  if (report_.linesNotRead) {
    text += "; the input ended early: " + number(report_.linesNotRead) +
            Plural(report_.linesNotRead, " line", " lines") + " not read";
  }
  return text + ".";
}

}  // namespace

ConvertReport ConvertFile(ui::Prompt& prompt, const ConvertOptions& options) {
  ConvertReport report;
  Run(prompt, options, report).Execute();
  return report;
}

}  // namespace lumodb
