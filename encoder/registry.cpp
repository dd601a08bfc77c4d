// SPDX-License-Identifier: MIT
// The dialog's bar code types, and the registry's look-ups.
#include "encoder/registry.h"

namespace lumodb {
namespace {

// The dialog's type list, in the dialog's order: the name it shows, the code's row and the text
// of the font box (the family and " ...").
constexpr DialogType Type(const char* displayName, SymbologyId id, const char* fontBoxText) {
  const SymbologyInfo& row = kSymbologyTable[id];
  return {displayName, row.code, row.options, fontBoxText, row.fontFamily};
}

// clang-format off
constexpr DialogType kDialogTypeTable[] = {
    Type("Code 39",                  kCode39Id,        "Lumo Code 39 ..."),
    Type("Code 128",                 kCode128Id,       "Lumo Code 128 ..."),
    Type("UCC/EAN-128",              kEan128Id,        "Lumo Code 128 ..."),
    Type("UCC-128",                  kEan128Id,        "Lumo Code 128 ..."),
    Type("SSCC-18",                  kEan128Id,        "Lumo Code 128 ..."),
    Type("SCC-14",                   kEan128Id,        "Lumo Code 128 ..."),
    Type("Interleaved 2 of 5 (ITF)", kItfId,           "Lumo ITF ..."),
    Type("ITF-14",                   kItfId,           "Lumo ITF ..."),
    Type("Codabar",                  kCodabarId,       "Lumo Codabar ..."),
    Type("EAN-128",                  kEan128Id,        "Lumo Code 128 ..."),
    Type("EAN-13",                   kEan13Id,         "Lumo EAN ..."),
    Type("EAN-13 (2 digit add-on)",  kEan13Plus2Id,    "Lumo EAN ..."),
    Type("EAN-13 (5 digit add-on)",  kEan13Plus5Id,    "Lumo EAN ..."),
    Type("EAN-8",                    kEan8Id,          "Lumo EAN ..."),
    Type("EAN-8 (2 digit add-on)",   kEan8Plus2Id,     "Lumo EAN ..."),
    Type("EAN-8 (5 digit add-on)",   kEan8Plus5Id,     "Lumo EAN ..."),
    Type("ISSN",                     kEan13Plus2Id,    "Lumo EAN ..."),
    Type("ISBN",                     kEan13Plus5Id,    "Lumo EAN ..."),
    Type("POSTNET",                  kPostnetId,       "Lumo POSTNET ..."),
    Type("UPC-A",                    kUpcAId,          "Lumo UPC ..."),
    Type("UPC-A (2 digit add-on)",   kUpcAPlus2Id,     "Lumo UPC ..."),
    Type("UPC-A (5 digit add-on)",   kUpcAPlus5Id,     "Lumo UPC ..."),
    Type("UPC-E",                    kUpcEId,          "Lumo UPC ..."),
    Type("UPC-E (2 digit add-on)",   kUpcEPlus2Id,     "Lumo UPC ..."),
    Type("UPC-E (5 digit add-on)",   kUpcEPlus5Id,     "Lumo UPC ..."),
    Type("Bookland",                 kEan13Plus5Id,    "Lumo EAN ..."),
    Type("Code 93",                  kCode93Id,        "Lumo Code 93 ..."),
    Type("MSI Plessey",              kMsiId,           "Lumo MSI ..."),
    Type("Plessey",                  kPlesseyId,       "Lumo Plessey ..."),
    Type("ISSN Human Readable",      kIssnId,          "Lumo OCR-A ..."),
    Type("ISBN Human Readable",      kIsbnId,          "Lumo OCR-A ..."),
    Type("QR Code",                  kQrCodeId,        "Lumo Matrix ..."),
    Type("Data Matrix",              kDataMatrixId,    "Lumo Matrix ..."),
    Type("GS1 DataMatrix",           kGs1DataMatrixId, "Lumo Matrix ..."),
    Type("GS1 Digital Link QR",      kDigitalLinkQrId, "Lumo Matrix ..."),
    Type("USPS Intelligent Mail",    kImbId,           "Lumo IMb ..."),
    Type("HIBC Code 39",             kHibcCode39Id,    "Lumo Code 39 ..."),
    Type("HIBC Code 128",            kHibcCode128Id,   "Lumo Code 128 ..."),
    Type("HIBC Data Matrix",         kHibcDataMatrixId, "Lumo Matrix ..."),
    Type("HIBC QR Code",             kHibcQrCodeId,    "Lumo Matrix ..."),
    Type("Matrix 2 of 5",            kMatrix25Id,      "Lumo Matrix 2 of 5 ..."),
    Type("Code 25 (Industrial 2 of 5)", kCode25Id,     "Lumo Code 25 ..."),
    Type("Code 11",                  kCode11Id,        "Lumo Code 11 ..."),
    Type("Telepen",                  kTelepenId,       "Lumo Telepen ..."),
    Type("PDF417",                   kPdf417Id,        "Lumo Matrix ..."),
    Type("MicroPDF417",              kMicroPdf417Id,   "Lumo Matrix ..."),
    Type("Aztec Code",               kAztecId,         "Lumo Matrix ..."),
    Type("EPC QR (SEPA payment)",    kEpcQrId,         "Lumo Matrix ..."),
    Type("Swiss QR-bill",            kSwissQrId,       "Lumo Matrix ..."),
    Type("GS1 DataBar Omnidirectional",         kDataBarOmniId,            "Lumo Matrix ..."),
    Type("GS1 DataBar Truncated",               kDataBarTruncatedId,       "Lumo Matrix ..."),
    Type("GS1 DataBar Stacked",                 kDataBarStackedId,         "Lumo Matrix ..."),
    Type("GS1 DataBar Stacked Omnidirectional", kDataBarStackedOmniId,     "Lumo Matrix ..."),
    Type("GS1 DataBar Limited",                 kDataBarLimitedId,         "Lumo Matrix ..."),
    Type("GS1 DataBar Expanded",                kDataBarExpandedId,        "Lumo Matrix ..."),
    Type("GS1 DataBar Expanded Stacked",        kDataBarExpandedStackedId, "Lumo Matrix ..."),
};
// clang-format on

}  // namespace

std::span<const SymbologyInfo> Symbologies() {
  return kSymbologyTable;
}

std::span<const DialogType> DialogTypes() {
  return kDialogTypeTable;
}

const char* FontFamilyForTopic(const char* topic) {
  const Topic parsed = ReadTopic(topic);
  return parsed.found ? kSymbologyTable[parsed.id].fontFamily : nullptr;
}

}  // namespace lumodb
