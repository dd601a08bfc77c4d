// The delimited file format with arbitrary bytes as the input file. The first byte chooses the
// separator the file is read with and the one its records are written back with; the rest is
// the file. Every record read must lie inside the line buffer, and every record the format can
// carry must come back from WriteRecord and ReadRecord with the same texts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "convert/record_format.h"

namespace {

using lumodb::FieldSlot;
using lumodb::kLineBufferSize;
using lumodb::kMaxFields;

constexpr char kSeparators[] = {',', ';', '\t', '|'};
constexpr int kSeparatorCount = sizeof(kSeparators);

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "contract broken: %s\n", what);
  std::abort();
}

// An input stream over bytes held in memory; fmemopen reads them like a file.
struct MemoryInput {
  explicit MemoryInput(std::string bytes) : data(std::move(bytes)) {
    file = fmemopen(data.data(), data.size(), "rb");
    if (file) stream = std::make_unique<lumodb::InputStream>(file);
  }
  ~MemoryInput() {
    if (file) std::fclose(file);
  }
  std::string data;
  std::FILE* file = nullptr;
  std::unique_ptr<lumodb::InputStream> stream;
};

// A field text the format cannot carry within one line: the reader ends the line at LF and the
// input at byte 26, and takes a CR before LF as part of the line end.
bool CarriesText(const char* text) {
  return std::strpbrk(text, "\r\n\x1a") == nullptr;
}

// The written record must read back as one line of the same fields. Not carried: a text the
// line cannot hold and a line longer than the buffer.
bool FormatCarries(int count, const FieldSlot* fields, std::size_t writtenLength) {
  for (int i = 0; i < count; ++i) {
    if (!CarriesText(fields[i].text)) return false;
  }
  return writtenLength - 2 < static_cast<std::size_t>(kLineBufferSize);
}

// One record the reader gave, copied before the line buffer is reused.
struct Record {
  std::vector<std::string> texts;
  std::vector<int> quoted;
};

// A stream that keeps what is written in memory.
struct MemoryOutput {
  MemoryOutput() : file(open_memstream(&buffer, &size)) {
    Require(file != nullptr, "no memory stream");
  }
  ~MemoryOutput() {
    if (file) std::fclose(file);
    std::free(buffer);
  }
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file;
};

// Reads back everything written and compares it with the records it was written from.
void CheckRoundTrip(const std::string& written, const std::vector<Record>& records,
                    char separator) {
  MemoryInput input(written);
  Require(input.stream != nullptr, "fmemopen failed");
  auto line = std::make_unique_for_overwrite<char[]>(kLineBufferSize);
  auto back = std::make_unique<FieldSlot[]>(kMaxFields);
  for (const Record& record : records) {
    const int count = lumodb::ReadRecord(*input.stream, line.get(), back.get(), separator);
    Require(count == static_cast<int>(record.texts.size()),
            "a written record reads back with another field count");
    for (int i = 0; i < count; ++i) {
      Require(record.texts[i] == back[i].text, "a field text changed on the way");
      Require(back[i].quoted >= record.quoted[i], "a quoted field came back unquoted");
    }
  }
  Require(lumodb::ReadRecord(*input.stream, line.get(), back.get(), separator) == 0,
          "the written records read back as more records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char readSeparator = kSeparators[data[0] % kSeparatorCount];
  const char writeSeparator = kSeparators[(data[0] / kSeparatorCount) % kSeparatorCount];
  MemoryInput input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (!input.stream) return 0;

  // Exact sizes, so that a write past the line buffer or the field table is caught.
  auto line = std::make_unique_for_overwrite<char[]>(kLineBufferSize);
  auto fields = std::make_unique<FieldSlot[]>(kMaxFields);
  MemoryOutput out;  // every record the format carries, written with writeSeparator
  std::vector<Record> carried;
  while (!input.stream->AtEnd()) {
    const int count = lumodb::ReadRecord(*input.stream, line.get(), fields.get(), readSeparator);
    if (count == 0) break;
    Require(count <= kMaxFields, "more fields than the table holds");
    const char* lineEnd = line.get() + kLineBufferSize;
    for (int i = 0; i < count; ++i) {
      const char* text = fields[i].text;
      Require(text >= line.get() && text < lineEnd, "a field text lies outside the line buffer");
      Require(std::memchr(text, '\0', static_cast<std::size_t>(lineEnd - text)) != nullptr,
              "a field text runs past the line buffer");
      Require(fields[i].quoted == 0 || fields[i].quoted == 1, "a quoted flag is neither 0 nor 1");
    }
    const long begin = std::ftell(out.file);
    Require(lumodb::WriteRecord(out.file, count, fields.get(), writeSeparator),
            "WriteRecord failed in memory");
    const long end = std::ftell(out.file);
    const std::size_t length = static_cast<std::size_t>(end - begin);
    Require(length >= 2 && std::memcmp(out.buffer + end - 2, "\r\n", 2) == 0,
            "a written record does not end with CR LF");
    if (!FormatCarries(count, fields.get(), length)) {
      std::fseek(out.file, begin, SEEK_SET);  // drop it: the next record overwrites it
      continue;
    }
    Record& copy = carried.emplace_back();
    for (int i = 0; i < count; ++i) {
      copy.texts.emplace_back(fields[i].text);
      copy.quoted.push_back(fields[i].quoted);
    }
  }
  Require(!input.stream->Failed(), "reading memory failed");
  const long total = std::ftell(out.file);
  std::fflush(out.file);
  CheckRoundTrip(std::string(out.buffer, static_cast<std::size_t>(total)), carried, writeSeparator);
  return 0;
}
