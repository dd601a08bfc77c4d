// Draws the encoders' strings as modules through the glyph model that the EAN and UPC fonts are
// built from, and compares them with the symbols that zint, an independent encoder, builds from
// the same numbers.
#include <gtest/gtest.h>
#include <zint.h>

#include <random>
#include <string>

#include "encoder/symbology.h"
#include "fonts/glyphs.h"
#include "support/encoder_run.h"

namespace lumodb {
namespace {

// Quiet zones and the gap before an add-on differ in width between renderers: strip the light
// margins and read every light run longer than any inside a symbol (4) as one separator "|".
std::string Normalised(const std::string& modules) {
  constexpr std::size_t kLongestInnerSpace = 4;
  const std::size_t first = modules.find('1');
  const std::size_t last = modules.find_last_of('1');
  if (first == std::string::npos) return "";
  std::string out;
  std::size_t light = 0;
  for (std::size_t i = first; i <= last; ++i) {
    if (modules[i] == '0') {
      ++light;
      continue;
    }
    out += light > kLongestInnerSpace ? std::string("|") : std::string(light, '0');
    light = 0;
    out += '1';
  }
  return out;
}

std::string PeerModules(int symbology, const std::string& data) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = symbology;
  const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.c_str()),
                                    static_cast<int>(data.size()));
  std::string modules;
  if (error == 0 && symbol->rows == 1) {
    for (int x = 0; x < symbol->width; ++x) {
      modules += (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1 ? '1' : '0';
    }
  }
  ZBarcode_Delete(symbol);
  EXPECT_EQ(error, 0) << data;
  return modules;
}

// The peer takes only the UPC-E numbers that zero suppression can produce: a 3 at the end needs a
// third digit of 3 or more, a 4 a fourth digit other than 0, 5 to 9 a fifth other than 0.
void MakeSuppressible(std::string* upcE) {
  std::string& x = *upcE;
  const auto atLeast = [](char c, char least) { return c < least ? least : c; };
  if (x[5] == '3') x[2] = atLeast(x[2], '3');
  if (x[5] == '4') x[3] = atLeast(x[3], '1');
  if (x[5] >= '5') x[4] = atLeast(x[4], '1');
}

// One family member: our encoder, its main number length without check digit, the font, and
// how the peer is asked for the same symbol.
struct Member {
  const char* name;
  SymbologyId plain;
  SymbologyId plus2;
  SymbologyId plus5;
  int mainDigits;
  bool upcFont;
  int peerSymbology;
  const char* peerPrefix;  // UPC-E takes its number system digit in front
};

const Member kMembers[] = {
    {"ean13", kEan13Id, kEan13Plus2Id, kEan13Plus5Id, 12, false, BARCODE_EANX, ""},
    {"ean8", kEan8Id, kEan8Plus2Id, kEan8Plus5Id, 7, false, BARCODE_EANX, ""},
    {"upca", kUpcAId, kUpcAPlus2Id, kUpcAPlus5Id, 11, true, BARCODE_UPCA, ""},
    {"upce", kUpcEId, kUpcEPlus2Id, kUpcEPlus5Id, 6, true, BARCODE_UPCE, "0"},
};

TEST(PeerModules, GeneratedNumbersDrawTheSameSymbols) {
  constexpr int kCasesPerMember = 1500;
  std::mt19937 random(20240917);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> addOnKind(0, 2);
  for (const Member& member : kMembers) {
    for (int n = 0; n < kCasesPerMember; ++n) {
      std::string main;
      for (int i = 0; i < member.mainDigits; ++i) main += static_cast<char>('0' + digit(random));
      if (member.plain == kUpcEId) MakeSuppressible(&main);
      const int kind = addOnKind(random);
      std::string addOn;
      for (int i = 0; i < (kind == 0 ? 0 : kind == 1 ? 2 : 5); ++i) {
        addOn += static_cast<char>('0' + digit(random));
      }
      const SymbologyId encoder = kind == 0   ? member.plain
                                  : kind == 1 ? member.plus2
                                              : member.plus5;
      const char option = n % 2 ? '1' : '0';  // the markers draw light cells only
      char bar[kMaxOutputLength + 1];
      const std::string message = main + addOn;
      ASSERT_EQ(
          test::CallEncoder(encoder, message.c_str(), nullptr, bar, 0, 1, option, nullptr, nullptr),
          0)
          << member.name << " " << message;
      const auto ours = fonts::DrawnModules(
          member.upcFont ? fonts::BarcodeFont::kUpc : fonts::BarcodeFont::kEan, bar);
      ASSERT_TRUE(ours) << member.name << " " << message << ": a character without a glyph";
      const std::string peerData = member.peerPrefix + main + (addOn.empty() ? "" : "+" + addOn);
      ASSERT_EQ(Normalised(*ours), Normalised(PeerModules(member.peerSymbology, peerData)))
          << member.name << " " << message << " -> " << bar;
    }
  }
}

}  // namespace
}  // namespace lumodb
