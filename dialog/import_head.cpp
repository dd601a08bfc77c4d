// SPDX-License-Identifier: MIT
#include "dialog/import_head.h"

#include <cstdio>

namespace lumodb::dialog {

ImportHead::ImportHead(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return;
  text_.resize(kImportHeadLimit);
  const std::size_t got = std::fread(text_.data(), 1, text_.size(), file.get());
  if (std::ferror(file.get())) {  // a folder, say
    text_.clear();
    return;
  }
  readable_ = true;
  text_.resize(got);
  if (got == kImportHeadLimit && std::fgetc(file.get()) != EOF) {
    const std::size_t lastLineEnd = text_.rfind('\n');
    if (lastLineEnd != std::string::npos) text_.resize(lastLineEnd + 1);
  }
}

HeadStream ImportHead::Open() {
  HeadStream stream;
  if (text_.empty()) return stream;
  stream.file.reset(fmemopen(text_.data(), text_.size(), "rb"));
  if (!stream.file) return stream;
  stream.input = std::make_unique<InputStream>(stream.file.get());
  stream.input->TakeByteOrderMark();
  return stream;
}

std::vector<std::string> ImportHead::FirstRecordFields(char separator) {
  std::vector<std::string> fields;
  HeadStream stream = Open();
  if (!stream.input) return fields;
  const auto record = std::make_unique<char[]>(kRecordBufferSize);
  const auto slots = std::make_unique<FieldSlot[]>(kMaxFields);
  const int count = ReadRecord(*stream.input, record.get(), slots.get(), separator);
  for (int i = 0; i < count; ++i) fields.emplace_back(slots[i].text);
  return fields;
}

}  // namespace lumodb::dialog
