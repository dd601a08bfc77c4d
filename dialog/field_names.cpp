// SPDX-License-Identifier: MIT
#include "dialog/field_names.h"

#include <cstdio>
#include <memory>

#include "convert/file_handle.h"
#include "convert/record_format.h"

namespace lumodb::dialog {
namespace {

constexpr char kNameMark[] = ": ";

}  // namespace

std::vector<std::string> FieldNames(const DialogEntries& entries) {
  std::vector<std::string> names;
  if (!entries.firstRowNames || entries.importPath.empty()) return names;
  File file(std::fopen(entries.importPath.c_str(), "rb"));
  if (!file) return names;
  auto input = std::make_unique<InputStream>(file.get());
  input->TakeByteOrderMark();
  auto line = std::make_unique<char[]>(kLineBufferSize);
  auto fields = std::make_unique<FieldSlot[]>(kMaxFields);
  LineNotes notes;
  const int count = ReadRecord(*input, line.get(), fields.get(), entries.inputSeparator, &notes);
  for (int i = 0; i < count; ++i) names.emplace_back(fields[i].text);
  return names;
}

std::string FieldChoiceText(int number, std::string_view name) {
  return std::to_string(number) + kNameMark + std::string(name);
}

std::string FieldNumberOf(std::string_view text) {
  return std::string(text.substr(0, text.find(kNameMark)));
}

}  // namespace lumodb::dialog
