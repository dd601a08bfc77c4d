// SPDX-License-Identifier: MIT
#include "encoder/matrix/matrix.h"

#include <cstdio>
#include <cstring>

#include "encoder/digits.h"
#include "encoder/gs1/digital_link.h"
#include "encoder/matrix/utf8_check.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// No symbol holds a longer message (QR Code version 40: 7,089 digits).
constexpr int kMaxMatrixMessage = 7089;

QrLevel QrLevelOf(char option) {
  switch (option) {
    case 'L':
    case 'l':
      return QrLevel::kL;
    case 'Q':
    case 'q':
      return QrLevel::kQ;
    case 'H':
    case 'h':
      return QrLevel::kH;
    default:
      return QrLevel::kM;
  }
}

// A message as text people can read: every control character is shown as a space, so that the
// text stays one line.
void WritePrintable(std::string_view message, char* out) {
  for (std::size_t i = 0; i < message.size(); ++i) {
    const auto c = static_cast<unsigned char>(message[i]);
    out[i] = (c < 0x20 || c == 0x7F) ? ' ' : message[i];
  }
  out[message.size()] = '\0';
}

// The data a symbol carries and the human-readable text, prepared in the caller's buffers.
struct Prepared {
  MatrixRequest request;
  int humanLength = 0;
};

// "https://example.com(01)…": a brand's domain (and resolver path) before an element string.
// Returns the domain without a trailing "/" and the element string, or false for any other text.
bool SplitDomainAndElements(std::string_view message, std::string_view* domain,
                            std::string_view* elements) {
  const std::size_t open = message.find('(');
  if (!LooksLikeUri(message) || open == std::string_view::npos) return false;
  std::string_view prefix = message.substr(0, open);
  if (prefix.find_first_of("?#") != std::string_view::npos) return false;
  const std::size_t close = message.find(')', open);
  if (close == std::string_view::npos || close == open + 1 ||
      !AllDigits(message.substr(open + 1, close - open - 1))) {
    return false;
  }
  while (prefix.ends_with('/')) prefix.remove_suffix(1);
  *domain = prefix;
  *elements = message.substr(open);
  return true;
}

int Prepare(MatrixForm form, MatrixKind kind, std::string_view message,
            const EncodeRequest& options, char* data, char* human, Prepared& prepared,
            Gs1Report report) {
  MatrixRequest& request = prepared.request;
  request.kind = kind;
  request.level = QrLevelOf(options.option);
  request.rectangular = options.option == 'R' || options.option == 'r';
  request.option = options.option;
  request.data = message;

  if (form == MatrixForm::kQrCode || form == MatrixForm::kDataMatrix) {
    if (const int at = MalformedUtf8At(message); at >= 0) {
      WriteMalformedUtf8Reason(message, at, report.text, report.capacity);
      return kInvalidCharacter;
    }
    WritePrintable(message, human);
    prepared.humanLength = static_cast<int>(message.size());
    return kOk;
  }
  Gs1Elements elements;
  std::string_view domain = kDigitalLinkDomain, elementString = message;
  const bool domainGiven = form == MatrixForm::kDigitalLinkQr &&
                           SplitDomainAndElements(message, &domain, &elementString);
  if (form == MatrixForm::kDigitalLinkQr && !domainGiven && LooksLikeUri(message)) {
    const int error = ReadDigitalLinkUri(message, elements, report);
    if (error != kOk) return error;
  } else {
    const int error = ParseElementString(elementString, options.checkIncluded, options.addCheck,
                                         elements, report);
    if (error != kOk) return error;
    const int length =
        form == MatrixForm::kGs1DataMatrix
            ? WriteSeparatedData(elements, data, kMatrixResultLength + 1)
            : WriteDigitalLink(elements, domain, data, kMatrixResultLength + 1, report);
    if (length < 0) return length == -1 ? kMatrixTooLong : -length;
    request.data = std::string_view(data, static_cast<std::size_t>(length));
    request.gs1 = form == MatrixForm::kGs1DataMatrix;
  }
  prepared.humanLength = WriteGs1Text(elements, human, kMatrixResultLength + 1);
  return prepared.humanLength < 0 ? kMatrixTooLong : kOk;
}

// Encodes in form (the data) and kind (the symbol); the plain forms take any kind.
int Encode(MatrixForm form, MatrixKind kind, const EncodeRequest& request, EncodeResult& result) {
  const char* message = request.message;
  const std::size_t messageLength = MessageLength(message);
  if (messageLength > static_cast<std::size_t>(kMaxMatrixMessage)) return kMatrixTooLong;
  // Work space on the stack: the data for the library (GS1 elements with their separators, or a
  // URI) and the human-readable text, each at most a result long.
  char data[kMatrixResultLength + 1];
  char human[kMatrixResultLength + 1];
  Prepared prepared;
  const int error = Prepare(form, kind, std::string_view(message, messageLength), request, data,
                            human, prepared, Gs1Report{result.detail, result.detailCapacity});
  if (error != kOk) return error;

  ModuleMatrix matrix;
  switch (EncodeMatrix(prepared.request, matrix)) {
    case MatrixStatus::kOk:
      break;
    case MatrixStatus::kTooLong:
      return kMatrixTooLong;
    case MatrixStatus::kTooLongForOption:
      if (result.detail && result.detailCapacity > 0) {
        std::snprintf(result.detail, static_cast<std::size_t>(result.detailCapacity),
                      "Message too long for the symbol that format option \"%c\" asks for.",
                      request.option);
      }
      return kMatrixTooLong;
    case MatrixStatus::kInvalidGs1:
      return kGs1BadData;
  }
  const int quietZone = ShapeOf(kind).quietZone;
  const int barLength = MatrixStringLength(matrix.rows, matrix.columns, quietZone);
  if (barLength > result.capacity || prepared.humanLength > result.capacity) return kMatrixTooLong;

  result.barLength = barLength;
  result.humanLength = prepared.humanLength;
  if (result.bar) WriteMatrixString(matrix, quietZone, result.bar, result.capacity + 1);
  if (result.human)
    std::memcpy(result.human, human, static_cast<std::size_t>(prepared.humanLength) + 1);
  return kOk;
}

}  // namespace

int EncodeMatrixForm(MatrixForm form, const EncodeRequest& request, EncodeResult& result) {
  const bool qr = form == MatrixForm::kQrCode || form == MatrixForm::kDigitalLinkQr;
  return Encode(form, qr ? MatrixKind::kQrCode : MatrixKind::kDataMatrix, request, result);
}

int EncodeMatrixKind(MatrixKind kind, const EncodeRequest& request, EncodeResult& result) {
  // Plain data: QR Code's form is the one that takes a message as it is.
  return Encode(MatrixForm::kQrCode, kind, request, result);
}

int EncodeQrCode(const EncodeRequest& request, EncodeResult& result) {
  return EncodeMatrixForm(MatrixForm::kQrCode, request, result);
}

int EncodeDataMatrix(const EncodeRequest& request, EncodeResult& result) {
  return EncodeMatrixForm(MatrixForm::kDataMatrix, request, result);
}

int EncodeGs1DataMatrix(const EncodeRequest& request, EncodeResult& result) {
  return EncodeMatrixForm(MatrixForm::kGs1DataMatrix, request, result);
}

int EncodeDigitalLinkQr(const EncodeRequest& request, EncodeResult& result) {
  return EncodeMatrixForm(MatrixForm::kDigitalLinkQr, request, result);
}

}  // namespace lumodb
