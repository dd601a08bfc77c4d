// SPDX-License-Identifier: MIT
// The delimited file format: lines of separated fields read from a text file, and records written
// back with each field quoted as it was read and double quotes doubled.
#ifndef LUMODB_CONVERT_RECORD_FORMAT_H
#define LUMODB_CONVERT_RECORD_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace lumodb {

// One input line of at most 16383 characters and its terminator.
inline constexpr int kLineBufferSize = 16384;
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
  kNoteOpenQuote = 1u << 2,        // a quoted section ran to the end of the line
  kNoteLongLine = 1u << 3,         // the line is longer than the buffer: this is its first piece
  kNoteFieldsDropped = 1u << 4,    // the line holds more fields than a record keeps
  kNoteNulByte = 1u << 5,          // a NUL byte cut the line's text short
  kNoteLoneReturn = 1u << 6,       // a carriage return not followed by a line feed
};
inline constexpr unsigned kQuoteNotes = kNoteTextBeforeQuote | kNoteTextAfterQuote | kNoteOpenQuote;

// The notes of one line read; bits 0 for an ordinary line.
struct LineNotes {
  unsigned bits = 0;
  int quoteField = 0;      // the first field (from 1) that a quote note is about
  std::uint64_t line = 0;  // the input line the record starts on, from 1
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
  // Reads one line into buffer (at most capacity - 1 characters, then a NUL) and returns its
  // length. The line feed is taken and not stored, nor is a carriage return right before it. A
  // longer line leaves its rest for the next call. notes, if given, receives the line's bits.
  int ReadLine(char* buffer, int capacity, unsigned* notes = nullptr);
  // True once a read has met the end of the file, byte 26, or a read error.
  bool AtEnd() const { return ended_ && !pendingReturn_; }
  bool Failed() const { return failed_; }
  // True when the input ended at a byte 26 rather than at the end of the file.
  bool EndedAtMark() const { return endedAtMark_; }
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
  // Takes a line end (LF or CR LF) if one comes next.
  bool TakeLineEnd();

  std::FILE* file_;
  bool ended_ = false;
  bool endedAtMark_ = false;
  bool failed_ = false;
  bool pendingReturn_ = false;
  bool cut_ = false;  // the last line read filled the buffer without its line end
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

// Reads one line into lineBuffer (kLineBufferSize bytes) and splits it into fields[0 ...]
// (room for kMaxFields). Returns the number of fields; 0 when the input has ended, the line is
// empty, or a NUL starts it. notes, if given, receives what the line met.
int ReadRecord(InputStream& in, char* lineBuffer, FieldSlot* fields, char separator,
               LineNotes* notes = nullptr);

// Writes a text with every double quote doubled; false when the write fails.
bool DoubleQuotes(std::FILE* out, const char* text);

// Writes one record: each field, then the separator, or a line end (CR LF, flushed) after the
// last field and after every field when the separator is line feed. With any other separator a
// field holding the separator, a double quote, CR or LF is quoted too, so the record stays one
// line, and so is an empty last field. Returns false when a write fails.
bool WriteRecord(std::FILE* out, int count, const FieldSlot* fields, char separator);

}  // namespace lumodb

#endif  // LUMODB_CONVERT_RECORD_FORMAT_H
