// SPDX-License-Identifier: MIT
#include "convert/record_format.h"

#include <algorithm>
#include <cstring>

namespace lumodb {

bool InputStream::Fill() {
  if (ended_) return false;
  len_ = std::fread(buffer_, 1, sizeof(buffer_), file_);
  pos_ = 0;
  filled_ += len_;
  if (len_ == 0) {
    ended_ = true;
    failed_ = std::ferror(file_) != 0;
    return false;
  }
  return true;
}

int InputStream::Peek() {
  if (pendingReturn_) return '\r';
  if (pos_ == len_ && !Fill()) return EOF;
  const int c = buffer_[pos_];
  if (c == kEndOfFileByte) {
    ended_ = true;
    endedAtMark_ = true;
    return EOF;
  }
  return c;
}

int InputStream::TakeLineEnd() {
  const int c = Peek();
  if (c == '\n') {
    ++pos_;
    ++nextLine_;
    return 1;
  }
  if (c != '\r' || pendingReturn_) return 0;
  ++pos_;
  if (Peek() == '\n') {
    ++pos_;
    ++nextLine_;
    return 2;
  }
  pendingReturn_ = true;  // a lone carriage return belongs to the next line
  return 0;
}

void InputStream::Gather(std::size_t count) {
  while (len_ - pos_ < count && !ended_) {
    // Gather the first bytes, however the file hands them over.
    std::memmove(buffer_, buffer_ + pos_, len_ - pos_);
    len_ -= pos_;
    pos_ = 0;
    const std::size_t got = std::fread(buffer_ + len_, 1, sizeof(buffer_) - len_, file_);
    filled_ += got;
    len_ += got;
    if (got == 0) break;
  }
}

bool InputStream::TakeByteOrderMark() {
  Gather(kByteOrderMarkLength);
  if (len_ - pos_ < kByteOrderMarkLength ||
      std::memcmp(buffer_ + pos_, kByteOrderMark, kByteOrderMarkLength) != 0) {
    return false;
  }
  pos_ += kByteOrderMarkLength;
  return true;
}

bool InputStream::StartsWithUtf16Mark() {
  Gather(2);
  if (len_ - pos_ < 2) return false;
  const unsigned char a = buffer_[pos_], b = buffer_[pos_ + 1];
  return (a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF);
}

namespace {

// The bytes that end a run of plain line characters.
constexpr bool IsSpecial(unsigned char c) {
  return c == '\n' || c == '\r' || c == '\0' || c == kEndOfFileByte;
}

}  // namespace

int InputStream::ReadLine(char* buffer, int capacity, unsigned* notes) {
  unsigned bits = 0;
  const bool continuation = cut_;
  cut_ = false;
  lineEnd_ = 0;
  line_ = nextLine_;
  const std::size_t limit = static_cast<std::size_t>(capacity - 1);
  std::size_t length = 0;
  while (length < limit) {
    if (pendingReturn_) {
      pendingReturn_ = false;
      buffer[length++] = '\r';
      bits |= kNoteLoneReturn;
      continue;
    }
    if (pos_ == len_ && !Fill()) break;
    // Copy the plain characters up to the next special byte in one go.
    const unsigned char* run = buffer_ + pos_;
    std::size_t n = 0;
    const std::size_t room = std::min(len_ - pos_, limit - length);
    while (n < room && !IsSpecial(run[n])) ++n;
    std::memcpy(buffer + length, run, n);
    length += n;
    pos_ += n;
    if (length == limit || pos_ == len_) continue;
    const unsigned char c = buffer_[pos_];
    if (c == '\n' || c == '\r') {
      lineEnd_ = TakeLineEnd();
      if (lineEnd_) {
        buffer[length] = '\0';
        if (notes) *notes = bits;
        return static_cast<int>(length);
      }
      continue;  // a lone CR: pending, stored as a character above
    }
    if (c == kEndOfFileByte) {
      ended_ = true;
      endedAtMark_ = true;
      break;
    }
    buffer[length++] = '\0';
    bits |= kNoteNulByte;
    ++pos_;
  }
  // A line that exactly fills the buffer still owns its line end; a longer one goes on.
  if (length == limit) {
    lineEnd_ = TakeLineEnd();
    if (!lineEnd_ && !AtEnd()) {
      cut_ = true;
      if (!continuation) bits |= kNoteLongLine;
    }
  }
  buffer[length] = '\0';
  if (notes) *notes = bits;
  return static_cast<int>(length);
}

std::uint64_t InputStream::CountUnreadLines() {
  std::uint64_t lines = 0;
  bool content = false;
  pendingReturn_ = false;
  for (;;) {
    for (; pos_ < len_; ++pos_) {
      const unsigned char c = buffer_[pos_];
      if (c == '\n') {
        lines += content;
        content = false;
      } else if (c != '\r' && c != kEndOfFileByte) {
        content = true;
      }
    }
    len_ = std::fread(buffer_, 1, sizeof(buffer_), file_);
    pos_ = 0;
    filled_ += len_;
    if (len_ == 0) break;
  }
  if (std::ferror(file_)) failed_ = true;
  ended_ = true;
  return lines + content;
}

bool SplitField(FieldSlot* slot, char*& cursor, char separator, unsigned* notes) {
  slot->quoted = 0;
  char* const start = cursor;
  char* read = cursor;
  char* write = cursor;
  bool inQuotes = false;
  bool closed = false;  // after a closing quote the rest of the field is dropped
  unsigned bits = 0;

  while (*read) {
    const char c = *read;
    if (inQuotes) {
      if (c == '"' && read[1] == '"') {
        *write++ = '"';
        read += 2;
        continue;
      }
      if (c == '"') {
        inQuotes = false;
        closed = true;
        slot->quoted = 1;
      } else {
        *write++ = c;
      }
      ++read;
      continue;
    }
    if (c == separator) break;
    if (c == '"') {
      // A quoted section starts the field's text afresh.
      if (write != start || closed) bits |= kNoteTextBeforeQuote;
      inQuotes = true;
      closed = false;
      write = start;
    } else if (closed) {
      bits |= kNoteTextAfterQuote;
    } else {
      *write++ = c;
    }
    ++read;
  }
  if (inQuotes) bits |= kNoteOpenQuote;
  if (notes) *notes |= bits;
  const bool more = *read != '\0';  // stopped at a separator
  *write = '\0';
  cursor = more ? read + 1 : read;
  slot->text = start;
  return more;
}

namespace {

// Where a record stands in its double quotes, followed line by line as SplitField reads them.
struct QuoteState {
  bool inQuotes = false;
  bool atFieldStart = false;  // the open section began its field: it may run across lines
  std::uint64_t openedOn = 0;
};

// Follows the double quotes of text[0, length), which starts the record at record.
void FollowQuotes(const char* record, const char* text, std::size_t length, char separator,
                  std::uint64_t line, QuoteState& state) {
  const char* const end = text + length;
  for (const char* p = text;
       (p = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p))));
       ++p) {
    if (!state.inQuotes) {
      state.inQuotes = true;
      state.atFieldStart = p == record || p[-1] == separator;
      state.openedOn = line;
    } else if (p + 1 < end && p[1] == '"') {
      ++p;  // a doubled quote stands for one
    } else {
      state.inQuotes = false;
    }
  }
}

// True when text[0, length), read on from inQuotes, holds a carriage return outside quotes; one
// inside is data, as a quoted line break is. Asked only of lines that hold a lone return.
bool ReturnOutsideQuotes(const char* text, std::size_t length, bool inQuotes) {
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] == '"') {
      if (inQuotes && i + 1 < length && text[i + 1] == '"') {
        ++i;
      } else {
        inQuotes = !inQuotes;
      }
    } else if (text[i] == '\r' && !inQuotes) {
      return true;
    }
  }
  return false;
}

// The length of a line's text as SplitField sees it: a NUL ends it.
std::size_t TextLength(const char* text, std::size_t length, unsigned bits) {
  return (bits & kNoteNulByte) ? std::strlen(text) : length;
}

}  // namespace

int ReadRecord(InputStream& in, char* recordBuffer, FieldSlot* fields, char separator,
               LineNotes* notes) {
  LineNotes local;
  LineNotes& note = notes ? *notes : local;
  note = {};
  recordBuffer[0] = '\0';
  std::size_t length =
      static_cast<std::size_t>(in.ReadLine(recordBuffer, kLineBufferSize, &note.bits));
  note.line = note.lastLine = in.line();
  // A line without a character has no field; every separator is followed by one more.
  if (recordBuffer[0] == '\0') return 0;

  // A line that ends inside a quoted field goes on, its line end kept, with the next line. A
  // section opened inside a field (3/4" as inches) ends with its line, so it swallows no records.
  QuoteState quotes;
  const std::size_t firstLength = TextLength(recordBuffer, length, note.bits);
  bool returnOutside =
      (note.bits & kNoteLoneReturn) && ReturnOutsideQuotes(recordBuffer, firstLength, false);
  FollowQuotes(recordBuffer, recordBuffer, firstLength, separator, note.line, quotes);
  while (quotes.inQuotes && quotes.atFieldStart && in.lineEndLength() > 0 &&
         !(note.bits & kNoteNulByte)) {
    const std::size_t breakLength = static_cast<std::size_t>(in.lineEndLength());
    if (length + breakLength >= kRecordBufferSize - 1) {
      note.bits |= kNoteLongRecord;
      break;
    }
    std::memcpy(recordBuffer + length, &"\r\n"[2 - breakLength], breakLength);
    length += breakLength;
    const int capacity =
        static_cast<int>(std::min<std::size_t>(kLineBufferSize, kRecordBufferSize - length));
    char* const next = recordBuffer + length;
    unsigned bits = 0;
    const std::size_t got = static_cast<std::size_t>(in.ReadLine(next, capacity, &bits));
    if (capacity < kLineBufferSize && in.lineEndLength() == 0 && !in.AtEnd()) {
      // Cut by the record's room, not by the line limit.
      bits = (bits & ~kNoteLongLine) | kNoteLongRecord;
    }
    note.bits |= bits;
    note.lastLine = in.line();
    const std::size_t nextLength = TextLength(next, got, bits);
    if ((bits & kNoteLoneReturn) && ReturnOutsideQuotes(next, nextLength, quotes.inQuotes)) {
      returnOutside = true;
    }
    FollowQuotes(recordBuffer, next, nextLength, separator, note.lastLine, quotes);
    length += got;
  }
  // A carriage return inside a quoted field is data, written back as it came.
  if (!returnOutside) note.bits &= ~kNoteLoneReturn;
  // A record cut at the line or record limit has its own notice: its quote may well close on a
  // later line, which is read as further records.
  const bool cut = (note.bits & kNoteLongRecord) || (in.lineEndLength() == 0 && !in.AtEnd());
  if (quotes.inQuotes && quotes.atFieldStart && !cut) note.quoteLine = quotes.openedOn;

  char* cursor = recordBuffer;
  int count = 0;
  const unsigned keptQuoteNotes = cut && quotes.inQuotes ? ~kNoteOpenQuote : ~0u;
  for (;;) {
    const unsigned before = note.bits;
    const bool more = SplitField(&fields[count], cursor, separator, &note.bits);
    note.bits &= keptQuoteNotes;
    ++count;
    if (note.bits != before && !note.quoteField) note.quoteField = count;
    if (!more) break;
    if (count == kMaxFields) {
      note.bits |= kNoteFieldsDropped;
      break;
    }
  }
  return count;
}

bool DoubleQuotes(std::FILE* out, const char* text, std::uint64_t* written) {
  const char* run = text;
  std::uint64_t bytes = 0;
  while (const char* quote = std::strchr(run, '"')) {
    const std::size_t upToQuote = static_cast<std::size_t>(quote - run) + 1;
    if (std::fwrite(run, 1, upToQuote, out) != upToQuote) return false;
    if (std::fputc('"', out) == EOF) return false;
    bytes += upToQuote + 1;
    run = quote + 1;
  }
  const std::size_t rest = std::strlen(run);
  if (std::fwrite(run, 1, rest, out) != rest) return false;
  if (written) *written += bytes + rest;
  return true;
}

namespace {

// A field holding a line break is quoted, so that it reads back as one field. On a joined line a
// field is quoted too when its text would otherwise change the record, and an empty last field
// so that the line does not end in the separator.
bool NeedsQuotes(const char* text, char separator, bool last) {
  if (separator == '\n') return std::strpbrk(text, "\r\n") != nullptr;
  if (last && !*text) return true;
  for (const char* p = text; *p; ++p) {
    if (*p == separator || *p == '"' || *p == '\r' || *p == '\n') return true;
  }
  return false;
}

}  // namespace

bool WriteRecord(std::FILE* out, int count, const FieldSlot* fields, char separator,
                 std::uint64_t* written) {
  std::uint64_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    const char* text = fields[i].text ? fields[i].text : "";
    const bool quoted = fields[i].quoted || NeedsQuotes(text, separator, i == count - 1);
    if (quoted && std::fputc('"', out) == EOF) return false;
    if (!DoubleQuotes(out, text, &bytes)) return false;
    if (quoted && std::fputc('"', out) == EOF) return false;
    if (i == count - 1 || separator == '\n') {
      if (std::fputs("\r\n", out) == EOF || std::fflush(out) == EOF) return false;
      bytes += 2;
    } else if (std::fputc(separator, out) == EOF) {
      return false;
    } else {
      bytes += 1;
    }
    if (quoted) bytes += 2;
  }
  if (written) *written += bytes;
  return true;
}

}  // namespace lumodb
