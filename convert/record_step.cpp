// SPDX-License-Identifier: MIT
#include "convert/record_step.h"

#include <cstdio>

namespace lumodb {
namespace {

constexpr char kBarcodeFieldName[] = "BARCODE";
constexpr char kHumanFieldName[] = "HUMAN";

}  // namespace

RecordStep::RecordStep(const Topic& topic, int fieldNumber, char inputSeparator, bool firstRowNames)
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
}

void RecordStep::ErrorText(char* buffer, int size) const {
  if (detail_[0] == '\0') {
    TopicErrorText(code_, topic_, buffer, size);
  } else if (size > 0) {
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", detail_);
  }
}

RecordKind RecordStep::Next(InputStream& input) {
  FieldSlot* fields = fields_.get();
  fieldCount_ = ReadRecord(input, record_.get(), fields, inputSeparator_, &notes_);
  if (fieldCount_ == 0) return RecordKind::kEnd;
  if (fieldNumber_ < 1 || fieldNumber_ > fieldCount_) return RecordKind::kFieldOutOfRange;
  if (namesToSkip_) {
    namesToSkip_ = false;
    if (topic_.bar) fields[fieldCount_++] = {0, kBarcodeFieldName};
    if (topic_.human) fields[fieldCount_++] = {0, kHumanFieldName};
    return RecordKind::kHeader;
  }
  code_ = EncodeTopic(topic_, value(), result_);
  if (topic_.bar) fields[fieldCount_++] = {1, bar_.get()};
  if (topic_.human) fields[fieldCount_++] = {1, human_.get()};
  return RecordKind::kRecord;
}

}  // namespace lumodb
