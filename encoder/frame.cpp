// SPDX-License-Identifier: MIT
// The library's entry: Topic parsing, dispatch through the symbology table and the error texts.
#include <array>
#include <cstdint>
#include <cstring>

#include "encoder/registry.h"
#include "encoder/symbology.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// Only this much of a Topic is looked at.
constexpr int kTopicScanLength = 90;
// The flags are the first four characters after the first ".".
constexpr int kFlagScanLength = 4;

// Texts of the codes 200 to 206, common to every encoder.
constexpr const char* kCommonErrorText[] = {"NULL message parameter.",
                                            "Message too long.",
                                            "Message too short.",
                                            "Message is empty (i.e. zero length).",
                                            "Message too short to already include checksum.",
                                            "Message must contain digits 0-9 only.",
                                            "Message contains invalid character.",
                                            "Result too long for this interface."};
static_assert(sizeof(kCommonErrorText) / sizeof(kCommonErrorText[0]) ==
              kResultTooLong - kNullMessage + 1);

constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Every code has at most this many characters, so a code packs into one word.
constexpr int kMaxCodeLength = 4;

// The upper-case characters of text[0, length) packed into a word, first character lowest.
constexpr std::uint32_t PackUpper(const char* text, int length) {
  std::uint32_t packed = 0;
  for (int i = 0; i < length; ++i) {
    packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(AsciiUpper(text[i])))
              << (8 * i);
  }
  return packed;
}

constexpr int CodeLength(const char* code) {
  int length = 0;
  while (code[length]) ++length;
  return length;
}

// Indexed by SymbologyId: the code packed by PackUpper, so the search compares words.
constexpr auto kPackedCodes = [] {
  std::array<std::uint32_t, kSymbologyCount> packed{};
  for (std::size_t id = 0; id < packed.size(); ++id) {
    const char* code = kSymbologyTable[id].code;
    packed[id] = PackUpper(code, CodeLength(code));
  }
  return packed;
}();
static_assert([] {
  for (const SymbologyInfo& s : kSymbologyTable) {
    if (CodeLength(s.code) > kMaxCodeLength) return false;
  }
  return true;
}());

// The id of a code of length characters, or -1.
int FindCode(const char* code, int length) {
  if (length == 0 || length > kMaxCodeLength) return -1;
  const std::uint32_t packed = PackUpper(code, length);
  for (int id = 0; id < kSymbologyCount; ++id) {
    if (kPackedCodes[id] == packed) return id;
  }
  return -1;
}

}  // namespace

const SymbologyInfo* FindSymbology(std::string_view code) {
  if (code.size() > static_cast<std::size_t>(kMaxCodeLength)) return nullptr;
  const int id = FindCode(code.data(), static_cast<int>(code.size()));
  return id < 0 ? nullptr : &kSymbologyTable[id];
}

const char* CopyNoticeText() {
  return "lumodb bar code encoder library. Copyright (c) 2026 the lumodb developers.";
}

Topic ReadTopic(const char* topic) {
  Topic parsed;
  if (!topic) return parsed;

  // One pass over the part that counts finds the first "." and the first "-".
  int length = 0, dot = -1, dash = -1;
  for (; length < kTopicScanLength && topic[length]; ++length) {
    if (topic[length] == '.' && dot < 0) dot = length;
    if (topic[length] == '-' && dash < 0) dash = length;
  }
  if (dot >= 0) {
    for (int i = dot + 1; i <= dot + kFlagScanLength && i < length; ++i) {
      switch (topic[i]) {
        case 'I':
          parsed.checkIncluded = true;
          break;
        case 'A':
          parsed.addCheck = true;
          break;
        case 'B':
          parsed.bar = true;
          break;
        case 'H':
          parsed.human = true;
          break;
        default:
          break;
      }
    }
  }
  if (dash >= 0 && dash + 1 < length) parsed.option = topic[dash + 1];

  int codeLength = length;
  if (dash >= 0 && dash < codeLength) codeLength = dash;
  if (dot >= 0 && dot < codeLength) codeLength = dot;
  const int id = FindCode(topic, codeLength);
  if (id >= 0) {
    parsed.found = true;
    parsed.id = static_cast<SymbologyId>(id);
  }
  return parsed;
}

int ParseTopic(const char* topic, int* symbologyId, int* flagI, int* flagA, int* flagB, int* flagH,
               char* optionChar) {
  if (!topic) return 0;
  const Topic parsed = ReadTopic(topic);
  if (symbologyId) *symbologyId = parsed.id;
  if (flagI) *flagI = parsed.checkIncluded;
  if (flagA) *flagA = parsed.addCheck;
  if (flagB) *flagB = parsed.bar;
  if (flagH) *flagH = parsed.human;
  if (optionChar) *optionChar = parsed.option;
  return parsed.found;
}

int EncodeTopic(const Topic& topic, const char* message, EncodeResult& result) {
  result.humanLength = result.barLength = -1;
  result.notice = nullptr;
  if (result.detail && result.detailCapacity > 0) result.detail[0] = '\0';
  // The encoder sees only the strings that the flags ask for.
  EncodeResult wanted = result;
  if (!topic.human) wanted.human = nullptr;
  if (!topic.bar) wanted.bar = nullptr;
  if (wanted.human) wanted.human[0] = '\0';
  if (wanted.bar) wanted.bar[0] = '\0';
  if (!topic.found) return kTopicNotFound;

  if (topic.id == kCopyId) {
    result.notice = CopyNoticeText();
    return kOk;
  }
  const SymbologyInfo& symbology = kSymbologyTable[topic.id];
  if (!symbology.encoder) return kOk;
  // What every encoder would answer alike: it is answered here, and no encoder sees such a message.
  if (!message) return kNullMessage;
  if (message[0] == '\0') return kOk;
  const EncodeRequest request{.message = message,
                              .option = topic.option,
                              .checkIncluded = topic.checkIncluded,
                              .addCheck = topic.addCheck,
                              .variant = symbology.variant};
  const int code = symbology.encoder(request, wanted);
  result.humanLength = wanted.humanLength;
  result.barLength = wanted.barLength;
  return code;
}

namespace {

// A row whose results may outgrow BarcodeEncode's buffers (a 2-D symbol) is encoded into room of
// its own; a result that does not fit the caller's buffers is an error, and nothing is written.
int EncodeIntoFixedBuffers(const Topic& topic, const char* message, char* humanOut, char* barOut,
                           EncodeResult& result) {
  char human[kMaxResultLength + 1], bar[kMaxResultLength + 1];
  EncodeResult room{.human = human, .bar = bar, .capacity = kMaxResultLength};
  const int code = EncodeTopic(topic, message, room);
  const bool humanWanted = topic.human && humanOut, barWanted = topic.bar && barOut;
  if (humanWanted) humanOut[0] = '\0';
  if (barWanted) barOut[0] = '\0';
  if (code != kOk) return code;
  if ((humanWanted && room.humanLength > kMaxOutputLength) ||
      (barWanted && room.barLength > kMaxOutputLength)) {
    return kResultTooLong;
  }
  if (humanWanted) std::memcpy(humanOut, human, static_cast<std::size_t>(room.humanLength) + 1);
  if (barWanted) std::memcpy(barOut, bar, static_cast<std::size_t>(room.barLength) + 1);
  result.humanLength = humanWanted ? room.humanLength : -1;
  result.barLength = barWanted ? room.barLength : -1;
  return kOk;
}

}  // namespace

int BarcodeEncode(const char* message, char* humanOut, char* barOut, const char* topic,
                  int* humanLenOut, int* barLenOut, const NoticeSink* /*notice*/) {
  EncodeResult result{.human = humanOut, .bar = barOut, .capacity = kOutputBufferSize - 1};
  const Topic parsed = ReadTopic(topic);
  const int code = parsed.found && kSymbologyTable[parsed.id].resultCapacity > kMaxOutputLength
                       ? EncodeIntoFixedBuffers(parsed, message, humanOut, barOut, result)
                       : EncodeTopic(parsed, message, result);
  // The lengths are set only where the strings were written.
  if (humanLenOut && result.humanLength >= 0) *humanLenOut = result.humanLength;
  if (barLenOut && result.barLength >= 0) *barLenOut = result.barLength;
  return code;
}

int TopicErrorText(int errorCode, const Topic& topic, char* buffer, int bufferSize) {
  const char* text = "Error code not found.";
  if (errorCode >= kNullMessage) {
    if (errorCode <= kResultTooLong) text = kCommonErrorText[errorCode - kNullMessage];
  } else if (errorCode == kOk) {
    text = "No error.";
  } else if (!topic.found) {
    text = "Symbology ID not found.";
  } else if (errorCode > 0) {
    const std::span<const char* const> list = kSymbologyTable[topic.id].errors;
    if (static_cast<std::size_t>(errorCode) <= list.size()) text = list[errorCode - 1];
  }

  const int length = static_cast<int>(std::strlen(text));
  if (buffer && bufferSize > 0) {
    const int copied = length < bufferSize - 1 ? length : bufferSize - 1;
    std::memcpy(buffer, text, static_cast<std::size_t>(copied));
    buffer[copied] = '\0';
  }
  return length;
}

int BarcodeErrorText(int errorCode, const char* topic, char* buffer, int bufferSize) {
  return TopicErrorText(errorCode, ReadTopic(topic), buffer, bufferSize);
}

}  // namespace lumodb
