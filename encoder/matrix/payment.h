// SPDX-License-Identifier: MIT
// Payment QR codes printed on invoices: the SEPA credit transfer code ("BCD") and the Swiss
// QR-bill ("SPC"). A payload is lines joined by LF; it is either given whole (one field) or joined
// from named values (an IBAN column, a name column, an amount column) and checked by one set of
// rules either way.
#ifndef LUMODB_ENCODER_MATRIX_PAYMENT_H
#define LUMODB_ENCODER_MATRIX_PAYMENT_H

#include <span>
#include <string_view>

#include "encoder/symbology.h"

namespace lumodb {

enum class PaymentForm : unsigned char { kEpc, kSwiss };

// The payment rows' error codes, each the index + 1 of its text in the row's list.
enum PaymentError : int {
  kPaymentTooLong = 1,       // more bytes than the payload may hold
  kPaymentBadField = 2,      // a line missing, too long, or not of its field's form
  kPaymentBadIban = 3,       // the account's check digits or country
  kPaymentBadReference = 4,  // the reference's check digits or its kind
  kPaymentBadAmount = 5,     // the amount's form or range
};

// Room for any reason given, terminator included.
inline constexpr int kPaymentWhySize = 256;
// No payload is longer (the Swiss QR-bill's limit; the SEPA code stops at 331 bytes).
inline constexpr int kMaxPaymentPayload = 997;

struct PaymentField {
  std::string_view name;  // one of the form's field names ("iban", "amount", ...)
  std::string_view value;
};

// Checks a whole payload. Returns 0, or a PaymentError with the reason, naming the field, in why
// ("IBAN: check digits do not match"); why may be null.
int CheckPayment(PaymentForm form, std::string_view payload, char* why, int whySize);

// Writes the payload of the named values into out (capacity bytes, terminator included) and
// checks it as CheckPayment does. Blanks inside an IBAN, a BIC or a reference are dropped (they
// are printed in groups of four); a missing reference type follows from the reference. Returns
// the length, or -PaymentError with the reason in why.
int JoinPaymentFields(PaymentForm form, std::span<const PaymentField> fields, char* out,
                      int capacity, char* why, int whySize);

// The field names a form takes, in payload order, for messages and help: "bic, name, ...".
const char* PaymentFieldNames(PaymentForm form);

// True for a name the form's join takes.
bool IsPaymentFieldName(PaymentForm form, std::string_view name);

// The form's field names one by one, in payload order (index from 0); empty past the last.
std::string_view PaymentFieldName(PaymentForm form, int index);

// The payment form of a registry row's code; false for every other code.
bool PaymentFormOfCode(int symbologyId, PaymentForm* form);

// The encoders of the two rows: the payload checked, then a QR Code at level M.
int EncodePaymentQr(PaymentForm form, const EncodeRequest& request, EncodeResult& result);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_MATRIX_PAYMENT_H
