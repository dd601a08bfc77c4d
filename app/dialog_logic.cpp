#include "app/dialog_logic.h"

#include <climits>

#include "convert/convert_file.h"

namespace lumodb::dialog {
namespace {

constexpr char kSelectTypeMessage[] = "Select Bar Code Type and Format.";
constexpr char kNoInputMessage[] = "Fill in Input Filename.";
constexpr char kNoOutputMessage[] = "Fill in Output Filename.";
constexpr char kNoFieldMessage[] = "Fill in Field To Convert.";

// Both callers of the run put every output field on a line of its own.
constexpr char kOutputSeparator = '\n';

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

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
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) return 0;
  }
  return static_cast<int>(value);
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

const char* PrepareRequest(const DialogEntries& entries, ConversionRequest* request) {
  if (!ChosenFormat(entries)) return kSelectTypeMessage;
  if (entries.importPath.empty()) return kNoInputMessage;
  if (entries.exportPath.empty()) return kNoOutputMessage;
  if (entries.fieldNumber.empty()) return kNoFieldMessage;
  request->inPath = entries.importPath;
  request->outPath = entries.exportPath;
  request->topic = BuildTopic(entries);
  request->fieldNumber = ReadFieldNumber(entries.fieldNumber);
  request->firstRowFlag = entries.firstRowNames ? 1 : 0;
  return nullptr;
}

int ProcessRequest(const DialogEntries& entries, ui::Prompt& prompt) {
  ConversionRequest request;
  if (const char* message = PrepareRequest(entries, &request)) {
    prompt.Notice(message);
    return -1;
  }
  return ConvertFile(prompt, request.inPath.c_str(), request.outPath.c_str(), request.topic.c_str(),
                     request.fieldNumber, request.firstRowFlag, kOutputSeparator);
}

std::string RecordsDoneText(int value) {
  // Widened so that the largest count still shows one more.
  return std::to_string(static_cast<long long>(value) + 1);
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

}  // namespace lumodb::dialog
