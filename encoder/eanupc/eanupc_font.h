// SPDX-License-Identifier: MIT
// The characters of the EAN and UPC fonts: what the encoders write and what the glyph model draws
// for each. Both read these constants, so a glyph cannot drift from the character written for it.
#ifndef LUMODB_ENCODER_EANUPC_EANUPC_FONT_H
#define LUMODB_ENCODER_EANUPC_EANUPC_FONT_H

namespace lumodb {

// Each digit set is a run of ten codes: the character of digit d is the set's first plus d.
inline constexpr char kSetNumberSystem = '0';  // first character of EAN-13 and UPC-A
inline constexpr char kSetOddA = 'A';          // odd parity (L) in both fonts
inline constexpr char kSetEvenB = 'a';         // EAN-13 even parity (G), EAN font
inline constexpr char kSetRightC = 'K';        // right half (R) in both fonts
inline constexpr char kSetUpcACheck = 'a';     // UPC-A check digit with the right guard, UPC font
inline constexpr char kSetUpcEEven = 'k';      // UPC-E even parity (G), UPC font
inline constexpr char kSetAddOnOdd = 'U';      // add-on odd parity, both fonts
inline constexpr char kSetAddOnEven = 'u';     // add-on even parity, both fonts

// Single characters.
inline constexpr char kEanCentreGuard = 'k';
inline constexpr char kEanGuard = 'l';
inline constexpr char kEanRightGuardMarked = '>';
inline constexpr char kEanLeftGuardMarked = '!';
inline constexpr char kEanAddOnGap = ' ';
inline constexpr char kUpcCentreGuard = '&';
inline constexpr char kUpcEStart = ':';
inline constexpr char kAddOnStart = '#';
inline constexpr char kAddOnDelineator = '$';
inline constexpr char kAddOnMarker = '<';

// Indexed by the UPC-E check digit: the end character (end guard and the check digit as text).
inline constexpr char UpcEEndTable[10] = {'!', '%', '(', ')', '*', '+', ',', '-', '.', '/'};

}  // namespace lumodb

#endif  // LUMODB_ENCODER_EANUPC_EANUPC_FONT_H
