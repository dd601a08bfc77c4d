// SPDX-License-Identifier: MIT
#include "dialog/dialog_logic.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>

#include "convert/convert_file.h"
#include "dialog/gs1_fields_logic.h"

namespace lumodb::dialog {
namespace {

constexpr char kSelectTypeMessage[] = "Select Bar Code Type and Format.";
constexpr char kNoInputMessage[] = "Fill in Input Filename.";
constexpr char kNoOutputMessage[] = "Fill in Output Filename.";
constexpr char kNoFieldMessage[] = "Fill in Field To Convert.";
constexpr char kBadAiFieldsMessage[] =
    "Fill in each row of the GS1 fields with an AI of 2 to 4 digits and a field number or name.";

// The output: every field on a line of its own, or for a mail merge one record per line.
constexpr char kOutputSeparator = '\n';
constexpr char kMailMergeSeparator = ',';

}  // namespace

const BarcodeType* ChosenType(int typeRow) {
  const std::span<const BarcodeType> types = DialogTypes();
  if (typeRow < 0 || static_cast<std::size_t>(typeRow) >= types.size()) return nullptr;
  return &types[static_cast<std::size_t>(typeRow)];
}

const FormatOption* ChosenFormat(const DialogEntries& entries) {
  const BarcodeType* type = ChosenType(entries.typeRow);
  if (!type || entries.formatRow < 0) return nullptr;
  if (static_cast<std::size_t>(entries.formatRow) >= type->options.size()) return nullptr;
  return &type->options[static_cast<std::size_t>(entries.formatRow)];
}

int ReadFieldNumber(std::string_view text) {
  return ParseFieldNumber(text);
}

std::string BuildTopic(const DialogEntries& entries) {
  const FormatOption* format = ChosenFormat(entries);
  if (!format) return {};
  std::string topic = ChosenType(entries.typeRow)->code;
  topic += '-';
  topic += format->option;
  topic += '.';
  if (entries.barCode) topic += 'B';
  if (entries.humanReadable) topic += 'H';
  if (entries.checkInMessage) topic += 'I';
  if (entries.addCheck) topic += 'A';
  return topic;
}

const char* PrepareOptions(const DialogEntries& entries, ConvertOptions* options) {
  if (!ChosenFormat(entries)) return kSelectTypeMessage;
  if (entries.importPath.empty()) return kNoInputMessage;
  if (entries.exportPath.empty()) return kNoOutputMessage;
  const bool aiFields = UsesAiFields(entries);
  if (entries.fieldNumber.empty() && !aiFields) return kNoFieldMessage;
  if (aiFields && !ReadAiFieldRows(entries, &options->aiFields).empty()) {
    return kBadAiFieldsMessage;
  }
  options->inPath = entries.importPath;
  options->outPath = entries.exportPath;
  options->topic = ReadTopic(BuildTopic(entries).c_str());
  options->fieldNumber = ReadFieldNumber(entries.fieldNumber);
  options->firstRowNames = entries.firstRowNames;
  options->separator = entries.mailMerge ? kMailMergeSeparator : kOutputSeparator;
  options->inputSeparator = entries.inputSeparator;
  return nullptr;
}

int ProcessRequest(const DialogEntries& entries, ui::Prompt& prompt) {
  ConvertOptions options;
  if (const char* message = PrepareOptions(entries, &options)) {
    prompt.Notice(message);
    return -1;
  }
  const ConvertReport report = ConvertFile(prompt, options);
  return static_cast<int>(std::min<std::uint64_t>(report.recordsWritten, INT_MAX));
}

std::string RecordsDoneText(int value) {
  return std::to_string(value < 0 ? 0 : value);
}

std::vector<FileFilter> SplitFileFilters(std::string_view text) {
  std::vector<FileFilter> filters;
  if (text.empty()) return filters;
  const char separator = text.back();
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (std::size_t end = text.find(separator); end != std::string_view::npos;
       end = text.find(separator, start)) {
    items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    filters.push_back({std::string(items[i]), std::string(items[i + 1])});
  }
  return filters;
}

BrowseStart BrowseStartFor(std::string_view path, bool import) {
  namespace fs = std::filesystem;
  BrowseStart start;
  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && fs::is_directory(folder, error)) start.folder = folder.string();
  if (import) return start;
  const std::vector<FileFilter> filters = SplitFileFilters(kFileFilterText);
  std::string extension = fs::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::size_t row = 0; row < filters.size(); ++row) {
    // "*" matches every name; only a pattern naming an extension chooses a row.
    if (!extension.empty() && filters[row].pattern == "*" + extension) {
      start.filterRow = static_cast<int>(row);
    }
  }
  return start;
}

}  // namespace lumodb::dialog
