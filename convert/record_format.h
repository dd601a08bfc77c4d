// SPDX-License-Identifier: MIT
// The delimited file format: records of separated fields read from a text file (a quoted field may
// run across line ends), and records written back with each field quoted as it was read, double
// quotes doubled and any field holding a line break quoted.
#ifndef LUMODB_CONVERT_RECORD_FORMAT_H
#define LUMODB_CONVERT_RECORD_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace lumodb {

// One input line of at most 16383 characters and its terminator.
inline constexpr int kLineBufferSize = 16384;
// One record, which may span several lines, of at most 65535 characters and its terminator.
inline constexpr int kRecordBufferSize = 1 << 16;
// Fields read from one line; whatever follows the last of them is ignored.
inline constexpr int kMaxFields = 256;
// The bar code string and the human-readable text appended to every record.
inline constexpr int kAppendedFields = 2;

// Ends the input as if the file ended there, as text files from older systems expect.
inline constexpr int kEndOfFileByte = 26;

// The UTF-8 byte order mark that spreadsheet programs put before a "CSV UTF-8" export.
inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
inline constexpr int kByteOrderMarkLength = 3;

struct FieldSlot {
  int quoted = 0;  // 1: written between double quotes
  const char* text = nullptr;
};

// What reading one line met that keeps some of it from reaching the output whole; one bit each.
enum LineNote : unsigned {
  kNoteTextBeforeQuote = 1u << 0,  // text before an opening double quote was dropped
  kNoteTextAfterQuote = 1u << 1,   // text after a closing double quote was dropped
  kNoteOpenQuote = 1u << 2,        // a quoted section ran to the end of the record
  kNoteLongLine = 1u << 3,         // a line is longer than the line limit: this is its first piece
  kNoteFieldsDropped = 1u << 4,    // the line holds more fields than a record keeps
  kNoteNulByte = 1u << 5,          // a NUL byte cut the line's text short
  kNoteLoneReturn = 1u << 6,       // a carriage return not followed by a line feed
  kNoteLongRecord = 1u << 7,       // the record is longer than the record room: cut there
};
inline constexpr unsigned kQuoteNotes = kNoteTextBeforeQuote | kNoteTextAfterQuote | kNoteOpenQuote;

// The notes of one record read; bits 0 for an ordinary record.
struct LineNotes {
  unsigned bits = 0;
  int quoteField = 0;          // the first field (from 1) that a quote note is about
  std::uint64_t line = 0;      // the input line the record starts on, from 1
  std::uint64_t lastLine = 0;  // the input line the record ends on
  // With kNoteOpenQuote: the line where the quoted field that is never closed opened; 0 when the
  // section opened inside a field, and so ran only to the end of its line.
  std::uint64_t quoteLine = 0;
};

// Reads an input file line by line through a buffer of its own.
class InputStream {
 public:
  explicit InputStream(std::FILE* file) : file_(file) {}
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // Takes a UTF-8 byte order mark at the very start of the input, if there is one; call before
  // the first line is read. Returns whether it was there.
  bool TakeByteOrderMark();
  // True when the input starts with a UTF-16 byte order mark (FF FE or FE FF); call before the
  // first line is read. Such a file is refused rather than read as bytes (see the run).
  bool StartsWithUtf16Mark();
  // Reads one line into buffer (at most capacity - 1 characters, then a NUL) and returns its
  // length. The line feed is taken and not stored, nor is a carriage return right before it. A
  // longer line leaves its rest for the next call. notes, if given, receives the line's bits.
  int ReadLine(char* buffer, int capacity, unsigned* notes = nullptr);
  // True once a read has met the end of the file, byte 26, or a read error.
  bool AtEnd() const { return ended_ && !pendingReturn_; }
  bool Failed() const { return failed_; }
  // True when the input ended at a byte 26 rather than at the end of the file.
  bool EndedAtMark() const { return endedAtMark_; }
  // The line end the last ReadLine took: 0 none (the line was cut or the input ended), 1 LF,
  // 2 CR LF.
  int lineEndLength() const { return lineEnd_; }
  // The line that the last ReadLine started on, from 1.
  std::uint64_t line() const { return line_; }
  // Bytes taken from the file so far.
  std::uint64_t bytesRead() const { return filled_ - (len_ - pos_); }
  // Reads the rest of the file, past any byte 26, and returns how many of its lines hold more
  // than line ends and byte 26: the lines an early end leaves unread. The stream is at its end
  // afterwards.
  std::uint64_t CountUnreadLines();

 private:
  int Peek();
  bool Fill();
  // Reads until count bytes are buffered from the position, as far as the file has them.
  void Gather(std::size_t count);
  // Takes a line end if one comes next; returns its length (LF 1, CR LF 2) or 0.
  int TakeLineEnd();

  std::FILE* file_;
  bool ended_ = false;
  bool endedAtMark_ = false;
  bool failed_ = false;
  bool pendingReturn_ = false;
  bool cut_ = false;  // the last line read filled the buffer without its line end
  int lineEnd_ = 0;
  std::uint64_t line_ = 0;
  std::uint64_t nextLine_ = 1;
  std::uint64_t filled_ = 0;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  unsigned char buffer_[1 << 16];
};

// Cuts the next field off the line at cursor, in place: fills slot and advances cursor past the
// field and its separator. Returns true when the field ended at a separator, so another field
// follows. notes, if given, gains the quote notes of the field.
bool SplitField(FieldSlot* slot, char*& cursor, char separator, unsigned* notes = nullptr);

// Reads one record into recordBuffer (kRecordBufferSize bytes) and splits it into fields[0 ...]
// (room for kMaxFields). A line that ends inside a quoted field (one whose first character is the
// double quote) goes on with its line end and the next line; each line is read as ReadLine reads
// it (kLineBufferSize). Returns the number of
// fields; 0 when the input has ended, the record's first line is empty, or a NUL starts it.
// notes, if given, receives what the record met.
int ReadRecord(InputStream& in, char* recordBuffer, FieldSlot* fields, char separator,
               LineNotes* notes = nullptr);

// Writes a text with every double quote doubled; false when the write fails. written, if given,
// gains the bytes written.
bool DoubleQuotes(std::FILE* out, const char* text, std::uint64_t* written = nullptr);

// Writes one record: each field, then the separator, or a line end (CR LF, flushed) after the
// last field and after every field when the separator is line feed. A field holding CR or LF is
// quoted, so that it reads back whole; with any other separator than line feed a field holding
// the separator or a double quote is quoted too, and so is an empty last field. Returns false
// when a write fails. written, if given, gains the record's bytes when it was written whole.
bool WriteRecord(std::FILE* out, int count, const FieldSlot* fields, char separator,
                 std::uint64_t* written = nullptr);

}  // namespace lumodb

#endif  // LUMODB_CONVERT_RECORD_FORMAT_H
