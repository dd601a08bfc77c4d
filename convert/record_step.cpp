// SPDX-License-Identifier: MIT
#include "convert/record_step.h"

#include <cstdio>

namespace lumodb {
namespace {

constexpr char kBarcodeFieldName[] = "BARCODE";
constexpr char kHumanFieldName[] = "HUMAN";

}  // namespace

RecordStep::RecordStep(const Topic& topic, int fieldNumber, char inputSeparator, bool firstRowNames,
                       std::span<const AiFieldSource> aiFields)
    : topic_(topic),
      fieldNumber_(fieldNumber),
      inputSeparator_(inputSeparator),
      namesToSkip_(firstRowNames),
      record_(std::make_unique<char[]>(kRecordBufferSize)),
      fields_(std::make_unique<FieldSlot[]>(kMaxFields + kAppendedFields)) {
  const int capacity = Symbologies()[topic.id].resultCapacity;
  bar_ = std::make_unique<char[]>(static_cast<std::size_t>(capacity) + 1);
  human_ = std::make_unique<char[]>(static_cast<std::size_t>(capacity) + 1);
  result_ = {.human = human_.get(),
             .bar = bar_.get(),
             .capacity = capacity,
             .detail = detail_,
             .detailCapacity = kDetailSize};
  if (!aiFields.empty()) gs1_ = std::make_unique<Gs1Message>(aiFields, topic.id);
}

const char* RecordStep::value() const {
  return gs1_ ? gs1_->message() : fields_[fieldNumber_ - 1].text;
}

void RecordStep::ErrorText(char* buffer, int size) const {
  const char* reason = code_ == kAiFieldsRefused ? why_ : detail_;
  if (reason[0] == '\0') {
    TopicErrorText(code_, topic_, buffer, size);
  } else if (size > 0) {
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", reason);
  }
}

bool RecordStep::HasFields() {
  if (gs1_) {
    fieldAsked_ = gs1_->MissingField(fieldCount_, &fieldAi_);
    return fieldAsked_ == 0;
  }
  fieldAsked_ = fieldNumber_;
  return fieldNumber_ >= 1 && fieldNumber_ <= fieldCount_;
}

RecordKind RecordStep::Next(InputStream& input) {
  FieldSlot* fields = fields_.get();
  fieldCount_ = ReadRecord(input, record_.get(), fields, inputSeparator_, &notes_);
  if (fieldCount_ == 0) return RecordKind::kEnd;
  if (!HasFields()) return RecordKind::kFieldOutOfRange;
  if (namesToSkip_) {
    namesToSkip_ = false;
    if (gs1_ && !gs1_->TakeNames(fields, fieldCount_, why_, sizeof why_)) {
      return RecordKind::kFieldNameMissing;
    }
    if (topic_.bar) fields[fieldCount_++] = {0, kBarcodeFieldName};
    if (topic_.human) fields[fieldCount_++] = {0, kHumanFieldName};
    return RecordKind::kHeader;
  }
  if (gs1_ && !gs1_->Build(fields, why_, sizeof why_)) {
    code_ = kAiFieldsRefused;
    bar_[0] = human_[0] = '\0';
  } else {
    code_ = EncodeTopic(topic_, value(), result_);
  }
  if (topic_.bar) fields[fieldCount_++] = {1, bar_.get()};
  if (topic_.human) fields[fieldCount_++] = {1, human_.get()};
  return RecordKind::kRecord;
}

}  // namespace lumodb
