// SPDX-License-Identifier: MIT
#include "encoder/gs1/gs1_fields.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "encoder/digits.h"
#include "encoder/gs1/ai_table.h"
#include "encoder/registry.h"

namespace lumodb {
namespace {

namespace chrono = std::chrono;

// How a date AI writes its date: YYMMDD or YYYYMMDD.
enum class DateForm { kNone, kYymmdd, kYyyymmdd };

// A date AI as the joiner reads it: its form, and the longest value of its own form (7007 may
// hold a range of two dates, 7011 a time after the date).
struct DateAi {
  DateForm form;
  int ownMaxLength;
};

// A spreadsheet's day 0; sys_days counts from 1970-01-01, day 25569 of the spreadsheet.
constexpr int kSerialOf1970 = 25569;
// The last day a spreadsheet stores: 9999-12-31.
constexpr long kLastSerial = 2958465;
// YYMMDD leaves the century to the reader: only the years it reads the same way today.
constexpr int kFirstTwoDigitYear = 2000;
constexpr int kLastTwoDigitYear = 2099;

int Number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = 10 * n + DigitValue(c);
  return n;
}

// An AI whose value starts with a date, as the AI table gives it.
bool FindDateAi(std::string_view ai, DateAi* date) {
  const Gs1Ai* row = FindGs1Ai(ai);
  if (!row || row->componentCount == 0) return false;
  const Gs1Component& first = row->components[0];
  if (!first.IsDate() && !first.IsLongDate()) return false;
  *date = {first.IsLongDate() ? DateForm::kYyyymmdd : DateForm::kYymmdd, row->MaxLength()};
  return true;
}

int DateLength(DateForm form) {
  return form == DateForm::kYyyymmdd ? 8 : 6;
}

// Where the join is written: out[length, capacity - 1), always terminated.
struct Writer {
  char* out;
  int capacity;
  int length = 0;
  bool overflow = false;

  void Put(char c) {
    if (length + 1 >= capacity) {
      overflow = true;
      return;
    }
    out[length++] = c;
    out[length] = '\0';
  }
  void Put(std::string_view text) {
    for (char c : text) Put(c);
  }
};

// Reads YYYY-MM-DD; false when the text is not exactly that or the day does not exist.
bool ReadIsoDate(std::string_view text, chrono::year_month_day* date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const std::string_view year = text.substr(0, 4), month = text.substr(5, 2),
                         day = text.substr(8, 2);
  if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return false;
  *date = chrono::year_month_day(chrono::year(Number(year)),
                                 chrono::month(static_cast<unsigned>(Number(month))),
                                 chrono::day(static_cast<unsigned>(Number(day))));
  return date->ok();
}

// Reads a spreadsheet date serial: a whole number of days from 1 to 9999-12-31.
bool ReadSerial(std::string_view text, chrono::year_month_day* date) {
  if (text.empty() || text.size() > 7 || !AllDigits(text)) return false;
  const long serial = Number(text);
  if (serial < 1 || serial > kLastSerial) return false;
  *date = chrono::year_month_day(chrono::sys_days(chrono::days(serial - kSerialOf1970)));
  return true;
}

// Writes number as digits decimal digits and a terminator.
void WriteDigits(unsigned number, int digits, char* text) {
  text[digits] = '\0';
  for (int i = digits; i-- > 0; number /= 10) text[i] = DigitChar(static_cast<int>(number % 10));
}

// Writes date in form into text (9 bytes); false with why when YYMMDD cannot say its year.
bool FormatDate(const chrono::year_month_day& date, DateForm form, std::string_view ai, char* text,
                char* why, int whySize) {
  const int year = static_cast<int>(date.year());
  const unsigned month = static_cast<unsigned>(date.month());
  const unsigned day = static_cast<unsigned>(date.day());
  if (form == DateForm::kYyyymmdd) {
    WriteDigits(static_cast<unsigned>(year) * 10000 + month * 100 + day, 8, text);
    return true;
  }
  if (year < kFirstTwoDigitYear || year > kLastTwoDigitYear) {
    std::snprintf(why, static_cast<std::size_t>(whySize),
                  "AI (%.*s): %04d-%02u-%02u is outside the years %d to %d that YYMMDD writes",
                  static_cast<int>(ai.size()), ai.data(), year, month, day, kFirstTwoDigitYear,
                  kLastTwoDigitYear);
    return false;
  }
  WriteDigits(static_cast<unsigned>(year % 100) * 10000 + month * 100 + day, 6, text);
  return true;
}

// The value of a date AI as its own form: into date (9 bytes), or the value itself when it is
// already in that form. False with why when it is no date.
bool DateValue(const Gs1Field& field, const DateAi& dateAi, char* date, std::string_view* value,
               char* why, int whySize) {
  const std::string_view text = field.value;
  const int dateLength = DateLength(dateAi.form);
  const int length = static_cast<int>(text.size());
  if (AllDigits(text) && length >= dateLength && length <= dateAi.ownMaxLength) {
    *value = text;
    return true;
  }
  chrono::year_month_day ymd;
  const bool serial = AllDigits(text) && length < dateLength && ReadSerial(text, &ymd);
  if (serial || ReadIsoDate(text, &ymd)) {
    if (!FormatDate(ymd, dateAi.form, field.ai, date, why, whySize)) return false;
    *value = date;
    return true;
  }
  std::snprintf(why, static_cast<std::size_t>(whySize),
                "AI (%.*s): '%.*s' is not a date: write 2027-12-31 or %s",
                static_cast<int>(field.ai.size()), field.ai.data(),
                static_cast<int>(text.size() > 40 ? 40 : text.size()), text.data(),
                dateAi.form == DateForm::kYyyymmdd ? "20271231" : "271231");
  return false;
}

// The value with each "(" written "\(", so that no reader takes it for the next AI.
void PutValue(Writer& writer, std::string_view value) {
  for (char c : value) {
    if (c == '(') writer.Put('\\');
    writer.Put(c);
  }
}

// A value's text that a join cannot carry whole: an AI of the wrong shape, a backslash (in no
// GS1 character set, and before the next "(" it would hide that AI), nothing at all.
bool CheckField(const Gs1Field& field, char* why, int whySize) {
  const int aiLength = static_cast<int>(field.ai.size() > 10 ? 10 : field.ai.size());
  if (!IsAiShape(field.ai)) {
    std::snprintf(why, static_cast<std::size_t>(whySize), "AI '%.*s' is not 2 to 4 digits",
                  aiLength, field.ai.data());
    return false;
  }
  if (field.value.empty()) {
    std::snprintf(why, static_cast<std::size_t>(whySize), "AI (%.*s): the value is empty", aiLength,
                  field.ai.data());
    return false;
  }
  if (field.value.find('\\') != std::string_view::npos) {
    std::snprintf(why, static_cast<std::size_t>(whySize),
                  "AI (%.*s): '\\' is in none of GS1's character sets", aiLength, field.ai.data());
    return false;
  }
  return true;
}

}  // namespace

bool IsAiShape(std::string_view ai) {
  return ai.size() >= 2 && ai.size() <= 4 && AllDigits(ai);
}

bool TakesGs1Fields(int symbologyId) {
  return symbologyId == kEan128Id || symbologyId == kGs1DataMatrixId ||
         symbologyId == kDigitalLinkQrId || symbologyId == kDataBarExpandedId ||
         symbologyId == kDataBarExpandedStackedId;
}

int JoinGs1Fields(std::span<const Gs1Field> fields, char* out, int capacity, char* why,
                  int whySize) {
  if (capacity > 0) out[0] = '\0';
  if (whySize > 0) why[0] = '\0';
  Writer writer{out, capacity};
  bool failed = false;
  if (fields.empty()) {
    std::snprintf(why, static_cast<std::size_t>(whySize), "no AI given");
    return -1;
  }
  if (fields.size() > static_cast<std::size_t>(kMaxGs1Fields)) {
    std::snprintf(why, static_cast<std::size_t>(whySize), "%zu AIs: a GS1 symbol holds at most %d",
                  fields.size(), kMaxGs1Fields);
    failed = true;
  }
  for (const Gs1Field& field : fields) {
    // After the first failure the rest is written as given, for the message to show.
    std::string_view value = field.value;
    char date[9];
    if (!failed) failed = !CheckField(field, why, whySize);
    DateAi dateAi;
    if (!failed && FindDateAi(field.ai, &dateAi) &&
        !DateValue(field, dateAi, date, &value, why, whySize)) {
      failed = true;
    }
    writer.Put('(');
    writer.Put(field.ai);
    writer.Put(')');
    PutValue(writer, value);
  }
  if (failed) return -1;
  if (writer.overflow) {
    std::snprintf(why, static_cast<std::size_t>(whySize),
                  "the element string is longer than %d characters", capacity - 1);
    return -1;
  }
  return writer.length;
}

}  // namespace lumodb
