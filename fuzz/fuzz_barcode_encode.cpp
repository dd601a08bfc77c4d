// SPDX-License-Identifier: MIT
// BarcodeEncode with an arbitrary Topic and message. The input is the Topic, a NUL byte and the
// message; an input without a NUL byte is a Topic with a null message. Checks the caller's side
// of the contract: an error leaves the buffers and lengths as they were (beyond the emptied first
// bytes), a success writes terminated strings of at most 515 characters drawn only from the
// characters that the symbology's font and its human-readable text can hold. The entry that takes
// a Topic read beforehand must answer byte for byte the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace {

using lumodb::kOutputBufferSize;

constexpr unsigned char kCanary = 0xA5;
constexpr int kLengthCanary = -12345;
constexpr int kMaxTextLength = kOutputBufferSize - 1;

// The font alphabets, named once and combined per symbology below.
constexpr char kDigits[] = "0123456789";
constexpr char kCode39Font[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%_*";
constexpr char kCode93Font[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%()[]_<>";
// Code 128 draws each symbol value with two characters from "0" to "z", and STOP with "#".
constexpr char kCode128Font[] =
    "#0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";
// Interleaved 2 of 5: start, stop, first halves "A" to backslash, second halves "a" to "|".
constexpr char kItfFont[] = "()ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\abcdefghijklmnopqrstuvwxyz{|";
// EAN font: number-system digits, sets A, B and C, guards, markers, the add-on gap and sets.
constexpr char kEanFont[] = "0123456789ABCDEFGHIJabcdefghijKLMNOPQRSTkl>! UVWXYZ[\\]^uvwxyz{|}~#$<";
// UPC font: number-system digits, sets A and C, the UPC-A check set, the UPC-E even set, the
// centre guard, the UPC-E start and end characters, the add-on sets and characters.
constexpr char kUpcFont[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrst&:!%()*+,-./UVWXYZ[\\]^uvwxyz{|}~#$<";
constexpr char kCodabarFont[] = "0123456789-$:/.+ABCDabcd";
constexpr char kMsiFont[] = "()0123456789?";
constexpr char kMsiText[] = "0123456789?";
constexpr char kPlesseyFont[] = "()0123456789ABCDEFX";
constexpr char kPlesseyText[] = "0123456789ABCDEFX";
constexpr char kPostnetFont[] = "<>0123456789";
constexpr char kImbFont[] = "ADFT";
constexpr char kImbText[] = "0123456789 ";
constexpr char kIssnFont[] = "ISN -0123456789X";
constexpr char kIsbnFont[] = "ISBN -0123456789X";
constexpr char kCheckText[] = "0123456789X";
// Marks an output that stays empty: no encoder serves the code.
constexpr char kNothing[] = "";
// Marks an output of 7-bit text copied from the message.
constexpr const char* kAscii = nullptr;
// Marks an output of the message's bytes with control characters shown as spaces.
constexpr char kMessageText[] = "(message text)";
// Lumo Matrix: the 16 block characters, the lines joined by line feeds.
constexpr char kMatrixFont[] = "0123456789ABCDEF\n";

struct Alphabets {
  const char* bar;
  const char* human;
};

// Indexed by SymbologyId: the characters the bar code string and the human-readable text hold.
constexpr Alphabets kAlphabetTable[] = {
    {kNothing, kNothing},          // Copy
    {kCode39Font, kAscii},         // C39
    {kItfFont, kDigits},           // ITF
    {kEanFont, kDigits},           // E13
    {kEanFont, kDigits},           // E132
    {kEanFont, kDigits},           // E135
    {kUpcFont, kDigits},           // UA
    {kUpcFont, kDigits},           // UA2
    {kUpcFont, kDigits},           // UA5
    {kUpcFont, kDigits},           // UE
    {kUpcFont, kDigits},           // UE2
    {kUpcFont, kDigits},           // UE5
    {kNothing, kNothing},          // TELE
    {kCodabarFont, kCodabarFont},  // CODA
    {kCode93Font, kAscii},         // C93
    {kCode128Font, kAscii},        // C128
    {kEanFont, kDigits},           // E8
    {kEanFont, kDigits},           // E82
    {kEanFont, kDigits},           // E85
    {kCode128Font, kAscii},        // E128
    {kPostnetFont, kDigits},       // PNET
    {kNothing, kNothing},          // M25
    {kNothing, kNothing},          // C25
    {kNothing, kNothing},          // C11
    {kMsiFont, kMsiText},          // MSI
    {kPlesseyFont, kPlesseyText},  // PLY
    {kIssnFont, kCheckText},       // ISSN
    {kIsbnFont, kCheckText},       // ISBN
    {kMatrixFont, kMessageText},   // QR
    {kMatrixFont, kMessageText},   // DM
    {kMatrixFont, kAscii},         // GDM
    {kMatrixFont, kAscii},         // DLQR
    {kImbFont, kImbText},          // IMB
    {kMatrixFont, kMessageText},   // EPC
    {kMatrixFont, kMessageText},   // SQR
};
static_assert(std::size(kAlphabetTable) == lumodb::kSymbologyCount);
// A reserved code that gets an encoder needs its alphabets above.
static_assert(
    [] {
      for (int id = 0; id < lumodb::kSymbologyCount; ++id) {
        const bool served = lumodb::kSymbologyTable[id].encoder != nullptr;
        if (served == (kAlphabetTable[id].bar == kNothing)) return false;
      }
      return true;
    }(),
    "every row with an encoder has alphabets, every row without one has none");

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "contract broken: %s\n", what);
  std::abort();
}

bool Untouched(const unsigned char* buffer, int from) {
  for (int i = from; i < kOutputBufferSize; ++i) {
    if (buffer[i] != kCanary) return false;
  }
  return true;
}

bool InAlphabet(const char* text, const char* alphabet) {
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (alphabet == kMessageText) {
      if (c < 0x20 || c == 0x7F) return false;
    } else if (alphabet == kAscii ? c > 127 : std::strchr(alphabet, c) == nullptr) {
      return false;
    }
  }
  return true;
}

// One output after a call: selected or not, and what the contract allows it to hold.
void CheckOutput(const unsigned char* buffer, bool selected, int length, int code,
                 const char* alphabet) {
  if (!selected) {
    Require(Untouched(buffer, 0), "an output not asked for was written");
    return;
  }
  if (code != lumodb::kOk) {
    Require(buffer[0] == '\0', "a selected output was not emptied");
    Require(Untouched(buffer, 1), "an error wrote into an output");
    return;
  }
  const void* end = std::memchr(buffer, '\0', kOutputBufferSize);
  Require(end != nullptr, "an output is not terminated within its buffer");
  const char* text = reinterpret_cast<const char*>(buffer);
  const int textLength = static_cast<int>(std::strlen(text));
  Require(textLength <= kMaxTextLength, "an output is longer than 515 characters");
  Require(InAlphabet(text, alphabet), "an output holds a character outside its alphabet");
  if (length != kLengthCanary) Require(length == textLength, "a length differs from its string");
  if (textLength > 0) Require(length != kLengthCanary, "a string came without its length");
}

void CountNotice(void* context, const char*) {
  ++*static_cast<int*>(context);
}

// The entry with a Topic read beforehand answers exactly as BarcodeEncode, and hands back the
// notice of "Copy" where BarcodeEncode shows nothing.
void CheckTopicEntry(const char* message, const char* topic, int code, const unsigned char* human,
                     const unsigned char* bar, int humanLength, int barLength) {
  const lumodb::Topic parsed = lumodb::ReadTopic(topic);
  // A row whose results outgrow BarcodeEncode's buffers (a 2-D symbol) is encoded there into room
  // of its own and answered by the fixed-buffer rule, so it is not the same call as EncodeTopic.
  if (parsed.found && lumodb::kSymbologyTable[parsed.id].resultCapacity > kMaxTextLength) return;
  auto human2 = std::make_unique<unsigned char[]>(kOutputBufferSize);
  auto bar2 = std::make_unique<unsigned char[]>(kOutputBufferSize);
  std::memset(human2.get(), kCanary, kOutputBufferSize);
  std::memset(bar2.get(), kCanary, kOutputBufferSize);
  lumodb::EncodeResult result{.human = reinterpret_cast<char*>(human2.get()),
                              .bar = reinterpret_cast<char*>(bar2.get()),
                              .capacity = kOutputBufferSize - 1,
                              .notice = "stale"};
  const int code2 = lumodb::EncodeTopic(parsed, message, result);
  // A length not written reads as the canary, as BarcodeEncode leaves it.
  const int humanLength2 = result.humanLength >= 0 ? result.humanLength : kLengthCanary;
  const int barLength2 = result.barLength >= 0 ? result.barLength : kLengthCanary;
  const char* notice = result.notice;
  Require(code2 == code, "the two entries answer differently");
  Require(std::memcmp(human, human2.get(), kOutputBufferSize) == 0 &&
              std::memcmp(bar, bar2.get(), kOutputBufferSize) == 0,
          "the two entries write differently");
  Require(humanLength2 == humanLength && barLength2 == barLength,
          "the two entries report different lengths");
  const bool copy = parsed.found && parsed.id == lumodb::kCopyId;
  Require(copy ? notice == lumodb::CopyNoticeText() : notice == nullptr,
          "the notice came back wrongly");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  const auto* split = static_cast<const char*>(std::memchr(bytes, '\0', size));
  const std::size_t topicLength = split ? static_cast<std::size_t>(split - bytes) : size;

  // Exact-size copies, so that a read past either end is caught.
  auto topic = std::make_unique<char[]>(topicLength + 1);
  std::memcpy(topic.get(), bytes, topicLength);
  topic[topicLength] = '\0';
  std::unique_ptr<char[]> message;
  if (split) {
    const std::size_t messageLength = size - topicLength - 1;
    message = std::make_unique<char[]>(messageLength + 1);
    std::memcpy(message.get(), split + 1, messageLength);
    message[messageLength] = '\0';
  }

  auto human = std::make_unique<unsigned char[]>(kOutputBufferSize);
  auto bar = std::make_unique<unsigned char[]>(kOutputBufferSize);
  std::memset(human.get(), kCanary, kOutputBufferSize);
  std::memset(bar.get(), kCanary, kOutputBufferSize);
  int humanLength = kLengthCanary, barLength = kLengthCanary;
  int notices = 0;
  const lumodb::NoticeSink sink{CountNotice, &notices};

  const int code = lumodb::BarcodeEncode(message.get(), reinterpret_cast<char*>(human.get()),
                                         reinterpret_cast<char*>(bar.get()), topic.get(),
                                         &humanLength, &barLength, &sink);

  int id = 0, flagB = 0, flagH = 0;
  const int found = lumodb::ParseTopic(topic.get(), &id, nullptr, nullptr, &flagB, &flagH, nullptr);
  Require(found ? code != lumodb::kTopicNotFound : code == lumodb::kTopicNotFound,
          "the answer to the Topic lookup is wrong");
  Require(id >= 0 && id < lumodb::kSymbologyCount, "ParseTopic gave an id outside the table");
  Require(notices == 0, "the library called up into the user interface");
  CheckTopicEntry(message.get(), topic.get(), code, human.get(), bar.get(), humanLength, barLength);

  const Alphabets& alphabets = kAlphabetTable[id];
  CheckOutput(bar.get(), flagB, barLength, code, alphabets.bar);
  CheckOutput(human.get(), flagH, humanLength, code, alphabets.human);
  if (code != lumodb::kOk) {
    Require(humanLength == kLengthCanary && barLength == kLengthCanary, "an error wrote a length");
    // Every code that comes back has a text of its own.
    char text[128];
    lumodb::BarcodeErrorText(code, topic.get(), text, sizeof(text));
    Require(std::strcmp(text, "Error code not found.") != 0, "a returned code has no text");
  } else {
    if (humanLength != kLengthCanary) Require(humanLength <= kMaxTextLength, "human length");
    if (barLength != kLengthCanary) Require(barLength <= kMaxTextLength, "bar length");
  }
  return 0;
}
