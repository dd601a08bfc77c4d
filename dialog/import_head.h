// SPDX-License-Identifier: MIT
// The head of the import file, read as the run reads the whole file: what the preview, the field
// box's names and the separator warning read, so that all three see the records the run will see.
#ifndef LUMODB_APP_IMPORT_HEAD_H
#define LUMODB_APP_IMPORT_HEAD_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert/file_handle.h"
#include "convert/record_format.h"

namespace lumodb::dialog {

// The dialog reads at most this much of the import file, so that it follows every keystroke
// whatever the file's size.
inline constexpr std::size_t kImportHeadLimit = 64 * 1024;

// A stream over the head for the run's record readers, past a UTF-8 byte order mark.
struct HeadStream {
  File file;
  std::unique_ptr<InputStream> input;
};

class ImportHead {
 public:
  // Reads at most kImportHeadLimit bytes of path. When the file goes on, the head ends after the
  // last whole line read, so that no cut line reads as a record.
  explicit ImportHead(const std::string& path);

  // False when the file cannot be read (missing, a folder, no permission).
  bool readable() const { return readable_; }
  bool empty() const { return text_.empty(); }
  std::string_view text() const { return text_; }
  // The head from its start; the stream's input is null when the head is empty.
  HeadStream Open();
  // The fields of the first record split at separator as the run splits them (quotes, line
  // breaks inside quotes); empty when there is none.
  std::vector<std::string> FirstRecordFields(char separator);

 private:
  std::string text_;
  bool readable_ = false;
};

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_IMPORT_HEAD_H
