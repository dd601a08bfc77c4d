// SPDX-License-Identifier: MIT
// The characters each symbology's bar code string and human-readable text may hold: what its font
// draws and what its text shows. The encode fuzzer checks every success against them, and the
// normal test suite checks the same table (and compiles its checks), so a row added without its
// alphabets fails there, not only in a fuzz build.
#ifndef LUMODB_FUZZ_ENCODE_ALPHABETS_H
#define LUMODB_FUZZ_ENCODE_ALPHABETS_H

#include <cstring>

#include "encoder/registry.h"

namespace lumodb::fuzz {

// The font alphabets, named once and combined per symbology below.
inline constexpr char kDigits[] = "0123456789";
inline constexpr char kCode39Font[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%_*";
inline constexpr char kCode93Font[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%()[]_<>";
// Code 128 draws each symbol value with two characters from "0" to "z", and STOP with "#".
inline constexpr char kCode128Font[] =
    "#0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";
// Interleaved 2 of 5: start, stop, first halves "A" to backslash, second halves "a" to "|".
inline constexpr char kItfFont[] = "()ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\abcdefghijklmnopqrstuvwxyz{|";
// EAN font: number-system digits, sets A, B and C, guards, markers, the add-on gap and sets.
inline constexpr char kEanFont[] =
    "0123456789ABCDEFGHIJabcdefghijKLMNOPQRSTkl>! UVWXYZ[\\]^uvwxyz{|}~#$<";
// UPC font: number-system digits, sets A and C, the UPC-A check set, the UPC-E even set, the
// centre guard, the UPC-E start and end characters, the add-on sets and characters.
inline constexpr char kUpcFont[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrst&:!%()*+,-./UVWXYZ[\\]^uvwxyz{|}~#$<";
inline constexpr char kCodabarFont[] = "0123456789-$:/.+ABCDabcd";
inline constexpr char kMsiFont[] = "()0123456789?";
inline constexpr char kMsiText[] = "0123456789?";
inline constexpr char kPlesseyFont[] = "()0123456789ABCDEFX";
inline constexpr char kPlesseyText[] = "0123456789ABCDEFX";
inline constexpr char kPostnetFont[] = "<>0123456789";
inline constexpr char kIssnFont[] = "ISN -0123456789X";
inline constexpr char kIsbnFont[] = "ISBN -0123456789X";
inline constexpr char kCheckText[] = "0123456789X";
// Marks an output that stays empty: no encoder serves the code.
inline constexpr char kNothing[] = "";
// Marks an output of 7-bit text copied from the message.
inline constexpr const char* kAscii = nullptr;
// Marks an output of the message's bytes with control characters shown as spaces.
inline constexpr char kMessageText[] = "(message text)";
// Lumo Matrix: the 16 block characters, the lines joined by line feeds.
inline constexpr char kMatrixFont[] = "0123456789ABCDEF\n";

struct Alphabets {
  SymbologyId id;
  const char* bar;
  const char* human;
};

// One entry per row with an encoder: the characters its bar code string and its text hold.
// clang-format off
inline constexpr Alphabets kAlphabetTable[] = {
    {kCode39Id,        kCode39Font,  kAscii},
    {kItfId,           kItfFont,     kDigits},
    {kEan13Id,         kEanFont,     kDigits},
    {kEan13Plus2Id,    kEanFont,     kDigits},
    {kEan13Plus5Id,    kEanFont,     kDigits},
    {kUpcAId,          kUpcFont,     kDigits},
    {kUpcAPlus2Id,     kUpcFont,     kDigits},
    {kUpcAPlus5Id,     kUpcFont,     kDigits},
    {kUpcEId,          kUpcFont,     kDigits},
    {kUpcEPlus2Id,     kUpcFont,     kDigits},
    {kUpcEPlus5Id,     kUpcFont,     kDigits},
    {kCodabarId,       kCodabarFont, kCodabarFont},
    {kCode93Id,        kCode93Font,  kAscii},
    {kCode128Id,       kCode128Font, kAscii},
    {kEan8Id,          kEanFont,     kDigits},
    {kEan8Plus2Id,     kEanFont,     kDigits},
    {kEan8Plus5Id,     kEanFont,     kDigits},
    {kEan128Id,        kCode128Font, kAscii},
    {kPostnetId,       kPostnetFont, kDigits},
    {kMsiId,           kMsiFont,     kMsiText},
    {kPlesseyId,       kPlesseyFont, kPlesseyText},
    {kIssnId,          kIssnFont,    kCheckText},
    {kIsbnId,          kIsbnFont,    kCheckText},
    {kQrCodeId,        kMatrixFont,  kMessageText},
    {kDataMatrixId,    kMatrixFont,  kMessageText},
    {kGs1DataMatrixId, kMatrixFont,  kAscii},
    {kDigitalLinkQrId, kMatrixFont,  kAscii},
};
// clang-format on

// A row that gets an encoder needs its alphabets above, and only such rows have them.
static_assert(
    [] {
      for (const SymbologyInfo& s : kSymbologyTable) {
        int entries = 0;
        for (const Alphabets& a : kAlphabetTable) entries += a.id == s.id;
        if (entries != (s.encoder ? 1 : 0)) return false;
      }
      return true;
    }(),
    "every row with an encoder has one entry of alphabets, every row without one has none");

// The alphabets of a row; both kNothing for a row without an encoder.
constexpr Alphabets AlphabetsOf(int id) {
  for (const Alphabets& a : kAlphabetTable) {
    if (a.id == id) return a;
  }
  return {static_cast<SymbologyId>(id), kNothing, kNothing};
}

// Whether every character of text belongs to alphabet (kAscii and kMessageText by their rules).
inline bool InAlphabet(const char* text, const char* alphabet) {
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (alphabet == kMessageText) {
      if (c < 0x20 || c == 0x7F) return false;
    } else if (alphabet == kAscii ? c > 127 : std::strchr(alphabet, c) == nullptr) {
      return false;
    }
  }
  return true;
}

}  // namespace lumodb::fuzz

#endif  // LUMODB_FUZZ_ENCODE_ALPHABETS_H
