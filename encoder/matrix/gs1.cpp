// SPDX-License-Identifier: MIT
// The GS1 element-string reader. The AI table gives each AI's format as the GS1 General
// Specifications list it; the symbol library checks the finer rules (dates, code lists) again.
#include "encoder/matrix/gs1.h"

#include <cstring>

#include "encoder/digits.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// One row per AI or run of AIs of one format: first, last, AI digits, value length min and max,
// leading digits, digits covered by a check digit.
// clang-format off
constexpr AiFormat kAiTable[] = {
    {0,    0,    2, 18, 18, kAllDigits, 18},  // SSCC
    {1,    3,    2, 14, 14, kAllDigits, 14},  // GTIN, content, made-to-order GTIN
    {10,   10,   2, 1,  20, 0,          0},   // batch or lot
    {11,   13,   2, 6,  6,  kAllDigits, 0},   // production, due, packaging date
    {15,   17,   2, 6,  6,  kAllDigits, 0},   // best before, sell by, expiry
    {20,   20,   2, 2,  2,  kAllDigits, 0},   // variant
    {21,   22,   2, 1,  20, 0,          0},   // serial, consumer product variant
    {235,  235,  3, 1,  28, 0,          0},
    {240,  241,  3, 1,  30, 0,          0},
    {242,  242,  3, 1,  6,  kAllDigits, 0},
    {243,  243,  3, 1,  20, 0,          0},
    {250,  251,  3, 1,  30, 0,          0},
    {253,  253,  3, 13, 30, 13,         13},  // GDTI
    {254,  254,  3, 1,  20, 0,          0},
    {255,  255,  3, 13, 25, kAllDigits, 13},  // GCN
    {30,   30,   2, 1,  8,  kAllDigits, 0},
    {3100, 3169, 4, 6,  6,  kAllDigits, 0},   // trade measures
    {3200, 3379, 4, 6,  6,  kAllDigits, 0},
    {3400, 3579, 4, 6,  6,  kAllDigits, 0},   // logistic measures
    {3600, 3699, 4, 6,  6,  kAllDigits, 0},
    {37,   37,   2, 1,  8,  kAllDigits, 0},
    {3900, 3909, 4, 1,  15, kAllDigits, 0},   // amounts
    {3910, 3919, 4, 4,  18, kAllDigits, 0},
    {3920, 3929, 4, 1,  15, kAllDigits, 0},
    {3930, 3939, 4, 4,  18, kAllDigits, 0},
    {3940, 3943, 4, 4,  4,  kAllDigits, 0},
    {3950, 3955, 4, 6,  6,  kAllDigits, 0},
    {400,  401,  3, 1,  30, 0,          0},
    {402,  402,  3, 17, 17, kAllDigits, 17},  // GSIN
    {403,  403,  3, 1,  30, 0,          0},
    {410,  417,  3, 13, 13, kAllDigits, 13},  // GLNs
    {420,  420,  3, 1,  20, 0,          0},
    {421,  421,  3, 4,  12, 3,          0},
    {422,  422,  3, 3,  3,  kAllDigits, 0},
    {423,  423,  3, 3,  15, kAllDigits, 0},
    {424,  424,  3, 3,  3,  kAllDigits, 0},
    {425,  425,  3, 3,  15, kAllDigits, 0},
    {426,  426,  3, 3,  3,  kAllDigits, 0},
    {427,  427,  3, 1,  3,  0,          0},
    {4300, 4333, 4, 1,  70, 0,          0},   // consignment addresses and handling
    {7001, 7001, 4, 13, 13, kAllDigits, 0},
    {7002, 7002, 4, 1,  30, 0,          0},
    {7003, 7003, 4, 10, 10, kAllDigits, 0},
    {7004, 7004, 4, 1,  4,  kAllDigits, 0},
    {7005, 7005, 4, 1,  12, 0,          0},
    {7006, 7006, 4, 6,  6,  kAllDigits, 0},
    {7007, 7007, 4, 6,  12, kAllDigits, 0},
    {7008, 7008, 4, 1,  3,  0,          0},
    {7009, 7009, 4, 1,  10, 0,          0},
    {7010, 7010, 4, 1,  2,  0,          0},
    {7011, 7011, 4, 6,  10, kAllDigits, 0},
    {7020, 7022, 4, 1,  20, 0,          0},
    {7023, 7023, 4, 1,  30, 0,          0},
    {7030, 7039, 4, 4,  30, 3,          0},
    {7040, 7041, 4, 1,  4,  0,          0},
    {710,  716,  3, 1,  20, 0,          0},   // national healthcare reimbursement numbers
    {7230, 7239, 4, 3,  30, 0,          0},
    {7240, 7240, 4, 1,  20, 0,          0},
    {7241, 7241, 4, 2,  2,  kAllDigits, 0},
    {7242, 7242, 4, 1,  25, 0,          0},
    {7250, 7259, 4, 1,  90, 0,          0},   // patient and care data
    {8001, 8001, 4, 14, 14, kAllDigits, 0},
    {8002, 8002, 4, 1,  20, 0,          0},
    {8003, 8003, 4, 14, 30, 14,         14},  // GRAI
    {8004, 8004, 4, 1,  30, 0,          0},   // GIAI
    {8005, 8005, 4, 6,  6,  kAllDigits, 0},
    {8006, 8006, 4, 18, 18, kAllDigits, 14},  // ITIP
    {8007, 8007, 4, 1,  34, 0,          0},
    {8008, 8008, 4, 8,  12, kAllDigits, 0},
    {8009, 8009, 4, 1,  50, 0,          0},
    {8010, 8010, 4, 1,  30, 0,          0},   // CPID
    {8011, 8011, 4, 1,  12, kAllDigits, 0},
    {8012, 8012, 4, 1,  20, 0,          0},
    {8013, 8013, 4, 1,  25, 0,          0},   // GMN
    {8017, 8018, 4, 18, 18, kAllDigits, 18},  // GSRN
    {8019, 8019, 4, 1,  10, kAllDigits, 0},
    {8020, 8020, 4, 1,  25, 0,          0},
    {8026, 8026, 4, 18, 18, kAllDigits, 14},
    {8030, 8030, 4, 1,  90, 0,          0},
    {8110, 8110, 4, 1,  70, 0,          0},
    {8111, 8111, 4, 4,  4,  kAllDigits, 0},
    {8112, 8112, 4, 1,  70, 0,          0},
    {8200, 8200, 4, 1,  70, 0,          0},
    {90,   90,   2, 1,  30, 0,          0},
    {91,   99,   2, 1,  90, 0,          0},   // company internal
};
// clang-format on

// The two-digit starts of AIs whose values have a predefined length: no separator follows them.
constexpr bool HasPredefinedLength(int firstTwo) {
  return firstTwo <= 4 || (firstTwo >= 11 && firstTwo <= 20) ||
         (firstTwo >= 31 && firstTwo <= 36) || firstTwo == 41;
}

// An SSCC or a GTIN: the AIs whose check digit flag A supplies.
constexpr bool TakesAddedCheck(const AiFormat& format) {
  return format.aiDigits == 2 && format.first <= 3;
}

// GS1's character set 82: the printable ASCII characters less space # $ @ [ \ ] ^ ` { | } ~.
constexpr bool IsCset82(char c) {
  if (c < '!' || c > 'z') return false;
  return std::strchr("#$@[\\]^`", c) == nullptr;
}

int Number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = 10 * n + DigitValue(c);
  return n;
}

}  // namespace

int CheckElementValue(const Gs1Element& element) {
  const AiFormat& format = *element.format;
  const int length = element.Length();
  if (length < format.minLength || length > format.maxLength) return kGs1BadData;
  const int leading = format.leadingDigits == kAllDigits ? length : format.leadingDigits;
  for (int i = 0; i < length; ++i) {
    const char c = element.At(i);
    if (i < leading ? !IsDigit(c) : !IsCset82(c)) return kGs1BadData;
  }
  if (format.checkedLength > 0 && !element.check) {
    const std::string_view checked = element.value.substr(0, format.checkedLength);
    if (Gs1CheckDigit(checked.substr(0, checked.size() - 1)) != checked.back()) {
      return kGs1BadCheckDigit;
    }
  }
  return kOk;
}

namespace {

// Applies flag A to an SSCC or GTIN written without its check digit (or with one to replace).
void AddCheckDigit(Gs1Element& element, bool checkIncluded) {
  if (checkIncluded && !element.value.empty()) element.value.remove_suffix(1);
  if (static_cast<int>(element.value.size()) + 1 != element.format->checkedLength) return;
  if (!AllDigits(element.value)) return;
  element.check = Gs1CheckDigit(element.value);
}

void SetAi(Gs1Element& element, std::string_view ai) {
  std::memcpy(element.ai, ai.data(), ai.size());
  element.ai[ai.size()] = '\0';
}

// "(01)…(17)…": an AI in brackets starts each element, its value runs to the next "(".
int ParseBracketed(std::string_view text, bool checkIncluded, bool addCheck, Gs1Elements& out) {
  std::size_t p = 0;
  while (p < text.size()) {
    if (text[p] != '(') return kGs1UnknownAi;
    const std::size_t close = text.find(')', p + 1);
    if (close == std::string_view::npos) return kGs1UnknownAi;
    const std::string_view ai = text.substr(p + 1, close - p - 1);
    int aiDigits = 0;
    const AiFormat* format = FindAi(ai, &aiDigits);
    if (!format || aiDigits != static_cast<int>(ai.size())) return kGs1UnknownAi;
    if (out.count == kMaxGs1Elements) return kMatrixTooLong;
    std::size_t end = text.find('(', close + 1);
    if (end == std::string_view::npos) end = text.size();
    Gs1Element& element = out.element[out.count++];
    SetAi(element, ai);
    element.format = format;
    element.value = text.substr(close + 1, end - close - 1);
    if (addCheck && TakesAddedCheck(*format)) AddCheckDigit(element, checkIncluded);
    p = end;
  }
  return kOk;
}

// "01…17…10…%21…": AIs run together; a value of predefined length ends by its length (one digit
// shorter where flag A supplies the check digit), any other at "%" or the end.
int ParseRunTogether(std::string_view text, bool checkIncluded, bool addCheck, Gs1Elements& out) {
  std::size_t p = 0;
  while (p < text.size()) {
    int aiDigits = 0;
    const AiFormat* format = FindAi(text.substr(p), &aiDigits);
    if (!format) return kGs1UnknownAi;
    if (out.count == kMaxGs1Elements) return kMatrixTooLong;
    Gs1Element& element = out.element[out.count++];
    SetAi(element, text.substr(p, static_cast<std::size_t>(aiDigits)));
    element.format = format;
    p += static_cast<std::size_t>(aiDigits);
    std::size_t end;
    if (HasPredefinedLength(Number(text.substr(p - aiDigits, 2)))) {
      int length = format->maxLength;
      if (addCheck && !checkIncluded && TakesAddedCheck(*format)) --length;
      end = p + static_cast<std::size_t>(length);
      if (end > text.size()) end = text.size();
    } else {
      end = text.find('%', p);
      if (end == std::string_view::npos) end = text.size();
    }
    element.value = text.substr(p, end - p);
    if (addCheck && TakesAddedCheck(*format)) AddCheckDigit(element, checkIncluded);
    p = end;
    if (p < text.size() && text[p] == '%') ++p;
  }
  return kOk;
}

}  // namespace

const AiFormat* FindAi(std::string_view text, int* aiDigits) {
  for (int digits = 2; digits <= 4; ++digits) {
    if (text.size() < static_cast<std::size_t>(digits)) return nullptr;
    if (!AllDigits(text.substr(0, static_cast<std::size_t>(digits)))) return nullptr;
    const int ai = Number(text.substr(0, static_cast<std::size_t>(digits)));
    for (const AiFormat& format : kAiTable) {
      if (format.aiDigits == digits && ai >= format.first && ai <= format.last) {
        *aiDigits = digits;
        return &format;
      }
    }
  }
  return nullptr;
}

int ParseElementString(std::string_view message, bool checkIncluded, bool addCheck,
                       Gs1Elements& out) {
  out.count = 0;
  const int error = message.starts_with('(')
                        ? ParseBracketed(message, checkIncluded, addCheck, out)
                        : ParseRunTogether(message, checkIncluded, addCheck, out);
  if (error != kOk) return error;
  if (out.count == 0) return kGs1UnknownAi;
  for (int i = 0; i < out.count; ++i) {
    const int valueError = CheckElementValue(out.element[i]);
    if (valueError != kOk) return valueError;
  }
  return kOk;
}

bool AppendText(std::string_view text, char* out, int capacity, int* length) {
  if (*length + static_cast<int>(text.size()) >= capacity) return false;
  std::memcpy(out + *length, text.data(), text.size());
  *length += static_cast<int>(text.size());
  out[*length] = '\0';
  return true;
}

namespace {

bool AppendValue(const Gs1Element& element, char* out, int capacity, int* length) {
  return AppendText(element.value, out, capacity, length) &&
         (!element.check || AppendText(std::string_view(&element.check, 1), out, capacity, length));
}

int WriteElements(const Gs1Elements& elements, std::string_view open, std::string_view close,
                  std::string_view between, char* out, int capacity) {
  int length = 0;
  if (capacity < 1) return -1;
  out[0] = '\0';
  for (int i = 0; i < elements.count; ++i) {
    const Gs1Element& element = elements.element[i];
    if ((i > 0 && !AppendText(between, out, capacity, &length)) ||
        !AppendText(open, out, capacity, &length) ||
        !AppendText(element.ai, out, capacity, &length) ||
        !AppendText(close, out, capacity, &length) ||
        !AppendValue(element, out, capacity, &length)) {
      return -1;
    }
  }
  return length;
}

}  // namespace

int WriteBracketedAis(const Gs1Elements& elements, char* out, int capacity) {
  return WriteElements(elements, "[", "]", "", out, capacity);
}

int WriteGs1Text(const Gs1Elements& elements, char* out, int capacity) {
  return WriteElements(elements, "(", ") ", " ", out, capacity);
}

}  // namespace lumodb
