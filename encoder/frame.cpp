// The library's entry: Topic parsing, the symbology table, dispatch and the error texts.
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "lumodb/barcode.h"
#include "symbology.h"

namespace lumodb {
namespace {

// Only this much of a Topic is looked at.
constexpr int kTopicScanLength = 90;
// The flags are the first four characters after the first ".".
constexpr int kFlagScanLength = 4;

constexpr int kCopyId = 0;

// Error lists shared by several symbologies; code k is the list's k-th text.
constexpr const char* kCode39Errors[] = {
    "Cannot encode ASCII codes greater than 127.",
    "Extended character found. Use extended character format option."};
constexpr const char* kEanUpcErrors[] = {
    "Message incorrect length", "Message includes a check digit.",
    "Message does not include a check digit, includes check digit specified.",
    "Message does not include a check digit, add check digit not specified."};
constexpr const char* kCode93Errors[] = {"Cannot encode ASCII codes greater than 127."};
constexpr const char* kCode128Errors[] = {
    "Cannot encode ASCII codes greater than 127.", "Unmatched escape sequence.",
    "CODE C needs even number of digits.", "CODE A selected but CODE B character found.",
    "CODE B selected but CODE A character found."};
constexpr const char* kMsiErrors[] = {"Format not recognised."};
constexpr const char* kNoErrorList[] = {"No error."};

struct ErrorList {
  const char* const* texts = nullptr;
  int count = 0;
};

template <int N>
constexpr ErrorList List(const char* const (&texts)[N]) {
  return {texts, N};
}

struct Symbology {
  const char* code;
  SymbologyEncoder encoder;  // null: no encoder serves the code
  ErrorList errors;
};

// Indexed by SymbologyId; searched in this order, the first match wins.
constexpr Symbology kSymbologyTable[] = {
    {"Copy", nullptr, {}},
    {"C39", EncodeCode39, List(kCode39Errors)},
    {"ITF", EncodeItf, List(kNoErrorList)},
    {"E13", EncodeEan13, List(kEanUpcErrors)},
    {"E132", EncodeEan13Plus2, List(kEanUpcErrors)},
    {"E135", EncodeEan13Plus5, List(kEanUpcErrors)},
    {"UA", EncodeUpcA, List(kEanUpcErrors)},
    {"UA2", EncodeUpcAPlus2, List(kEanUpcErrors)},
    {"UA5", EncodeUpcAPlus5, List(kEanUpcErrors)},
    {"UE", EncodeUpcE, List(kEanUpcErrors)},
    {"UE2", EncodeUpcEPlus2, List(kEanUpcErrors)},
    {"UE5", EncodeUpcEPlus5, List(kEanUpcErrors)},
    {"TELE", nullptr, List(kNoErrorList)},
    {"CODA", EncodeCodabar, List(kNoErrorList)},
    {"C93", EncodeCode93, List(kCode93Errors)},
    {"C128", EncodeCode128, List(kCode128Errors)},
    {"E8", EncodeEan8, List(kEanUpcErrors)},
    {"E82", EncodeEan8Plus2, List(kEanUpcErrors)},
    {"E85", EncodeEan8Plus5, List(kEanUpcErrors)},
    {"E128", EncodeUccEan128, List(kCode128Errors)},
    {"PNET", EncodePostnet, List(kNoErrorList)},
    {"M25", nullptr, {}},
    {"C25", nullptr, {}},
    {"C11", nullptr, {}},
    {"MSI", EncodeMsi, List(kMsiErrors)},
    {"PLY", EncodePlessey, List(kNoErrorList)},
    {"ISSN", EncodeIssn, {}},
    {"ISBN", EncodeIsbn, {}},
};
static_assert(sizeof(kSymbologyTable) / sizeof(kSymbologyTable[0]) == 28);

// Texts of the codes 200 to 206, common to every encoder.
constexpr const char* kCommonErrorText[] = {"NULL message parameter.",
                                            "Message too long.",
                                            "Message too short.",
                                            "Message is empty (i.e. zero length).",
                                            "Message too short to already include checksum.",
                                            "Message must contain digits 0-9 only.",
                                            "Message contains invalid character."};
static_assert(sizeof(kCommonErrorText) / sizeof(kCommonErrorText[0]) ==
              kInvalidCharacter - kNullMessage + 1);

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
  std::array<std::uint32_t, std::size(kSymbologyTable)> packed{};
  for (std::size_t id = 0; id < packed.size(); ++id) {
    const char* code = kSymbologyTable[id].code;
    packed[id] = PackUpper(code, CodeLength(code));
  }
  return packed;
}();
static_assert([] {
  for (const Symbology& s : kSymbologyTable) {
    if (CodeLength(s.code) > kMaxCodeLength) return false;
  }
  return true;
}());

}  // namespace

const char* CopyNoticeText() {
  return "lumodb bar code encoder library. Copyright (c) 2026 the lumodb developers.";
}

int ParseTopic(const char* topic, int* symbologyId, int* flagI, int* flagA, int* flagB, int* flagH,
               char* optionChar) {
  if (!topic) return 0;
  if (symbologyId) *symbologyId = 0;
  for (int* flag : {flagI, flagA, flagB, flagH}) {
    if (flag) *flag = 0;
  }
  if (optionChar) *optionChar = '\0';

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
          if (flagI) *flagI = 1;
          break;
        case 'A':
          if (flagA) *flagA = 1;
          break;
        case 'B':
          if (flagB) *flagB = 1;
          break;
        case 'H':
          if (flagH) *flagH = 1;
          break;
        default:
          break;
      }
    }
  }
  if (dash >= 0 && optionChar) *optionChar = dash + 1 < length ? topic[dash + 1] : '\0';

  int codeLength = length;
  if (dash >= 0 && dash < codeLength) codeLength = dash;
  if (dot >= 0 && dot < codeLength) codeLength = dot;
  if (codeLength == 0 || codeLength > kMaxCodeLength) return 0;
  const std::uint32_t packed = PackUpper(topic, codeLength);
  for (int id = 0; id < static_cast<int>(kPackedCodes.size()); ++id) {
    if (kPackedCodes[id] == packed) {
      if (symbologyId) *symbologyId = id;
      return 1;
    }
  }
  return 0;
}

int BarcodeEncode(const char* message, char* humanOut, char* barOut, const char* topic,
                  int* humanLenOut, int* barLenOut, const NoticeSink* notice) {
  int id = 0, flagI = 0, flagA = 0, flagB = 0, flagH = 0;
  char option = '\0';
  const int found = ParseTopic(topic, &id, &flagI, &flagA, &flagB, &flagH, &option);

  char* human = flagH ? humanOut : nullptr;
  char* bar = flagB ? barOut : nullptr;
  if (human) human[0] = '\0';
  if (bar) bar[0] = '\0';
  if (!found) return kTopicNotFound;

  if (id == kCopyId) {
    if (notice && notice->show) notice->show(notice->context, CopyNoticeText());
    return kOk;
  }
  const Symbology& symbology = kSymbologyTable[id];
  if (!symbology.encoder) return kOk;
  return symbology.encoder(message, human, bar, flagI, flagA, option, humanLenOut, barLenOut);
}

int BarcodeErrorText(int errorCode, const char* topic, char* buffer, int bufferSize) {
  int id = 0;
  const int found = ParseTopic(topic, &id, nullptr, nullptr, nullptr, nullptr, nullptr);

  const char* text = "Error code not found.";
  if (errorCode >= kNullMessage) {
    if (errorCode <= kInvalidCharacter) text = kCommonErrorText[errorCode - kNullMessage];
  } else if (errorCode == kOk) {
    text = "No error.";
  } else if (!found) {
    text = "Symbology ID not found.";
  } else if (errorCode > 0) {
    const ErrorList& list = kSymbologyTable[id].errors;
    if (errorCode <= list.count) text = list.texts[errorCode - 1];
  }

  const int length = static_cast<int>(std::strlen(text));
  if (buffer && bufferSize > 0) {
    const int copied = length < bufferSize - 1 ? length : bufferSize - 1;
    std::memcpy(buffer, text, static_cast<std::size_t>(copied));
    buffer[copied] = '\0';
  }
  return length;
}

}  // namespace lumodb
