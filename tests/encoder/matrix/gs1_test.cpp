// SPDX-License-Identifier: MIT
// GS1 element strings and Digital Link URIs, with cases from GS1's published examples.
#include "encoder/matrix/gs1.h"

#include <gtest/gtest.h>

#include <string>

#include "encoder/matrix/digital_link.h"

namespace lumodb {
namespace {

struct ElementCase {
  const char* name;
  const char* message;
  bool checkIncluded, addCheck;
  int code;
  const char* text;  // the human-readable text when code is 0
};

TEST(Gs1ElementString, ReadsValidAndRefusesInvalidStrings) {
  // clang-format off
  const ElementCase cases[] = {
      {"GTIN, expiry, lot in brackets", "(01)09506000134352(17)271231(10)ABC123", false, false, 0, "(01) 09506000134352 (17) 271231 (10) ABC123"},
      {"the same run together", "01095060001343521727123110ABC123", false, false, 0, "(01) 09506000134352 (17) 271231 (10) ABC123"},
      {"lot ends at %", "10ABC123%17271231", false, false, 0, "(10) ABC123 (17) 271231"},
      {"SSCC", "(00)106141412345678908", false, false, 0, "(00) 106141412345678908"},
      {"net weight, four-digit AI", "(01)09521234543213(3103)000123", false, false, 0, "(01) 09521234543213 (3103) 000123"},
      {"GLN and extension", "(414)9520123456788(254)32a/b", false, false, 0, "(414) 9520123456788 (254) 32a/b"},
      {"serial with CSET 82 punctuation", "(21)A-1.2:3", false, false, 0, "(21) A-1.2:3"},
      {"flag A supplies the GTIN check digit", "(01)0950600013435(17)271231", false, true, 0, "(01) 09506000134352 (17) 271231"},
      {"flag A run together", "01095060001343517271231", false, true, 0, "(01) 09506000134352 (17) 271231"},
      {"flags I and A replace it", "0109506000134359", true, true, 0, "(01) 09506000134352"},
      {"flag A supplies the SSCC's", "(00)10614141234567890", false, true, 0, "(00) 106141412345678908"},
      {"GTIN check digit wrong", "(01)09506000134353", false, false, 4, nullptr},
      {"SSCC check digit wrong", "(00)106141412345678907", false, false, 4, nullptr},
      {"GLN check digit wrong", "(414)9520123456789", false, false, 4, nullptr},
      {"GTIN one digit short", "(01)0950600013435", false, false, 3, nullptr},
      {"GTIN with a letter", "(01)0950600013435A", false, false, 3, nullptr},
      {"expiry too short", "(17)2712", false, false, 3, nullptr},
      {"lot longer than 20", "(10)ABCDEFGHIJKLMNOPQRSTU", false, false, 3, nullptr},
      {"space is not in CSET 82", "(99)a b", false, false, 3, nullptr},
      {"empty value", "(10)", false, false, 3, nullptr},
      {"unassigned AI", "(23)1", false, false, 2, nullptr},
      {"AI not closed", "(01", false, false, 2, nullptr},
      {"no AI at all", "ABC123", false, false, 2, nullptr},
      {"text before the first bracket", "x(01)09506000134352", false, false, 2, nullptr},
      {"AI of the wrong length in brackets", "(011)09506000134352", false, false, 2, nullptr},
  };
  // clang-format on
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.name);
    Gs1Elements elements;
    ASSERT_EQ(ParseElementString(c.message, c.checkIncluded, c.addCheck, elements), c.code);
    if (c.code != 0) continue;
    char text[256];
    ASSERT_GE(WriteGs1Text(elements, text, sizeof(text)), 0);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(Gs1ElementString, WritesBracketsForTheLibraryAndRefusesSmallBuffers) {
  Gs1Elements elements;
  ASSERT_EQ(ParseElementString("0109506000134352%10AB%17271231", false, false, elements), 0);
  char out[64];
  EXPECT_EQ(WriteBracketedAis(elements, out, sizeof(out)), 34);
  EXPECT_STREQ(out, "[01]09506000134352[10]AB[17]271231");
  EXPECT_EQ(WriteBracketedAis(elements, out, 34), -1);  // no room for the terminator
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
      {"qualifiers in the standard's order", "(01)09506000134352(21)XYZ(10)ABC(22)V1", 0, "https://id.gs1.org/01/09506000134352/22/V1/10/ABC/21/XYZ"},
      {"attributes keep their order", "(01)09506000134352(3103)000123(15)271231", 0, "https://id.gs1.org/01/09506000134352?3103=000123&15=271231"},
      {"reserved characters percent-encoded", "(01)09506000134352(10)A/B%C&D", 0, "https://id.gs1.org/01/09506000134352/10/A%2FB%25C%26D"},
      {"SSCC alone", "(00)106141412345678908", 0, "https://id.gs1.org/00/106141412345678908"},
      {"GLN with its extension", "(254)7(414)9520123456788", 0, "https://id.gs1.org/414/9520123456788/254/7"},
      {"no primary key", "(17)271231(10)ABC", 5, nullptr},
  };
  // clang-format on
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Gs1Elements elements;
    ASSERT_EQ(ParseElementString(c.message, false, false, elements), 0);
    char uri[256];
    const int length = WriteDigitalLink(elements, uri, sizeof(uri));
    if (c.code != 0) {
      EXPECT_EQ(length, -c.code);
      continue;
    }
    ASSERT_GT(length, 0);
    EXPECT_STREQ(uri, c.uri);
    EXPECT_EQ(WriteDigitalLink(elements, uri, length), -1) << "no room for the terminator";
  }
}

TEST(DigitalLink, ChecksAUriGivenWhole) {
  // clang-format off
  const LinkCase cases[] = {
      {"GS1's resolver", "https://id.gs1.org/01/09506000134352/10/ABC123?17=271231", 0, "(01) 09506000134352 (10) ABC123 (17) 271231"},
      {"a brand's own domain and path prefix", "https://example.com/products/01/09506000134352?linkType=all", 0, "(01) 09506000134352"},
      {"GTIN-13 in the path", "HTTPS://example.com/01/9506000134352", 0, "(01) 09506000134352"},
      {"percent-encoded value", "https://id.gs1.org/01/09506000134352/21/A%2FB", 0, "(01) 09506000134352 (21) A/B"},
      {"GTIN check digit wrong", "https://id.gs1.org/01/09506000134353", 4, nullptr},
      {"broken escape", "https://id.gs1.org/01/09506000134352/10/AB%2", 3, nullptr},
      {"not https", "http://id.gs1.org/01/09506000134352", 5, nullptr},
      {"no primary key", "https://example.com/about", 5, nullptr},
      {"no host", "https:///01/09506000134352", 5, nullptr},
      {"key without a value", "https://id.gs1.org/01", 5, nullptr},
      {"a space", "https://id.gs1.org/01/09506000134352/10/A B", 5, nullptr},
  };
  // clang-format on
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Gs1Elements elements;
    char scratch[256];
    ASSERT_EQ(ReadDigitalLinkUri(c.message, elements, scratch, sizeof(scratch)), c.code);
    if (c.code != 0) continue;
    char text[256];
    ASSERT_GE(WriteGs1Text(elements, text, sizeof(text)), 0);
    EXPECT_STREQ(text, c.uri);
  }
}

}  // namespace
}  // namespace lumodb
