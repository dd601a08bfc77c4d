// The C functions over the C++ encoder entry.
#include <cstring>

#include "encoder/registry.h"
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

static_assert(LUMODB_OUTPUT_SIZE == lumodb::kMaxResultLength + 1,
              "LUMODB_OUTPUT_SIZE holds the longest result of any code");

}  // namespace

extern "C" int lumodb_encode(const char* topic, const char* message, char* bar,
                             std::size_t bar_size, char* human, std::size_t human_size) {
  Empty(bar, bar_size);
  Empty(human, human_size);
  lumodb::Topic parsed = lumodb::ReadTopic(topic);
  if (!parsed.found) return LUMODB_TOPIC_NOT_FOUND;
  // A library call returns both results: B and H only choose a conversion's appended fields.
  parsed.bar = parsed.human = true;

  // Room for the longest result of any code: a 2-D symbol comes back whole.
  char barResult[lumodb::kMaxResultLength + 1], humanResult[lumodb::kMaxResultLength + 1];
  lumodb::EncodeResult result{
      .human = humanResult, .bar = barResult, .capacity = lumodb::kMaxResultLength};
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

extern "C" std::size_t lumodb_error_text(int code, const char* topic, char* buffer,
                                         std::size_t buffer_size) {
  if (code == LUMODB_BUFFER_TOO_SMALL) {
    CopyCut(kBufferTooSmallText, sizeof(kBufferTooSmallText) - 1, buffer, buffer_size);
    return sizeof(kBufferTooSmallText) - 1;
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
