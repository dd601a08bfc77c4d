#include "convert/record_format.h"

#include <cstring>

namespace lumodb {

bool InputStream::Fill() {
  if (ended_) return false;
  len_ = std::fread(buffer_, 1, sizeof(buffer_), file_);
  pos_ = 0;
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
    return EOF;
  }
  return c;
}

int InputStream::Get() {
  if (pendingReturn_) {
    pendingReturn_ = false;
    return '\r';
  }
  const int c = Peek();
  if (c != EOF) ++pos_;
  return c;
}

bool InputStream::TakeLineEnd() {
  const int c = Peek();
  if (c == '\n') {
    Get();
    return true;
  }
  if (c != '\r') return false;
  Get();
  if (Peek() == '\n') {
    Get();
    return true;
  }
  pendingReturn_ = true;  // a lone carriage return belongs to the next line
  return false;
}

int InputStream::ReadLine(char* buffer, int capacity) {
  int length = 0;
  while (length < capacity - 1) {
    if (TakeLineEnd()) break;
    const int c = Get();
    if (c == EOF) break;
    buffer[length++] = static_cast<char>(c);
  }
  // A line that exactly fills the buffer still owns its line end.
  if (length == capacity - 1) TakeLineEnd();
  buffer[length] = '\0';
  return length;
}

FieldSlot* SplitField(FieldSlot* slot, char*& cursor, char separator) {
  slot->quoted = 0;
  slot->text = nullptr;
  char* const start = cursor;
  char* read = cursor;
  char* write = cursor;
  bool inQuotes = false;
  bool closed = false;  // after a closing quote the rest of the field is dropped
  bool took = false;    // a character, a separator or a closing quote makes a field

  while (*read) {
    const char c = *read;
    if (inQuotes) {
      if (c == '"' && read[1] == '"') {
        *write++ = '"';
        read += 2;
      } else if (c == '"') {
        inQuotes = false;
        closed = true;
        slot->quoted = 1;
        ++read;
      } else {
        *write++ = c;
        ++read;
      }
      took = true;
      continue;
    }
    if (c == separator) {
      *write = '\0';
      cursor = read + 1;
      slot->text = start;
      return slot;
    }
    if (c == '"') {
      // A quoted section starts the field's text afresh.
      inQuotes = true;
      closed = false;
      write = start;
    } else if (!closed) {
      *write++ = c;
      took = true;
    }
    ++read;
  }
  cursor = read;
  if (!took) return nullptr;
  *write = '\0';
  slot->text = start;
  return slot;
}

int ReadRecord(InputStream& in, char* lineBuffer, FieldSlot* fields, char separator) {
  lineBuffer[0] = '\0';
  const int length = in.ReadLine(lineBuffer, kLineBufferSize);
  if (length == 0) return 0;
  char* cursor = lineBuffer;
  int count = 0;
  while (count < kMaxFields && SplitField(&fields[count], cursor, separator)) ++count;
  return count;
}

bool DoubleQuotes(std::FILE* out, const char* text) {
  const char* run = text;
  while (const char* quote = std::strchr(run, '"')) {
    const std::size_t upToQuote = static_cast<std::size_t>(quote - run) + 1;
    if (std::fwrite(run, 1, upToQuote, out) != upToQuote) return false;
    if (std::fputc('"', out) == EOF) return false;
    run = quote + 1;
  }
  const std::size_t rest = std::strlen(run);
  return std::fwrite(run, 1, rest, out) == rest;
}

namespace {

// On a joined line a field is quoted when its text would otherwise change the record; an empty
// last field too, since a line ending in the separator reads back one field short.
bool NeedsQuotes(const char* text, char separator, bool last) {
  if (separator == '\n') return false;
  if (last && !*text) return true;
  for (const char* p = text; *p; ++p) {
    if (*p == separator || *p == '"' || *p == '\r' || *p == '\n') return true;
  }
  return false;
}

}  // namespace

bool WriteRecord(std::FILE* out, int count, const FieldSlot* fields, char separator) {
  for (int i = 0; i < count; ++i) {
    const char* text = fields[i].text ? fields[i].text : "";
    const bool quoted = fields[i].quoted || NeedsQuotes(text, separator, i == count - 1);
    if (quoted && std::fputc('"', out) == EOF) return false;
    if (!DoubleQuotes(out, text)) return false;
    if (quoted && std::fputc('"', out) == EOF) return false;
    if (i == count - 1 || separator == '\n') {
      if (std::fputs("\r\n", out) == EOF || std::fflush(out) == EOF) return false;
    } else if (std::fputc(separator, out) == EOF) {
      return false;
    }
  }
  return true;
}

}  // namespace lumodb
