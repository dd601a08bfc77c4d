// SPDX-License-Identifier: MIT
#include "dialog/field_names.h"

#include "dialog/import_head.h"

namespace lumodb::dialog {
namespace {

constexpr char kNameMark[] = ": ";

}  // namespace

std::vector<std::string> FieldNames(const DialogEntries& entries) {
  if (!entries.firstRowNames || entries.importPath.empty()) return {};
  return ImportHead(entries.importPath).FirstRecordFields(entries.inputSeparator);
}

std::string FieldChoiceText(int number, std::string_view name) {
  return std::to_string(number) + kNameMark + std::string(name);
}

std::string FieldNumberOf(std::string_view text) {
  return std::string(text.substr(0, text.find(kNameMark)));
}

}  // namespace lumodb::dialog
