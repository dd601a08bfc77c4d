#include "convert/convert_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "convert/record_format.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr char kOverwriteQuestion[] = "File already exists. Overwrite?";
constexpr char kInputNotFound[] = "Input file not found.";
constexpr char kOutputNotOpened[] = "Could not open output file.";
constexpr char kOutputNotWritten[] = "Could not write output file.";
constexpr char kInputNotRead[] = "Could not read input file.";
constexpr char kSameFile[] = "Output file is the input file: choose another output file.";
constexpr char kFieldOutOfRange[] = "Field To Convert, out of range.";
constexpr char kContinueQuestion[] = "\nContinue?";
constexpr char kBarcodeFieldName[] = "BARCODE";
constexpr char kHumanFieldName[] = "HUMAN";

// The longest error text asked about, and the prompt made of it and the question.
constexpr int kErrorTextLimit = 255;
constexpr int kPromptBufferSize = kErrorTextLimit + sizeof(kContinueQuestion);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Everything one run owns; allocated once per run, never per record.
struct RunState {
  char inPath[kMaxPathLength + 1];
  char outPath[kMaxPathLength + 1];
  char topic[kMaxTopicLength + 1];
  char line[kLineBufferSize];
  FieldSlot fields[kMaxFields + kAppendedFields];
  char bar[kOutputBufferSize];
  char human[kOutputBufferSize];
  char prompt[kPromptBufferSize];
};

bool CopyLimited(char* area, const char* text, int limit) {
  const std::size_t length = std::strlen(text);
  if (length > static_cast<std::size_t>(limit)) return false;
  std::memcpy(area, text, length + 1);
  return true;
}

// An existing file that opening for writing would replace; a folder is no such file.
bool Exists(const char* path) {
  struct stat info;
  return ::stat(path, &info) == 0 && !S_ISDIR(info.st_mode);
}

// A folder opens for reading on Linux but is no input file.
bool IsFolder(std::FILE* file) {
  struct stat info;
  return ::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
}

// True when both paths name one existing file, whatever links or spellings lead to it.
bool SameFile(const char* a, const char* b) {
  struct stat infoA, infoB;
  if (::stat(a, &infoA) != 0 || ::stat(b, &infoB) != 0) return false;
  return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

}  // namespace

int ConvertFile(ui::Prompt& prompt, const char* inPath, const char* outPath, const char* topic,
                int fieldNumber, int firstRowFlag, char separator, ConvertOutcome* outcome) {
  ConvertOutcome ignored;
  ConvertOutcome& result = outcome ? *outcome : ignored;
  result = ConvertOutcome::kStopped;

  auto state = std::make_unique<RunState>();
  if (!CopyLimited(state->inPath, inPath, kMaxPathLength)) {
    prompt.Notice("Input file name is too long.");
    return 0;
  }
  if (!CopyLimited(state->outPath, outPath, kMaxPathLength)) {
    prompt.Notice("Output file name is too long.");
    return 0;
  }
  if (!CopyLimited(state->topic, topic, kMaxTopicLength)) {
    prompt.Notice("Topic is too long.");
    return 0;
  }
  // Read once for the whole run.
  const Topic parsedTopic = ReadTopic(state->topic);
  const bool appendBar = parsedTopic.bar;
  const bool appendHuman = parsedTopic.human;

  // Overwriting the input would destroy it before it is read.
  if (SameFile(state->inPath, state->outPath)) {
    prompt.Notice(kSameFile);
    return 0;
  }
  if (Exists(state->outPath) && prompt.Ask(kOverwriteQuestion) == ui::Answer::kCancel) return 0;

  File inFile(std::fopen(state->inPath, "rb"));
  if (!inFile || IsFolder(inFile.get())) {
    prompt.Notice(kInputNotFound);
    return 0;
  }
  File outFile(std::fopen(state->outPath, "wb"));
  if (!outFile) {
    prompt.Notice(kOutputNotOpened);
    return 0;
  }

  auto input = std::make_unique<InputStream>(inFile.get());
  bool encoderErrors = false;
  bool writeFailed = false;
  bool stoppedEarly = false;
  int recordCount = 0;
  FieldSlot* fields = state->fields;

  while (!input->AtEnd()) {
    const int count = ReadRecord(*input, state->line, fields, ',');
    if (count == 0) break;
    if (fieldNumber < 1 || fieldNumber > count) {
      prompt.Notice(kFieldOutOfRange);
      stoppedEarly = true;
      break;
    }
    int total = count;
    if (firstRowFlag) {
      firstRowFlag = 0;
      if (appendBar) fields[total++] = {0, kBarcodeFieldName};
      if (appendHuman) fields[total++] = {0, kHumanFieldName};
      if (!WriteRecord(outFile.get(), total, fields, separator)) {
        writeFailed = true;
        break;
      }
      continue;
    }

    const char* notice = nullptr;
    const int code = EncodeTopic(parsedTopic, fields[fieldNumber - 1].text, state->human,
                                 state->bar, nullptr, nullptr, &notice);
    if (notice) prompt.Notice(notice);
    if (code != kOk) {
      const int length = TopicErrorText(code, parsedTopic, state->prompt, kErrorTextLimit + 1);
      const int shown = length < kErrorTextLimit ? length : kErrorTextLimit;
      std::memcpy(state->prompt + shown, kContinueQuestion, sizeof(kContinueQuestion));
      if (prompt.Ask(state->prompt) == ui::Answer::kCancel) {
        stoppedEarly = true;
        break;
      }
      encoderErrors = true;
      state->bar[0] = '\0';
    }
    if (appendBar) fields[total++] = {1, state->bar};
    if (appendHuman) fields[total++] = {1, state->human};
    if (!WriteRecord(outFile.get(), total, fields, separator)) {
      writeFailed = true;
      break;
    }
    ++recordCount;
  }

  const bool readFailed = input->Failed();
  writeFailed = (std::fclose(outFile.release()) != 0) || writeFailed;
  if (writeFailed) {
    prompt.Notice(kOutputNotWritten);
  } else if (readFailed && !stoppedEarly) {
    prompt.Notice(kInputNotRead);
  } else if (!stoppedEarly) {
    result =
        encoderErrors ? ConvertOutcome::kCompletedWithEncoderErrors : ConvertOutcome::kCompleted;
  }
  return recordCount;
}

}  // namespace lumodb
