// SPDX-License-Identifier: MIT
// GS1 element strings and Digital Link URIs, with cases from GS1's published examples and the
// syntax dictionary's rules: one row per case, the reason's text where it matters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "encoder/gs1/digital_link.h"
#include "encoder/gs1/gs1.h"
#include "encoder/symbology.h"

namespace lumodb {
namespace {

struct ElementCase {
  const char* name;
  const char* message;
  bool checkIncluded, addCheck;
  int code;
  const char* text;  // the human-readable text when code is 0, else the reason
};

TEST(Gs1ElementString, ReadsValidAndRefusesInvalidStrings) {
  // clang-format off
  const ElementCase cases[] = {
      {"GTIN, expiry, lot in brackets", "(01)09506000134352(17)271231(10)ABC123", false, false, 0, "(01) 09506000134352 (17) 271231 (10) ABC123"},
      {"the same run together", "01095060001343521727123110ABC123", false, false, 0, "(01) 09506000134352 (17) 271231 (10) ABC123"},
      {"lot ends at %", "0109506000134352" "10ABC123%17271231", false, false, 0, "(01) 09506000134352 (10) ABC123 (17) 271231"},
      {"SSCC", "(00)106141412345678908", false, false, 0, "(00) 106141412345678908"},
      {"net weight, four-digit AI", "(01)09521234543213(3103)000123", false, false, 0, "(01) 09521234543213 (3103) 000123"},
      {"GLN and extension", "(414)9520123456788(254)32a/b", false, false, 0, "(414) 9520123456788 (254) 32a/b"},
      {"serial with CSET 82 punctuation", "(01)09506000134352(21)A-1.2:3", false, false, 0, "(01) 09506000134352 (21) A-1.2:3"},
      {"escaped bracket in a value", "(01)09506000134352(21)A\\(1)", false, false, 0, "(01) 09506000134352 (21) A(1)"},
      {"newer AIs: 716, 717, 8030", "(01)09506000134352(21)1(716)AB123(717)X(8030)ABCD", false, false, 0, "(01) 09506000134352 (21) 1 (716) AB123 (717) X (8030) ABCD"},
      {"IMEI with GTIN and serial", "(01)09506000134352(21)A1(8040)490154203237518", false, false, 0, "(01) 09506000134352 (21) A1 (8040) 490154203237518"},
      {"CPID in the 39-character set", "(8010)9506000A#1(8011)1", false, false, 0, "(8010) 9506000A#1 (8011) 1"},
      {"day 00 of a YYMMD0 date", "(01)09506000134352(17)270200", false, false, 0, "(01) 09506000134352 (17) 270200"},
      {"29 February of a leap year", "(01)09506000134352(17)280229", false, false, 0, "(01) 09506000134352 (17) 280229"},
      {"a repeated AI with its value", "(01)09506000134352(10)A(10)A", false, false, 0, "(01) 09506000134352 (10) A (10) A"},
      {"GMN with its check pair", "(8013)1987654Ad4X4bL5ttr2310c2K", false, false, 0, "(8013) 1987654Ad4X4bL5ttr2310c2K"},
      {"flag A supplies the GTIN check digit", "(01)0950600013435(17)271231", false, true, 0, "(01) 09506000134352 (17) 271231"},
      {"flag A run together", "01095060001343517271231", false, true, 0, "(01) 09506000134352 (17) 271231"},
      {"flags I and A replace it", "0109506000134359", true, true, 0, "(01) 09506000134352"},
      {"flag A supplies the SSCC's", "(00)10614141234567890", false, true, 0, "(00) 106141412345678908"},
      {"GTIN check digit wrong", "(01)09506000134353", false, false, 4, "AI (01): check digit 3 should be 2"},
      {"SSCC check digit wrong", "(00)106141412345678907", false, false, 4, "AI (00): check digit 7 should be 8"},
      {"GLN check digit wrong", "(414)9520123456789", false, false, 4, "AI (414): check digit 9 should be 8"},
      {"GMN check pair wrong", "(8013)1987654Ad4X4bL5ttr2310c2X", false, false, 4, "AI (8013): check characters '2X' should be '2K'"},
      {"GTIN one digit short", "(01)0950600013435", false, false, 3, "AI (01): 13 characters where 14 are needed"},
      {"GTIN with a letter", "(01)0950600013435A", false, false, 3, "AI (01): 'A' is not a digit"},
      {"month 13", "(01)09506000134352(17)271331", false, false, 3, "AI (17): month 13 does not exist"},
      {"day 32", "(01)09506000134352(17)271232", false, false, 3, "AI (17): day 32 does not exist in 2027-12"},
      {"29 February of a common year", "(01)09506000134352(17)270229", false, false, 3, "AI (17): day 29 does not exist in 2027-02"},
      {"day 00 where the date needs a day", "(01)09506000134352(7006)270200", false, false, 3, "AI (7006): day 00 does not exist in 2027-02"},
      {"hour 25", "(01)09506000134352(7003)2712312500", false, false, 3, "AI (7003): hour 25 does not exist"},
      {"minute 60", "(01)09506000134352(8008)2712311060", false, false, 3, "AI (8008): minute 60 does not exist"},
      {"unknown country", "(01)09506000134352(422)999", false, false, 3, "AI (422): 999 is not an ISO 3166 country code"},
      {"country or 999 accepts 999", "(01)09506000134352(7030)999ABC", false, false, 0, "(01) 09506000134352 (7030) 999ABC"},
      {"unknown currency", "(8020)ABC(415)9520123456788(3912)0011", false, false, 3, "AI (3912): 001 is not an ISO 4217 currency code"},
      {"unknown two-letter country", "(00)106141412345678908(4307)XX", false, false, 3, "AI (4307): XX is not an ISO 3166 two-letter country code"},
      {"piece beyond total", "(8006)095060001343520302", false, false, 3, "AI (8006): piece 03 is beyond the total 02"},
      {"8010 lower case", "(8010)9506000abc(8011)1", false, false, 3, "AI (8010): 'a' is not in GS1's 39-character set"},
      {"8011 leading zero", "(8010)9506000A#1(8011)01", false, false, 3, "AI (8011): a number must not start with 0"},
      {"space is not in CSET 82", "(99)a b", false, false, 3, "AI (99): byte 0x20 is not in GS1's 82-character set"},
      {"bad percent sequence", "(00)106141412345678908(4300)A%2", false, false, 3, "AI (4300): '%' at character 2 starts no %XX byte"},
      {"IBAN check", "(415)9520123456788(8020)1(8007)GB82WEST12345698765433", false, false, 4, "AI (8007): the IBAN's check digits are wrong"},
      {"lot longer than 20", "(01)09506000134352(10)ABCDEFGHIJKLMNOPQRSTU", false, false, 3, "AI (10): 21 characters where at most 20 fit"},
      {"empty value", "(10)", false, false, 3, "AI (10) has no value"},
      {"winding 2", "(01)09506000134352(8001)12345678901221", false, false, 3, "AI (8001): winding direction must be 0, 1 or 9"},
      {"second 61", "(01)09506000134352(8008)271231101061", false, false, 3, "AI (8008): second 61 does not exist"},
      {"company prefix of a GIAI", "(8004)12AB", false, false, 3, "AI (8004): a GS1 Company Prefix (at least 4 digits) must start the key"},
      {"GRAI starts with 0", "(8003)10952012345672", false, false, 3, "AI (8003): this digit must be 0"},
      {"MUDI of digits only", "(01)09506000134352(8014)95200000001943", false, false, 3, "AI (8014): must hold a character other than a digit"},
      {"MUDI with a letter", "(01)09506000134352(8014)1234567890128Y", false, false, 0, "(01) 09506000134352 (8014) 1234567890128Y"},
      {"latitude beyond 180", "(00)106141412345678908(4309)18000000010000000000", false, false, 3, "AI (4309): latitude beyond 1800000000"},
      {"temperature with its minus", "(00)106141412345678908(4330)000100-", false, false, 0, "(00) 106141412345678908 (4330) 000100-"},
      {"temperature with another sign", "(00)106141412345678908(4330)000100+", false, false, 3, "AI (4330): only '-' may follow the number"},
      {"yes or no", "(00)106141412345678908(4321)2", false, false, 3, "AI (4321): must be 0 (no) or 1 (yes)"},
      {"package type", "(00)106141412345678908(7041)BX", false, false, 0, "(00) 106141412345678908 (7041) BX"},
      {"unknown package type", "(00)106141412345678908(7041)QQQQ", false, false, 3, "AI (7041): QQQQ is not a package type code"},
      {"importer index", "(414)9520123456788(7040)1AB.", false, false, 3, "AI (7040): not an importer index (- 0-9 A-Z _ a-z)"},
      {"media type", "(8018)952000000000000019(7241)50", false, false, 3, "AI (7241): not an AIDC media type"},
      {"sex code", "(8018)952000000000000019(7252)3", false, false, 3, "AI (7252): not an ISO 5218 sex code (0, 1, 2 or 9)"},
      {"birth sequence beyond its end", "(8018)952000000000000019(7259)X(7258)3/2", false, false, 3, "AI (7258): the position is beyond the end of the sequence"},
      {"signature padding", "(00)106141412345678908(8030)AB=", false, false, 0, "(00) 106141412345678908 (8030) AB="},
      {"signature padding misplaced", "(00)106141412345678908(8030)ABCD=", false, false, 3, "AI (8030): wrong '=' padding"},
      {"coupon with an expiry", "(8110)0061414123456151101233271231", false, false, 0, "(8110) 0061414123456151101233271231"},
      {"coupon expiring in month 13", "(8110)0061414123456151101233271331", false, false, 3, "AI (8110): month 13 does not exist"},
      {"coupon cut short", "(8110)006141412345", false, false, 3, "AI (8110): the coupon's offer code is cut short"},
      {"positive offer coupon", "(8112)000614141234560000001", false, false, 0, "(8112) 000614141234560000001"},
      {"positive offer coupon too long", "(8112)0006141412345600000012", false, false, 3, "AI (8112): the coupon has data beyond its serial number"},
      {"IBAN", "(415)9520123456788(8020)1(8007)GB82WEST12345698765432", false, false, 0, "(415) 9520123456788 (8020) 1 (8007) GB82WEST12345698765432"},
      {"serial needs its key", "(21)12345", false, false, 6, "AI (21) needs AI (01), (03) or (8006) in the same symbol"},
      {"content needs its count", "(02)09506000134352", false, false, 6, "AI (02) needs AI (37) in the same symbol"},
      {"secondary serial needs key with serial", "(01)09506000134352(250)X", false, false, 6, "AI (250) needs AI (01) with (21), (03) with (21) or (8006) with (21) in the same symbol"},
      {"invoice reference needs pay-to", "(8020)ABC", false, false, 6, "AI (8020) needs AI (415) in the same symbol"},
      {"GTIN with content", "(01)09506000134352(02)09506000134352(37)1", false, false, 6, "AI (01) may not stand with AI (37) in the same symbol"},
      {"two net weights of one kind", "(01)09506000134352(3102)000100(3103)000010", false, false, 6, "AI (3102) may not stand with AI (3103) in the same symbol"},
      {"a repeated AI with another value", "(01)09506000134352(10)A(10)B", false, false, 6, "AI (10) appears twice with different values"},
      {"unassigned AI", "(23)1", false, false, 2, "character 1: (23) is not a GS1 Application Identifier"},
      {"AI not closed", "(01", false, false, 2, "character 1: '(' opens an AI that no ')' closes"},
      {"no AI at all", "ABC123", false, false, 2, "character 1: no GS1 Application Identifier starts here"},
      {"AI of the wrong length in brackets", "(011)09506000134352", false, false, 2, "character 1: (011) is not a GS1 Application Identifier"},
  };
  // clang-format on
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.name);
    Gs1Elements elements;
    char reason[kDetailSize] = "";
    ASSERT_EQ(ParseElementString(c.message, c.checkIncluded, c.addCheck, elements,
                                 Gs1Report{reason, sizeof reason}),
              c.code)
        << reason;
    if (c.code != 0) {
      EXPECT_STREQ(reason, c.text);
      continue;
    }
    char text[256];
    ASSERT_GE(WriteGs1Text(elements, text, sizeof(text)), 0);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(Gs1ElementString, WritesSeparatorsOnlyAfterVariableLengthValues) {
  // clang-format off
  const struct {
    const char* message;
    const char* data;
  } cases[] = {
      {"(01)09506000134352(235)ABC(10)X", "0109506000134352235ABC\x1D" "10X"},
      {"(01)09506000134352(17)271231(10)AB", "01095060001343521727123110AB"},
      {"(01)09506000134352(10)AB(17)271231", "010950600013435210AB\x1D" "17271231"},
      {"(01)09506000134352(3103)000123(21)S\\(1", "01095060001343523103000123" "21S(1"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Gs1Elements elements;
    ASSERT_EQ(ParseElementString(c.message, false, false, elements), 0);
    char out[64];
    EXPECT_EQ(WriteSeparatedData(elements, out, sizeof(out)),
              static_cast<int>(std::strlen(c.data)));
    EXPECT_STREQ(out, c.data);
    EXPECT_EQ(WriteSeparatedData(elements, out, static_cast<int>(std::strlen(c.data))), -1)
        << "no room for the terminator";
    char bracketed[64];
    ASSERT_GT(WriteBracketedElements(elements, bracketed, sizeof bracketed), 0);
    EXPECT_STREQ(bracketed, c.message) << "the bracketed form reads back as written";
  }
}

struct LinkCase {
  const char* name;
  const char* message;
  int code;
  const char* uri;
};

TEST(DigitalLink, BuildsTheCanonicalUri) {
  // clang-format off
  const LinkCase cases[] = {
      {"lot in the path, expiry in the query", "(01)09506000134352(17)271231(10)ABC123", 0, "https://id.gs1.org/01/09506000134352/10/ABC123?17=271231"},
      {"qualifiers in the dictionary's order", "(01)09506000134352(21)XYZ(10)ABC(22)V1", 0, "https://id.gs1.org/01/09506000134352/22/V1/10/ABC/21/XYZ"},
      {"TPX qualifies the GTIN", "(01)07612345432410(235)uj_s", 0, "https://id.gs1.org/01/07612345432410/235/uj_s"},
      {"attributes keep their order", "(01)09506000134352(3103)000123(15)271231", 0, "https://id.gs1.org/01/09506000134352?3103=000123&15=271231"},
      {"reserved characters percent-encoded", "(01)09506000134352(10)A/B%C&D", 0, "https://id.gs1.org/01/09506000134352/10/A%2FB%25C%26D"},
      {"SSCC alone", "(00)106141412345678908", 0, "https://id.gs1.org/00/106141412345678908"},
      {"GLN with its extension", "(254)7(414)9520123456788", 0, "https://id.gs1.org/414/9520123456788/254/7"},
      {"GLN with a UIC", "(414)9520123456788(7040)1ABC", 0, "https://id.gs1.org/414/9520123456788/7040/1ABC"},
      {"GIAI with a UIC", "(8004)9520123ABC(7040)1ABC", 0, "https://id.gs1.org/8004/9520123ABC/7040/1ABC"},
      {"pay-to GLN with its invoice", "(415)9520123456788(8020)INV1", 0, "https://id.gs1.org/415/9520123456788/8020/INV1"},
      {"lot and TPX do not mix", "(01)09506000134352(10)L(235)T", 5, "AI (235) is neither a qualifier of AI (01) nor a Digital Link data attribute"},
      {"no primary key", "(400)ORDER1", 5, "no AI of the element string is a Digital Link primary key"},
  };
  // clang-format on
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Gs1Elements elements;
    ASSERT_EQ(ParseElementString(c.message, false, false, elements), 0);
    char uri[256];
    char reason[kDetailSize] = "";
    const int length = WriteDigitalLink(elements, kDigitalLinkDomain, uri, sizeof(uri),
                                        Gs1Report{reason, sizeof reason});
    if (c.code != 0) {
      EXPECT_EQ(length, -c.code);
      EXPECT_STREQ(reason, c.uri);
      continue;
    }
    ASSERT_GT(length, 0) << reason;
    EXPECT_STREQ(uri, c.uri);
    char small[256];
    EXPECT_EQ(WriteDigitalLink(elements, kDigitalLinkDomain, small, length), -1)
        << "no room for the terminator";

    // Round trip: the URI read back holds the same elements, and gives the same URI again.
    Gs1Elements back;
    ASSERT_EQ(ReadDigitalLinkUri(uri, back), 0);
    ASSERT_EQ(back.count, elements.count);
    for (int i = 0; i < elements.count; ++i) {
      bool found = false;
      for (int k = 0; k < back.count && !found; ++k) {
        found = std::strcmp(back.element[k].ai, elements.element[i].ai) == 0 &&
                back.element[k].value == elements.element[i].value;
      }
      EXPECT_TRUE(found) << elements.element[i].ai;
    }
    char again[256];
    ASSERT_GT(WriteDigitalLink(back, kDigitalLinkDomain, again, sizeof again), 0);
    EXPECT_STREQ(again, uri);
  }
}

TEST(DigitalLink, ChecksAUriGivenWhole) {
  // clang-format off
  const LinkCase cases[] = {
      {"GS1's resolver", "https://id.gs1.org/01/09506000134352/10/ABC123?17=271231", 0, "(01) 09506000134352 (10) ABC123 (17) 271231"},
      {"a brand's own domain and path prefix", "https://example.com/products/01/09506000134352?linkType=all", 0, "(01) 09506000134352"},
      {"GTIN-13 in the path", "HTTPS://example.com/01/9506000134352", 0, "(01) 09506000134352"},
      {"percent-encoded value", "https://id.gs1.org/01/09506000134352/21/A%2FB", 0, "(01) 09506000134352 (21) A/B"},
      {"UIC after a GLN", "https://id.gs1.org/414/9520123456788/7040/1ABC", 0, "(414) 9520123456788 (7040) 1ABC"},
      {"GTIN check digit wrong", "https://id.gs1.org/01/09506000134353", 4, "AI (01): check digit 3 should be 2"},
      {"month 13 in the query", "https://id.gs1.org/01/09506000134352?17=271331", 3, "AI (17): month 13 does not exist"},
      {"piece beyond total", "https://id.gs1.org/8006/095060001343520302", 3, "AI (8006): piece 03 is beyond the total 02"},
      {"qualifiers out of order", "https://id.gs1.org/01/09506000134352/21/X/10/Y", 5, "/10/ may not follow in the path of key (01)"},
      {"a serial is no data attribute", "https://id.gs1.org/01/09506000134352?21=X", 5, "AI (21) may not stand in the query of a Digital Link URI"},
      {"rules between AIs", "https://id.gs1.org/01/09506000134352?02=09506000134352&37=1", 6, "AI (01) may not stand with AI (37) in the same symbol"},
      {"broken escape", "https://id.gs1.org/01/09506000134352/10/AB%2", 3, "AI (10): a '%' in the URI starts no %XX byte"},
      {"not https", "http://id.gs1.org/01/09506000134352", 5, "a Digital Link URI starts with https://"},
      {"no primary key", "https://example.com/about", 5, "no Digital Link primary key in the URI's path"},
      {"no host", "https:///01/09506000134352", 5, "the URI has no host and path"},
      {"key without a value", "https://id.gs1.org/01", 5, "AI (01) has no value in the path"},
      {"a space", "https://id.gs1.org/01/09506000134352/10/A B", 5, "character 42 of the URI is not allowed in a URI"},
  };
  // clang-format on
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Gs1Elements elements;
    char reason[kDetailSize] = "";
    ASSERT_EQ(ReadDigitalLinkUri(c.message, elements, Gs1Report{reason, sizeof reason}), c.code)
        << reason;
    if (c.code != 0) {
      EXPECT_STREQ(reason, c.uri);
      continue;
    }
    char text[256];
    ASSERT_GE(WriteGs1Text(elements, text, sizeof(text)), 0);
    EXPECT_STREQ(text, c.uri);
  }
}

}  // namespace
}  // namespace lumodb
