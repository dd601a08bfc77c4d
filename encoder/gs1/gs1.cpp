// SPDX-License-Identifier: MIT
// The element-string reader and writers; the checks are in gs1_checks.cpp.
#include "encoder/gs1/gs1.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "encoder/digits.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The GS byte that WriteSeparatedData puts after a variable-length value so a reader knows where
// that value ends.
constexpr char kGroupSeparator = '\x1D';

// An SSCC or a GTIN: the AIs whose check digit flag A supplies.
bool TakesAddedCheck(std::string_view ai) {
  return ai == "00" || ai == "01" || ai == "02";
}

// Applies flag A to an SSCC or GTIN written without its check digit (or with one to replace).
void AddCheckDigit(Gs1Element& element, bool checkIncluded) {
  if (checkIncluded && !element.value.empty()) element.value.remove_suffix(1);
  // A digit is added only when the value is exactly one short of the row's maximum (13 characters
  // where the maximum is 14) and all digits. Otherwise check stays NUL and CheckElementValue
  // reports the wrong length or characters.
  if (static_cast<int>(element.value.size()) + 1 != element.row->MaxLength()) return;
  if (!AllDigits(element.value)) return;
  element.check = Gs1CheckDigit(element.value);
}

// Takes the next free slot and bumps count. Callers check kMaxGs1Elements first, and the caller
// fills in value. The AI text is at most 4 characters, so it fits ai[5] with its terminator.
Gs1Element& NewElement(Gs1Elements& out, std::string_view ai, const Gs1Ai* row) {
  Gs1Element& element = out.element[out.count++];
  std::memcpy(element.ai, ai.data(), ai.size());
  element.ai[ai.size()] = '\0';
  element.row = row;
  element.check = '\0';
  return element;
}

// A value written with "\(" for each "(" it holds, unescaped into the elements' storage.
bool Unescape(std::string_view written, Gs1Elements& out, std::string_view* value) {
  // Without "\(" the value views the input text itself, so that text must stay alive as long as
  // out is used.
  if (written.find("\\(") == std::string_view::npos) {
    *value = written;
    return true;
  }
  const int start = out.used;
  for (std::size_t i = 0; i < written.size(); ++i) {
    // Only a backslash followed by "(" is dropped; any other backslash is copied as written.
    if (written[i] == '\\' && i + 1 < written.size() && written[i + 1] == '(') ++i;
    // The shared storage is full; storage is not rolled back and the whole parse fails.
    if (out.used == kGs1StorageSize) return false;
    out.storage[out.used++] = written[i];
  }
  *value = std::string_view(out.storage + start, static_cast<std::size_t>(out.used - start));
  return true;
}

// The position of the next "(" that is not written "\(", or the end.
std::size_t NextOpening(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    // A "(" right after a backslash belongs to the value; "\(" at the very start cannot occur
    // because the text starts with an opening.
    if (text[i] == '(' && (i == 0 || text[i - 1] != '\\')) return i;
  }
  return text.size();
}

// "(01)…(17)…": an AI in brackets starts each element, its value runs to the next "(".
int ParseBracketed(std::string_view text, bool checkIncluded, bool addCheck, Gs1Elements& out,
                   Gs1Report report) {
  std::size_t p = 0;
  while (p < text.size()) {
    // p always sits on an unescaped "(": at 0 because the message starts with one, later at the
    // end found by NextOpening.
    const std::size_t close = text.find(')', p + 1);
    if (close == std::string_view::npos) {
      return Explain(report, kGs1UnknownAi, "character %zu: '(' opens an AI that no ')' closes",
                     p + 1);
    }
    const std::string_view ai = text.substr(p + 1, close - p - 1);
    const Gs1Ai* row = FindGs1Ai(ai);
    if (!row) {
      return Explain(report, kGs1UnknownAi,
                     "character %zu: (%.*s) is not a GS1 Application Identifier", p + 1,
                     static_cast<int>(std::min<std::size_t>(ai.size(), 8)), ai.data());
    }
    if (out.count == kMaxGs1Elements)
      return Explain(report, kMatrixTooLong, "more than %d AIs", kMaxGs1Elements);
    // The value runs from after ")" up to the next unescaped "(", or to the end of the text.
    const std::size_t end = NextOpening(text, close + 1);
    Gs1Element& element = NewElement(out, ai, row);
    if (!Unescape(text.substr(close + 1, end - close - 1), out, &element.value)) {
      return Explain(report, kMatrixTooLong, "the element string is too long");
    }
    // Only AIs 00, 01 and 02 get flag A's check-digit handling; every other check digit is
    // verified later by its linter.
    if (addCheck && TakesAddedCheck(ai)) AddCheckDigit(element, checkIncluded);
    p = end;
  }
  return kOk;
}

// "01…17…10…%21…": AIs run together; a value of predefined length ends by its length (one digit
// shorter where flag A supplies the check digit), any other at "%" or the end.
int ParseRunTogether(std::string_view text, bool checkIncluded, bool addCheck, Gs1Elements& out,
                     Gs1Report report) {
  std::size_t p = 0;
  while (p < text.size()) {
    int aiDigits = 0;
    // Tries 2-, 3- and 4-digit prefixes and takes the first one the table holds.
    const Gs1Ai* row = FindAiAtStart(text.substr(p), &aiDigits);
    if (!row) {
      return Explain(report, kGs1UnknownAi,
                     "character %zu: no GS1 Application Identifier starts here", p + 1);
    }
    if (out.count == kMaxGs1Elements)
      return Explain(report, kMatrixTooLong, "more than %d AIs", kMaxGs1Elements);
    const std::string_view ai = text.substr(p, static_cast<std::size_t>(aiDigits));
    Gs1Element& element = NewElement(out, ai, row);
    p += static_cast<std::size_t>(aiDigits);
    std::size_t end;
    // A predefined-length value has no separator, so its length alone says where the next AI
    // starts.
    if (row->predefinedLength) {
      int length = row->MaxLength();
      // With flag A and without flag I, a GTIN is written one digit short (13 for a 14-digit row),
      // so only that many characters are read.
      if (addCheck && !checkIncluded && TakesAddedCheck(ai)) --length;
      // A value cut short by the end of text is taken as it is; the length check in
      // CheckElementValue reports it.
      end = std::min(p + static_cast<std::size_t>(length), text.size());
    } else {
      // A variable-length value runs to the next "%" or to the end of the text.
      end = std::min(text.find('%', p), text.size());
    }
    // The value views the message directly; run-together text has no escapes to undo.
    element.value = text.substr(p, end - p);
    if (addCheck && TakesAddedCheck(ai)) AddCheckDigit(element, checkIncluded);
    p = end;
    // The "%" ending a value is skipped, also one written after a predefined-length value.
    if (p < text.size() && text[p] == '%') ++p;
  }
  return kOk;
}

// Writes the value and then, if flag A added one, its check digit, so the output holds the whole
// value.
bool AppendValue(const Gs1Element& element, char* out, int capacity, int* length) {
  return AppendText(element.value, out, capacity, length) &&
         (!element.check || AppendText(std::string_view(&element.check, 1), out, capacity, length));
}

}  // namespace

const Gs1Ai* FindGs1Ai(std::string_view ai) {
  // lower_bound needs Gs1Ais() sorted ascending by AI text; a neighbour that is not equal means
  // the AI is unknown.
  const std::span<const Gs1Ai> rows = Gs1Ais();
  const auto it =
      std::lower_bound(rows.begin(), rows.end(), ai,
                       [](const Gs1Ai& row, std::string_view key) { return row.ai < key; });
  return it != rows.end() && ai == it->ai ? &*it : nullptr;
}

const Gs1Ai* FindAiAtStart(std::string_view text, int* aiDigits) {
  // Shortest first: for "0109…" the 2-digit "01" is found before "010" or "0109" are tried.
  for (int digits = 2; digits <= 4 && static_cast<std::size_t>(digits) <= text.size(); ++digits) {
    const Gs1Ai* row = FindGs1Ai(text.substr(0, static_cast<std::size_t>(digits)));
    if (row) {
      *aiDigits = digits;
      return row;
    }
  }
  return nullptr;
}

int Explain(Gs1Report report, int code, const char* format, ...) {
  // Without a buffer only the code is returned. vsnprintf cuts the reason to capacity and keeps it
  // terminated.
  if (report.text && report.capacity > 0) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(report.text, static_cast<std::size_t>(report.capacity), format, args);
    va_end(args);
  }
  return code;
}

int ParseElementString(std::string_view message, bool checkIncluded, bool addCheck,
                       Gs1Elements& out, Gs1Report report) {
  // Both counters are reset so one Gs1Elements can be reused; values from an earlier parse that
  // viewed storage become meaningless.
  out.count = 0;
  out.used = 0;
  // A leading "(" selects the bracketed form; anything else is read as run together.
  const int error = message.starts_with('(')
                        ? ParseBracketed(message, checkIncluded, addCheck, out, report)
                        : ParseRunTogether(message, checkIncluded, addCheck, out, report);
  if (error != kOk) return error;
  // An empty message parses without error but yields no element, which is refused here.
  if (out.count == 0) return Explain(report, kGs1UnknownAi, "no GS1 Application Identifier");
  // Values are checked only after the whole string is split, and the rules between AIs only once
  // every value has passed.
  for (int i = 0; i < out.count; ++i) {
    const int valueError = CheckElementValue(out.element[i], report);
    if (valueError != kOk) return valueError;
  }
  return CheckAssociations(out, report);
}

std::string_view TakeUntil(std::string_view& list, char separator) {
  // For "22,10,21|235" and ',' this returns "22" and leaves "10,21|235". Without a separator the
  // whole list is returned and list becomes empty.
  const std::size_t at = list.find(separator);
  const std::string_view first = list.substr(0, at);
  list = at == std::string_view::npos ? std::string_view() : list.substr(at + 1);
  return first;
}

bool AppendText(std::string_view text, char* out, int capacity, int* length) {
  // Room is needed for the terminator too: with capacity 10 and length 7, three more characters
  // fail because 10 >= 10.
  if (*length + static_cast<int>(text.size()) >= capacity) return false;
  std::memcpy(out + *length, text.data(), text.size());
  *length += static_cast<int>(text.size());
  out[*length] = '\0';
  return true;
}

int WriteSeparatedData(const Gs1Elements& elements, char* out, int capacity) {
  int length = 0;
  // Even an empty result needs one byte for its terminator.
  if (capacity < 1) return -1;
  out[0] = '\0';
  for (int i = 0; i < elements.count; ++i) {
    const Gs1Element& element = elements.element[i];
    if (!AppendText(element.ai, out, capacity, &length) ||
        !AppendValue(element, out, capacity, &length)) {
      return -1;
    }
    // A predefined-length value ends by its length, and the last value ends with the data, so
    // neither needs GS.
    const bool separated = !element.row->predefinedLength && i + 1 < elements.count;
    if (separated && !AppendText(std::string_view(&kGroupSeparator, 1), out, capacity, &length)) {
      return -1;
    }
  }
  return length;
}

int WriteGs1Text(const Gs1Elements& elements, char* out, int capacity) {
  int length = 0;
  if (capacity < 1) return -1;
  out[0] = '\0';
  for (int i = 0; i < elements.count; ++i) {
    const Gs1Element& element = elements.element[i];
    // Elements are joined by a space, each written as "(AI) value" with the added check digit
    // included.
    if ((i > 0 && !AppendText(" ", out, capacity, &length)) ||
        !AppendText("(", out, capacity, &length) ||
        !AppendText(element.ai, out, capacity, &length) ||
        !AppendText(") ", out, capacity, &length) ||
        !AppendValue(element, out, capacity, &length)) {
      return -1;
    }
  }
  return length;
}

int WriteBracketedElements(const Gs1Elements& elements, char* out, int capacity) {
  int length = 0;
  if (capacity < 1) return -1;
  out[0] = '\0';
  for (int i = 0; i < elements.count; ++i) {
    const Gs1Element& element = elements.element[i];
    if (!AppendText("(", out, capacity, &length) ||
        !AppendText(element.ai, out, capacity, &length) ||
        !AppendText(")", out, capacity, &length)) {
      return -1;
    }
    for (int k = 0; k < element.Length(); ++k) {
      const char c = element.At(k);
      // Each "(" in a value is escaped so ParseBracketed reads the output back into the same
      // elements; At includes the added check digit.
      if ((c == '(' && !AppendText("\\", out, capacity, &length)) ||
          !AppendText(std::string_view(&c, 1), out, capacity, &length)) {
        return -1;
      }
    }
  }
  return length;
}

}  // namespace lumodb
