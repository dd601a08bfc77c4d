// SPDX-License-Identifier: MIT
// One conversion run: reads a delimited file record by record, encodes one field of every record
// and writes the records with the bar code string and the human-readable text appended.
#ifndef LUMODB_CONVERT_CONVERT_FILE_H
#define LUMODB_CONVERT_CONVERT_FILE_H

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/gs1_message.h"
#include "encoder/registry.h"
#include "encoder/typed_topic.h"
#include "ui/prompt.h"

namespace lumodb {

// The longest path the run accepts: the platform's limit, less the terminator.
inline constexpr int kMaxPathLength = 4095;
// A path that stands for standard input (as Infile) or standard output (as Outfile).
inline constexpr char kStandardStream[] = "-";

// How a run ended, for callers that report it (the program's exit status).
enum class ConvertOutcome {
  kCompleted,                   // reached the end of the input; nothing noticed
  kCompletedWithEncoderErrors,  // reached the end; some records met an error answered OK
  kCompletedWithLoss,           // reached the end; some input did not reach the output whole
  kStopped,                     // stopped early or never started
};

// What a run notices about its input, one kind per way that input can fail to reach the output
// whole.
enum class NoticeKind : std::uint8_t {
  kInputEnded,     // an empty line, byte 26 or a line without field ended the input early
  kQuote,          // text dropped or joined by a double quote inside a field
  kLongLine,       // a line longer than the line buffer, read in pieces
  kFieldsDropped,  // fields past the last that a record holds
  kNulByte,        // a NUL byte cut its line short
  kLoneReturn,     // a carriage return not followed by a line feed
  kEncoderError,   // an encoder error answered OK: the record has an empty bar code field
  kLongRecord,     // a record (quoted fields across lines) longer than its room, cut there
  kEmptyField,     // the field to encode is empty: the record has no bar code
  kRoundedNumber,  // the field to encode looks like a number a spreadsheet wrote as 6.7E+017
};
inline constexpr int kNoticeKindCount = 10;

// The notices of each kind that the report keeps and shows; the rest are only counted.
inline constexpr int kNoticesKeptPerKind = 20;
inline constexpr int kNoticeTextSize = 200;

struct RunNotice {
  NoticeKind kind;
  std::uint64_t line;          // the input line, counting from 1
  char text[kNoticeTextSize];  // what happened, without the line number
};

// What one run is asked to do.
struct ConvertOptions {
  std::string inPath;   // "-": standard input
  std::string outPath;  // "-": standard output
  Topic topic;          // read once, by whoever took the text (ReadTopic)
  int fieldNumber = 0;  // counts from 1; not read when aiFields names the fields
  // For a GS1 code: the fields whose values are joined into its element string, in order.
  std::vector<AiFieldSource> aiFields;
  bool firstRowNames = false;
  char separator = '\n';      // follows every output field; line feed: one field per line
  char inputSeparator = ',';  // splits the input's fields
  // For a caller that runs the conversion on a worker thread; both optional and cheap when null.
  // progress is called now and then with the input bytes read so far and the input's size (0 when
  // it is not known, as for a pipe).
  void (*progress)(void* context, std::uint64_t bytesRead, std::uint64_t totalBytes) = nullptr;
  void* progressContext = nullptr;
  // Once set, the run stops before the next record, exactly as a Cancel answer would.
  const std::atomic<bool>* cancel = nullptr;
  // Called for each run notice as it is met (the first kNoticesKeptPerKind of each kind), for a
  // caller that shows them at once; the report keeps them either way.
  void (*notice)(void* context, const RunNotice& notice) = nullptr;
  void* noticeContext = nullptr;
};

// What a run did and noticed. Filled once per run; an ordinary record costs nothing here.
struct ConvertReport {
  ConvertOutcome outcome = ConvertOutcome::kStopped;
  bool cancelled = false;            // stopped by the cancel flag
  std::uint64_t recordsWritten = 0;  // data records; a header record is not counted
  std::uint64_t encoderErrors = 0;   // records written with an encoder error answered OK
  std::uint64_t linesNotRead = 0;    // lines after an early end of the input
  std::array<std::uint64_t, kNoticeKindCount> counts{};  // notices met, per kind
  std::vector<RunNotice> notices;  // the first kNoticesKeptPerKind of each kind, in input order
  std::string summary;             // one line; empty when nothing was noticed

  std::uint64_t Count(NoticeKind kind) const { return counts[static_cast<int>(kind)]; }
  // True when some input did not reach the output whole (an encoder error aside).
  bool InputLost() const;
  // True when some record was written without a usable bar code: an encoder error answered OK,
  // an empty field, a number rounded by a spreadsheet.
  bool BarcodesMissing() const;
};

// What CheckConvertOptions finds wrong, before any file is touched.
enum class OptionProblem {
  kNone,
  kInPathTooLong,
  kOutPathTooLong,
  kTopicTooLong,
  kUnknownSymbology,
  kFieldOutOfRange,
  kBadSeparator,
};

// Checks everything that can be checked without touching a file, in the order the run needs it.
// topicText, where the caller read the Topic from a text, is checked for its length in its turn.
OptionProblem CheckConvertOptions(const ConvertOptions& options, std::string_view topicText = {});
// The message the run shows for a problem.
const char* OptionProblemText(OptionProblem problem);

// Asked before an existing output file is replaced (a dialog may ask it naming the file).
inline constexpr char kOverwriteQuestion[] = "File already exists. Overwrite?";

// True for a character that can separate fields (input) or follow them (output): not a double
// quote, a carriage return or NUL; line feed only as the output separator.
bool IsUsableSeparator(char separator, bool forInput);

// A whole number as a person types one (Field#, FirstRowFields): blanks and tabs, decimal digits,
// blanks and tabs. Each reader of a setting checks its range itself.
struct TypedNumber {
  long long value = 0;  // what the leading digits give; above INT_MAX whenever the digits are
  bool whole = false;   // digits with nothing but blanks and tabs around them
};
TypedNumber ReadTypedNumber(std::string_view text);

// Reads a field number. Returns the number that the leading digits give (0 when there are none
// or it is above the int range); *whole, when given, tells whether the text was exactly a number
// of 1 or more with nothing but blanks around it.
int ParseFieldNumber(std::string_view text, bool* whole = nullptr);

// Converts options.inPath into options.outPath. Every question and message goes through prompt;
// run notices (input that does not reach the output whole) go into the report and to
// options.notice.
ConvertReport ConvertFile(ui::Prompt& prompt, const ConvertOptions& options);

}  // namespace lumodb

#endif  // LUMODB_CONVERT_CONVERT_FILE_H
