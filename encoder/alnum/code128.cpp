// SPDX-License-Identifier: MIT
// Code 128 with the automatic choice of subsets A, B and C or a limit to one of them, and its
// UCC/EAN-128 form with FNC1 and the modulo 10 check digit.
#include "encoder/alnum/code128.h"

#include <cstring>
#include <span>
#include <string_view>

#include "encoder/digits.h"
#include "encoder/gs1/gs1.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

constexpr int kShift = 98;
constexpr int kFnc1 = 102;
constexpr int kStartA = 103;
constexpr int kStop = 106;
constexpr int kCheckModulus = 103;

// Symbol values that neither carry data nor depend on the subset: the check value and STOP.
constexpr int kClosingValues = 2;

// Indexed by current subset (A, B, C) and target (A, B, C, SHIFT): the value that leaves the
// current subset for the target, or kNoChange where there is none.
constexpr int kNoChange = -1;
constexpr int kShiftColumn = 3;
constexpr int Code128ChangeTable[3][4] = {
    {kNoChange, 100, 99, kShift},
    {101, kNoChange, 99, kShift},
    {101, 100, kNoChange, kNoChange},
};

// The options that limit the symbol to one subset; every other option leaves the choice automatic.
struct SubsetOption {
  char option;
  Code128Subset subset;
};
constexpr SubsetOption kPlainSubsetOptions[] = {
    {'1', Code128Subset::kA}, {'2', Code128Subset::kB}, {'3', Code128Subset::kC}};
// With and without "%" as FNC1 in the dialog's words; the UCC/EAN-128 form always has it.
constexpr SubsetOption kUccSubsetOptions[] = {{'2', Code128Subset::kA}, {'3', Code128Subset::kB},
                                              {'4', Code128Subset::kC}, {'5', Code128Subset::kA},
                                              {'6', Code128Subset::kB}, {'7', Code128Subset::kC}};

// An SSCC is "00" and 17 digits, a GTIN-14 "01" or "02" and 13; the identifier takes two.
constexpr std::size_t kAiLength = 2;
constexpr std::size_t kSsccLength = kAiLength + 17;
constexpr std::size_t kGtin14Length = kAiLength + 13;

// The character that the font draws STOP with: the last one of the table.
constexpr char kStopCharacter = Code128FontTable[sizeof(Code128FontTable) - 2];
static_assert(kStopCharacter == '#');
static_assert(sizeof(Code128FontTable) - 1 == 2 * kStop + 1);
// Two characters for every value but STOP, one for STOP.
static_assert(2 * (kCode128MaxValues - 1) + 1 <= kMaxOutputLength);
static_assert(kCode128MaxText + 1 <= kMaxOutputLength);

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 31;
}
bool IsLowerGroup(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 96 && u <= 127;
}

int Index(Code128Subset subset) {
  return static_cast<int>(subset);
}

// Leaves the current subset for another one.
void ChangeSubset(Code128Subset& current, Code128Subset target, Code128Values& values) {
  values.Append(Code128ChangeTable[Index(current)][Index(target)]);
  current = target;
}

// A digit that is left over from a run of pairs goes to subset A or B, whichever the text ahead
// needs, with its own value; returns the position after it.
int EncodeLoneDigit(const char* text, int position, Code128Subset& current, Code128Values& values) {
  ChangeSubset(current, NeedsSubsetA(text, position) ? Code128Subset::kA : Code128Subset::kB,
               values);
  values.Append(Code128CharValue(text[position]));
  return position + 1;
}

// Takes the character at position by the first rule that applies and returns the position
// after what it consumed (the same position when only the subset changed).
int EncodeNextCharacter(const char* text, int position, char fnc1, Code128Subset& current,
                        Code128Values& values) {
  const char c = text[position];
  if (fnc1 && c == fnc1) {
    values.Append(kFnc1);
    return position + 1;
  }
  if (current != Code128Subset::kC) {
    const int run = DigitRunLength(text, position);
    if (run >= 4) {
      if (run % 2 != 0) values.Append(Code128CharValue(text[position++]));
      ChangeSubset(current, Code128Subset::kC, values);
      return PackDigitPairs(text, position, values);
    }
  }
  switch (current) {
    case Code128Subset::kA:
      if (IsLowerGroup(c)) {
        if (NeedsSubsetA(text, position + 1)) {
          values.Append(Code128ChangeTable[Index(current)][kShiftColumn]);
        } else {
          ChangeSubset(current, Code128Subset::kB, values);
        }
      }
      values.Append(Code128CharValue(c));
      return position + 1;
    case Code128Subset::kB:
      if (IsControl(c)) {
        if (IsLowerGroup(text[position + 1])) {
          values.Append(Code128ChangeTable[Index(current)][kShiftColumn]);
        } else {
          ChangeSubset(current, Code128Subset::kA, values);
        }
      }
      values.Append(Code128CharValue(c));
      return position + 1;
    case Code128Subset::kC:
      if (!IsDigit(c)) {
        ChangeSubset(current, NeedsSubsetA(text, position) ? Code128Subset::kA : Code128Subset::kB,
                     values);
        return position;
      }
      position = PackDigitPairs(text, position, values);
      if (IsDigit(text[position])) position = EncodeLoneDigit(text, position, current, values);
      return position;
  }
  return position + 1;
}

// The limit error of a working text in one subset (0 when every character fits). The check digit
// still to be appended (NUL for none) counts for the length of the last digit run.
int SubsetLimitError(std::string_view text, char checkDigit, char fnc1, Code128Subset subset) {
  switch (subset) {
    case Code128Subset::kA:
      for (char c : text) {
        if (IsLowerGroup(c)) return kCode128LowerCaseInA;
      }
      return kOk;
    case Code128Subset::kB:
      for (char c : text) {
        if (IsControl(c)) return kCode128ControlInB;
      }
      return kOk;
    case Code128Subset::kC:
      break;
  }
  // A character that subset C cannot hold outranks an odd run anywhere in the text.
  for (char c : text) {
    if (!IsDigit(c) && !(fnc1 && c == fnc1)) return kDigitsOnly;
  }
  int run = 0;
  for (char c : text) {
    if (IsDigit(c)) {
      ++run;
    } else {
      if (run % 2 != 0) return kCode128OddDigitsInC;
      run = 0;
    }
  }
  if (checkDigit != '\0') ++run;
  return run % 2 != 0 ? kCode128OddDigitsInC : kOk;
}

// Every data character in the one subset that the symbol starts in; the text has passed
// SubsetLimitError. Stops early once the values cannot fit.
void EncodeInOneSubset(const char* text, char fnc1, Code128Subset subset, Code128Values& values) {
  int position = 0;
  while (text[position] != '\0' && values.count <= kCode128MaxValues - kClosingValues) {
    if (fnc1 && text[position] == fnc1) {
      values.Append(kFnc1);
      ++position;
    } else if (subset == Code128Subset::kC) {
      const int next = PackDigitPairs(text, position, values);
      if (next == position) return;  // cannot happen after the limit test; never loop on it
      position = next;
    } else {
      values.Append(Code128CharValue(text[position++]));
    }
  }
}

// The automatic choice of subsets from the start subset on.
void EncodeAutomatic(const char* text, char fnc1, Code128Subset current, Code128Values& values) {
  int position = 0;
  if (current == Code128Subset::kC) {
    position = PackDigitPairs(text, position, values);
    if (IsDigit(text[position])) position = EncodeLoneDigit(text, position, current, values);
  }
  while (text[position] != '\0' && values.count <= kCode128MaxValues - kClosingValues) {
    position = EncodeNextCharacter(text, position, fnc1, current, values);
  }
}

}  // namespace

Code128Mode Code128ModeFor(Code128Form form, char optionChar) {
  Code128Mode mode;
  mode.form = form;
  const std::span<const SubsetOption> options =
      form == Code128Form::kUcc ? std::span<const SubsetOption>(kUccSubsetOptions)
                                : std::span<const SubsetOption>(kPlainSubsetOptions);
  for (const SubsetOption& o : options) {
    if (o.option == optionChar) {
      mode.limited = true;
      mode.subset = o.subset;
    }
  }
  return mode;
}

Code128Subset Code128StartSet(const char* text) {
  if (DigitRunLength(text, 0) >= 4) return Code128Subset::kC;
  return NeedsSubsetA(text, 0) ? Code128Subset::kA : Code128Subset::kB;
}

bool NeedsSubsetA(const char* text, int position) {
  for (const char* p = text + position; *p != '\0'; ++p) {
    if (IsControl(*p)) return true;
    if (IsLowerGroup(*p)) return false;
  }
  return false;
}

int DigitRunLength(const char* text, int position) {
  int run = 0;
  while (IsDigit(text[position + run])) ++run;
  return run;
}

int PackDigitPairs(const char* text, int position, Code128Values& values) {
  while (IsDigit(text[position]) && IsDigit(text[position + 1])) {
    values.Append(10 * (text[position] - '0') + (text[position + 1] - '0'));
    position += 2;
  }
  return position;
}

int Code128CheckValue(const Code128Values& values) {
  // At most 256 values below 107 with weights below 256: the sum fits an int, so one modulo at
  // the end serves.
  int sum = values.value[0];
  for (int place = 1; place < values.count; ++place) sum += values.value[place] * place;
  return sum % kCheckModulus;
}

char UccWorkingCheckDigit(std::string_view text) {
  const bool sscc = text.size() == kSsccLength && text.starts_with("00");
  const bool gtin14 =
      text.size() == kGtin14Length && (text.starts_with("01") || text.starts_with("02"));
  if ((sscc || gtin14) && AllDigits(text)) return Gs1CheckDigit(text.substr(kAiLength));
  return Gs1CheckDigit(text);
}

int Code128CharValue(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 32 ? u - 32 : u + 64;
}

int BuildCode128Symbol(const char* message, int checkIncluded, int addCheck, Code128Mode mode,
                       Code128Symbol& symbol) {
  symbol.textLength = 0;
  symbol.values.count = 0;
  std::size_t length = std::strlen(message);
  const bool ucc = mode.form == Code128Form::kUcc;
  const char fnc1 = ucc ? mode.fnc1 : '\0';
  // The UCC/EAN-128 form keeps a message's own check digit unless flag A replaces it.
  if (checkIncluded && (!ucc || addCheck)) --length;
  const std::string_view working(message, length);
  for (char c : working) {
    if (static_cast<unsigned char>(c) > 127) return kCode128AsciiAbove127;
  }
  const char checkDigit = ucc && addCheck ? UccWorkingCheckDigit(working) : '\0';
  if (mode.limited) {
    const int error = SubsetLimitError(working, checkDigit, fnc1, mode.subset);
    if (error != kOk) return error;
  }
  // Every character costs at least half a value, so a longer text cannot fit.
  if (length > static_cast<std::size_t>(kCode128MaxText)) return kMessageTooLong;

  char* text = symbol.text;
  std::memcpy(text, message, length);
  if (checkDigit != '\0') text[length++] = checkDigit;
  text[length] = '\0';
  symbol.textLength = static_cast<int>(length);

  Code128Values& values = symbol.values;
  const Code128Subset start = mode.limited ? mode.subset : Code128StartSet(text);
  values.Append(kStartA + Index(start));
  if (ucc) values.Append(kFnc1);
  if (mode.limited) {
    EncodeInOneSubset(text, fnc1, start, values);
  } else {
    EncodeAutomatic(text, fnc1, start, values);
  }
  if (values.count > kCode128MaxValues - kClosingValues) return kMessageTooLong;
  values.Append(Code128CheckValue(values));
  values.Append(kStop);
  return kOk;
}

namespace {

// True when a message starts with an AI in brackets, "(01)…": it is then a GS1 element string.
bool StartsWithBracketedAi(const char* message) {
  if (message[0] != '(') return false;
  int digits = 0;
  while (IsDigit(message[1 + digits])) ++digits;
  return digits >= 2 && digits <= 4 && message[1 + digits] == ')';
}

// The GS1 checks' codes in UCC/EAN-128's own list.
int UccGs1Error(int gs1Error) {
  switch (gs1Error) {
    case kGs1UnknownAi:
      return kUccUnknownAi;
    case kGs1BadData:
      return kUccBadData;
    case kGs1BadCheckDigit:
      return kUccBadCheckDigit;
    case kGs1BadAssociation:
      return kUccBadAssociation;
    default:
      return kMessageTooLong;
  }
}

// A marker of FNC1 in a working text that GS1 data never holds, so no value is mistaken for one.
constexpr char kGs1Fnc1Marker = '^';

int EncodeInForm(Code128Form form, const EncodeRequest& request, EncodeResult& result) {
  Code128Symbol symbol;
  Code128Mode mode = Code128ModeFor(form, request.option);
  const char* message = request.message;
  bool checkIncluded = request.checkIncluded, addCheck = request.addCheck;
  // A bracketed element string: read and checked by the AI table, run together with FNC1 where a
  // value has no predefined length; the check digit of flag A is added while reading.
  Gs1Elements elements;
  char gs1Data[kCode128MaxText + 2];
  char gs1Text[kMaxOutputLength + 1];
  int gs1TextLength = -1;
  if (form == Code128Form::kUcc && StartsWithBracketedAi(message)) {
    const int gs1Error = ParseElementString(message, checkIncluded, addCheck, elements,
                                            Gs1Report{result.detail, result.detailCapacity});
    if (gs1Error != kOk) return UccGs1Error(gs1Error);
    if (WriteSeparatedData(elements, gs1Data, sizeof gs1Data) < 0) return kMessageTooLong;
    for (char* c = gs1Data; *c; ++c) {
      if (*c == '\x1D') *c = kGs1Fnc1Marker;
    }
    gs1TextLength = WriteGs1Text(elements, gs1Text, sizeof gs1Text);
    if (gs1TextLength < 0) return kMessageTooLong;
    message = gs1Data;
    mode.fnc1 = kGs1Fnc1Marker;
    checkIncluded = addCheck = false;
  }
  const int error = BuildCode128Symbol(message, checkIncluded, addCheck, mode, symbol);
  if (error != kOk) return error;

  char bar[2 * kCode128MaxValues];
  int barLength = 0;
  for (int i = 0; i + 1 < symbol.values.count; ++i) {
    const int v = symbol.values.value[i];
    bar[barLength++] = Code128FontTable[2 * v];
    bar[barLength++] = Code128FontTable[2 * v + 1];
  }
  bar[barLength++] = kStopCharacter;

  if (gs1TextLength >= 0) {
    WriteEncoderResult(gs1Text, gs1TextLength, bar, barLength, result);
  } else {
    WriteEncoderResult(symbol.text, symbol.textLength, bar, barLength, result);
  }
  return kOk;
}

}  // namespace

int EncodeCode128(const EncodeRequest& request, EncodeResult& result) {
  return EncodeInForm(Code128Form::kPlain, request, result);
}

int EncodeUccEan128(const EncodeRequest& request, EncodeResult& result) {
  return EncodeInForm(Code128Form::kUcc, request, result);
}

}  // namespace lumodb
