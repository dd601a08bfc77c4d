// One conversion run: reads a delimited file record by record, encodes one field of every record
// and writes the records with the bar code string and the human-readable text appended.
#ifndef LUMODB_CONVERT_CONVERT_FILE_H
#define LUMODB_CONVERT_CONVERT_FILE_H

#include "ui/prompt.h"

namespace lumodb {

// How a run ended, for callers that report it (the program's exit status).
enum class ConvertOutcome {
  kCompleted,                   // reached the end of the input; no encoder error
  kCompletedWithEncoderErrors,  // reached the end; some records met an error answered OK
  kStopped,                     // stopped early or never started
};

// The longest path the run accepts: the platform's limit, less the terminator.
inline constexpr int kMaxPathLength = 4095;
// The longest Topic the run accepts.
inline constexpr int kMaxTopicLength = 43;

// Converts inPath into outPath. fieldNumber counts from 1; a non-zero firstRowFlag says that the
// first line holds field names. separator follows every field: line feed puts each field on a
// line of its own, any other character joins the fields of a record into one line. Every
// question and notice goes through prompt. Returns the number of data records written; outcome,
// if not null, receives how the run ended.
int ConvertFile(ui::Prompt& prompt, const char* inPath, const char* outPath, const char* topic,
                int fieldNumber, int firstRowFlag, char separator,
                ConvertOutcome* outcome = nullptr);

}  // namespace lumodb

#endif  // LUMODB_CONVERT_CONVERT_FILE_H
