// SPDX-License-Identifier: MIT
// The checks of GS1 data: each element's value against its AI's components (length, character
// set, the dictionary's linters), and the rules between the elements of one symbol.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "encoder/digits.h"
#include "encoder/gs1/gs1.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The longest value of any AI is 90 characters; with room to spare.
constexpr int kMaxValueLength = 128;

// GS1's set of 82 characters in the order that numbers them for the GMN check pair.
constexpr std::string_view kCset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
// The check pair's characters, by value 0 to 31.
constexpr std::string_view kCset32 = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
// The sum taken modulo 1021 stays below 1024, so it splits into two 5-bit indices into kCset32.
constexpr int kCsumAlphaModulus = 1021;

// The weights of the GMN check pair: the primes from 2, applied right to left.
constexpr auto kPrimes = [] {
  // Runs at compile time: trial division fills the first 97 primes, so kPrimes[0] is 2 and
  // kPrimes[1] is 3.
  std::array<int, 97> primes{};
  int count = 0;
  for (int n = 2; count < static_cast<int>(primes.size()); ++n) {
    bool prime = true;
    for (int d = 2; d * d <= n; ++d) prime = prime && n % d != 0;
    if (prime) primes[count++] = n;
  }
  return primes;
}();

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool InCset82(char c) {
  return c != '\0' && kCset82.find(c) != std::string_view::npos;
}
bool InCset39(char c) {
  return IsDigit(c) || IsUpper(c) || c == '#' || c == '-' || c == '/';
}
bool InCset64(char c) {
  return IsDigit(c) || IsUpper(c) || IsLower(c) || c == '-' || c == '_';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Callers pass only digits; "0305" gives 305.
int Number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = 10 * n + DigitValue(c);
  return n;
}

// A character as a message shows it: 'a', or its code when it does not print.
struct Shown {
  char text[12];
};
Shown Show(char c) {
  Shown shown;
  const auto u = static_cast<unsigned char>(c);
  // Space, DEL and bytes above 0x7E are shown by their code: a space appears as "byte 0x20".
  if (u > ' ' && u < 0x7F) {
    std::snprintf(shown.text, sizeof shown.text, "'%c'", c);
  } else {
    std::snprintf(shown.text, sizeof shown.text, "byte 0x%02X", u);
  }
  return shown;
}

// The data that one linter looks at, with what its messages name.
struct Part {
  std::string_view data;
  const char* ai;
  Gs1Report report;
};

// The generic data error; check digits, dates and other checks with their own wording call Explain
// directly.
int Bad(const Part& p, const char* what) {
  return Explain(p.report, kGs1BadData, "AI (%s): %s", p.ai, what);
}

int CheckCsum(const Part& p) {
  // The last character is the check digit over everything before it.
  const std::string_view body = p.data.substr(0, p.data.size() - 1);
  const char expected = Gs1CheckDigit(body);
  if (p.data.back() == expected) return kOk;
  return Explain(p.report, kGs1BadCheckDigit, "AI (%s): check digit %c should be %c", p.ai,
                 p.data.back(), expected);
}

// The last two characters check the rest. Each earlier character's position in kCset82 is weighted
// by a prime counted from the right (2 just before the pair, then 3, 5, …), and the sum modulo
// 1021 gives two indices. A sum of 1000 gives 1000 >> 5 = 31, which is 'Z', and 1000 & 31 = 8,
// which is 'A'.
int CheckCsumAlpha(const Part& p) {
  const std::size_t n = p.data.size();
  if (n < 2) return Bad(p, "too short for its two check characters");
  // More body characters than there are primes to weight them.
  if (n - 2 > kPrimes.size()) return Bad(p, "too long for its check characters");
  int sum = 0;
  for (std::size_t i = 0; i + 2 < n; ++i) {
    const std::size_t weight = kCset82.find(p.data[i]);
    if (weight == std::string_view::npos)
      return Bad(p, "holds a character outside GS1's 82-character set");
    sum += static_cast<int>(weight) * kPrimes[n - 3 - i];
  }
  sum %= kCsumAlphaModulus;
  const char first = kCset32[static_cast<std::size_t>(sum >> 5)];
  const char second = kCset32[static_cast<std::size_t>(sum & 31)];
  if (p.data[n - 2] == first && p.data[n - 1] == second) return kOk;
  return Explain(p.report, kGs1BadCheckDigit, "AI (%s): check characters '%c%c' should be '%c%c'",
                 p.ai, p.data[n - 2], p.data[n - 1], first, second);
}

// The shortest GS1 Company Prefix has four digits.
constexpr std::size_t kMinCompanyPrefix = 4;

// from is 1 for kGcppos2, so the first character of the key is passed over; at least four digits
// must follow it.
int CheckCompanyPrefix(const Part& p, std::size_t from) {
  if (p.data.size() < from + kMinCompanyPrefix ||
      !AllDigits(p.data.substr(from, kMinCompanyPrefix))) {
    return Bad(p, "a GS1 Company Prefix (at least 4 digits) must start the key");
  }
  return kOk;
}

int CurrentYear() {
  // The year of the system clock's current day.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

// A two-digit year within 50 years behind and 50 ahead of this one, as GS1 reads it.
int FullYear(int yy) {
  const int current = CurrentYear();
  const int century = current - current % 100;
  const int difference = yy - current % 100;
  if (difference >= 51) return century - 100 + yy;
  if (difference > -50) return century + yy;
  return century + 100 + yy;
}

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: a year divisible by 100 is a leap year only when it is also divisible by 400.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// YYMMDD or YYYYMMDD; dayZero: day 00 stands for the month's last day.
int CheckDate(const Part& p, bool fourDigitYear, bool dayZero) {
  const std::size_t yearDigits = fourDigitYear ? 4 : 2;
  // "271231" splits into year 27 (widened by FullYear), month 12 and day 31; YYYYMMDD takes four
  // year digits instead.
  if (p.data.size() != yearDigits + 4 || !AllDigits(p.data)) return Bad(p, "not a date");
  const int year =
      fourDigitYear ? Number(p.data.substr(0, 4)) : FullYear(Number(p.data.substr(0, 2)));
  const int month = Number(p.data.substr(yearDigits, 2));
  const int day = Number(p.data.substr(yearDigits + 2, 2));
  // The month is checked before DaysInMonth, which indexes kDays by month - 1.
  if (month < 1 || month > 12) {
    return Explain(p.report, kGs1BadData, "AI (%s): month %02d does not exist", p.ai, month);
  }
  // Day 00 passes only where it stands for the month's last day; "250230" fails because February
  // has fewer than 30 days.
  if ((day == 0 && !dayZero) || day > DaysInMonth(year, month)) {
    return Explain(p.report, kGs1BadData, "AI (%s): day %02d does not exist in %04d-%02d", p.ai,
                   day, year, month);
  }
  return kOk;
}

int CheckClock(const Part& p, std::string_view digits, int limit, const char* unit) {
  // Exactly two digits; limit is exclusive, so hour 24 and minute 60 are refused.
  if (digits.size() != 2 || !AllDigits(digits)) return Bad(p, "not a time");
  const int value = Number(digits);
  if (value < limit) return kOk;
  return Explain(p.report, kGs1BadData, "AI (%s): %s %02d does not exist", p.ai, unit, value);
}

int CheckIso3166(const Part& p, bool allow999) {
  const int code = Number(p.data);
  // 999 is accepted only with allow999. binary_search needs Iso3166Codes() sorted ascending.
  if (p.data.size() == 3 && AllDigits(p.data) &&
      ((allow999 && code == 999) || std::ranges::binary_search(Iso3166Codes(), code))) {
    return kOk;
  }
  return Explain(p.report, kGs1BadData, "AI (%s): %.*s is not an ISO 3166 country code", p.ai,
                 static_cast<int>(p.data.size()), p.data.data());
}

int CheckInList(const Part& p, std::span<const std::string_view> list, const char* what) {
  // binary_search needs the list sorted in string_view order.
  if (std::ranges::binary_search(list, p.data)) return kOk;
  return Explain(p.report, kGs1BadData, "AI (%s): %.*s is not %s", p.ai,
                 static_cast<int>(p.data.size()), p.data.data(), what);
}

int CheckPieceOfTotal(const Part& p) {
  // The first half is the piece and the second the total: "0305" is piece 03 of 05. Equal-length
  // digit strings compare as text the same way as numbers, so "0503" is refused.
  const std::size_t half = p.data.size() / 2;
  if (p.data.size() % 2 != 0 || !AllDigits(p.data)) return Bad(p, "not a piece number and total");
  const std::string_view piece = p.data.substr(0, half), total = p.data.substr(half);
  if (piece.find_first_not_of('0') == std::string_view::npos) return Bad(p, "piece number 0");
  if (total.find_first_not_of('0') == std::string_view::npos) return Bad(p, "total of pieces 0");
  if (piece > total) {
    return Explain(p.report, kGs1BadData, "AI (%s): piece %.*s is beyond the total %.*s", p.ai,
                   static_cast<int>(half), piece.data(), static_cast<int>(half), total.data());
  }
  return kOk;
}

int CheckIban(const Part& p) {
  constexpr std::size_t kShortest = 11, kLongest = 34;
  // Accepts 11 to 34 characters, the first two a country code from the sorted alpha-2 list.
  if (p.data.size() < kShortest || p.data.size() > kLongest) return Bad(p, "not an IBAN (length)");
  if (!std::ranges::binary_search(Iso3166Alpha2Codes(), p.data.substr(0, 2))) {
    return Bad(p, "an IBAN starts with an ISO 3166 country code");
  }
  // The remainder modulo 97 is built one character at a time. A letter stands for 10 ('A') to 35
  // ('Z'), two decimal digits, hence the factor 100. The IBAN is valid when the remainder is 1.
  int remainder = 0;
  for (std::size_t k = 0; k < p.data.size(); ++k) {
    // Starting at index 4 and wrapping moves the country code and check digits behind the rest.
    const char c = p.data[(k + 4) % p.data.size()];  // the first four characters go last
    if (IsDigit(c)) {
      remainder = (remainder * 10 + DigitValue(c)) % 97;
    } else if (IsUpper(c)) {
      remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
    } else {
      return Explain(p.report, kGs1BadData, "AI (%s): %s is not in an IBAN", p.ai, Show(c).text);
    }
  }
  if (remainder == 1) return kOk;
  return Explain(p.report, kGs1BadCheckDigit, "AI (%s): the IBAN's check digits are wrong", p.ai);
}

int CheckPositionInSequence(const Part& p) {
  const std::size_t slash = p.data.find('/');
  if (slash == 0 || slash == std::string_view::npos || slash + 1 == p.data.size() ||
      !AllDigits(p.data.substr(0, slash)) || !AllDigits(p.data.substr(slash + 1))) {
    return Bad(p, "not a position \"n/m\"");
  }
  const std::string_view position = p.data.substr(0, slash), end = p.data.substr(slash + 1);
  // Leading zeros are refused, so a longer number is always the larger one and equal lengths
  // compare as text. "3/12" passes; "12/3" and "5/5" are the two cases on either side, the second
  // allowed.
  if (position[0] == '0' || end[0] == '0') return Bad(p, "a number with a leading zero");
  if (position.size() > end.size() || (position.size() == end.size() && position > end)) {
    return Bad(p, "the position is beyond the end of the sequence");
  }
  return kOk;
}

// A coupon's fields, read front to back: a length indicator, digits of that length, codes.
struct CouponReader {
  // Holds a reference, so the Part must outlive the reader.
  const Part& part;
  std::size_t at = 0;
  // The first failure is kept. Every later call then does nothing, so a caller can chain fields
  // and check error once at the end.
  int error = kOk;

  bool More() const { return error == kOk && at < part.data.size(); }
  bool Peek(char c) const { return More() && part.data[at] == c; }
  // One digit that must lie in [low, high] or be one of also; -1 once something failed.
  int Digit(const char* field, char low, char high, const char* also = "") {
    if (error != kOk) return -1;
    if (at >= part.data.size()) {
      error = Explain(part.report, kGs1BadData, "AI (%s): the coupon ends before its %s", part.ai,
                      field);
      return -1;
    }
    const char c = part.data[at];
    if ((c < low || c > high) && !std::strchr(also, c)) {
      error = Explain(part.report, kGs1BadData, "AI (%s): the coupon's %s %c is not valid", part.ai,
                      field, c);
      return -1;
    }
    ++at;
    return c - '0';
  }
  // n digits of a field; a company prefix is checked as such.
  void TakeUntil(const char* field, int n, bool companyPrefix = false) {
    if (error != kOk) return;
    // Fewer than n characters remain for this field.
    if (part.data.size() - at < static_cast<std::size_t>(n)) {
      error = Explain(part.report, kGs1BadData, "AI (%s): the coupon's %s is cut short", part.ai,
                      field);
      return;
    }
    // The field's first four digits must meet the company-prefix rule.
    if (companyPrefix)
      error = CheckCompanyPrefix(Part{part.data.substr(at, n), part.ai, part.report}, 0);
    at += static_cast<std::size_t>(n);
  }
  void Date(const char* field) {
    if (error != kOk) return;
    if (part.data.size() - at < 6) {
      error = Explain(part.report, kGs1BadData, "AI (%s): the coupon's %s is cut short", part.ai,
                      field);
      return;
    }
    // Six digits YYMMDD, checked as a date with no day 00.
    error = CheckDate(Part{part.data.substr(at, 6), part.ai, part.report}, false, false);
    at += 6;
  }
  // A purchase requirement: length indicator 1 to 5, the value, its code, its family code.
  void Purchase(const char* field) {
    // The length indicator 1 to 5 gives the number of value digits; when it fails, later calls do
    // nothing because error is set.
    const int length = Digit(field, '1', '5');
    if (length > 0) TakeUntil(field, length);
    Digit("purchase requirement code", '0', '4', "9");
    TakeUntil("family code", 3);
  }
  // A company prefix after its indicator 0 to 6 (6 to 12 digits), or none after a 9.
  void CompanyPrefix(const char* field, bool mayBeAbsent) {
    // Indicator 0 to 6 means 6 to 12 digits. A 9, allowed only when mayBeAbsent, means no prefix
    // follows.
    const int indicator = Digit(field, '0', '6', mayBeAbsent ? "9" : "");
    if (indicator >= 0 && indicator != 9) TakeUntil(field, indicator + 6, true);
  }
};

// The fixed front fields are read first. Optional fields follow, each introduced by its indicator
// digit 1, 2, 3, 4, 5, 6 or 9, and are recognised only in that order. A field out of order is left
// unread and reported as data beyond the last field.
int CheckCouponCode(const Part& p) {
  if (!AllDigits(p.data)) return Bad(p, "a coupon holds digits only");
  CouponReader r{p};
  r.CompanyPrefix("company prefix", false);
  r.TakeUntil("offer code", 6);
  const int save = r.Digit("save value", '1', '5');
  if (save > 0) r.TakeUntil("save value", save);
  r.Purchase("first purchase requirement");
  if (r.Peek('1')) {
    ++r.at;
    r.Digit("additional purchase rules code", '0', '3');
    r.Purchase("second purchase requirement");
    r.CompanyPrefix("second purchase company prefix", true);
  }
  if (r.Peek('2')) {
    ++r.at;
    r.Purchase("third purchase requirement");
    r.CompanyPrefix("third purchase company prefix", true);
  }
  // 0 means no expiry date: when present its offset is at least 1, since the indicator before it
  // was consumed.
  std::size_t expiry = 0;
  if (r.Peek('3')) {
    ++r.at;
    expiry = r.at;
    r.Date("expiration date");
  }
  if (r.Peek('4')) {
    ++r.at;
    const std::size_t start = r.at;
    r.Date("start date");
    // Both dates are YYMMDD text of equal length, compared as text.
    if (r.error == kOk && expiry && p.data.substr(start, 6) > p.data.substr(expiry, 6)) {
      return Bad(p, "the coupon expires before it starts");
    }
  }
  if (r.Peek('5')) {
    ++r.at;
    const int serial = r.Digit("serial number length", '0', '9');
    // Indicator 0 to 9 means 6 to 15 serial digits.
    if (serial >= 0) r.TakeUntil("serial number", serial + 6);
  }
  if (r.Peek('6')) {
    ++r.at;
    const int retailer = r.Digit("retailer company prefix length", '1', '7');
    // Indicator 1 to 7 means 7 to 13 digits, checked as a company prefix.
    if (retailer > 0) r.TakeUntil("retailer company prefix", retailer + 6, true);
  }
  if (r.Peek('9')) {
    ++r.at;
    // Four one-digit flags, each with its own allowed range.
    r.Digit("save value code", '0', '2', "56");
    r.Digit("save value applies to item", '0', '2');
    r.Digit("store coupon flag", '0', '9');
    r.Digit("don't multiply flag", '0', '1');
  }
  if (r.error != kOk) return r.error;
  if (r.at != p.data.size()) return Bad(p, "the coupon has data beyond its last field");
  return kOk;
}

// A format digit, a funder of 6 to 12 digits after its indicator 0 to 6, a 6-digit offer code and
// a serial of 6 to 15 digits, with nothing after.
int CheckCouponPositiveOffer(const Part& p) {
  if (!AllDigits(p.data)) return Bad(p, "a coupon holds digits only");
  CouponReader r{p};
  r.Digit("format code", '0', '1');
  const int funder = r.Digit("funder length", '0', '6');
  if (funder >= 0) r.TakeUntil("funder", funder + 6);
  r.TakeUntil("offer code", 6);
  const int serial = r.Digit("serial number length", '0', '9');
  if (serial >= 0) r.TakeUntil("serial number", serial + 6);
  if (r.error != kOk) return r.error;
  if (r.at != p.data.size()) return Bad(p, "the coupon has data beyond its serial number");
  return kOk;
}

// False on empty data, so an empty part is never "all zeros" or "all hyphens".
bool AllAre(std::string_view data, char c) {
  return !data.empty() && data.find_first_not_of(c) == std::string_view::npos;
}

// Each linter sees only its component's slice. A linter value the switch does not name passes.
int RunLinter(Gs1Linter linter, const Part& p) {
  const std::string_view d = p.data;
  switch (linter) {
    case Gs1Linter::kNone:
      return kOk;
    case Gs1Linter::kCsum:
      return CheckCsum(p);
    case Gs1Linter::kCsumalpha:
      return CheckCsumAlpha(p);
    case Gs1Linter::kGcppos1:
      return CheckCompanyPrefix(p, 0);
    case Gs1Linter::kGcppos2:
      return CheckCompanyPrefix(p, 1);
    case Gs1Linter::kYymmd0:
      return CheckDate(p, false, true);
    case Gs1Linter::kYymmdd:
      return CheckDate(p, false, false);
    case Gs1Linter::kYyyymmdd:
      return CheckDate(p, true, false);
    case Gs1Linter::kYyyymmd0:
      return CheckDate(p, true, true);
    case Gs1Linter::kHhmi: {
      // The first two characters are the hour and the rest the minutes; each must be exactly two
      // digits.
      const int error = CheckClock(p, d.substr(0, 2), 24, "hour");
      return error != kOk ? error : CheckClock(p, d.substr(2), 60, "minute");
    }
    case Gs1Linter::kHh:
      return CheckClock(p, d, 24, "hour");
    case Gs1Linter::kMi:
      return CheckClock(p, d, 60, "minute");
    case Gs1Linter::kSs:
      return CheckClock(p, d, 60, "second");
    case Gs1Linter::kIso3166:
      return CheckIso3166(p, false);
    case Gs1Linter::kIso3166999:
      return CheckIso3166(p, true);
    case Gs1Linter::kIso3166alpha2:
      return CheckInList(p, Iso3166Alpha2Codes(), "an ISO 3166 two-letter country code");
    case Gs1Linter::kIso4217:
      // A three-digit numeric code found by binary search in the sorted Iso4217Codes().
      if (d.size() == 3 && AllDigits(d) && std::ranges::binary_search(Iso4217Codes(), Number(d)))
        return kOk;
      return Explain(p.report, kGs1BadData, "AI (%s): %.*s is not an ISO 4217 currency code", p.ai,
                     static_cast<int>(d.size()), d.data());
    case Gs1Linter::kIso5218:
      if (d == "0" || d == "1" || d == "2" || d == "9") return kOk;
      return Bad(p, "not an ISO 5218 sex code (0, 1, 2 or 9)");
    case Gs1Linter::kPcenc:
      for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i] != '%') continue;
        // Every "%" needs two hex digits after it: "%2F" passes, a trailing "%2" does not.
        if (i + 2 >= d.size() || !IsHexDigit(d[i + 1]) || !IsHexDigit(d[i + 2])) {
          return Explain(p.report, kGs1BadData,
                         "AI (%s): '%%' at character %zu starts no %%XX byte", p.ai, i + 1);
        }
        // Skips the two hex digits so they are not taken for another "%".
        i += 2;
      }
      return kOk;
    case Gs1Linter::kNonzero:
      return AllAre(d, '0') ? Bad(p, "a dimension of 0") : kOk;
    case Gs1Linter::kNozeroprefix:
      return !d.empty() && d[0] == '0' ? Bad(p, "a number must not start with 0") : kOk;
    case Gs1Linter::kPieceoftotal:
      return CheckPieceOfTotal(p);
    case Gs1Linter::kLatitude:
      // For exactly ten characters, comparing as text orders digits as numbers.
      return d.size() == 10 && d <= "1800000000" ? kOk : Bad(p, "latitude beyond 1800000000");
    case Gs1Linter::kLongitude:
      return d.size() == 10 && d <= "3600000000" ? kOk : Bad(p, "longitude beyond 3600000000");
    case Gs1Linter::kIban:
      return CheckIban(p);
    case Gs1Linter::kImporteridx:
      return d.size() == 1 && InCset64(d[0]) ? kOk
                                             : Bad(p, "not an importer index (- 0-9 A-Z _ a-z)");
    case Gs1Linter::kMediatype: {
      // Anything but two digits counts as 0 and is refused; 01 to 10 and 80 to 99 pass.
      const int type = AllDigits(d) && d.size() == 2 ? Number(d) : 0;
      return (type >= 1 && type <= 10) || type >= 80 ? kOk : Bad(p, "not an AIDC media type");
    }
    case Gs1Linter::kPackagetype:
      return CheckInList(p, PackageTypeCodes(), "a package type code");
    case Gs1Linter::kCouponcode:
      return CheckCouponCode(p);
    case Gs1Linter::kCouponposoffer:
      return CheckCouponPositiveOffer(p);
    case Gs1Linter::kWinding:
      return d == "0" || d == "1" || d == "9" ? kOk : Bad(p, "winding direction must be 0, 1 or 9");
    case Gs1Linter::kZero:
      return AllAre(d, '0') ? kOk : Bad(p, "this digit must be 0");
    case Gs1Linter::kYesno:
      return d == "0" || d == "1" ? kOk : Bad(p, "must be 0 (no) or 1 (yes)");
    case Gs1Linter::kHasnondigit:
      return AllDigits(d) ? Bad(p, "must hold a character other than a digit") : kOk;
    case Gs1Linter::kHyphen:
      return AllAre(d, '-') ? kOk : Bad(p, "only '-' may follow the number");
    case Gs1Linter::kPosinseqslash:
      return CheckPositionInSequence(p);
  }
  return kOk;
}

// Only kCset64 strips up to two trailing "=" before the per-character check, and only when the
// whole length, "=" included, is a multiple of 3.
int CheckCharacters(const Part& p, Gs1Charset charset) {
  std::size_t length = p.data.size();
  if (charset == Gs1Charset::kCset64) {
    // base64url may end in up to two "=" of padding.
    std::size_t pads = 0;
    while (pads < length && p.data[length - 1 - pads] == '=') ++pads;
    if (pads > 2 || (pads > 0 && length % 3 != 0)) return Bad(p, "wrong '=' padding");
    length -= pads;
  }
  for (std::size_t i = 0; i < length; ++i) {
    const char c = p.data[i];
    switch (charset) {
      case Gs1Charset::kNumeric:
        if (!IsDigit(c))
          return Explain(p.report, kGs1BadData, "AI (%s): %s is not a digit", p.ai, Show(c).text);
        break;
      case Gs1Charset::kCset82:
        if (!InCset82(c)) {
          return Explain(p.report, kGs1BadData, "AI (%s): %s is not in GS1's 82-character set",
                         p.ai, Show(c).text);
        }
        break;
      case Gs1Charset::kCset39:
        if (!InCset39(c)) {
          return Explain(p.report, kGs1BadData, "AI (%s): %s is not in GS1's 39-character set",
                         p.ai, Show(c).text);
        }
        break;
      case Gs1Charset::kCset64:
        if (!InCset64(c)) {
          return Explain(p.report, kGs1BadData, "AI (%s): %s is not in GS1's 64-character set",
                         p.ai, Show(c).text);
        }
        break;
    }
  }
  return kOk;
}

// True when ai matches a pattern of the dictionary ("8006", "310n", "31nn").
bool Matches(std::string_view ai, std::string_view pattern) {
  // 'n' in a pattern matches any character: "3103" matches "310n" and "31nn" but not "3103n".
  if (ai.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < ai.size(); ++i) {
    if (pattern[i] != 'n' && pattern[i] != ai[i]) return false;
  }
  return true;
}

// Returns the first matching element. Elements whose AI text equals except are passed over, so an
// AI does not clash with itself or its repeats.
const Gs1Element* FindMatching(const Gs1Elements& elements, std::string_view pattern,
                               std::string_view except = {}) {
  for (int i = 0; i < elements.count; ++i) {
    const std::string_view ai = elements.element[i].ai;
    if (ai != except && Matches(ai, pattern)) return &elements.element[i];
  }
  return nullptr;
}

// "01+21,03+21" is met when every AI of one of the groups is present.
bool RequirementMet(const Gs1Elements& elements, std::string_view alternatives) {
  // Alternatives are separated by ',', and '+' joins AIs that must all be present. "01+21,03+21"
  // is met by 01 with 21, or by 03 with 21.
  while (!alternatives.empty()) {
    std::string_view group = TakeUntil(alternatives, ',');
    bool all = true;
    while (!group.empty() && all) all = FindMatching(elements, TakeUntil(group, '+')) != nullptr;
    if (all) return true;
  }
  return false;
}

// "AI (21) needs AI (01), (03) or (8006) in the same symbol".
int ExplainRequirement(const char* ai, std::string_view alternatives, Gs1Report report) {
  // A piece that no longer fits the 160-byte list is left out, since AppendText refuses it and the
  // result is not checked.
  char list[160] = "";
  int length = 0;
  bool first = true;
  while (!alternatives.empty()) {
    std::string_view group = TakeUntil(alternatives, ',');
    // No joiner before the first group, " or " before the last, ", " between: "01+21,03" becomes
    // "(01) with (21) or (03)".
    const char* joiner = first ? "" : alternatives.empty() ? " or " : ", ";
    AppendText(joiner, list, sizeof list, &length);
    first = false;
    bool firstInGroup = true;
    while (!group.empty()) {
      const std::string_view needed = TakeUntil(group, '+');
      AppendText(firstInGroup ? "(" : " with (", list, sizeof list, &length);
      AppendText(needed, list, sizeof list, &length);
      AppendText(")", list, sizeof list, &length);
      firstInGroup = false;
    }
  }
  return Explain(report, kGs1BadAssociation, "AI (%s) needs AI %s in the same symbol", ai, list);
}

}  // namespace

int CheckElementValue(const Gs1Element& element, Gs1Report report) {
  const Gs1Ai& row = *element.row;
  // Lengths count the check digit flag A added, since At returns it last.
  const int length = element.Length();
  if (length == 0) return Explain(report, kGs1BadData, "AI (%s) has no value", element.ai);
  // The kMaxValueLength bound, checked here, keeps the copy below inside value[].
  if (length > kMaxValueLength || length > row.MaxLength()) {
    return Explain(report, kGs1BadData, "AI (%s): %d characters where at most %d fit", element.ai,
                   length, row.MaxLength());
  }
  if (length < row.MinLength()) {
    return Explain(report, kGs1BadData, "AI (%s): %d characters where %s%d are needed", element.ai,
                   length, row.MinLength() == row.MaxLength() ? "" : "at least ", row.MinLength());
  }
  // value and the added check digit are stored apart, so they are copied into one contiguous
  // buffer for slicing.
  char value[kMaxValueLength];
  for (int i = 0; i < length; ++i) value[i] = element.At(i);
  const std::string_view whole(value, static_cast<std::size_t>(length));

  std::size_t at = 0;
  // Components take the value left to right. A fixed component takes exactly its maximum and a
  // variable one up to its maximum of what remains; an optional component is skipped only when
  // nothing is left.
  for (int c = 0; c < row.componentCount; ++c) {
    const Gs1Component& component = row.components[c];
    if (at == whole.size() && component.optional) break;
    const bool variable = component.minLength != component.maxLength;
    const std::size_t take = variable
                                 ? std::min<std::size_t>(component.maxLength, whole.size() - at)
                                 : component.maxLength;
    // A fixed component would run past the end of the value.
    if (at + take > whole.size()) {
      return Explain(report, kGs1BadData, "AI (%s): %d characters do not fill its parts",
                     element.ai, length);
    }
    const Part part{whole.substr(at, take), element.ai, report};
    int error = CheckCharacters(part, component.charset);
    // The character set is checked first and then each linter in order; the first error stops the
    // rest.
    for (Gs1Linter linter : component.linters) {
      if (error == kOk) error = RunLinter(linter, part);
    }
    if (error != kOk) return error;
    at += take;
  }
  // Characters remain after the last component.
  if (at != whole.size()) {
    return Explain(report, kGs1BadData, "AI (%s): %d characters where at most %zu fit", element.ai,
                   length, at);
  }
  return kOk;
}

// For each element in order: a later repeat of its AI must hold the same whole value, no AI
// matching its ex list may be present, and each space-separated requirement in req must be met.
// The first failure is returned.
int CheckAssociations(const Gs1Elements& elements, Gs1Report report) {
  for (int i = 0; i < elements.count; ++i) {
    const Gs1Element& element = elements.element[i];
    for (int j = i + 1; j < elements.count; ++j) {
      const Gs1Element& other = elements.element[j];
      if (std::strcmp(element.ai, other.ai) != 0) continue;
      bool same = element.Length() == other.Length();
      // Compares through At, so an added check digit counts as part of the value.
      for (int k = 0; same && k < element.Length(); ++k) same = element.At(k) == other.At(k);
      if (!same) {
        return Explain(report, kGs1BadAssociation, "AI (%s) appears twice with different values",
                       element.ai);
      }
    }
    std::string_view excluded = element.row->ex;
    while (!excluded.empty()) {
      // ex is a comma-separated list of patterns; the element's own AI is excepted so repeats of
      // it do not count as a clash.
      const Gs1Element* clash = FindMatching(elements, TakeUntil(excluded, ','), element.ai);
      if (clash) {
        return Explain(report, kGs1BadAssociation,
                       "AI (%s) may not stand with AI (%s) in the same symbol", element.ai,
                       clash->ai);
      }
    }
    std::string_view requirements = element.row->req;
    while (!requirements.empty()) {
      // Every space-separated requirement must hold; within one, a single alternative suffices.
      const std::string_view alternatives = TakeUntil(requirements, ' ');
      if (!RequirementMet(elements, alternatives)) {
        return ExplainRequirement(element.ai, alternatives, report);
      }
    }
  }
  return kOk;
}

}  // namespace lumodb
