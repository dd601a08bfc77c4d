// SPDX-License-Identifier: MIT
#include "dialog/gs1_fields_logic.h"

#include "dialog/field_names.h"
#include "encoder/gs1/gs1_fields.h"
#include "encoder/matrix/payment.h"

namespace lumodb::dialog {
namespace {

const SymbologyInfo* ChosenSymbology(const DialogEntries& entries) {
  const BarcodeType* type = ChosenType(entries.typeRow);
  return type ? FindSymbology(type->code) : nullptr;
}

bool ChosenPaymentForm(const DialogEntries& entries, PaymentForm* form) {
  const SymbologyInfo* symbology = ChosenSymbology(entries);
  return symbology && PaymentFormOfCode(symbology->id, form);
}

}  // namespace

bool OffersAiFields(const DialogEntries& entries) {
  const SymbologyInfo* symbology = ChosenSymbology(entries);
  PaymentForm form{};
  return symbology && (TakesGs1Fields(symbology->id) || PaymentFormOfCode(symbology->id, &form));
}

std::vector<std::string> OfferedPaymentFields(const DialogEntries& entries) {
  std::vector<std::string> names;
  PaymentForm form{};
  if (!ChosenPaymentForm(entries, &form)) return names;
  for (int i = 0; !PaymentFieldName(form, i).empty(); ++i) {
    names.emplace_back(PaymentFieldName(form, i));
  }
  return names;
}

bool UsesAiFields(const DialogEntries& entries) {
  if (!OffersAiFields(entries)) return false;
  for (const AiFieldRow& row : entries.aiFields) {
    if (!row.ai.empty()) return true;
  }
  return false;
}

std::string ReadAiFieldRows(const DialogEntries& entries, std::vector<AiFieldSource>* sources) {
  sources->clear();
  PaymentForm form{};
  const bool payment = ChosenPaymentForm(entries, &form);
  const char* table = payment ? "payment fields" : "GS1 fields";
  for (std::size_t i = 0; i < entries.aiFields.size(); ++i) {
    const AiFieldRow& row = entries.aiFields[i];
    if (row.ai.empty() && row.field.empty()) continue;
    if (payment && row.ai.empty()) {
      sources->clear();
      return "Row " + std::to_string(i + 1) + " of the payment fields: field \"" + row.field +
             "\" has no name; give one of " + PaymentFieldNames(form) + ".";
    }
    // A choice from the first row's names, "2: GTIN", is its number.
    const std::string field =
        row.field.find(": ") != std::string::npos ? FieldNumberOf(row.field) : row.field;
    AiFieldSource source;
    char why[kAiFieldsWhySize];
    if (!ReadAiFieldSource(row.ai + "=" + field, &source, why, sizeof why)) {
      sources->clear();
      return "Row " + std::to_string(i + 1) + " of the " + table + ": " + why + ".";
    }
    sources->push_back(std::move(source));
  }
  return {};
}

std::vector<std::string> AiFieldArguments(const std::vector<AiFieldSource>& sources) {
  std::vector<std::string> arguments;
  for (const AiFieldSource& source : sources) {
    arguments.push_back("--ai");
    arguments.push_back(source.ai + "=" +
                        (source.field ? std::to_string(source.field) : source.name));
  }
  return arguments;
}

std::string AiFieldRowsText(const std::vector<AiFieldRow>& rows) {
  std::string text;
  for (const AiFieldRow& row : rows) {
    if (row.ai.empty() && row.field.empty()) continue;
    text += row.ai + "=" + row.field + "\n";
  }
  return text;
}

std::vector<AiFieldRow> ReadAiFieldRowsText(const std::string& text) {
  std::vector<AiFieldRow> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos)
      rows.push_back({line.substr(0, equals), line.substr(equals + 1)});
    start = end + 1;
  }
  return rows;
}

}  // namespace lumodb::dialog
