// SPDX-License-Identifier: MIT
#include "encoder/matrix/databar.h"

#include <cstring>
#include <string_view>

#include "encoder/digits.h"
#include "encoder/gs1/gs1.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr int kGtinDigits = 14;
// DataBar Expanded holds at most 74 digits of data; its element strings are never longer.
constexpr int kMaxDataBarMessage = 256;
constexpr int kDefaultSegmentsPerRow = 4;

bool IsGtinForm(MatrixKind kind) {
  return kind != MatrixKind::kDataBarExpanded && kind != MatrixKind::kDataBarExpandedStacked;
}

const char* FormName(MatrixKind kind) {
  switch (kind) {
    case MatrixKind::kDataBarLimited:
      return "DataBar Limited";
    case MatrixKind::kDataBarTruncated:
      return "DataBar Truncated";
    case MatrixKind::kDataBarStacked:
      return "DataBar Stacked";
    case MatrixKind::kDataBarStackedOmni:
      return "DataBar Stacked Omnidirectional";
    default:
      return "DataBar Omnidirectional";
  }
}

// A GTIN form carries AI (01) and nothing else; Limited only GTINs of indicator digit 0 or 1 (the
// values its two characters can hold).
int CheckGtinForm(MatrixKind kind, const Gs1Elements& elements, Gs1Report report) {
  const Gs1Element& first = elements.element[0];
  if (std::strcmp(first.ai, "01") != 0) {
    return Explain(report, kGs1UnknownAi, "AI (%s): %s carries a GTIN, AI (01), alone", first.ai,
                   FormName(kind));
  }
  if (elements.count > 1) {
    return Explain(report, kGs1BadAssociation,
                   "AI (%s): %s carries AI (01) alone; DataBar Expanded takes more AIs",
                   elements.element[1].ai, FormName(kind));
  }
  const char indicator = first.At(0);
  if (kind == MatrixKind::kDataBarLimited && indicator != '0' && indicator != '1') {
    return Explain(report, kGs1BadData,
                   "AI (01): DataBar Limited takes indicator digit 0 or 1 only, not %c", indicator);
  }
  return kOk;
}

// "(01)09506000134352(3103)000123": what GS1 prints under a DataBar symbol.
int WriteDataBarText(const Gs1Elements& elements, char* out, int capacity) {
  int length = 0;
  out[0] = '\0';
  for (int i = 0; i < elements.count; ++i) {
    const Gs1Element& element = elements.element[i];
    if (!AppendText("(", out, capacity, &length) ||
        !AppendText(element.ai, out, capacity, &length) ||
        !AppendText(")", out, capacity, &length) ||
        !AppendText(element.value, out, capacity, &length) ||
        (element.check &&
         !AppendText(std::string_view(&element.check, 1), out, capacity, &length))) {
      return -1;
    }
  }
  return length;
}

// Room for a GTIN written as the element string "(01)…".
using GtinText = char[4 + kGtinDigits + 1];

// Reads the message into elements: a GTIN form's digits become "(01)…" in gtin (which the
// elements then point into), so that flags I and A and the check digit take the route of every
// GS1 code.
int ReadMessage(MatrixKind kind, std::string_view message, const EncodeRequest& request,
                GtinText& gtin, Gs1Elements& elements, Gs1Report report) {
  if (IsGtinForm(kind) && AllDigits(message) && message.size() <= kGtinDigits) {
    std::memcpy(gtin, "(01)", 4);
    std::memcpy(gtin + 4, message.data(), message.size());
    message = std::string_view(gtin, 4 + message.size());
  }
  const int error =
      ParseElementString(message, request.checkIncluded, request.addCheck, elements, report);
  if (error != kOk || !IsGtinForm(kind)) return error;
  return CheckGtinForm(kind, elements, report);
}

}  // namespace

int DataBarSegmentsPerRow(char option) {
  if (option >= '1' && option <= '9') return 2 * (option - '0');
  if (option == 'A') return 20;
  return kDefaultSegmentsPerRow;
}

int EncodeDataBar(MatrixKind kind, const EncodeRequest& request, EncodeResult& result) {
  const std::size_t messageLength = MessageLength(request.message);
  if (messageLength > kMaxDataBarMessage) return kMatrixTooLong;
  const Gs1Report report{result.detail, result.detailCapacity};
  GtinText gtin;
  Gs1Elements elements;
  const int error = ReadMessage(kind, std::string_view(request.message, messageLength), request,
                                gtin, elements, report);
  if (error != kOk) return error;

  char data[kMaxDataBarMessage + 1];
  char human[kMaxDataBarMessage + 1];
  MatrixRequest symbol;
  symbol.kind = kind;
  symbol.option = request.option;
  if (IsGtinForm(kind)) {
    // The 13 digits before the check digit: the library computes it again.
    const Gs1Element& gtin = elements.element[0];
    for (int i = 0; i < kGtinDigits - 1; ++i) data[i] = gtin.At(i);
    symbol.data = std::string_view(data, kGtinDigits - 1);
  } else {
    const int length = WriteSeparatedData(elements, data, sizeof data);
    if (length < 0) return kMatrixTooLong;
    symbol.data = std::string_view(data, static_cast<std::size_t>(length));
    symbol.gs1 = true;
    if (kind == MatrixKind::kDataBarExpandedStacked) {
      symbol.segmentsPerRow = DataBarSegmentsPerRow(request.option);
    }
  }
  const int humanLength = WriteDataBarText(elements, human, sizeof human);
  if (humanLength < 0) return kMatrixTooLong;

  ModuleMatrix matrix;
  switch (EncodeMatrix(symbol, matrix)) {
    case MatrixStatus::kOk:
      break;
    case MatrixStatus::kTooLong:
    case MatrixStatus::kTooLongForOption:  // DataBar's option never limits its data
      return Explain(report, kMatrixTooLong,
                     "DataBar Expanded holds at most 74 digits or 41 "
                     "letters of data");
    case MatrixStatus::kInvalidGs1:
      return kGs1BadData;
  }
  const int quietZone = ShapeOf(kind).quietZone;
  const int barLength = MatrixStringLength(matrix.rows, matrix.columns, quietZone);
  if (barLength > result.capacity || humanLength > result.capacity) return kMatrixTooLong;
  result.barLength = barLength;
  result.humanLength = humanLength;
  if (result.bar) WriteMatrixString(matrix, quietZone, result.bar, result.capacity + 1);
  if (result.human) std::memcpy(result.human, human, static_cast<std::size_t>(humanLength) + 1);
  return kOk;
}

}  // namespace lumodb
