// SPDX-License-Identifier: MIT
// The glyph model's rows: bar code strings as the encoders write them, beside zint's input for the
// same symbol. The glyph model test draws each against zint; a row that also names the Topic and
// message that give its string is checked from the encoder, and the encoding benchmark runs it
// beside zint's encode (bench/encode_bench.cpp), so a new code needs no benchmark row of its own.
#ifndef LUMODB_TESTS_FONTS_GLYPH_MODEL_ROWS_H
#define LUMODB_TESTS_FONTS_GLYPH_MODEL_ROWS_H

#include <zint.h>

#include <string>

#include "fonts/glyphs.h"

namespace lumodb::fonts::test {

// The add-on gap that the fonts draw, given to zint, whose default differs.
constexpr int kAddOnGap = 9;

struct ModelRow {
  const char* name;
  BarcodeFont font;
  std::string barString;
  int zintSymbology;
  std::string zintData;
  int zintOption2 = 0;
  // Where given, BarcodeEncode writes barString for these.
  const char* topic = nullptr;
  const char* message = nullptr;
};

// Bar code strings as the encoders write them for the data on the right.
inline const ModelRow kModelRows[] = {
    {"code39_whole_set", BarcodeFont::kCode39, "*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-._$/+%*",
     BARCODE_CODE39, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"},
    {"code128_subset_b", BarcodeFont::kCode128, ">f0t8[8r6gDcB^<Z#", BARCODE_CODE128, "ABC123"},
    {"code128_subset_c", BarcodeFont::kCode128, ">l1l8[4m#", BARCODE_CODE128, "1234"},
    {"code93_plain", BarcodeFont::kCode93, "<TEST93+6>", BARCODE_CODE93, "TEST93"},
    {"code93_space", BarcodeFont::kCode93, "<CODE_93E0>", BARCODE_CODE93, "CODE 93"},
    {"code93_shifts", BarcodeFont::kCode93, "<C]O]D]E93A[>", BARCODE_CODE93, "Code93"},
    {"code93_all_shifts", BarcodeFont::kCode93, "<)U(A[A]A7H>", BARCODE_CODE93,
     std::string("\0\1!a", 4)},
    {"itf_14", BarcodeFont::kItf, "(SdUrTqIoE{Sd[b)", BARCODE_C25INTER, "12345678901231"},
    {"codabar_a_b", BarcodeFont::kCodabar, "A40156B", BARCODE_CODABAR, "A40156B"},
    {"codabar_visible", BarcodeFont::kCodabar, "a40156b", BARCODE_CODABAR, "A40156B"},
    {"codabar_whole_set", BarcodeFont::kCodabar, "C0123456789-$:/.+D", BARCODE_CODABAR,
     "C0123456789-$:/.+D"},
    {"msi_digits", BarcodeFont::kMsi, "(0123456789)", BARCODE_MSI_PLESSEY, "0123456789", 0,
     "MSI-0.B", "0123456789"},
    {"msi_mod10", BarcodeFont::kMsi, "(12345674)", BARCODE_MSI_PLESSEY, "1234567", 1, "MSI-0.BA",
     "1234567"},
    {"msi_mod10_mod10", BarcodeFont::kMsi, "(8052342)", BARCODE_MSI_PLESSEY, "80523", 2, "MSI-1.BA",
     "80523"},
    // Mod 11 value 10 is written '?' and drawn as the digits 1 and 0.
    {"msi_mod11_ten", BarcodeFont::kMsi, "(123456789015?)", BARCODE_MSI_PLESSEY, "12345678901510",
     0, "MSI-2.BA", "12345678901"},
    {"plessey_digits", BarcodeFont::kPlessey, "(12340D)", BARCODE_PLESSEY, "1234", 0, "PLY-0.BA",
     "1234"},
    {"plessey_letters", BarcodeFont::kPlessey, "(ABCDEFF4)", BARCODE_PLESSEY, "ABCDEF", 0,
     "PLY-0.BA", "abcdef"},
    {"plessey_x", BarcodeFont::kPlessey, "(1XF7)", BARCODE_PLESSEY, "1A"},
    {"plessey_nines", BarcodeFont::kPlessey, "(90A)", BARCODE_PLESSEY, "9", 0, "PLY-0.BA", "9"},
    {"plessey_x_check", BarcodeFont::kPlessey, "(90X)", BARCODE_PLESSEY, "9", 0, "PLY-1.BA", "9"},
    {"postnet_zip5", BarcodeFont::kPostnet, "<123455>", BARCODE_POSTNET, "12345", 0, "PNET-0.BA",
     "12345"},
    {"postnet_zip9", BarcodeFont::kPostnet, "<1234567895>", BARCODE_POSTNET, "123456789", 0,
     "PNET-0.BA", "12345-6789"},
    {"postnet_all_digits", BarcodeFont::kPostnet, "<123456789014>", BARCODE_POSTNET, "12345678901",
     0, "PNET-0.BA", "12345678901"},
    {"imb_delivery_point", BarcodeFont::kImb,
     "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA", BARCODE_USPS_IMAIL,
     "01234567094987654321-01234567891", 0, "IMB-0.B", "01234567094987654321 01234567891"},
    {"ean13", BarcodeFont::kEan, "5JabCDekLMNOPRl", BARCODE_EANX, "590123412345"},
    {"ean13_marker", BarcodeFont::kEan, "5JabCDekLMNOPR>", BARCODE_EANX, "590123412345"},
    {"ean13_even", BarcodeFont::kEan, "4AaGDibkNNNTNLl", BARCODE_EANX, "400638133393"},
    {"ean13_upc", BarcodeFont::kEan, "0ADGAAAkMTLOPMl", BARCODE_EANX, "003600029145"},
    {"ean13_book", BarcodeFont::kEan, "9HiaDaGkOKQLPRl", BARCODE_EANX, "978030640615"},
    {"ean8", BarcodeFont::kEan, "lJGDIkPKROl", BARCODE_EANX, "9638507"},
    {"ean8_markers", BarcodeFont::kEan, "!JGDIkPKRO>", BARCODE_EANX, "9638507"},
    {"ean13_plus2", BarcodeFont::kEan, "5JabCDekLMNOPRl #V$W", BARCODE_EANX, "590123412345+12",
     kAddOnGap},
    {"ean13_plus5", BarcodeFont::kEan, "9HiaDaGkOKQLPRl #Z$v$^$~$Z", BARCODE_EANX,
     "978030640615+51995", kAddOnGap},
    {"ean8_plus2", BarcodeFont::kEan, "!JGDIkPKROl #U$z<", BARCODE_EANX, "9638507+05", kAddOnGap},
    {"ean8_plus5", BarcodeFont::kEan, "lJGDIkPKROl #]${$z$W$V", BARCODE_EANX, "9638507+86521",
     kAddOnGap},
    {"upca", BarcodeFont::kUpc, "0DGAAA&MTLOPc", BARCODE_UPCA, "03600029145"},
    {"upca_plus2", BarcodeFont::kUpc, "0DGAAA&MTLOPc#u$x", BARCODE_UPCA, "03600029145+03",
     kAddOnGap},
    {"upca_plus5", BarcodeFont::kUpc, "0DGAAA&MTLOPc#]${$z$W$V<", BARCODE_UPCA, "03600029145+86521",
     kAddOnGap},
    {"upce", BarcodeFont::kUpc, ":oCpmGB*", BARCODE_UPCE, "425261"},
    {"upce_check9", BarcodeFont::kUpc, ":tIHqFn/", BARCODE_UPCE, "987653"},
    {"upce_check7", BarcodeFont::kUpc, ":tIrGpE-", BARCODE_UPCE, "987654"},
    {"upce_check0", BarcodeFont::kUpc, ":tsrGFJ!", BARCODE_UPCE, "987659"},
    {"upce_plus2", BarcodeFont::kUpc, ":oCpmGB*#u$W", BARCODE_UPCE, "425261+02", kAddOnGap},
    {"upce_plus5", BarcodeFont::kUpc, ":oCpmGB*#u$U$U$W$z<", BARCODE_UPCE, "425261+00025",
     kAddOnGap},
    // zint's option 2 for Code 11: 0 both check digits, 1 C only, 2 none.
    {"code11_plain", BarcodeFont::kCode11, "(123-45)", BARCODE_CODE11, "123-45", 2, "C11-0.B",
     "123-45"},
    {"code11_c", BarcodeFont::kCode11, "(123-455)", BARCODE_CODE11, "123-45", 1, "C11-0.BA",
     "123-45"},
    {"code11_c_k", BarcodeFont::kCode11, "(0123456789019)", BARCODE_CODE11, "01234567890", 0,
     "C11-0.BA", "01234567890"},
    {"telepen_ascii", BarcodeFont::kTelepen, "RGFcGHNHGHARGHQeOZLR", BARCODE_TELEPEN, "Telepen", 0,
     "TELE-0.B", "Telepen"},
    {"telepen_check_zero", BarcodeFont::kTelepen, "RGXVBCAALR", BARCODE_TELEPEN, "~\x01", 0,
     "TELE-0.B", "~\x01"},
    {"telepen_numeric_x", BarcodeFont::kTelepen, "RGIYWWEGTURLLR", BARCODE_TELEPEN_NUM, "1234567X",
     0, "TELE-1.B", "1234567"},
    // zint's option 2 = 1 adds the check digit. No reader decodes these two codes.
    {"matrix25_digits", BarcodeFont::kMatrix25, "(0123456789)", BARCODE_C25STANDARD, "0123456789",
     0, "M25-0.B", "0123456789"},
    {"matrix25_check", BarcodeFont::kMatrix25, "(123457)", BARCODE_C25STANDARD, "12345", 1,
     "M25-0.BA", "12345"},
    {"matrix25_check_included", BarcodeFont::kMatrix25, "(12345670)", BARCODE_C25STANDARD,
     "1234567", 1, "M25-0.BI", "12345670"},
    {"code25_digits", BarcodeFont::kCode25, "(0123456789)", BARCODE_C25IND, "0123456789", 0,
     "C25-0.B", "0123456789"},
    {"code25_check", BarcodeFont::kCode25, "(123457)", BARCODE_C25IND, "12345", 1, "C25-1.B",
     "12345"},
    {"code25_check_included", BarcodeFont::kCode25, "(12345670)", BARCODE_C25IND, "1234567", 1,
     "C25-0.BI", "12345670"},
};

}  // namespace lumodb::fonts::test

#endif  // LUMODB_TESTS_FONTS_GLYPH_MODEL_ROWS_H
