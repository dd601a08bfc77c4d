// The delimited file format: lines of comma-separated fields read from a text file, and records
// written back with each field quoted as it was read and double quotes doubled.
#ifndef LUMODB_CONVERT_RECORD_FORMAT_H
#define LUMODB_CONVERT_RECORD_FORMAT_H

#include <cstddef>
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

struct FieldSlot {
  int quoted = 0;  // 1: written between double quotes
  const char* text = nullptr;
};

// Reads an input file line by line through a buffer of its own.
class InputStream {
 public:
  explicit InputStream(std::FILE* file) : file_(file) {}
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // Reads one line into buffer (at most capacity - 1 characters, then a NUL) and returns its
  // length. The line feed is taken and not stored, nor is a carriage return right before it. A
  // longer line leaves its rest for the next call.
  int ReadLine(char* buffer, int capacity);
  // True once a read has met the end of the file, byte 26, or a read error.
  bool AtEnd() const { return ended_ && !pendingReturn_; }
  bool Failed() const { return failed_; }

 private:
  int Get();
  int Peek();
  bool Fill();
  // Takes a line end (LF or CR LF) if one comes next.
  bool TakeLineEnd();

  std::FILE* file_;
  bool ended_ = false;
  bool failed_ = false;
  bool pendingReturn_ = false;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  unsigned char buffer_[1 << 16];
};

// Cuts the next field off the line at cursor, in place: fills slot and advances cursor past the
// field and its separator. Returns the slot, or null when the line holds no further field.
FieldSlot* SplitField(FieldSlot* slot, char*& cursor, char separator);

// Reads one line into lineBuffer (kLineBufferSize bytes) and splits it into fields[0 ...]
// (room for kMaxFields). Returns the number of fields; 0 when the input has ended or the line
// is empty.
int ReadRecord(InputStream& in, char* lineBuffer, FieldSlot* fields, char separator);

// Writes a text with every double quote doubled; false when the write fails.
bool DoubleQuotes(std::FILE* out, const char* text);

// Writes one record: each field, then the separator, or a line end (CR LF, flushed) after the
// last field and after every field when the separator is line feed. With any other separator a
// field holding the separator, a double quote, CR or LF is quoted too, so the record stays one
// line. Returns false when a write fails.
bool WriteRecord(std::FILE* out, int count, const FieldSlot* fields, char separator);

}  // namespace lumodb

#endif  // LUMODB_CONVERT_RECORD_FORMAT_H
