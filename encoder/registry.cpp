// SPDX-License-Identifier: MIT
// The dialog's bar code types with their format options, and the registry's look-ups.
#include "encoder/registry.h"

namespace lumodb {
namespace {

// The format lists, named by the letter that the type table gives each type.
constexpr FormatOption kOptionsA[] = {{'0', "No special formatting."}};
constexpr FormatOption kOptionsB[] = {{'0', "No special formatting."},
                                      {'1', "Plus '>' character."}};
constexpr FormatOption kOptionsC[] = {{'0', "No special formatting."},
                                      {'1', "Switch off extended character set support."}};
constexpr FormatOption kOptionsD[] = {{'0', "No special formatting."},
                                      {'1', "Use [S3] on characters when [S3] is optional."}};
constexpr FormatOption kOptionsE[] = {{'0', "No special formatting. Automatically use A,B,C."},
                                      {'1', "Limit to Code 128 Subset A only."},
                                      {'2', "Limit to Code 128 Subset B only."},
                                      {'3', "Limit to Code 128 Subset C only."}};
constexpr FormatOption kOptionsF[] = {
    {'0', "No special formatting. Automatically use A,B,C."},
    {'1', "Character '%' indicates field separator (FNC1)."},
    {'2', "Limit to Code 128 Subset A only."},
    {'3', "Limit to Code 128 Subset B only."},
    {'4', "Limit to Code 128 Subset C only."},
    {'5', "Limit to Code 128 Subset A only. Character '%' indicates field separator (FNC1)."},
    {'6', "Limit to Code 128 Subset B only. Character '%' indicates field separator (FNC1)."},
    {'7', "Limit to Code 128 Subset C only. Character '%' indicates field separator (FNC1)."}};
constexpr FormatOption kOptionsG[] = {
    {'0', "Mod 10 check."}, {'1', "Mod 10 Mod 10 check."}, {'2', "Mod 10 Mod 11 check."}};
constexpr FormatOption kOptionsH[] = {
    {'0', "No special formatting."},
    {'1', "Convert any A to X in check characters."},
    {'2', "Use inverse CRC check."},
    {'3', "Convert any A to X in check characters. Use inverse CRC check."}};
// Codabar: each letter names a start and stop pair; a lower-case letter also shows them.
// clang-format off
constexpr FormatOption kOptionsI[] = {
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
constexpr FormatOption kOptionsQr[] = {
    {'0', "Error correction level M (15 %)."}, {'L', "Error correction level L (7 %)."},
    {'M', "Error correction level M (15 %)."}, {'Q', "Error correction level Q (25 %)."},
    {'H', "Error correction level H (30 %)."}};
constexpr FormatOption kOptionsDm[] = {{'0', "Square symbol."}, {'R', "Rectangular symbol."}};

// The dialog's type list, in the dialog's order; the font box shows the family and " ...".
constexpr DialogType kDialogTypeTable[] = {
    {"Code 39",                  "C39",  kOptionsC, "Lumo Code 39 ...",  kFontCode39},
    {"Code 128",                 "C128", kOptionsE, "Lumo Code 128 ...", kFontCode128},
    {"UCC/EAN-128",              "E128", kOptionsF, "Lumo Code 128 ...", kFontCode128},
    {"UCC-128",                  "E128", kOptionsF, "Lumo Code 128 ...", kFontCode128},
    {"SSCC-18",                  "E128", kOptionsF, "Lumo Code 128 ...", kFontCode128},
    {"SCC-14",                   "E128", kOptionsF, "Lumo Code 128 ...", kFontCode128},
    {"Interleaved 2 of 5 (ITF)", "ITF",  kOptionsA, "Lumo ITF ...",      kFontItf},
    {"ITF-14",                   "ITF",  kOptionsA, "Lumo ITF ...",      kFontItf},
    {"Codabar",                  "CODA", kOptionsI, "Lumo Codabar ...",  kFontCodabar},
    {"EAN-128",                  "E128", kOptionsF, "Lumo Code 128 ...", kFontCode128},
    {"EAN-13",                   "E13",  kOptionsB, "Lumo EAN ...",      kFontEan},
    {"EAN-13 (2 digit add-on)",  "E132", kOptionsB, "Lumo EAN ...",      kFontEan},
    {"EAN-13 (5 digit add-on)",  "E135", kOptionsB, "Lumo EAN ...",      kFontEan},
    {"EAN-8",                    "E8",   kOptionsB, "Lumo EAN ...",      kFontEan},
    {"EAN-8 (2 digit add-on)",   "E82",  kOptionsB, "Lumo EAN ...",      kFontEan},
    {"EAN-8 (5 digit add-on)",   "E85",  kOptionsB, "Lumo EAN ...",      kFontEan},
    {"ISSN",                     "E132", kOptionsB, "Lumo EAN ...",      kFontEan},
    {"ISBN",                     "E135", kOptionsB, "Lumo EAN ...",      kFontEan},
    {"POSTNET",                  "PNET", kOptionsA, "Lumo POSTNET ...",  kFontPostnet},
    {"UPC-A",                    "UA",   kOptionsA, "Lumo UPC ...",      kFontUpc},
    {"UPC-A (2 digit add-on)",   "UA2",  kOptionsB, "Lumo UPC ...",      kFontUpc},
    {"UPC-A (5 digit add-on)",   "UA5",  kOptionsB, "Lumo UPC ...",      kFontUpc},
    {"UPC-E",                    "UE",   kOptionsA, "Lumo UPC ...",      kFontUpc},
    {"UPC-E (2 digit add-on)",   "UE2",  kOptionsB, "Lumo UPC ...",      kFontUpc},
    {"UPC-E (5 digit add-on)",   "UE5",  kOptionsB, "Lumo UPC ...",      kFontUpc},
    {"Bookland",                 "E135", kOptionsB, "Lumo EAN ...",      kFontEan},
    {"Code 93",                  "C93",  kOptionsD, "Lumo Code 93 ...",  kFontCode93},
    {"MSI Plessey",              "MSI",  kOptionsG, "Lumo MSI ...",      kFontMsi},
    {"Plessey",                  "PLY",  kOptionsH, "Lumo Plessey ...",  kFontPlessey},
    {"ISSN Human Readable",      "ISSN", kOptionsA, "Lumo OCR-A ...",    kFontOcrA},
    {"ISBN Human Readable",      "ISBN", kOptionsA, "Lumo OCR-A ...",    kFontOcrA},
    {"QR Code",                  "QR",   kOptionsQr, "Lumo Matrix ...",  kFontMatrix},
    {"Data Matrix",              "DM",   kOptionsDm, "Lumo Matrix ...",  kFontMatrix},
    {"GS1 DataMatrix",           "GDM",  kOptionsDm, "Lumo Matrix ...",  kFontMatrix},
    {"GS1 Digital Link QR",      "DLQR", kOptionsQr, "Lumo Matrix ...",  kFontMatrix},
};
// clang-format on

// A dialog type's family is the one of its code, so the two lists cannot disagree.
constexpr bool DialogFontsMatchTheirCodes() {
  for (const DialogType& type : kDialogTypeTable) {
    bool found = false;
    for (const SymbologyInfo& s : kSymbologyTable) {
      if (std::string_view(s.code) != type.code) continue;
      if (std::string_view(s.fontFamily) != type.fontFamily) return false;
      found = true;
    }
    if (!found) return false;
  }
  return true;
}
static_assert(DialogFontsMatchTheirCodes());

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
