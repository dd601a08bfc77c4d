// SPDX-License-Identifier: MIT
// The one list of symbologies: for every Topic code its encoder, error texts, font family and
// name, and the bar code types that the dialog offers with their format options. The frame, the
// dialog, the command line's help and the fuzz dictionary all read it; adding a symbology means
// adding its row here (docs/adding-a-symbology.md).
#ifndef LUMODB_ENCODER_REGISTRY_H
#define LUMODB_ENCODER_REGISTRY_H

#include <iterator>
#include <span>
#include <string_view>

#include "encoder/matrix/databar.h"
#include "encoder/matrix/matrix.h"
#include "encoder/matrix/payment.h"
#include "encoder/symbology.h"

namespace lumodb {

// The position of a code in the symbology table. Stored Topics and ParseTopic's callers see these
// numbers, so rows are only ever added at the end.
enum SymbologyId : int {
  kCopyId,
  kCode39Id,
  kItfId,
  kEan13Id,
  kEan13Plus2Id,
  kEan13Plus5Id,
  kUpcAId,
  kUpcAPlus2Id,
  kUpcAPlus5Id,
  kUpcEId,
  kUpcEPlus2Id,
  kUpcEPlus5Id,
  kTelepenId,
  kCodabarId,
  kCode93Id,
  kCode128Id,
  kEan8Id,
  kEan8Plus2Id,
  kEan8Plus5Id,
  kEan128Id,
  kPostnetId,
  kMatrix25Id,
  kCode25Id,
  kCode11Id,
  kMsiId,
  kPlesseyId,
  kIssnId,
  kIsbnId,
  kQrCodeId,
  kDataMatrixId,
  kGs1DataMatrixId,
  kDigitalLinkQrId,
  kImbId,
  kHibcCode39Id,
  kHibcCode128Id,
  kHibcDataMatrixId,
  kHibcQrCodeId,
  kEpcQrId,
  kSwissQrId,
  kPdf417Id,
  kMicroPdf417Id,
  kAztecId,
  kDataBarOmniId,
  kDataBarTruncatedId,
  kDataBarStackedId,
  kDataBarStackedOmniId,
  kDataBarLimitedId,
  kDataBarExpandedId,
  kDataBarExpandedStackedId,
  kSymbologyCount
};

// Error lists shared by several symbologies; code k is the list's k-th text.
inline constexpr const char* kCode39Errors[] = {
    "Cannot encode ASCII codes greater than 127.",
    "Extended character found. Use extended character format option."};
inline constexpr const char* kEanUpcErrors[] = {
    "Message incorrect length", "Message includes a check digit.",
    "Message does not include a check digit, includes check digit specified.",
    "Message does not include a check digit, add check digit not specified."};
inline constexpr const char* kCode93Errors[] = {"Cannot encode ASCII codes greater than 127."};
inline constexpr const char* kCode128Errors[] = {
    "Cannot encode ASCII codes greater than 127.", "Unmatched escape sequence.",
    "CODE C needs even number of digits.", "CODE A selected but CODE B character found.",
    "CODE B selected but CODE A character found."};
inline constexpr const char* kMsiErrors[] = {"Format not recognised."};
inline constexpr const char* kNoErrorList[] = {"No error."};
inline constexpr const char* kTwoOfFiveErrors[] = {"Check digit does not match the data."};
// Telepen keeps the first text of its list; codes 2 on are its own.
inline constexpr const char* kTelepenErrors[] = {"No error.",
                                                 "Cannot encode ASCII codes greater than 127."};
inline constexpr const char* kImbErrors[] = {
    "Tracking code must have 20 digits.", "Barcode ID's second digit must be 0 to 4.",
    "Routing code must have 0, 5, 9 or 11 digits.", "Only digits, blanks and '-' may be used."};
// Indexed by the codes of encoder/hibc/hibc.h - 1.
inline constexpr const char* kHibcErrors[] = {
    "Only 0-9, A-Z, space and - . $ / + % are in HIBC's character set.",
    "Labeler code must start with a letter, then 3 letters or digits.",
    "Product number must have 1 to 18 letters or digits.",
    "Unit of measure must be a digit.",
    "Secondary data must start with a 5-digit date, '$', or '$$' and a format digit.",
    "Quantity must have 2 digits after $$8, 5 after $$9.",
    "Expiry date is not a valid date in its format.",
    "Lot or serial number must have up to 18 letters or digits (13 after a 5-digit date).",
    "Check character does not match the data."};
// The 2-D codes' list, indexed by MatrixError - 1.
inline constexpr const char* kMatrixErrors[] = {
    "Message too long for the largest symbol.",
    "Unknown or missing GS1 Application Identifier.",
    "GS1 data of the wrong length or characters for its Application Identifier.",
    "GS1 check digit incorrect.",
    "Not a GS1 Digital Link: no primary key, or not an https:// URI.",
    "GS1 AIs that may not stand together, or an AI missing that another needs."};
static_assert(std::size(kMatrixErrors) == kGs1BadAssociation);
// UCC/EAN-128 adds the GS1 element string's errors to Code 128's.
// clang-format off
inline constexpr const char* kUccEan128Errors[] = {
    kCode128Errors[0], kCode128Errors[1], kCode128Errors[2], kCode128Errors[3], kCode128Errors[4],
    kMatrixErrors[kGs1UnknownAi - 1], kMatrixErrors[kGs1BadData - 1],
    kMatrixErrors[kGs1BadCheckDigit - 1], kMatrixErrors[kGs1BadAssociation - 1]};
// clang-format on
// The payment codes' list, indexed by PaymentError - 1; the joins of named fields say more.
inline constexpr const char* kPaymentErrors[] = {
    "Payment data too long for its symbol.",
    "Payment data: a line is missing, too long or not of its field's form.",
    "Payment data: IBAN check digits do not match, or not an account this code takes.",
    "Payment data: reference check digits do not match, or not the kind the account takes.",
    "Payment data: amount not from 0.01 to 999999999.99 with at most two decimals."};
static_assert(std::size(kPaymentErrors) == kPaymentBadAmount);

// Font families: the names a user picks in a word processor.
inline constexpr char kFontCode39[] = "Lumo Code 39";
inline constexpr char kFontCode128[] = "Lumo Code 128";
inline constexpr char kFontCode93[] = "Lumo Code 93";
inline constexpr char kFontItf[] = "Lumo ITF";
inline constexpr char kFontCodabar[] = "Lumo Codabar";
inline constexpr char kFontMsi[] = "Lumo MSI";
inline constexpr char kFontPlessey[] = "Lumo Plessey";
inline constexpr char kFontPostnet[] = "Lumo POSTNET";
inline constexpr char kFontCode11[] = "Lumo Code 11";
inline constexpr char kFontTelepen[] = "Lumo Telepen";
inline constexpr char kFontEan[] = "Lumo EAN";
inline constexpr char kFontUpc[] = "Lumo UPC";
inline constexpr char kFontMatrix[] = "Lumo Matrix";
inline constexpr char kFontImb[] = "Lumo IMb";
inline constexpr char kFontMatrix25[] = "Lumo Matrix 2 of 5";
inline constexpr char kFontCode25[] = "Lumo Code 25";
inline constexpr char kFontOcrA[] = "OCRA";  // not ours: Debian's fonts-ocr-a
inline constexpr char kNoFont[] = "";        // nothing is drawn

// One entry of a code's format list.
struct FormatOption {
  char option;              // the option character of the Topic
  const char* description;  // what the dialog's format list shows
};

// The format lists: the option characters a Topic may give, with what the dialog's format list
// shows for each, in the dialog's order. The first entry is what a Topic without an option means.
// clang-format off
inline constexpr FormatOption kPlainOptions[] = {{'0', "No special formatting."}};
inline constexpr FormatOption kEanUpcOptions[] = {
    {'0', "No special formatting."},
    {'1', "Plus '>' character."}};
inline constexpr FormatOption kCode39Options[] = {
    {'0', "No special formatting."},
    {'1', "Switch off extended character set support."}};
inline constexpr FormatOption kCode93Options[] = {
    {'0', "No special formatting."},
    {'1', "Use [S3] on characters when [S3] is optional."}};
inline constexpr FormatOption kCode128Options[] = {
    {'0', "No special formatting. Automatically use A,B,C."},
    {'1', "Limit to Code 128 Subset A only."},
    {'2', "Limit to Code 128 Subset B only."},
    {'3', "Limit to Code 128 Subset C only."}};
inline constexpr FormatOption kUccEan128Options[] = {
    {'0', "No special formatting. Automatically use A,B,C."},
    {'1', "Character '%' indicates field separator (FNC1)."},
    {'2', "Limit to Code 128 Subset A only."},
    {'3', "Limit to Code 128 Subset B only."},
    {'4', "Limit to Code 128 Subset C only."},
    {'5', "Limit to Code 128 Subset A only. Character '%' indicates field separator (FNC1)."},
    {'6', "Limit to Code 128 Subset B only. Character '%' indicates field separator (FNC1)."},
    {'7', "Limit to Code 128 Subset C only. Character '%' indicates field separator (FNC1)."}};
inline constexpr FormatOption kMsiOptions[] = {
    {'0', "Mod 10 check."},
    {'1', "Mod 10 Mod 10 check."},
    {'2', "Mod 10 Mod 11 check."}};
inline constexpr FormatOption kCode11Options[] = {
    {'0', "Check digit C; C and K for more than ten characters."},
    {'1', "Check digit C only."},
    {'2', "Check digits C and K."}};
inline constexpr FormatOption kTelepenOptions[] = {
    {'0', "Full ASCII."},
    {'1', "Numeric: digit pairs, X after an odd last digit."}};
inline constexpr FormatOption kPlesseyOptions[] = {
    {'0', "No special formatting."},
    {'1', "Convert any A to X in check characters."},
    {'2', "Use inverse CRC check."},
    {'3', "Convert any A to X in check characters. Use inverse CRC check."}};
// Codabar: each letter names a start and stop pair; a lower-case letter also shows them.
inline constexpr FormatOption kCodabarOptions[] = {
    {'0', "No special formatting."},
    {'A', "Start 'A', Stop 'A'"},
    {'B', "Start 'B', Stop 'B'"},
    {'C', "Start 'C', Stop 'C'"},
    {'D', "Start 'D', Stop 'D'"},
    {'E', "Start 'A', Stop 'B'"},
    {'F', "Start 'A', Stop 'C'"},
    {'G', "Start 'A', Stop 'D'"},
    {'H', "Start 'B', Stop 'A'"},
    {'I', "Start 'B', Stop 'C'"},
    {'J', "Start 'B', Stop 'D'"},
    {'K', "Start 'C', Stop 'A'"},
    {'L', "Start 'C', Stop 'B'"},
    {'M', "Start 'C', Stop 'D'"},
    {'N', "Start 'D', Stop 'A'"},
    {'O', "Start 'D', Stop 'B'"},
    {'P', "Start 'D', Stop 'C'"},
    {'a', "Start 'A', Stop 'A'. Visible."},
    {'b', "Start 'B', Stop 'B'. Visible."},
    {'c', "Start 'C', Stop 'C'. Visible."},
    {'d', "Start 'D', Stop 'D'. Visible."},
    {'e', "Start 'A', Stop 'B'. Visible."},
    {'f', "Start 'A', Stop 'C'. Visible."},
    {'g', "Start 'A', Stop 'D'. Visible."},
    {'h', "Start 'B', Stop 'A'. Visible."},
    {'i', "Start 'B', Stop 'C'. Visible."},
    {'j', "Start 'B', Stop 'D'. Visible."},
    {'k', "Start 'C', Stop 'A'. Visible."},
    {'l', "Start 'C', Stop 'B'. Visible."},
    {'m', "Start 'C', Stop 'D'. Visible."},
    {'n', "Start 'D', Stop 'A'. Visible."},
    {'o', "Start 'D', Stop 'B'. Visible."},
    {'p', "Start 'D', Stop 'C'. Visible."}};

// QR Code's error correction levels (and the Digital Link QR's); Data Matrix's shapes.
inline constexpr FormatOption kQrOptions[] = {
    {'0', "Error correction level M (15 %)."},
    {'L', "Error correction level L (7 %)."},
    {'M', "Error correction level M (15 %)."},
    {'Q', "Error correction level Q (25 %)."},
    {'H', "Error correction level H (30 %)."}};
// The 2 of 5 codes: the check digit by option as well as by flag A, for those who pick a format.
inline constexpr FormatOption kTwoOfFiveOptions[] = {
    {'0', "No special formatting."},
    {'1', "Add modulo 10 check digit."}};
inline constexpr FormatOption kDataMatrixOptions[] = {
    {'0', "Square symbol."},
    {'R', "Rectangular symbol."}};
// PDF417: one character says either its error correction level or its number of data columns.
inline constexpr FormatOption kPdf417Options[] = {
    {'0', "Error correction level and columns for the data size."},
    {'1', "Error correction level 1 (4 codewords), columns for the data size."},
    {'2', "Error correction level 2 (8 codewords), columns for the data size."},
    {'3', "Error correction level 3 (16 codewords), columns for the data size."},
    {'4', "Error correction level 4 (32 codewords), columns for the data size."},
    {'5', "Error correction level 5 (64 codewords), columns for the data size."},
    {'6', "Error correction level 6 (128 codewords), columns for the data size."},
    {'7', "Error correction level 7 (256 codewords), columns for the data size."},
    {'8', "Error correction level 8 (512 codewords), columns for the data size."},
    {'A', "1 data column, error correction level for the data size."},
    {'B', "2 data columns, error correction level for the data size."},
    {'C', "3 data columns, error correction level for the data size."},
    {'D', "4 data columns, error correction level for the data size."},
    {'E', "5 data columns, error correction level for the data size."},
    {'F', "6 data columns, error correction level for the data size."},
    {'G', "7 data columns, error correction level for the data size."},
    {'H', "8 data columns, error correction level for the data size."},
    {'I', "9 data columns, error correction level for the data size."},
    {'J', "10 data columns, error correction level for the data size."},
    {'K', "11 data columns, error correction level for the data size."},
    {'L', "12 data columns, error correction level for the data size."},
    {'M', "13 data columns, error correction level for the data size."},
    {'N', "14 data columns, error correction level for the data size."},
    {'O', "15 data columns, error correction level for the data size."},
    {'P', "16 data columns, error correction level for the data size."},
    {'Q', "17 data columns, error correction level for the data size."},
    {'R', "18 data columns, error correction level for the data size."},
    {'S', "19 data columns, error correction level for the data size."},
    {'T', "20 data columns, error correction level for the data size."},
    {'U', "21 data columns, error correction level for the data size."},
    {'V', "22 data columns, error correction level for the data size."},
    {'W', "23 data columns, error correction level for the data size."},
    {'X', "24 data columns, error correction level for the data size."},
    {'Y', "25 data columns, error correction level for the data size."},
    {'Z', "26 data columns, error correction level for the data size."}};
inline constexpr FormatOption kMicroPdf417Options[] = {
    {'0', "Columns for the data size."},
    {'1', "1 data column."},
    {'2', "2 data columns."},
    {'3', "3 data columns."},
    {'4', "4 data columns."}};
// Aztec Code: error correction as a share of the data, plus 3 codewords ("2", 23 %, is "0").
inline constexpr FormatOption kAztecOptions[] = {
    {'0', "Error correction 23 % of the data (recommended)."},
    {'1', "Error correction 10 % of the data."},
    {'3', "Error correction 36 % of the data."},
    {'4', "Error correction 50 % of the data."}};
// GS1 DataBar Expanded Stacked's width: '1' to '9' and 'A', 2 to 20 segments per row.
inline constexpr FormatOption kDataBarExpandedStackedOptions[] = {
    {'0', "4 segments per row."},
    {'1', "2 segments per row."},
    {'2', "4 segments per row."},
    {'3', "6 segments per row."},
    {'4', "8 segments per row."},
    {'5', "10 segments per row."},
    {'6', "12 segments per row."},
    {'7', "14 segments per row."},
    {'8', "16 segments per row."},
    {'9', "18 segments per row."},
    {'A', "20 segments per row."}};
// clang-format on

// The encoders, each named by its rows below.
// alnum/
int EncodeCode39(const EncodeRequest&, EncodeResult&);
int EncodeCode128(const EncodeRequest&, EncodeResult&);    // "C128"
int EncodeUccEan128(const EncodeRequest&, EncodeResult&);  // "E128"
int EncodeCode93(const EncodeRequest&, EncodeResult&);
int EncodeTelepen(const EncodeRequest&, EncodeResult&);
// eanupc/
int EncodeEan13(const EncodeRequest&, EncodeResult&);
int EncodeEan8(const EncodeRequest&, EncodeResult&);
int EncodeUpcA(const EncodeRequest&, EncodeResult&);
int EncodeUpcE(const EncodeRequest&, EncodeResult&);
int EncodeWithAddOn(const EncodeRequest&, EncodeResult&);  // every add-on form, by its variant
int EncodeIsbn(const EncodeRequest&, EncodeResult&);
int EncodeIssn(const EncodeRequest&, EncodeResult&);
// numeric/
int EncodeItf(const EncodeRequest&, EncodeResult&);
int EncodeCodabar(const EncodeRequest&, EncodeResult&);
int EncodeMsi(const EncodeRequest&, EncodeResult&);
int EncodePlessey(const EncodeRequest&, EncodeResult&);
int EncodePostnet(const EncodeRequest&, EncodeResult&);
int EncodeTwoOfFive(const EncodeRequest&, EncodeResult&);  // "M25" and "C25": one string, two fonts
int EncodeCode11(const EncodeRequest&, EncodeResult&);
// matrix/
int EncodeQrCode(const EncodeRequest&, EncodeResult&);
int EncodeDataMatrix(const EncodeRequest&, EncodeResult&);
int EncodeGs1DataMatrix(const EncodeRequest&, EncodeResult&);
int EncodeDigitalLinkQr(const EncodeRequest&, EncodeResult&);
int EncodeEpcQr(const EncodeRequest&, EncodeResult&);    // payment.cpp
int EncodeSwissQr(const EncodeRequest&, EncodeResult&);  // payment.cpp
// postal/
int EncodeImb(const EncodeRequest&, EncodeResult&);
// hibc/
int EncodeHibcCode39(const EncodeRequest&, EncodeResult&);
int EncodeHibcCode128(const EncodeRequest&, EncodeResult&);
int EncodeHibcDataMatrix(const EncodeRequest&, EncodeResult&);
int EncodeHibcQrCode(const EncodeRequest&, EncodeResult&);

struct SymbologyInfo {
  SymbologyId id;                         // the row's own position, checked below
  const char* code;                       // what a Topic names it by (any case)
  const char* name;                       // short human name
  const char* fontFamily;                 // the family that draws the bar code string; "" for none
  SymbologyEncoder encoder;               // null: no encoder serves the code
  std::span<const char* const> errors;    // texts of the codes 1 to n; empty: no list
  SymbologyVariant variant = {};          // what the encoder reads beyond the Topic
  int resultCapacity = kMaxOutputLength;  // characters each result string may need
  // The option characters a typed Topic may give, with their texts; every interface accepts these
  // and the dialog shows them, whether or not the dialog offers the code.
  std::span<const FormatOption> options = kPlainOptions;
};

// Indexed by SymbologyId. ParseTopic searches it in this order; the first match wins.
// clang-format off
inline constexpr SymbologyInfo kSymbologyTable[] = {
    {kCopyId,          "Copy", "Library notice",             kNoFont,      nullptr,             {},             {},            kMaxOutputLength,        kPlainOptions},
    {kCode39Id,        "C39",  "Code 39",                    kFontCode39,  EncodeCode39,        kCode39Errors,  {},            kMaxOutputLength,        kCode39Options},
    {kItfId,           "ITF",  "Interleaved 2 of 5",         kFontItf,     EncodeItf,           kNoErrorList,   {},            kMaxOutputLength,        kPlainOptions},
    {kEan13Id,         "E13",  "EAN-13",                     kFontEan,     EncodeEan13,         kEanUpcErrors,  {},            kMaxOutputLength,        kEanUpcOptions},
    {kEan13Plus2Id,    "E132", "EAN-13 (2 digit add-on)",    kFontEan,     EncodeWithAddOn,     kEanUpcErrors,  {kEan13Id, 2}, kMaxOutputLength,        kEanUpcOptions},
    {kEan13Plus5Id,    "E135", "EAN-13 (5 digit add-on)",    kFontEan,     EncodeWithAddOn,     kEanUpcErrors,  {kEan13Id, 5}, kMaxOutputLength,        kEanUpcOptions},
    {kUpcAId,          "UA",   "UPC-A",                      kFontUpc,     EncodeUpcA,          kEanUpcErrors,  {},            kMaxOutputLength,        kPlainOptions},
    {kUpcAPlus2Id,     "UA2",  "UPC-A (2 digit add-on)",     kFontUpc,     EncodeWithAddOn,     kEanUpcErrors,  {kUpcAId, 2},  kMaxOutputLength,        kEanUpcOptions},
    {kUpcAPlus5Id,     "UA5",  "UPC-A (5 digit add-on)",     kFontUpc,     EncodeWithAddOn,     kEanUpcErrors,  {kUpcAId, 5},  kMaxOutputLength,        kEanUpcOptions},
    {kUpcEId,          "UE",   "UPC-E",                      kFontUpc,     EncodeUpcE,          kEanUpcErrors,  {},            kMaxOutputLength,        kPlainOptions},
    {kUpcEPlus2Id,     "UE2",  "UPC-E (2 digit add-on)",     kFontUpc,     EncodeWithAddOn,     kEanUpcErrors,  {kUpcEId, 2},  kMaxOutputLength,        kEanUpcOptions},
    {kUpcEPlus5Id,     "UE5",  "UPC-E (5 digit add-on)",     kFontUpc,     EncodeWithAddOn,     kEanUpcErrors,  {kUpcEId, 5},  kMaxOutputLength,        kEanUpcOptions},
    {kTelepenId,       "TELE", "Telepen",                    kFontTelepen, EncodeTelepen,       kTelepenErrors, {},            kMaxOutputLength,        kTelepenOptions},
    {kCodabarId,       "CODA", "Codabar",                    kFontCodabar, EncodeCodabar,       kNoErrorList,   {},            kMaxOutputLength,        kCodabarOptions},
    {kCode93Id,        "C93",  "Code 93",                    kFontCode93,  EncodeCode93,        kCode93Errors,  {},            kMaxOutputLength,        kCode93Options},
    {kCode128Id,       "C128", "Code 128",                   kFontCode128, EncodeCode128,       kCode128Errors, {},            kMaxOutputLength,        kCode128Options},
    {kEan8Id,          "E8",   "EAN-8",                      kFontEan,     EncodeEan8,          kEanUpcErrors,  {},            kMaxOutputLength,        kEanUpcOptions},
    {kEan8Plus2Id,     "E82",  "EAN-8 (2 digit add-on)",     kFontEan,     EncodeWithAddOn,     kEanUpcErrors,  {kEan8Id, 2},  kMaxOutputLength,        kEanUpcOptions},
    {kEan8Plus5Id,     "E85",  "EAN-8 (5 digit add-on)",     kFontEan,     EncodeWithAddOn,     kEanUpcErrors,  {kEan8Id, 5},  kMaxOutputLength,        kEanUpcOptions},
    {kEan128Id,        "E128", "UCC/EAN-128",                kFontCode128, EncodeUccEan128,     kUccEan128Errors, {},          kMaxOutputLength,        kUccEan128Options},
    {kPostnetId,       "PNET", "POSTNET",                    kFontPostnet, EncodePostnet,       kNoErrorList,   {},            kMaxOutputLength,        kPlainOptions},
    {kMatrix25Id,      "M25",  "Matrix 2 of 5",              kFontMatrix25, EncodeTwoOfFive,    kTwoOfFiveErrors, {},          kMaxOutputLength,        kTwoOfFiveOptions},
    {kCode25Id,        "C25",  "Code 25 (Industrial 2 of 5)", kFontCode25, EncodeTwoOfFive,     kTwoOfFiveErrors, {},          kMaxOutputLength,        kTwoOfFiveOptions},
    {kCode11Id,        "C11",  "Code 11",                    kFontCode11,  EncodeCode11,        {},             {},            kMaxOutputLength,        kCode11Options},
    {kMsiId,           "MSI",  "MSI Plessey",                kFontMsi,     EncodeMsi,           kMsiErrors,     {},            kMaxOutputLength,        kMsiOptions},
    {kPlesseyId,       "PLY",  "Plessey",                    kFontPlessey, EncodePlessey,       kNoErrorList,   {},            kMaxOutputLength,        kPlesseyOptions},
    {kIssnId,          "ISSN", "ISSN Human Readable",        kFontOcrA,    EncodeIssn,          {},             {},            kMaxOutputLength,        kPlainOptions},
    {kIsbnId,          "ISBN", "ISBN Human Readable",        kFontOcrA,    EncodeIsbn,          {},             {},            kMaxOutputLength,        kPlainOptions},
    {kQrCodeId,        "QR",   "QR Code",                    kFontMatrix,  EncodeQrCode,        kMatrixErrors,  {},            kQrResultLength,         kQrOptions},
    {kDataMatrixId,    "DM",   "Data Matrix",                kFontMatrix,  EncodeDataMatrix,    kMatrixErrors,  {},            kDataMatrixResultLength, kDataMatrixOptions},
    {kGs1DataMatrixId, "GDM",  "GS1 DataMatrix",             kFontMatrix,  EncodeGs1DataMatrix, kMatrixErrors,  {},            kDataMatrixResultLength, kDataMatrixOptions},
    {kDigitalLinkQrId, "DLQR", "GS1 Digital Link QR",        kFontMatrix,  EncodeDigitalLinkQr, kMatrixErrors,  {},            kQrResultLength,         kQrOptions},
    {kImbId,           "IMB",  "USPS Intelligent Mail",      kFontImb,     EncodeImb,           kImbErrors,     {},            kMaxOutputLength,        kPlainOptions},
    {kHibcCode39Id,    "H39",  "HIBC Code 39",               kFontCode39,  EncodeHibcCode39,    kHibcErrors,    {},            kMaxOutputLength,        kPlainOptions},
    {kHibcCode128Id,   "H128", "HIBC Code 128",              kFontCode128, EncodeHibcCode128,   kHibcErrors,    {},            kMaxOutputLength,        kPlainOptions},
    {kHibcDataMatrixId, "HDM", "HIBC Data Matrix",           kFontMatrix,  EncodeHibcDataMatrix, kHibcErrors,   {},            kDataMatrixResultLength, kPlainOptions},
    {kHibcQrCodeId,    "HQR",  "HIBC QR Code",               kFontMatrix,  EncodeHibcQrCode,    kHibcErrors,    {},            kQrResultLength,         kPlainOptions},
    {kEpcQrId,         "EPC",  "EPC QR (SEPA payment)",      kFontMatrix,  EncodeEpcQr,         kPaymentErrors, {},            kQrResultLength,         kPlainOptions},
    {kSwissQrId,       "SQR",  "Swiss QR-bill",              kFontMatrix,  EncodeSwissQr,       kPaymentErrors, {},            kQrResultLength,         kPlainOptions},
    {kPdf417Id,        "PDF",  "PDF417",                     kFontMatrix,  EncodeMatrixSymbol<MatrixKind::kPdf417>,      kMatrixErrors, {}, MatrixResultLength(MatrixKind::kPdf417),      kPdf417Options},
    {kMicroPdf417Id,   "MPDF", "MicroPDF417",                kFontMatrix,  EncodeMatrixSymbol<MatrixKind::kMicroPdf417>, kMatrixErrors, {}, MatrixResultLength(MatrixKind::kMicroPdf417), kMicroPdf417Options},
    {kAztecId,         "AZ",   "Aztec Code",                 kFontMatrix,  EncodeMatrixSymbol<MatrixKind::kAztec>,       kMatrixErrors, {}, MatrixResultLength(MatrixKind::kAztec),       kAztecOptions},
    {kDataBarOmniId,   "DBO",  "GS1 DataBar Omnidirectional", kFontMatrix, EncodeDataBarSymbol<MatrixKind::kDataBarOmni>, kMatrixErrors, {}, MatrixResultLength(MatrixKind::kDataBarOmni), kPlainOptions},
    {kDataBarTruncatedId, "DBT", "GS1 DataBar Truncated",    kFontMatrix,  EncodeDataBarSymbol<MatrixKind::kDataBarTruncated>, kMatrixErrors, {}, MatrixResultLength(MatrixKind::kDataBarTruncated), kPlainOptions},
    {kDataBarStackedId, "DBS", "GS1 DataBar Stacked",        kFontMatrix,  EncodeDataBarSymbol<MatrixKind::kDataBarStacked>, kMatrixErrors, {}, MatrixResultLength(MatrixKind::kDataBarStacked), kPlainOptions},
    {kDataBarStackedOmniId, "DBSO", "GS1 DataBar Stacked Omnidirectional", kFontMatrix, EncodeDataBarSymbol<MatrixKind::kDataBarStackedOmni>, kMatrixErrors, {}, MatrixResultLength(MatrixKind::kDataBarStackedOmni), kPlainOptions},
    {kDataBarLimitedId, "DBL", "GS1 DataBar Limited",        kFontMatrix,  EncodeDataBarSymbol<MatrixKind::kDataBarLimited>, kMatrixErrors, {}, MatrixResultLength(MatrixKind::kDataBarLimited), kPlainOptions},
    {kDataBarExpandedId, "DBE", "GS1 DataBar Expanded",      kFontMatrix,  EncodeDataBarSymbol<MatrixKind::kDataBarExpanded>, kMatrixErrors, {}, MatrixResultLength(MatrixKind::kDataBarExpanded), kPlainOptions},
    {kDataBarExpandedStackedId, "DBES", "GS1 DataBar Expanded Stacked", kFontMatrix, EncodeDataBarSymbol<MatrixKind::kDataBarExpandedStacked>, kMatrixErrors, {}, MatrixResultLength(MatrixKind::kDataBarExpandedStacked), kDataBarExpandedStackedOptions},
};
// clang-format on
static_assert(std::size(kSymbologyTable) == kSymbologyCount);
// The longest result of any row: room that holds every result.
inline constexpr int kMaxResultLength = [] {
  int longest = 0;
  for (const SymbologyInfo& s : kSymbologyTable)
    longest = s.resultCapacity > longest ? s.resultCapacity : longest;
  return longest;
}();
static_assert(
    [] {
      for (int id = 0; id < kSymbologyCount; ++id) {
        if (kSymbologyTable[id].id != id) return false;
      }
      return true;
    }(),
    "every row sits at its own id");
// A Topic gives its option as one printable character between "-" and "."; a list offers each once.
static_assert(
    [] {
      for (const SymbologyInfo& s : kSymbologyTable) {
        if (s.options.empty()) return false;
        for (std::size_t i = 0; i < s.options.size(); ++i) {
          const char c = s.options[i].option;
          if (c <= ' ' || c > '~' || c == '-' || c == '.' || !s.options[i].description)
            return false;
          for (std::size_t j = 0; j < i; ++j) {
            if (s.options[j].option == c) return false;
          }
        }
      }
      return true;
    }(),
    "every row offers one or more options, each a printable character once");

// One row of the dialog's type list. Only the name and the font box text are the dialog's own;
// the rest is its code's row, so the dialog offers what every other interface accepts.
struct DialogType {
  const char* displayName;                // "EAN-13 (2 digit add-on)"
  const char* code;                       // the row's Topic code, "E132"
  std::span<const FormatOption> options;  // the row's format list
  const char* fontBoxText;                // what the font box shows, "Lumo EAN ..."
  const char* fontFamily;                 // the row's family, "Lumo EAN"
};

std::span<const SymbologyInfo> Symbologies();
// The dialog's type list in the dialog's order (which is not sorted).
std::span<const DialogType> DialogTypes();
// The row of a Topic code, matched as ParseTopic matches it (ASCII case ignored); null when none.
const SymbologyInfo* FindSymbology(std::string_view code);
// The font family that draws what a Topic produces ("" where nothing is drawn); null when the
// Topic's code is unknown.
const char* FontFamilyForTopic(const char* topic);

// A Topic read once, to encode many messages with.
struct Topic {
  bool found = false;  // the code is in the table
  SymbologyId id = kCopyId;
  char option = '\0';          // as the Topic writes it; NUL when it gives none
  bool checkIncluded = false;  // flag I
  bool addCheck = false;       // flag A
  bool bar = false;            // flag B
  bool human = false;          // flag H
};

// Reads a Topic as ParseTopic does; a null Topic reads as unknown with every flag off.
Topic ReadTopic(const char* topic);

// BarcodeEncode with the Topic already read: result.human is written only with flag H,
// result.bar only with flag B, each emptied first; both hold the row's resultCapacity characters
// and the terminator. Where the Topic's code asks for a notice to be shown ("Copy"),
// result.notice receives its text, else null. Returns an error code.
int EncodeTopic(const Topic& topic, const char* message, EncodeResult& result);

// BarcodeErrorText with the Topic already read.
int TopicErrorText(int errorCode, const Topic& topic, char* buffer, int bufferSize);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_REGISTRY_H
