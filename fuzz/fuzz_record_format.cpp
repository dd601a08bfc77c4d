// SPDX-License-Identifier: MIT
// The delimited file format with arbitrary bytes as the input file. The first byte chooses the
// separator the file is read with (bits 0-1) and the one its records are written back with (bits
// 2-3), whether a byte order mark is taken first (bit 4) and whether the byte 0xFE followed by a
// count n stands for (n + 1) * 100 letters (bit 5, until the file holds 96 KiB), so that short
// inputs reach lines longer than the line limit and records longer than their room; the rest is
// the file.
//
// Every record read must lie inside the record buffer and agree with a plain model of the rules
// (fields across lines, quoted flags, notes, line numbers, and the lines an early end leaves
// unread), and every record the format can carry must come back from WriteRecord and ReadRecord
// unchanged.
#include <algorithm>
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
using lumodb::kRecordBufferSize;

constexpr char kSeparators[] = {',', ';', '\t', '|'};
constexpr unsigned char kStretchByte = 0xFE;
constexpr std::size_t kStretchUnit = 100;
constexpr std::size_t kStretchLimit = 96 << 10;  // past the record room, fast to check
constexpr std::size_t kPieceLength = kLineBufferSize - 1;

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

// One record: what the reader gave, or what the model says it must give.
struct Record {
  std::vector<std::string> texts;
  std::vector<int> quoted;
  unsigned notes = 0;
  int quoteField = 0;
  std::uint64_t line = 0;
  std::uint64_t lastLine = 0;
  std::uint64_t quoteLine = 0;
};

// What the model expects of a whole input.
struct Expected {
  std::vector<Record> records;
  std::uint64_t unread = 0;  // lines with content after the point where reading stopped
};

// Lines holding anything but line ends and byte 26.
std::uint64_t ContentLines(const std::string& bytes, std::size_t from) {
  std::uint64_t lines = 0;
  bool content = false;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      lines += content;
      content = false;
    } else if (c != '\r' && c != lumodb::kEndOfFileByte) {
      content = true;
    }
  }
  return lines + content;
}

// The field rules, stated plainly: a separator outside quotes ends a field and starts another; a
// double quote outside quotes starts a quoted section and the field's text afresh; in a section
// two double quotes stand for one and a single one closes it, marking the field quoted for good;
// after a closing quote the text up to the separator is dropped. keep masks the fields' notes.
void ModelFields(const std::string& text, char separator, Record& record, unsigned keep) {
  enum class State { kPlain, kQuoted, kClosed };
  struct Field {
    std::string text;
    int quoted = 0;
    unsigned notes = 0;
  };
  std::vector<Field> fields(1);
  State state = State::kPlain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Field& field = fields.back();
    const char c = text[i];
    if (state == State::kQuoted) {
      if (c != '"') {
        field.text += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field.text += '"';
        ++i;
      } else {
        state = State::kClosed;
        field.quoted = 1;
      }
    } else if (c == separator) {
      fields.emplace_back();
      state = State::kPlain;
    } else if (c == '"') {
      if (!field.text.empty() || state == State::kClosed)
        field.notes |= lumodb::kNoteTextBeforeQuote;
      field.text.clear();
      state = State::kQuoted;
    } else if (state == State::kClosed) {
      field.notes |= lumodb::kNoteTextAfterQuote;
    } else {
      field.text += c;
    }
  }
  if (state == State::kQuoted) fields.back().notes |= lumodb::kNoteOpenQuote;
  if (fields.size() > static_cast<std::size_t>(kMaxFields)) {
    fields.resize(kMaxFields);
    record.notes |= lumodb::kNoteFieldsDropped;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i].notes &= keep;
    record.texts.push_back(fields[i].text);
    record.quoted.push_back(fields[i].quoted);
    record.notes |= fields[i].notes;
    if (fields[i].notes && !record.quoteField) record.quoteField = static_cast<int>(i) + 1;
  }
}

// One piece of a line as the reader takes it: at most limit characters of the line's content (the
// bytes up to LF, a CR right before LF dropped); a longer line is cut there and goes on as a
// further piece.
struct Piece {
  std::string text;
  int lineEnd = 0;  // 0: cut or at the end of the input; 1: LF; 2: CR LF
  bool cut = false;
  std::size_t next = 0;  // where the next piece starts
};

Piece TakePiece(const std::string& bytes, std::size_t pos, std::size_t end, std::size_t limit) {
  Piece piece;
  const std::size_t lf = bytes.find('\n', pos);
  const bool hasLineEnd = lf < end;
  std::size_t contentEnd = hasLineEnd ? lf : end;
  const bool returnDropped = hasLineEnd && contentEnd > pos && bytes[contentEnd - 1] == '\r';
  if (returnDropped) --contentEnd;
  if (contentEnd - pos > limit) {
    piece.text = bytes.substr(pos, limit);
    piece.cut = true;
    piece.next = pos + limit;
    return piece;
  }
  piece.text = bytes.substr(pos, contentEnd - pos);
  piece.lineEnd = hasLineEnd ? 1 + returnDropped : 0;
  piece.next = hasLineEnd ? lf + 1 : end;
  return piece;
}

unsigned PieceNotes(const Piece& piece, bool firstOfLine) {
  unsigned notes = 0;
  if (piece.cut && firstOfLine) notes |= lumodb::kNoteLongLine;
  if (piece.text.find('\0') != std::string::npos) notes |= lumodb::kNoteNulByte;
  return notes;
}

// Where the record stands in its double quotes after text[from, ...), read as the field rules do;
// a carriage return of a line's text outside quotes is a lone one (inside, it is data).
struct Quotes {
  bool open = false;
  bool atFieldStart = false;
  std::uint64_t openedOn = 0;
  bool returnOutside = false;
};
void FollowQuotes(const std::string& text, std::size_t from, char separator, std::uint64_t line,
                  Quotes& quotes) {
  for (std::size_t i = from; i < text.size() && text[i] != '\0'; ++i) {
    if (text[i] == '\r' && !quotes.open) quotes.returnOutside = true;
    if (text[i] != '"') continue;
    if (!quotes.open) {
      quotes = {true, i == 0 || text[i - 1] == separator, line, quotes.returnOutside};
    } else if (i + 1 < text.size() && text[i + 1] == '"') {
      ++i;
    } else {
      quotes.open = false;
    }
  }
}

// The line rules, stated plainly: byte 26 ends the input; lines end at LF, a CR right before it
// dropped; a line is read in pieces of kPieceLength characters; a NUL cuts a record's text; a
// record whose first piece has no text (an empty line, or one that a NUL starts) ends the input.
// A piece that ends at a line end inside a quoted field opened at its field's start goes on with
// that line end and the next line's first piece, as long as the record's room holds them.
Expected Model(const std::string& bytes, char separator) {
  Expected expected;
  const std::size_t end =
      std::min(bytes.find(static_cast<char>(lumodb::kEndOfFileByte)), bytes.size());
  std::size_t pos = 0;
  std::uint64_t line = 1;
  bool lineStart = true;  // pos is at the start of a line, not after a cut
  while (pos < end) {
    Record record;
    record.line = line;
    Piece piece = TakePiece(bytes, pos, end, kPieceLength);
    record.notes = PieceNotes(piece, lineStart);
    pos = piece.next;
    if (piece.lineEnd) ++line;
    lineStart = !piece.cut;
    std::string text = piece.text;
    if (text.empty() || text[0] == '\0') {
      expected.unread = ContentLines(bytes, pos);
      return expected;
    }
    Quotes quotes;
    FollowQuotes(text, 0, separator, record.line, quotes);
    record.lastLine = record.line;
    while (quotes.open && quotes.atFieldStart && piece.lineEnd &&
           !(record.notes & lumodb::kNoteNulByte)) {
      const std::string lineEnd = piece.lineEnd == 2 ? "\r\n" : "\n";
      if (text.size() + lineEnd.size() >= kRecordBufferSize - 1) {
        record.notes |= lumodb::kNoteLongRecord;
        break;
      }
      text += lineEnd;
      const std::size_t room = kRecordBufferSize - 1 - text.size();
      const std::uint64_t pieceLine = line;
      piece = TakePiece(bytes, pos, end, std::min(kPieceLength, room));
      unsigned notes = PieceNotes(piece, true);
      if (piece.cut && room < kPieceLength) {
        notes = (notes & ~lumodb::kNoteLongLine) | lumodb::kNoteLongRecord;
      }
      record.notes |= notes;
      record.lastLine = pieceLine;
      pos = piece.next;
      if (piece.lineEnd) ++line;
      lineStart = !piece.cut;
      const std::size_t from = text.size();
      text += piece.text;
      FollowQuotes(text, from, separator, pieceLine, quotes);
    }
    if (quotes.returnOutside) record.notes |= lumodb::kNoteLoneReturn;
    // A record cut at the line or record limit is not one whose quote is never closed.
    const bool cut = (record.notes & lumodb::kNoteLongRecord) || piece.cut;
    if (quotes.open && quotes.atFieldStart && !cut) record.quoteLine = quotes.openedOn;
    ModelFields(text.substr(0, text.find('\0')), separator, record,
                cut && quotes.open ? ~lumodb::kNoteOpenQuote : ~0u);
    expected.records.push_back(std::move(record));
  }
  if (end < bytes.size()) expected.unread = ContentLines(bytes, end);
  return expected;
}

// A field text the format cannot carry: the reader ends the input at byte 26.
bool CarriesText(const std::string& text) {
  return text.find('\x1a') == std::string::npos;
}

// True when every line of a written record fits the line limit and the whole the record's room.
bool FitsTheReader(const char* written, std::size_t length) {
  if (length - 2 >= kRecordBufferSize - 2) return false;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (written[i] != '\n') continue;
    std::size_t content = i - lineStart;
    if (content > 0 && written[i - 1] == '\r') --content;
    if (content > kPieceLength) return false;
    lineStart = i + 1;
  }
  return true;
}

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
  auto line = std::make_unique_for_overwrite<char[]>(kRecordBufferSize);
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

// The file the fuzz input stands for: 0xFE n becomes (n + 1) * 100 letters when stretching.
std::string FileBytes(const std::uint8_t* data, std::size_t size, bool stretch) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) {
    if (stretch && data[i] == kStretchByte && i + 1 < size && bytes.size() < kStretchLimit) {
      bytes.append((data[i + 1] + 1u) * kStretchUnit, 'x');
      ++i;
    } else {
      bytes += static_cast<char>(data[i]);
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char readSeparator = kSeparators[data[0] & 3];
  const char writeSeparator = kSeparators[(data[0] >> 2) & 3];
  const bool takeMark = data[0] & 16;
  std::string bytes = FileBytes(data + 1, size - 1, data[0] & 32);
  MemoryInput input(bytes);
  if (!input.stream) return 0;
  if (takeMark && input.stream->TakeByteOrderMark()) {
    Require(bytes.rfind(lumodb::kByteOrderMark, 0) == 0,
            "a byte order mark taken that is not there");
    bytes.erase(0, lumodb::kByteOrderMarkLength);
  }
  const Expected expected = Model(bytes, readSeparator);

  // Exact sizes, so that a write past the record buffer or the field table is caught.
  auto line = std::make_unique_for_overwrite<char[]>(kRecordBufferSize);
  auto fields = std::make_unique<FieldSlot[]>(kMaxFields);
  MemoryOutput out;  // every record the format carries, written with writeSeparator
  std::vector<Record> carried;
  std::size_t index = 0;
  while (!input.stream->AtEnd()) {
    lumodb::LineNotes notes;
    const int count =
        lumodb::ReadRecord(*input.stream, line.get(), fields.get(), readSeparator, &notes);
    if (count == 0) break;
    Require(count <= kMaxFields, "more fields than the table holds");
    Require(index < expected.records.size(), "more records than the model reads");
    const Record& model = expected.records[index++];
    Require(count == static_cast<int>(model.texts.size()), "a field count differs from the model");
    Require(notes.bits == model.notes, "the notes differ from the model");
    Require(notes.quoteField == model.quoteField, "the quote note's field differs from the model");
    Require(notes.line == model.line, "the line number differs from the model");
    Require(notes.lastLine == model.lastLine, "the last line differs from the model");
    Require(notes.quoteLine == model.quoteLine, "the unclosed quote's line differs from the model");
    const char* lineEnd = line.get() + kRecordBufferSize;
    for (int i = 0; i < count; ++i) {
      const char* text = fields[i].text;
      Require(text >= line.get() && text < lineEnd, "a field text lies outside the record buffer");
      Require(std::memchr(text, '\0', static_cast<std::size_t>(lineEnd - text)) != nullptr,
              "a field text runs past the record buffer");
      Require(model.texts[i] == text, "a field text differs from the model");
      Require(fields[i].quoted == model.quoted[i], "a quoted flag differs from the model");
    }
    const long begin = std::ftell(out.file);
    Require(lumodb::WriteRecord(out.file, count, fields.get(), writeSeparator),
            "WriteRecord failed in memory");
    const long end = std::ftell(out.file);
    const std::size_t length = static_cast<std::size_t>(end - begin);
    Require(length >= 2 && std::memcmp(out.buffer + end - 2, "\r\n", 2) == 0,
            "a written record does not end with CR LF");
    const bool carries = std::all_of(model.texts.begin(), model.texts.end(), CarriesText) &&
                         FitsTheReader(out.buffer + begin, length);
    if (!carries) {
      std::fseek(out.file, begin, SEEK_SET);  // drop it: the next record overwrites it
      continue;
    }
    carried.push_back(model);
  }
  Require(index == expected.records.size(), "fewer records than the model reads");
  Require(!input.stream->Failed(), "reading memory failed");
  Require(input.stream->CountUnreadLines() == expected.unread,
          "the unread lines differ from the model");
  const long total = std::ftell(out.file);
  std::fflush(out.file);
  CheckRoundTrip(std::string(out.buffer, static_cast<std::size_t>(total)), carried, writeSeparator);
  return 0;
}
