#include "app/dialog_logic.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>

#include "convert/convert_file.h"

namespace lumodb::dialog {
namespace {

// The format lists, named by the letter that the type table gives each type.
constexpr FormatOption kOptionsA[] = {{'0', "No special formatting."}};
constexpr FormatOption kOptionsB[] = {{'0', "No special formatting."},
                                      {'1', "Plus '>' character."}};
constexpr FormatOption kOptionsC[] = {{'0', "No special formatting."},
                                      {'1', "Switch off extended character set support."}};
constexpr FormatOption kOptionsD[] = {{'0', "No special formatting."},
                                      {'1', "Use [S3] on characters when [S3] is optional."}};
constexpr FormatOption kOptionsE[] = {{'0', "No special formatting. Automatically use A,B,C."},
                                      {'1', "Limit to Code 128 Subset A only."},
                                      {'2', "Limit to Code 128 Subset B only."},
                                      {'3', "Limit to Code 128 Subset C only."}};
constexpr FormatOption kOptionsF[] = {
    {'0', "No special formatting. Automatically use A,B,C."},
    {'1', "Character '%' indicates field separator (FNC1)."},
    {'2', "Limit to Code 128 Subset A only."},
    {'3', "Limit to Code 128 Subset B only."},
    {'4', "Limit to Code 128 Subset C only."},
    {'5', "Limit to Code 128 Subset A only. Character '%' indicates field separator (FNC1)."},
    {'6', "Limit to Code 128 Subset B only. Character '%' indicates field separator (FNC1)."},
    {'7', "Limit to Code 128 Subset C only. Character '%' indicates field separator (FNC1)."}};
constexpr FormatOption kOptionsG[] = {
    {'0', "Mod 10 check."}, {'1', "Mod 10 Mod 10 check."}, {'2', "Mod 10 Mod 11 check."}};
constexpr FormatOption kOptionsH[] = {
    {'0', "No special formatting."},
    {'1', "Convert any A to X in check characters."},
    {'2', "Use inverse CRC check."},
    {'3', "Convert any A to X in check characters. Use inverse CRC check."}};
// Codabar: each letter names a start and stop pair; a lower-case letter also shows them.
// clang-format off
constexpr FormatOption kOptionsI[] = {
    {'0', "No special formatting."},
    {'A', "Start 'A', Stop 'A'"},
    {'B', "Start 'B', Stop 'B'"},
    {'C', "Start 'C', Stop 'C'"},
    {'D', "Start 'D', Stop 'D'"},
    {'E', "Start 'A', Stop 'B'"},
    {'F', "Start 'A', Stop 'C'"},
    {'G', "Start 'A', Stop 'D'"},
    {'H', "Start 'B', Stop 'A'"},
    {'I', "Start 'B', Stop 'C'"},
    {'J', "Start 'B', Stop 'D'"},
    {'K', "Start 'C', Stop 'A'"},
    {'L', "Start 'C', Stop 'B'"},
    {'M', "Start 'C', Stop 'D'"},
    {'N', "Start 'D', Stop 'A'"},
    {'O', "Start 'D', Stop 'B'"},
    {'P', "Start 'D', Stop 'C'"},
    {'a', "Start 'A', Stop 'A'. Visible."},
    {'b', "Start 'B', Stop 'B'. Visible."},
    {'c', "Start 'C', Stop 'C'. Visible."},
    {'d', "Start 'D', Stop 'D'. Visible."},
    {'e', "Start 'A', Stop 'B'. Visible."},
    {'f', "Start 'A', Stop 'C'. Visible."},
    {'g', "Start 'A', Stop 'D'. Visible."},
    {'h', "Start 'B', Stop 'A'. Visible."},
    {'i', "Start 'B', Stop 'C'. Visible."},
    {'j', "Start 'B', Stop 'D'. Visible."},
    {'k', "Start 'C', Stop 'A'. Visible."},
    {'l', "Start 'C', Stop 'B'. Visible."},
    {'m', "Start 'C', Stop 'D'. Visible."},
    {'n', "Start 'D', Stop 'A'. Visible."},
    {'o', "Start 'D', Stop 'B'. Visible."},
    {'p', "Start 'D', Stop 'C'. Visible."}};
// clang-format on

constexpr char kSelectTypeMessage[] = "Select Bar Code Type and Format.";
constexpr char kNoInputMessage[] = "Fill in Input Filename.";
constexpr char kNoOutputMessage[] = "Fill in Output Filename.";
constexpr char kNoFieldMessage[] = "Fill in Field To Convert.";

// The output: every field on a line of its own, or for a mail merge one record per line.
constexpr char kOutputSeparator = '\n';
constexpr char kMailMergeSeparator = ',';

}  // namespace

const BarcodeType kBarcodeTypeTable[kBarcodeTypeCount] = {
    {"Code 39", "C39", kOptionsC, "Lumo Code 39 ..."},
    {"Code 128", "C128", kOptionsE, "Lumo Code 128 ..."},
    {"UCC/EAN-128", "E128", kOptionsF, "Lumo Code 128 ..."},
    {"UCC-128", "E128", kOptionsF, "Lumo Code 128 ..."},
    {"SSCC-18", "E128", kOptionsF, "Lumo Code 128 ..."},
    {"SCC-14", "E128", kOptionsF, "Lumo Code 128 ..."},
    {"Interleaved 2 of 5 (ITF)", "ITF", kOptionsA, "Lumo ITF ..."},
    {"ITF-14", "ITF", kOptionsA, "Lumo ITF ..."},
    {"Codabar", "CODA", kOptionsI, "Lumo Codabar ..."},
    {"EAN-128", "E128", kOptionsF, "Lumo Code 128 ..."},
    {"EAN-13", "E13", kOptionsB, "Lumo EAN ..."},
    {"EAN-13 (2 digit add-on)", "E132", kOptionsB, "Lumo EAN ..."},
    {"EAN-13 (5 digit add-on)", "E135", kOptionsB, "Lumo EAN ..."},
    {"EAN-8", "E8", kOptionsB, "Lumo EAN ..."},
    {"EAN-8 (2 digit add-on)", "E82", kOptionsB, "Lumo EAN ..."},
    {"EAN-8 (5 digit add-on)", "E85", kOptionsB, "Lumo EAN ..."},
    {"ISSN", "E132", kOptionsB, "Lumo EAN ..."},
    {"ISBN", "E135", kOptionsB, "Lumo EAN ..."},
    {"POSTNET", "PNET", kOptionsA, "Lumo POSTNET ..."},
    {"UPC-A", "UA", kOptionsA, "Lumo UPC ..."},
    {"UPC-A (2 digit add-on)", "UA2", kOptionsB, "Lumo UPC ..."},
    {"UPC-A (5 digit add-on)", "UA5", kOptionsB, "Lumo UPC ..."},
    {"UPC-E", "UE", kOptionsA, "Lumo UPC ..."},
    {"UPC-E (2 digit add-on)", "UE2", kOptionsB, "Lumo UPC ..."},
    {"UPC-E (5 digit add-on)", "UE5", kOptionsB, "Lumo UPC ..."},
    {"Bookland", "E135", kOptionsB, "Lumo EAN ..."},
    {"Code 93", "C93", kOptionsD, "Lumo Code 93 ..."},
    {"MSI Plessey", "MSI", kOptionsG, "Lumo MSI ..."},
    {"Plessey", "PLY", kOptionsH, "Lumo Plessey ..."},
    {"ISSN Human Readable", "ISSN", kOptionsA, "Lumo OCR-A ..."},
    {"ISBN Human Readable", "ISBN", kOptionsA, "Lumo OCR-A ..."},
};

const BarcodeType* ChosenType(int typeRow) {
  if (typeRow < 0 || typeRow >= kBarcodeTypeCount) return nullptr;
  return &kBarcodeTypeTable[typeRow];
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
  std::string topic = kBarcodeTypeTable[entries.typeRow].code;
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
  request->separator = entries.mailMerge ? kMailMergeSeparator : kOutputSeparator;
  return nullptr;
}

int ProcessRequest(const DialogEntries& entries, ui::Prompt& prompt) {
  ConversionRequest request;
  if (const char* message = PrepareRequest(entries, &request)) {
    prompt.Notice(message);
    return -1;
  }
  ConvertOptions options;
  options.inPath = request.inPath;
  options.outPath = request.outPath;
  options.topic = request.topic;
  options.fieldNumber = request.fieldNumber;
  options.firstRowNames = request.firstRowFlag != 0;
  options.separator = request.separator;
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
