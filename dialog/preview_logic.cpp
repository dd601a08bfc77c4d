// SPDX-License-Identifier: MIT
#include "dialog/preview_logic.h"

#include "convert/convert_file.h"
#include "convert/record_format.h"
#include "convert/record_step.h"
#include "dialog/dialog_texts.h"
#include "dialog/gs1_fields_logic.h"
#include "dialog/import_head.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb::dialog {
namespace {

constexpr char kChooseType[] = "Choose a bar code type and format to see the preview.";
constexpr char kNoImportFile[] = "Fill in the import file to see the preview.";
constexpr char kNoFieldNumber[] = "Fill in the field number to see the preview.";
constexpr char kImportNotRead[] = "The import file cannot be read: ";
constexpr char kNoRecords[] = "The import file holds no records.";
constexpr char kProgramName[] = "lumodb";

// Reads the records of the head as the run reads its input and encodes the chosen field of the
// first kPreviewRecords data records, both strings made whatever the check boxes say: the preview
// draws the bar code string and shows the human-readable text beneath it.
void EncodeRecords(ImportHead& head, const DialogEntries& entries, Preview& preview) {
  HeadStream stream = head.Open();
  if (!stream.input) {
    preview.notice = kNoRecords;
    return;
  }
  InputStream* input = stream.input.get();
  Topic topic = ReadTopic(BuildTopic(entries).c_str());
  topic.bar = topic.human = true;
  std::vector<AiFieldSource> aiFields;
  if (UsesAiFields(entries)) ReadAiFieldRows(entries, &aiFields);
  RecordStep step(topic, ReadFieldNumber(entries.fieldNumber), entries.inputSeparator,
                  entries.firstRowNames, aiFields);
  while (!input->AtEnd() && preview.records.size() < static_cast<std::size_t>(kPreviewRecords)) {
    const RecordKind kind = step.Next(*input);
    if (kind == RecordKind::kEnd) break;  // the run ends at an empty line too
    if (kind == RecordKind::kFieldOutOfRange) {
      preview.stop = FieldOutOfRangeText(static_cast<int>(step.notes().line), step.fieldAsked(),
                                         step.fieldCount(), entries.inputSeparator);
      break;
    }
    if (kind == RecordKind::kFieldNameMissing) {
      preview.stop = step.problem();
      break;
    }
    if (kind == RecordKind::kHeader) continue;
    PreviewRecord& record = preview.records.emplace_back();
    record.line = static_cast<int>(step.notes().line);
    record.value = step.value();
    if (step.code() != kOk) {
      char error[kErrorTextSize];
      step.ErrorText(error, sizeof error);
      record.error = error;
      continue;
    }
    record.bar = step.result().bar;
    record.human = step.result().human;
  }
  if (preview.records.empty() && preview.stop.empty()) preview.notice = kNoRecords;
}

// Characters that a POSIX shell takes literally outside quotes, wherever they stand.
bool IsShellSafe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == '/' || c == ',' || c == ':' || c == '+' || c == '@' ||
         c == '%' || c == '=';
}

// The options of the UCC/EAN-128 list, said shortly: what each adds to the form.
std::string Ucc128OptionText(char option) {
  std::string text;
  if (option == '2' || option == '5') text += ", subset A only";
  if (option == '3' || option == '6') text += ", subset B only";
  if (option == '4' || option == '7') text += ", subset C only";
  if (option == '1' || option >= '5') text += ", % as field separator";
  return text;
}

}  // namespace

Preview BuildPreview(const DialogEntries& entries) {
  Preview preview;
  if (!ChosenFormat(entries)) {
    preview.notice = kChooseType;
    return preview;
  }
  preview.form = FormText(entries);
  preview.fontFamily = TypeFontFamily(entries.typeRow);
  if (entries.importPath.empty()) {
    preview.notice = kNoImportFile;
    return preview;
  }
  if (UsesAiFields(entries)) {
    std::vector<AiFieldSource> sources;
    std::string problem = ReadAiFieldRows(entries, &sources);
    char why[kAiFieldsWhySize];
    if (problem.empty() && !CheckAiFieldSources(sources, ReadTopic(BuildTopic(entries).c_str()),
                                                entries.firstRowNames, why, sizeof why)) {
      problem = why;
    }
    if (!problem.empty()) {
      preview.notice = problem;
      return preview;
    }
  } else if (entries.fieldNumber.empty()) {
    preview.notice = kNoFieldNumber;
    return preview;
  }
  ImportHead head(entries.importPath);
  if (!head.readable()) {
    preview.stop = kImportNotRead + entries.importPath;
    return preview;
  }
  // Bytes read as text would show as a field out of range or an encoder error, which says
  // nothing of the real cause.
  if (const std::optional<std::string> reason = NotTextReason(head.text())) {
    preview.stop = entries.importPath + ": " + *reason;
    return preview;
  }
  EncodeRecords(head, entries, preview);
  return preview;
}

std::string TypeFontFamily(int typeRow) {
  const BarcodeType* type = ChosenType(typeRow);
  return type ? type->fontFamily : "";
}

std::string FormText(const DialogEntries& entries) {
  const FormatOption* format = ChosenFormat(entries);
  if (!format) return {};
  const BarcodeType& type = *ChosenType(entries.typeRow);
  const std::string_view code = type.code;
  const SymbologyInfo* symbology = FindSymbology(code);
  std::string form = symbology ? symbology->name : "";
  if (code == "E128") {
    form += ": FNC1 after the start" + Ucc128OptionText(format->option);
  } else if (format->option != '0') {
    form += ": ";
    form += format->description;
  }
  // The type's name says it all: say nothing.
  return form == type.displayName ? std::string() : form;
}

std::string QuoteArgument(std::string_view argument) {
  bool safe = !argument.empty();
  for (char c : argument) safe = safe && IsShellSafe(c);
  if (safe) return std::string(argument);
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string CommandLineText(const DialogEntries& entries) {
  ConvertOptions options;
  if (PrepareOptions(entries, &options)) return {};
  std::string text = kProgramName;
  if (options.separator != '\n') text += " --separator=" + QuoteArgument({&options.separator, 1});
  if (options.inputSeparator != ',') {
    const std::string value =
        options.inputSeparator == '\t' ? "\\t" : std::string(1, options.inputSeparator);
    text += ' ' + QuoteArgument("--input-separator=" + value);
  }
  for (const std::string& argument : AiFieldArguments(options.aiFields)) {
    text += ' ' + QuoteArgument(argument);
  }
  // The program takes what starts with "--" as an option until a lone "--".
  const bool optionLike = options.inPath.starts_with("--") || options.outPath.starts_with("--");
  if (optionLike) text += " --";
  for (const std::string& argument : {options.inPath, options.outPath, BuildTopic(entries)}) {
    text += ' ';
    text += QuoteArgument(argument);
  }
  text += options.aiFields.empty() ? ' ' + std::to_string(options.fieldNumber) : " -";
  text += options.firstRowNames ? " 1" : " 0";
  return text;
}

}  // namespace lumodb::dialog
