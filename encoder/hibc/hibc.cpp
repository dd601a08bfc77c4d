// SPDX-License-Identifier: MIT
// Written here: the bar code libraries at hand take HIBC data as any text of its 43 characters and
// check none of its structure.
#include "encoder/hibc/hibc.h"

#include <array>
#include <cstring>

#include "encoder/alnum/code39.h"
#include "encoder/digits.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// HIBC's characters are Code 39's 43; its check character is Code 39's modulo 43 one.
constexpr char kHibcCharacterSetText[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr char kFlag = '+';
constexpr char kSeparator = '/';  // primary / secondary, and before supplemental fields
constexpr int kLabelerLength = 4;
constexpr int kMaxProductLength = 18;
constexpr int kMaxLotLength = 18;
constexpr int kMaxLotAfterJulianDate = 13;
constexpr int kJulianDateLength = 5;  // YYJJJ

// Indexed by byte: whether it is one of the 43.
constexpr auto kInHibcSet = [] {
  std::array<bool, 256> inSet{};
  for (char c : std::string_view(kHibcCharacterSetText))
    inSet[static_cast<unsigned char>(c)] = true;
  return inSet;
}();
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsAlnum(char c) {
  return IsUpper(c) || IsDigit(c);
}
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = 10 * value + DigitValue(c);
  return value;
}
bool IsLeapYear(int yy) {
  return yy % 4 == 0;  // two-digit years: 2000 to 2099
}

// Dates and hours as the formats below hold them.
bool ValidMonth(int mm) {
  return mm >= 1 && mm <= 12;
}
bool ValidDay(int dd, int mm, int yy) {
  constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (dd < 1 || dd > kDaysInMonth[mm - 1]) return false;
  return !(mm == 2 && dd == 29 && !IsLeapYear(yy));
}
bool ValidJulian(int yy, int jjj) {
  return jjj >= 1 && jjj <= (IsLeapYear(yy) ? 366 : 365);
}

// The expiry date formats after "$$" (and after a quantity), by their format digit.
enum class DateForm { kMmyy, kMmddyy, kYymmdd, kYymmddhh, kYyjjj, kYyjjjhh, kNone };
struct DateFormat {
  DateForm form;
  int length;     // digits of the date
  bool ownDigit;  // MMYY: the format digit "0" or "1" is the month's first digit
};
// Indexed by the format digit 0 to 7.
// clang-format off
constexpr DateFormat kDateFormats[] = {
    {DateForm::kMmyy, 4, true},       {DateForm::kMmyy, 4, true},
    {DateForm::kMmddyy, 6, false},    {DateForm::kYymmdd, 6, false},
    {DateForm::kYymmddhh, 8, false},  {DateForm::kYyjjj, 5, false},
    {DateForm::kYyjjjhh, 7, false},   {DateForm::kNone, 0, false}};
// clang-format on

bool ValidDate(DateForm form, std::string_view d) {
  const auto at = [d](std::size_t pos, std::size_t n) { return Number(d.substr(pos, n)); };
  switch (form) {
    case DateForm::kMmyy:
      return ValidMonth(at(0, 2));
    case DateForm::kMmddyy:
      return ValidMonth(at(0, 2)) && ValidDay(at(2, 2), at(0, 2), at(4, 2));
    case DateForm::kYymmdd:
      return ValidMonth(at(2, 2)) && ValidDay(at(4, 2), at(2, 2), at(0, 2));
    case DateForm::kYymmddhh:
      return ValidMonth(at(2, 2)) && ValidDay(at(4, 2), at(2, 2), at(0, 2)) && at(6, 2) <= 23;
    case DateForm::kYyjjj:
      return ValidJulian(at(0, 2), at(2, 3));
    case DateForm::kYyjjjhh:
      return ValidJulian(at(0, 2), at(2, 3)) && at(5, 2) <= 23;
    case DateForm::kNone:
      return true;
  }
  return false;
}

// Reads a format digit and its date at position; returns an error code, position after them.
int ReadDate(std::string_view s, std::size_t& position) {
  const char format = s[position];
  if (!IsDigit(format) || format > '7') return kHibcSecondaryForm;
  const DateFormat& f = kDateFormats[DigitValue(format)];
  const std::size_t start = f.ownDigit ? position : position + 1;
  const auto length = static_cast<std::size_t>(f.length);
  const std::string_view date = s.substr(start, length);
  if (date.size() != length || !AllDigits(date) || !ValidDate(f.form, date)) return kHibcDate;
  position = start + length;
  return kOk;
}

// After "$$" or "$$+": a format digit and its date, or "8" / "9", a quantity of 2 / 5 digits and
// optionally a format digit and its date.
int ReadQuantityAndDate(std::string_view s, std::size_t& position) {
  if (position >= s.size()) return kHibcSecondaryForm;
  const char format = s[position];
  if (format != '8' && format != '9') return ReadDate(s, position);
  const std::size_t digits = format == '8' ? 2 : 5;
  const std::string_view quantity = s.substr(position + 1, digits);
  if (quantity.size() != digits || !AllDigits(quantity)) return kHibcQuantity;
  position += 1 + digits;
  if (position < s.size() && IsDigit(s[position])) return ReadDate(s, position);
  return kOk;
}

// Secondary data without its link character: how it starts, then the lot or serial number, then
// optionally "/" and supplemental fields (HIBC characters, not read further).
int CheckSecondary(std::string_view s) {
  std::size_t position = 0;
  int maxLot = kMaxLotLength;
  if (s.size() >= kJulianDateLength && AllDigits(s.substr(0, kJulianDateLength))) {
    if (!ValidJulian(Number(s.substr(0, 2)), Number(s.substr(2, 3)))) return kHibcDate;
    position = kJulianDateLength;
    maxLot = kMaxLotAfterJulianDate;
  } else if (s.starts_with("$$")) {
    position = s.starts_with("$$+") ? 3 : 2;  // "+": a serial number instead of a lot
    const int error = ReadQuantityAndDate(s, position);
    if (error != kOk) return error;
  } else if (s.starts_with("$")) {
    position = s.starts_with("$+") ? 2 : 1;
  } else {
    return kHibcSecondaryForm;
  }
  std::size_t lot = 0;
  while (position + lot < s.size() && IsAlnum(s[position + lot])) ++lot;
  if (lot > static_cast<std::size_t>(maxLot)) return kHibcLotOrSerial;
  position += lot;
  if (position < s.size() && s[position] != kSeparator) return kHibcLotOrSerial;
  return kOk;
}

// Primary data: the labeler code (a letter, then 3 letters or digits), the product number (1 to
// 18 letters or digits) and the unit of measure (a digit).
int CheckPrimary(std::string_view p) {
  if (p.size() < static_cast<std::size_t>(kLabelerLength) || !IsUpper(p[0])) return kHibcLabeler;
  for (int i = 1; i < kLabelerLength; ++i) {
    if (!IsAlnum(p[i])) return kHibcLabeler;
  }
  if (p.size() < static_cast<std::size_t>(kLabelerLength) + 2) return kHibcProduct;
  if (!IsDigit(p.back())) return kHibcUnitOfMeasure;
  const std::string_view product = p.substr(kLabelerLength, p.size() - kLabelerLength - 1);
  if (product.size() > static_cast<std::size_t>(kMaxProductLength)) return kHibcProduct;
  for (char c : product) {
    if (!IsAlnum(c)) return kHibcProduct;
  }
  return kOk;
}

// Secondary data alone starts as no primary data can: with "$" or a five-digit date.
bool IsSecondaryAlone(std::string_view data) {
  return data.starts_with("$") ||
         (data.size() >= kJulianDateLength && AllDigits(data.substr(0, kJulianDateLength)));
}

int CheckStructure(std::string_view data) {
  if (IsSecondaryAlone(data)) {
    // The last character links it to its primary symbol (that symbol's check character), which
    // this message does not hold.
    if (data.size() < 2) return kHibcSecondaryForm;
    return CheckSecondary(data.substr(0, data.size() - 1));
  }
  const std::size_t separator = data.find(kSeparator);
  const int error = CheckPrimary(data.substr(0, separator));
  if (error != kOk || separator == std::string_view::npos) return error;
  return CheckSecondary(data.substr(separator + 1));
}

}  // namespace

int ReadHibcMessage(const char* message, bool checkIncluded, HibcSymbolData& symbol) {
  std::string_view data(message);
  for (char c : data) {
    if (!kInHibcSet[static_cast<unsigned char>(c)]) return kHibcCharacterSet;
  }
  // A message with the flag is the symbol's whole data, check character included.
  if (data.starts_with(kFlag)) {
    data.remove_prefix(1);
    checkIncluded = true;
  }
  char givenCheck = '\0';
  if (checkIncluded) {
    if (data.empty()) return kTooShortForCheck;
    givenCheck = data.back();
    data.remove_suffix(1);
  }
  if (data.size() > static_cast<std::size_t>(kHibcMaxData)) return kMessageTooLong;
  const int error = CheckStructure(data);
  if (error != kOk) return error;

  char* out = symbol.text;
  out[0] = kFlag;
  std::memcpy(out + 1, data.data(), data.size());
  const int counted = static_cast<int>(data.size()) + 1;
  const char check = Code39CheckChar(out, counted, 0);
  if (checkIncluded && givenCheck != check) return kHibcCheckCharacter;
  out[counted] = check;
  out[counted + 1] = '\0';
  symbol.length = counted + 1;
  return kOk;
}

int WriteHibcCaption(const HibcSymbolData& symbol, char* out) {
  out[0] = '*';
  std::memcpy(out + 1, symbol.text, static_cast<std::size_t>(symbol.length));
  if (out[symbol.length] == ' ') out[symbol.length] = '_';
  out[symbol.length + 1] = '*';
  out[symbol.length + 2] = '\0';
  return symbol.length + 2;
}

}  // namespace lumodb
