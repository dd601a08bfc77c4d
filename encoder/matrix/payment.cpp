// SPDX-License-Identifier: MIT
#include "encoder/matrix/payment.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "encoder/matrix/matrix_font.h"
#include "encoder/matrix/matrix_symbol.h"
#include "encoder/registry.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// The most lines either payload has (the Swiss one, with both alternative schemes).
constexpr int kMaxLines = 34;
// The SEPA payload: its lines and its byte limit, which fits QR Code version 13 at level M.
constexpr int kEpcLines = 12;
constexpr int kEpcFirstOptionalLine = 7;  // after the IBAN every line may be left off
constexpr std::size_t kEpcMaxBytes = 331;
constexpr int kEpcMaxRows = 17 + 4 * 13;
// The Swiss payload: lines up to the trailer are always there; version 25 at level M holds it.
constexpr int kSwissLines = 31;

// Line positions in each payload.
enum EpcLine {
  kEpcBic = 4,
  kEpcName,
  kEpcIban,
  kEpcAmount,
  kEpcPurpose,
  kEpcReference,
  kEpcText,
  kEpcInfo
};
enum SwissLine {
  kSwissIban = 3,
  kSwissCreditor = 4,
  kSwissUltimateCreditor = 11,
  kSwissAmount = 18,
  kSwissCurrency,
  kSwissDebtor,
  kSwissReferenceType = 27,
  kSwissReference,
  kSwissMessage,
  kSwissTrailer,
  kSwissBilling,
  kSwissAlt1,
  kSwissAlt2
};
constexpr int kAddressLines = 7;

struct NamedLine {
  const char* name;
  int line;
};
// The names a join takes, each with the payload line its value fills.
// clang-format off
constexpr NamedLine kEpcNames[] = {
    {"bic", kEpcBic}, {"name", kEpcName}, {"iban", kEpcIban}, {"amount", kEpcAmount},
    {"purpose", kEpcPurpose}, {"reference", kEpcReference}, {"text", kEpcText},
    {"info", kEpcInfo}};
constexpr NamedLine kSwissNames[] = {
    {"iban", kSwissIban},
    {"creditor_type", 4}, {"creditor_name", 5}, {"creditor_street", 6},
    {"creditor_building", 7}, {"creditor_postcode", 8}, {"creditor_town", 9},
    {"creditor_country", 10},
    {"amount", kSwissAmount}, {"currency", kSwissCurrency},
    {"debtor_type", 20}, {"debtor_name", 21}, {"debtor_street", 22}, {"debtor_building", 23},
    {"debtor_postcode", 24}, {"debtor_town", 25}, {"debtor_country", 26},
    {"reference_type", kSwissReferenceType}, {"reference", kSwissReference},
    {"message", kSwissMessage}, {"billing", kSwissBilling}, {"alt1", kSwissAlt1},
    {"alt2", kSwissAlt2}};
// clang-format on
constexpr char kEpcNameList[] = "bic, name, iban, amount, purpose, reference, text, info";
constexpr char kSwissNameList[] =
    "iban, creditor_ and debtor_ with type, name, street, building, postcode, town, country, "
    "amount, currency, reference_type, reference, message, billing, alt1, alt2";

int Say(int code, char* why, int whySize, const char* format, ...) {
  if (why && whySize > 0) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(why, static_cast<std::size_t>(whySize), format, args);
    va_end(args);
  }
  return code;
}

struct Lines {
  std::string_view line[kMaxLines];
  int count = 0;
};

// Splits at LF (a CR before it belongs to the break). False when there are more than kMaxLines.
bool SplitLines(std::string_view payload, Lines& lines) {
  lines.count = 0;
  for (;;) {
    if (lines.count == kMaxLines) return false;
    const std::size_t end = payload.find('\n');
    std::string_view line = payload.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.line[lines.count++] = line;
    if (end == std::string_view::npos) return true;
    payload.remove_prefix(end + 1);
  }
}

// Characters of UTF-8 text, or -1 when it is not UTF-8.
int Utf8Length(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int follow = lead < 0x80                    ? 0
                       : lead >= 0xC2 && lead <= 0xDF ? 1
                       : lead >= 0xE0 && lead <= 0xEF ? 2
                       : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                      : -1;
    if (follow < 0 || i + follow >= text.size()) return -1;
    for (int k = 1; k <= follow; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return -1;
    }
    i += static_cast<std::size_t>(follow) + 1;
  }
  return count;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsUpperAlnum(char c) {
  return IsDigit(c) || IsUpper(c);
}

bool All(std::string_view text, bool (*test)(char)) {
  for (const char c : text) {
    if (!test(c)) return false;
  }
  return true;
}

// ISO 7064 mod 97-10 over digits and letters (A = 10 ... Z = 35), as IBANs and RF references
// count: the remainder of the number the text spells.
int Mod97(std::string_view text) {
  int remainder = 0;
  for (const char c : text) {
    remainder =
        IsDigit(c) ? (remainder * 10 + (c - '0')) % 97 : (remainder * 100 + (c - 'A' + 10)) % 97;
  }
  return remainder;
}

// Moves the first four characters to the end and checks the remainder is 1. Each leading
// letter counts two digits, so the shift is computed character by character.
bool RearrangedMod97IsOne(std::string_view text) {
  int remainder = Mod97(text.substr(4));
  for (const char c : text.substr(0, 4)) {
    remainder =
        IsDigit(c) ? (remainder * 10 + (c - '0')) % 97 : (remainder * 100 + (c - 'A' + 10)) % 97;
  }
  return remainder == 1;
}

int CheckIban(std::string_view iban, char* why, int whySize) {
  if (iban.empty()) return Say(kPaymentBadIban, why, whySize, "IBAN: missing");
  if (iban.size() < 15 || iban.size() > 34) {
    return Say(kPaymentBadIban, why, whySize, "IBAN: %zu characters, not 15 to 34", iban.size());
  }
  if (!IsUpper(iban[0]) || !IsUpper(iban[1]) || !IsDigit(iban[2]) || !IsDigit(iban[3]) ||
      !All(iban, IsUpperAlnum)) {
    return Say(kPaymentBadIban, why, whySize,
               "IBAN: not two capital letters, two digits and capital letters or digits");
  }
  if (!RearrangedMod97IsOne(iban)) {
    return Say(kPaymentBadIban, why, whySize, "IBAN: check digits do not match");
  }
  return kOk;
}

// An ISO 11649 creditor reference: RF, two check digits, 1 to 21 letters or digits.
int CheckCreditorReference(std::string_view ref, char* why, int whySize) {
  if (ref.size() < 5 || ref.size() > 25 || ref.substr(0, 2) != "RF" || !IsDigit(ref[2]) ||
      !IsDigit(ref[3]) || !All(ref, IsUpperAlnum)) {
    return Say(kPaymentBadReference, why, whySize,
               "reference: not RF, two check digits and 1 to 21 capital letters or digits");
  }
  if (!RearrangedMod97IsOne(ref)) {
    return Say(kPaymentBadReference, why, whySize, "reference: check digits do not match");
  }
  return kOk;
}

// The Swiss QR reference: 27 digits, the last the recursive mod-10 check of the others.
int CheckQrReference(std::string_view ref, char* why, int whySize) {
  constexpr int kCarry[] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
  if (ref.size() != 27 || !All(ref, IsDigit)) {
    return Say(kPaymentBadReference, why, whySize, "reference: a QR reference is 27 digits");
  }
  int carry = 0;
  for (std::size_t i = 0; i + 1 < ref.size(); ++i) carry = kCarry[(carry + ref[i] - '0') % 10];
  if ((10 - carry) % 10 != ref.back() - '0') {
    return Say(kPaymentBadReference, why, whySize, "reference: check digit does not match");
  }
  return kOk;
}

// An amount with a decimal point and at most two decimals, from 0.01 to 999999999.99.
int CheckAmount(std::string_view amount, char* why, int whySize) {
  const std::size_t point = amount.find('.');
  const std::string_view whole = amount.substr(0, point);
  const std::string_view cents =
      point == std::string_view::npos ? std::string_view() : amount.substr(point + 1);
  if (whole.empty() || !All(whole, IsDigit) || !All(cents, IsDigit) ||
      (point != std::string_view::npos && cents.empty())) {
    return Say(kPaymentBadAmount, why, whySize,
               "amount: \"%.*s\" is not a number written with digits and a decimal point",
               static_cast<int>(amount.size() > 20 ? 20 : amount.size()), amount.data());
  }
  if (cents.size() > 2)
    return Say(kPaymentBadAmount, why, whySize, "amount: more than two decimals");
  std::size_t first = 0;
  while (first + 1 < whole.size() && whole[first] == '0') ++first;
  const bool zero =
      whole.substr(first) == "0" && cents.find_first_not_of('0') == std::string_view::npos;
  if (whole.size() - first > 9 || zero) {
    return Say(kPaymentBadAmount, why, whySize, "amount: not from 0.01 to 999999999.99");
  }
  return kOk;
}

// A text line of at most limit characters (0 to limit, or 1 to limit when required).
int CheckText(std::string_view text, const char* field, int limit, bool required, char* why,
              int whySize) {
  const int length = Utf8Length(text);
  if (length < 0) return Say(kPaymentBadField, why, whySize, "%s: not UTF-8 text", field);
  if (required && length == 0) return Say(kPaymentBadField, why, whySize, "%s: missing", field);
  if (length > limit) {
    return Say(kPaymentBadField, why, whySize, "%s: %d characters, more than %d", field, length,
               limit);
  }
  return kOk;
}

int CheckExactly(std::string_view line, const char* expected, const char* field, char* why,
                 int whySize) {
  if (line == expected) return kOk;
  return Say(kPaymentBadField, why, whySize, "%s: must be %s", field, expected);
}

int CheckBic(std::string_view bic, char* why, int whySize) {
  const bool shape = (bic.size() == 8 || bic.size() == 11) && All(bic.substr(0, 6), IsUpper) &&
                     All(bic, IsUpperAlnum);
  if (!shape) {
    return Say(kPaymentBadField, why, whySize,
               "BIC: not 8 or 11 capital letters and digits, the first six letters");
  }
  return kOk;
}

#define RETURN_IF_ERROR(call)         \
  do {                                \
    const int error_ = (call);        \
    if (error_ != kOk) return error_; \
  } while (false)

int CheckEpc(const Lines& lines, std::string_view payload, char* why, int whySize) {
  if (lines.count < kEpcFirstOptionalLine) {
    return Say(kPaymentBadField, why, whySize,
               "%d lines, at least 7 needed (BCD, version, character set, SCT, BIC, name, IBAN)",
               lines.count);
  }
  if (lines.count > kEpcLines) {
    return Say(kPaymentBadField, why, whySize, "%d lines, at most 12", lines.count);
  }
  const auto& l = lines.line;
  RETURN_IF_ERROR(CheckExactly(l[0], "BCD", "service tag", why, whySize));
  const bool version1 = l[1] == "001";
  if (!version1 && l[1] != "002") {
    return Say(kPaymentBadField, why, whySize, "version: must be 001 or 002");
  }
  if (l[2].size() != 1 || l[2][0] < '1' || l[2][0] > '8') {
    return Say(kPaymentBadField, why, whySize, "character set: must be 1 to 8 (1 for UTF-8)");
  }
  RETURN_IF_ERROR(CheckExactly(l[3], "SCT", "identification", why, whySize));
  if (!l[kEpcBic].empty() || version1) RETURN_IF_ERROR(CheckBic(l[kEpcBic], why, whySize));
  const bool utf8 = l[2] == "1";
  RETURN_IF_ERROR(CheckText(utf8 ? l[kEpcName] : "x", "name", 70, true, why, whySize));
  if (!utf8 && (l[kEpcName].empty() || l[kEpcName].size() > 70)) {
    return Say(kPaymentBadField, why, whySize, "name: must be 1 to 70 characters");
  }
  RETURN_IF_ERROR(CheckIban(l[kEpcIban], why, whySize));
  const std::string_view amount = l[kEpcAmount];
  if (!amount.empty()) {
    if (amount.substr(0, 3) != "EUR") {
      return Say(kPaymentBadAmount, why, whySize,
                 "amount: write EUR and the amount, e.g. EUR12.30");
    }
    RETURN_IF_ERROR(CheckAmount(amount.substr(3), why, whySize));
  }
  const std::string_view purpose = l[kEpcPurpose];
  if (!purpose.empty() && (purpose.size() != 4 || !All(purpose, IsUpperAlnum))) {
    return Say(kPaymentBadField, why, whySize, "purpose: not 4 capital letters or digits");
  }
  const std::string_view reference = l[kEpcReference];
  const std::string_view text = l[kEpcText];
  if (!reference.empty() && !text.empty()) {
    return Say(kPaymentBadField, why, whySize, "reference and text: give one of them, not both");
  }
  if (!reference.empty()) RETURN_IF_ERROR(CheckCreditorReference(reference, why, whySize));
  if (utf8) {
    RETURN_IF_ERROR(CheckText(text, "text", 140, false, why, whySize));
    RETURN_IF_ERROR(CheckText(l[kEpcInfo], "info", 70, false, why, whySize));
  }
  if (payload.size() > kEpcMaxBytes) {
    return Say(kPaymentTooLong, why, whySize, "payload: %zu bytes, more than 331", payload.size());
  }
  return kOk;
}

// A Swiss address: type S (structured), or all seven lines empty where the address may be left
// out. Type K (two combined address lines) was withdrawn: banks took it until 30 September 2026.
int CheckAddress(const std::string_view* a, const char* who, bool required, char* why,
                 int whySize) {
  char field[48];
  const auto named = [&](const char* part) {
    std::snprintf(field, sizeof field, "%s %s", who, part);
    return field;
  };
  bool empty = true;
  for (int i = 0; i < kAddressLines; ++i) empty = empty && a[i].empty();
  if (empty && !required) return kOk;
  if (a[0] == "K") {
    return Say(kPaymentBadField, why, whySize,
               "%s: K (combined address lines) is no longer accepted since 30 September 2026; "
               "give a structured address, type S, with street, building, postcode and town apart",
               named("address type"));
  }
  if (a[0] != "S") {
    return Say(kPaymentBadField, why, whySize, "%s: must be S", named("address type"));
  }
  RETURN_IF_ERROR(CheckText(a[1], named("name"), 70, true, why, whySize));
  RETURN_IF_ERROR(CheckText(a[2], named("street"), 70, false, why, whySize));
  RETURN_IF_ERROR(CheckText(a[3], named("building"), 16, false, why, whySize));
  RETURN_IF_ERROR(CheckText(a[4], named("postcode"), 16, true, why, whySize));
  RETURN_IF_ERROR(CheckText(a[5], named("town"), 35, true, why, whySize));
  if (a[6].size() != 2 || !All(a[6], IsUpper)) {
    return Say(kPaymentBadField, why, whySize, "%s: not two capital letters", named("country"));
  }
  return kOk;
}

int CheckSwiss(const Lines& lines, char* why, int whySize) {
  if (lines.count < kSwissLines) {
    return Say(kPaymentBadField, why, whySize, "%d lines, at least 31 needed (SPC to EPD)",
               lines.count);
  }
  const auto& l = lines.line;
  RETURN_IF_ERROR(CheckExactly(l[0], "SPC", "QR type", why, whySize));
  RETURN_IF_ERROR(CheckExactly(l[1], "0200", "version", why, whySize));
  RETURN_IF_ERROR(CheckExactly(l[2], "1", "coding", why, whySize));
  const std::string_view iban = l[kSwissIban];
  RETURN_IF_ERROR(CheckIban(iban, why, whySize));
  if (iban.size() != 21 || (iban.substr(0, 2) != "CH" && iban.substr(0, 2) != "LI")) {
    return Say(kPaymentBadIban, why, whySize,
               "IBAN: not a Swiss or Liechtenstein account (CH, LI)");
  }
  // A QR-IBAN's institution identification is 30000 to 31999.
  const bool qrIban = iban[4] == '3' && (iban[5] == '0' || iban[5] == '1');
  RETURN_IF_ERROR(CheckAddress(&l[kSwissCreditor], "creditor", true, why, whySize));
  for (int i = 0; i < kAddressLines; ++i) {
    if (!l[kSwissUltimateCreditor + i].empty()) {
      return Say(kPaymentBadField, why, whySize, "ultimate creditor: lines 12 to 18 must be empty");
    }
  }
  if (!l[kSwissAmount].empty()) {
    if (l[kSwissAmount].size() > 12) {
      return Say(kPaymentBadAmount, why, whySize, "amount: more than 12 characters");
    }
    RETURN_IF_ERROR(CheckAmount(l[kSwissAmount], why, whySize));
  }
  if (l[kSwissCurrency] != "CHF" && l[kSwissCurrency] != "EUR") {
    return Say(kPaymentBadField, why, whySize, "currency: must be CHF or EUR");
  }
  RETURN_IF_ERROR(CheckAddress(&l[kSwissDebtor], "debtor", false, why, whySize));
  const std::string_view type = l[kSwissReferenceType];
  const std::string_view reference = l[kSwissReference];
  if (qrIban != (type == "QRR")) {
    return Say(kPaymentBadReference, why, whySize,
               qrIban ? "reference type: a QR-IBAN takes QRR"
                      : "reference type: an IBAN takes SCOR or NON (QRR needs a QR-IBAN)");
  }
  if (type == "QRR") {
    RETURN_IF_ERROR(CheckQrReference(reference, why, whySize));
  } else if (type == "SCOR") {
    RETURN_IF_ERROR(CheckCreditorReference(reference, why, whySize));
  } else if (type == "NON") {
    if (!reference.empty()) {
      return Say(kPaymentBadReference, why, whySize, "reference: none goes with type NON");
    }
  } else {
    return Say(kPaymentBadReference, why, whySize, "reference type: must be QRR, SCOR or NON");
  }
  RETURN_IF_ERROR(CheckText(l[kSwissMessage], "message", 140, false, why, whySize));
  RETURN_IF_ERROR(CheckExactly(l[kSwissTrailer], "EPD", "trailer", why, whySize));
  if (lines.count > kSwissBilling) {
    const std::string_view billing = l[kSwissBilling];
    if (!billing.empty() && billing.substr(0, 2) != "//") {
      return Say(kPaymentBadField, why, whySize, "billing: must begin with //");
    }
    RETURN_IF_ERROR(CheckText(billing, "billing", 140, false, why, whySize));
    if (Utf8Length(billing) + Utf8Length(l[kSwissMessage]) > 140) {
      return Say(kPaymentBadField, why, whySize,
                 "message and billing: more than 140 characters together");
    }
  }
  for (int i = kSwissAlt1; i < lines.count; ++i) {
    RETURN_IF_ERROR(CheckText(l[i], i == kSwissAlt1 ? "alt1" : "alt2", 100, false, why, whySize));
  }
  return kOk;
}

std::span<const NamedLine> NamesOf(PaymentForm form) {
  if (form == PaymentForm::kEpc) return kEpcNames;
  return kSwissNames;
}

bool DropsBlanks(std::string_view name) {
  return name == "iban" || name == "bic" || name == "reference";
}

}  // namespace

int CheckPayment(PaymentForm form, std::string_view payload, char* why, int whySize) {
  if (payload.size() > static_cast<std::size_t>(kMaxPaymentPayload)) {
    return Say(kPaymentTooLong, why, whySize, "payload: %zu bytes, more than %d", payload.size(),
               form == PaymentForm::kEpc ? static_cast<int>(kEpcMaxBytes) : kMaxPaymentPayload);
  }
  Lines lines;
  if (!SplitLines(payload, lines)) {
    return Say(kPaymentBadField, why, whySize, "more than %d lines",
               form == PaymentForm::kEpc ? kEpcLines : kMaxLines);
  }
  return form == PaymentForm::kEpc ? CheckEpc(lines, payload, why, whySize)
                                   : CheckSwiss(lines, why, whySize);
}

bool IsPaymentFieldName(PaymentForm form, std::string_view name) {
  for (const NamedLine& named : NamesOf(form)) {
    if (name == named.name) return true;
  }
  return false;
}

std::string_view PaymentFieldName(PaymentForm form, int index) {
  const std::span<const NamedLine> names = NamesOf(form);
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return {};
  return names[static_cast<std::size_t>(index)].name;
}

bool PaymentFormOfCode(int symbologyId, PaymentForm* form) {
  if (symbologyId != kEpcQrId && symbologyId != kSwissQrId) return false;
  *form = symbologyId == kEpcQrId ? PaymentForm::kEpc : PaymentForm::kSwiss;
  return true;
}

const char* PaymentFieldNames(PaymentForm form) {
  return form == PaymentForm::kEpc ? kEpcNameList : kSwissNameList;
}

int JoinPaymentFields(PaymentForm form, std::span<const PaymentField> fields, char* out,
                      int capacity, char* why, int whySize) {
  const bool epc = form == PaymentForm::kEpc;
  std::string_view values[kMaxLines];
  bool given[kMaxLines] = {};
  for (const PaymentField& field : fields) {
    int line = -1;
    for (const NamedLine& named : NamesOf(form)) {
      if (field.name == named.name) line = named.line;
    }
    const int shown = static_cast<int>(field.name.size() > 30 ? 30 : field.name.size());
    if (line < 0) {
      return -Say(kPaymentBadField, why, whySize, "\"%.*s\" is not a field name: %s", shown,
                  field.name.data(), PaymentFieldNames(form));
    }
    if (given[line]) {
      return -Say(kPaymentBadField, why, whySize, "%.*s: given twice", shown, field.name.data());
    }
    if (field.value.find_first_of("\r\n") != std::string_view::npos) {
      return -Say(kPaymentBadField, why, whySize, "%.*s: holds a line break", shown,
                  field.name.data());
    }
    given[line] = true;
    values[line] = field.value;
  }
  // The fixed lines, and what follows from the others.
  const char* const* fixed = nullptr;
  static constexpr const char* kEpcFixed[] = {"BCD", "002", "1", "SCT"};
  static constexpr const char* kSwissFixed[] = {"SPC", "0200", "1"};
  const int fixedCount = epc ? 4 : 3;
  fixed = epc ? kEpcFixed : kSwissFixed;
  for (int i = 0; i < fixedCount; ++i) values[i] = fixed[i];
  bool euroPrefix = false;
  int lineCount = epc ? kEpcLines : kMaxLines;
  if (epc) {
    euroPrefix = !values[kEpcAmount].empty() && values[kEpcAmount].substr(0, 3) != "EUR";
  } else {
    values[kSwissTrailer] = "EPD";
    if (values[kSwissCreditor].empty()) values[kSwissCreditor] = "S";
    bool debtor = false;
    for (int i = 1; i < kAddressLines; ++i) debtor = debtor || !values[kSwissDebtor + i].empty();
    if (debtor && values[kSwissDebtor].empty()) values[kSwissDebtor] = "S";
    if (!given[kSwissReferenceType]) {
      const std::string_view ref = values[kSwissReference];
      values[kSwissReferenceType] = ref.empty() ? "NON" : ref.substr(0, 2) == "RF" ? "SCOR" : "QRR";
    }
  }
  // Trailing empty optional lines are left off.
  const int keep = epc ? kEpcFirstOptionalLine : kSwissLines;
  while (lineCount > keep && values[lineCount - 1].empty()) --lineCount;

  int length = 0;
  const auto put = [&](char c) {
    if (length + 1 < capacity) out[length] = c;
    ++length;
  };
  for (int line = 0; line < lineCount; ++line) {
    if (line > 0) put('\n');
    if (line == kEpcAmount && epc && euroPrefix) {
      for (const char c : std::string_view("EUR")) put(c);
    }
    bool dropBlanks = false;
    for (const NamedLine& named : NamesOf(form)) {
      if (named.line == line) dropBlanks = DropsBlanks(named.name);
    }
    for (const char c : values[line]) {
      if (!(dropBlanks && c == ' ')) put(c);
    }
  }
  if (capacity > 0) out[length < capacity ? length : capacity - 1] = '\0';
  if (length >= capacity || length > kMaxPaymentPayload) {
    return -Say(kPaymentTooLong, why, whySize, "payload: more than %d bytes",
                epc ? static_cast<int>(kEpcMaxBytes) : kMaxPaymentPayload);
  }
  const int error =
      CheckPayment(form, std::string_view(out, static_cast<std::size_t>(length)), why, whySize);
  return error == kOk ? length : -error;
}

int EncodePaymentQr(PaymentForm form, const EncodeRequest& request, EncodeResult& result) {
  const std::string_view payload(request.message, MessageLength(request.message));
  // The reason names the field, as a join from named values does.
  const int error = CheckPayment(form, payload, result.detail, result.detailCapacity);
  if (error != kOk) return error;
  MatrixRequest matrixRequest;
  matrixRequest.data = payload;
  matrixRequest.level = QrLevel::kM;
  matrixRequest.bytes = true;  // the payload's own UTF-8, as its character set line says
  ModuleMatrix matrix;
  if (EncodeMatrix(matrixRequest, matrix) != MatrixStatus::kOk) return kPaymentTooLong;
  const bool swiss = form == PaymentForm::kSwiss;
  // A Swiss symbol is one of the versions its cross is drawn for (its shortest payload needs the
  // first of them).
  if (matrix.rows > (swiss ? QrSide(kSwissLastVersion) : kEpcMaxRows) ||
      (swiss && matrix.rows < QrSide(kSwissFirstVersion))) {
    return kPaymentTooLong;
  }
  // The Swiss string holds its cross character too.
  const int barLength = MatrixStringLength(matrix.rows, matrix.columns, kQrQuietZone) + swiss;
  // The human-readable text: the payload's lines with blanks between them.
  const int humanLength = static_cast<int>(payload.size());
  if (barLength > result.capacity || humanLength > result.capacity) return kPaymentTooLong;
  result.barLength = barLength;
  result.humanLength = humanLength;
  if (result.bar && swiss) WriteSwissQrString(matrix, result.bar, result.capacity + 1);
  if (result.bar && !swiss)
    WriteMatrixString(matrix, kQrQuietZone, result.bar, result.capacity + 1);
  if (result.human) {
    for (int i = 0; i < humanLength; ++i) {
      const auto c = static_cast<unsigned char>(payload[static_cast<std::size_t>(i)]);
      result.human[i] = (c < 0x20 || c == 0x7F) ? ' ' : payload[static_cast<std::size_t>(i)];
    }
    result.human[humanLength] = '\0';
  }
  return kOk;
}

int EncodeEpcQr(const EncodeRequest& request, EncodeResult& result) {
  return EncodePaymentQr(PaymentForm::kEpc, request, result);
}

int EncodeSwissQr(const EncodeRequest& request, EncodeResult& result) {
  return EncodePaymentQr(PaymentForm::kSwiss, request, result);
}

}  // namespace lumodb
