// SPDX-License-Identifier: MIT
// One record's way through a conversion, the same for the run and for the dialog's preview: read
// the record, pick the field, encode it with the parsed Topic, append what the Topic's flags ask
// for. What happens next (questions, notices, writing) is the caller's.
#ifndef LUMODB_CONVERT_RECORD_STEP_H
#define LUMODB_CONVERT_RECORD_STEP_H

#include <memory>
#include <span>

#include "convert/gs1_message.h"
#include "convert/record_format.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {

// The code of a record whose AI fields do not join (ErrorText says why).
inline constexpr int kAiFieldsRefused = -100;

// Room for an encoder error's text as the run and the preview show it (cut to 255 characters).
inline constexpr int kErrorTextSize = 256;

// What one step met.
enum class RecordKind {
  kEnd,               // no record: the input ended, or an empty line or a NUL byte ends it here
  kFieldOutOfRange,   // the record has no field of the chosen number
  kFieldNameMissing,  // the first record names no field (or two) by a name that an AI asks for
  kHeader,            // the first record, of field names: the appended fields' names appended
  kRecord,            // a data record: its field encoded and the results appended
};

class RecordStep {
 public:
  // fieldNumber counts from 1; firstRowNames: the first record holds field names. With aiFields
  // the message is joined from those fields instead, and fieldNumber is not read. The buffers
  // are allocated here, once, with the room the Topic's row states.
  RecordStep(const Topic& topic, int fieldNumber, char inputSeparator, bool firstRowNames,
             std::span<const AiFieldSource> aiFields = {});

  RecordKind Next(InputStream& input);

  // What reading the last record met.
  const LineNotes& notes() const { return notes_; }
  // The last record's fields, the appended ones included.
  int fieldCount() const { return fieldCount_; }
  const FieldSlot* fields() const { return fields_.get(); }
  // After kRecord: the field encoded (or the message joined from the AI fields), the encoder's
  // answer and its result (on an error both appended strings are empty).
  const char* value() const;
  int code() const { return code_; }
  const EncodeResult& result() const { return result_; }
  // After kRecord with an error: its text, cut to size - 1 characters.
  void ErrorText(char* buffer, int size) const;
  // After kFieldOutOfRange: the field asked, and the AI that asked for it (null without AI
  // fields).
  int fieldAsked() const { return fieldAsked_; }
  const char* fieldAi() const { return fieldAi_; }
  // After kFieldNameMissing: why.
  const char* problem() const { return why_; }

 private:
  Topic topic_;
  int fieldNumber_;
  char inputSeparator_;
  bool namesToSkip_;
  std::unique_ptr<char[]> record_;
  std::unique_ptr<FieldSlot[]> fields_;
  std::unique_ptr<char[]> bar_;
  std::unique_ptr<char[]> human_;
  LineNotes notes_;
  int fieldCount_ = 0;
  int code_ = kOk;
  EncodeResult result_;
  std::unique_ptr<Gs1Message> gs1_;  // null without AI fields
  int fieldAsked_ = 0;
  const char* fieldAi_ = nullptr;
  char why_[kAiFieldsWhySize] = "";

  bool HasFields();
};

}  // namespace lumodb

#endif  // LUMODB_CONVERT_RECORD_STEP_H
