// SPDX-License-Identifier: MIT
// The C functions over the C++ encoder entry.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "encoder/gs1/gs1_fields.h"
#include "encoder/matrix/payment.h"
#include "encoder/registry.h"
#include "encoder/typed_topic.h"
#include "lumodb/barcode.h"
#include "lumodb/lumodb.h"

namespace {

void Empty(char* buffer, std::size_t size) {
  if (buffer && size > 0) buffer[0] = '\0';
}

// Copies a result of length characters with its terminator; false when it does not fit.
bool CopyResult(const char* result, std::size_t length, char* buffer, std::size_t size) {
  if (!buffer) return true;
  if (length >= size) return false;
  std::memcpy(buffer, result, length + 1);
  return true;
}

// Copies text cut to size - 1 characters and terminated (nothing when size is 0).
void CopyCut(const char* text, std::size_t length, char* buffer, std::size_t size) {
  if (size == 0) return;
  if (length >= size) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

constexpr char kBufferTooSmallText[] = "Output buffer too small.";
constexpr char kBuffersOverlapText[] =
    "The message, the Topic and the two result buffers must not overlap.";
constexpr char kGs1FieldsInvalidText[] =
    "The AIs and values do not join into a GS1 element string (lumodb_join_gs1 says why).";
constexpr char kPaymentFieldsInvalidText[] =
    "The field names and values do not make a valid payment (lumodb_join_payment says why).";
constexpr char kNotGs1TopicText[] =
    "AIs and values build a GS1 element string: the Topic's code is no GS1 code.";

// Room for any element string a GS1 symbol can hold, and more.
constexpr int kElementSize = lumodb::kMaxResultLength + 1;

// The pairs as the joiner reads them; false with why when an AI or a value is missing.
bool ReadPairs(const char* const* ais, const char* const* values, std::size_t count,
               lumodb::Gs1Field* fields, char* why, int whySize) {
  if (count > static_cast<std::size_t>(lumodb::kMaxGs1Fields)) {
    std::snprintf(why, static_cast<std::size_t>(whySize), "%zu AIs: a GS1 symbol holds at most %d",
                  count, lumodb::kMaxGs1Fields);
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!ais || !values || !ais[i] || !values[i]) {
      std::snprintf(why, static_cast<std::size_t>(whySize), "pair %zu has no %s", i + 1,
                    !ais || !ais[i] ? "AI" : "value");
      return false;
    }
    fields[i] = {ais[i], values[i]};
  }
  return true;
}

// Joins the pairs into element (kElementSize bytes): 0, or LUMODB_GS1_FIELDS_INVALID with why.
int Join(const char* const* ais, const char* const* values, std::size_t count, char* element,
         char* why, int whySize) {
  lumodb::Gs1Field fields[lumodb::kMaxGs1Fields];
  if (!ReadPairs(ais, values, count, fields, why, whySize)) return LUMODB_GS1_FIELDS_INVALID;
  const int length =
      lumodb::JoinGs1Fields(std::span(fields, count), element, kElementSize, why, whySize);
  return length < 0 ? LUMODB_GS1_FIELDS_INVALID : LUMODB_OK;
}

// Joins a payment's (name, value) pairs into payload (kElementSize bytes): 0, or
// LUMODB_GS1_FIELDS_INVALID with why.
int JoinPayment(lumodb::PaymentForm form, const char* const* names, const char* const* values,
                std::size_t count, char* payload, char* why, int whySize) {
  lumodb::Gs1Field pairs[lumodb::kMaxGs1Fields];
  if (!ReadPairs(names, values, count, pairs, why, whySize)) return LUMODB_GS1_FIELDS_INVALID;
  lumodb::PaymentField fields[lumodb::kMaxGs1Fields];
  for (std::size_t i = 0; i < count; ++i) fields[i] = {pairs[i].ai, pairs[i].value};
  const int length = lumodb::JoinPaymentFields(form, std::span(fields, count), payload,
                                               kElementSize, why, whySize);
  return length < 0 ? LUMODB_GS1_FIELDS_INVALID : LUMODB_OK;
}

// The payment form a checked Topic names; false for a Topic with a problem or another code.
bool TopicPaymentForm(const char* topic, lumodb::PaymentForm* form) {
  return lumodb::CheckTypedTopic(topic) == lumodb::TopicProblem::kNone &&
         lumodb::PaymentFormOfCode(lumodb::ReadTopic(topic).id, form);
}

// A caller's area as addresses; empty for a null pointer or a size of 0.
struct Area {
  std::uintptr_t begin = 0, end = 0;
  Area(const char* p, std::size_t size)
      : begin(reinterpret_cast<std::uintptr_t>(p)), end(p ? begin + size : begin) {}
  bool Overlaps(const Area& other) const {
    return begin < end && other.begin < other.end && begin < other.end && other.begin < end;
  }
};

Area StringArea(const char* text) {
  return Area(text, text ? std::strlen(text) + 1 : 0);
}

// A result written into a buffer that is also the message or the Topic, or the other result,
// would overwrite what is still being read.
bool AreasOverlap(const char* topic, const char* message, char* bar, std::size_t barSize,
                  char* human, std::size_t humanSize) {
  const Area in[] = {StringArea(topic), StringArea(message)};
  const Area out[] = {Area(bar, barSize), Area(human, humanSize)};
  if (out[0].Overlaps(out[1])) return true;
  for (const Area& o : out) {
    for (const Area& i : in) {
      if (o.Overlaps(i)) return true;
    }
  }
  return false;
}

// Copies text into buffer as CopyCut does; returns the length of the whole text.
std::size_t CopyText(const char* text, char* buffer, std::size_t size) {
  const std::size_t length = std::strlen(text);
  CopyCut(text, length, buffer, size);
  return length;
}

static_assert(LUMODB_OUTPUT_SIZE == lumodb::kMaxResultLength + 1,
              "LUMODB_OUTPUT_SIZE holds the longest result of any code");

}  // namespace

namespace {

// lumodb_encode with a room for the encoder's located reason (null: not wanted).
int EncodeWithReason(const char* topic, const char* message, char* bar, std::size_t bar_size,
                     char* human, std::size_t human_size, char* reason, int reasonSize) {
  if (AreasOverlap(topic, message, bar, bar_size, human, human_size)) {
    return LUMODB_BUFFERS_OVERLAP;
  }
  Empty(bar, bar_size);
  Empty(human, human_size);
  switch (lumodb::CheckTypedTopic(topic)) {
    case lumodb::TopicProblem::kNone:
      break;
    case lumodb::TopicProblem::kUnknownCode:
      return LUMODB_TOPIC_NOT_FOUND;
    default:
      return LUMODB_TOPIC_INVALID;
  }
  lumodb::Topic parsed = lumodb::ReadTopic(topic);
  // A library call returns both results: B and H only choose a conversion's appended fields.
  parsed.bar = parsed.human = true;
  // An empty message makes no 2-D symbol: a run gives the record a notice, a caller an error.
  if (message && !*message &&
      std::strcmp(lumodb::kSymbologyTable[parsed.id].fontFamily, lumodb::kFontMatrix) == 0) {
    return lumodb::kMessageEmpty;
  }

  // Room for the longest result of any code: a 2-D symbol comes back whole.
  char barResult[lumodb::kMaxResultLength + 1], humanResult[lumodb::kMaxResultLength + 1];
  lumodb::EncodeResult result{.human = humanResult,
                              .bar = barResult,
                              .capacity = lumodb::kMaxResultLength,
                              .detail = reason,
                              .detailCapacity = reasonSize};
  const int code = lumodb::EncodeTopic(parsed, message, result);
  if (code != LUMODB_OK) return code;
  // Measured here: codes without an encoder succeed without setting the lengths.
  const std::size_t barLength = std::strlen(barResult);
  const std::size_t humanLength = std::strlen(humanResult);
  if (!CopyResult(barResult, barLength, bar, bar_size) ||
      !CopyResult(humanResult, humanLength, human, human_size)) {
    Empty(bar, bar_size);
    Empty(human, human_size);
    return LUMODB_BUFFER_TOO_SMALL;
  }
  return LUMODB_OK;
}

}  // namespace

extern "C" int lumodb_encode(const char* topic, const char* message, char* bar,
                             std::size_t bar_size, char* human, std::size_t human_size) {
  return EncodeWithReason(topic, message, bar, bar_size, human, human_size, nullptr, 0);
}

extern "C" std::size_t lumodb_error_reason(const char* topic, const char* message, char* buffer,
                                           std::size_t buffer_size) {
  char reason[lumodb::kDetailSize] = "";
  const int code = EncodeWithReason(topic, message, nullptr, 0, nullptr, 0, reason, sizeof reason);
  if (code == LUMODB_OK) return CopyText("", buffer, buffer_size);
  if (reason[0] != '\0') return CopyText(reason, buffer, buffer_size);
  return lumodb_error_text(code, topic, buffer, buffer_size);
}

extern "C" int lumodb_join_gs1(const char* const* ais, const char* const* values, std::size_t count,
                               char* element, std::size_t element_size, char* why,
                               std::size_t why_size) {
  Empty(element, element_size);
  Empty(why, why_size);
  char joined[kElementSize];
  char reason[lumodb::kGs1FieldsWhySize];
  const int code = Join(ais, values, count, joined, reason, sizeof reason);
  if (code != LUMODB_OK) {
    if (why) CopyText(reason, why, why_size);
    return code;
  }
  if (!CopyResult(joined, std::strlen(joined), element, element_size)) {
    Empty(element, element_size);
    return LUMODB_BUFFER_TOO_SMALL;
  }
  return LUMODB_OK;
}

extern "C" int lumodb_join_payment(const char* topic, const char* const* names,
                                   const char* const* values, std::size_t count, char* payload,
                                   std::size_t payload_size, char* why, std::size_t why_size) {
  Empty(payload, payload_size);
  Empty(why, why_size);
  lumodb::PaymentForm form{};
  if (!TopicPaymentForm(topic, &form)) return LUMODB_NOT_GS1_TOPIC;
  char joined[kElementSize];
  char reason[lumodb::kPaymentWhySize];
  const int code = JoinPayment(form, names, values, count, joined, reason, sizeof reason);
  if (code != LUMODB_OK) {
    if (why) CopyText(reason, why, why_size);
    return code;
  }
  if (!CopyResult(joined, std::strlen(joined), payload, payload_size)) {
    Empty(payload, payload_size);
    return LUMODB_BUFFER_TOO_SMALL;
  }
  return LUMODB_OK;
}

extern "C" int lumodb_encode_gs1(const char* topic, const char* const* ais,
                                 const char* const* values, std::size_t count, char* bar,
                                 std::size_t bar_size, char* human, std::size_t human_size) {
  lumodb::PaymentForm form{};
  if (TopicPaymentForm(topic, &form)) {
    char payload[kElementSize];
    char why[lumodb::kPaymentWhySize];
    if (JoinPayment(form, ais, values, count, payload, why, sizeof why) != LUMODB_OK) {
      Empty(bar, bar_size);
      Empty(human, human_size);
      return LUMODB_GS1_FIELDS_INVALID;
    }
    return lumodb_encode(topic, payload, bar, bar_size, human, human_size);
  }
  const lumodb::SymbologyInfo* row = nullptr;
  if (lumodb::CheckTypedTopic(topic) == lumodb::TopicProblem::kNone) {
    row = &lumodb::Symbologies()[lumodb::ReadTopic(topic).id];
  }
  if (row && !lumodb::TakesGs1Fields(row->id)) {
    Empty(bar, bar_size);
    Empty(human, human_size);
    return LUMODB_NOT_GS1_TOPIC;
  }
  char element[kElementSize];
  char why[lumodb::kGs1FieldsWhySize];
  if (row && Join(ais, values, count, element, why, sizeof why) != LUMODB_OK) {
    Empty(bar, bar_size);
    Empty(human, human_size);
    return LUMODB_GS1_FIELDS_INVALID;
  }
  // A Topic with a problem gets lumodb_encode's answer for it.
  return lumodb_encode(topic, row ? element : "", bar, bar_size, human, human_size);
}

extern "C" std::size_t lumodb_error_text(int code, const char* topic, char* buffer,
                                         std::size_t buffer_size) {
  if (code == LUMODB_BUFFER_TOO_SMALL) return CopyText(kBufferTooSmallText, buffer, buffer_size);
  if (code == LUMODB_BUFFERS_OVERLAP) return CopyText(kBuffersOverlapText, buffer, buffer_size);
  lumodb::PaymentForm form{};
  if (code == LUMODB_GS1_FIELDS_INVALID) {
    if (TopicPaymentForm(topic, &form)) {
      return CopyText(kPaymentFieldsInvalidText, buffer, buffer_size);
    }
    return CopyText(kGs1FieldsInvalidText, buffer, buffer_size);
  }
  if (code == LUMODB_NOT_GS1_TOPIC) return CopyText(kNotGs1TopicText, buffer, buffer_size);
  if (code == LUMODB_TOPIC_INVALID) {
    char reason[lumodb::kOutputBufferSize] = "The Topic is valid.";
    lumodb::CheckTypedTopic(topic, reason, sizeof reason);
    return CopyText(reason, buffer, buffer_size);
  }
  // Every text fits this buffer, so the C++ entry's int size never cuts it.
  char text[lumodb::kOutputBufferSize];
  const int length = lumodb::BarcodeErrorText(code, topic, text, sizeof(text));
  CopyCut(text, static_cast<std::size_t>(length), buffer, buffer_size);
  return static_cast<std::size_t>(length);
}

extern "C" std::size_t lumodb_symbology_count(void) {
  return lumodb::Symbologies().size();
}

extern "C" int lumodb_symbology(std::size_t index, const char** code, const char** name,
                                const char** font_family) {
  const auto symbologies = lumodb::Symbologies();
  if (index >= symbologies.size()) return 0;
  if (code) *code = symbologies[index].code;
  if (name) *name = symbologies[index].name;
  if (font_family) *font_family = symbologies[index].fontFamily;
  return 1;
}

extern "C" const char* lumodb_font_family(const char* topic) {
  return lumodb::FontFamilyForTopic(topic);
}

extern "C" const char* lumodb_version(void) {
  return LUMODB_VERSION_STRING;
}
