// SPDX-License-Identifier: OFL-1.1
// The bar patterns of the symbology standards, as their pattern tables give them. The glyph model
// builds every font character from these; the tests hold them against an independent encoder.
#ifndef LUMODB_FONTS_PATTERNS_H
#define LUMODB_FONTS_PATTERNS_H

#include <array>
#include <string_view>

namespace lumodb::fonts {

// Two-width symbologies: 'n' narrow, 'w' wide, elements from the first bar, bars and spaces
// alternating. Multi-width symbologies: element widths in modules, from the first bar.

// Code 39, indexed by character value (the position in kCode39Characters): 5 bars, 4 spaces.
inline constexpr std::string_view kCode39Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
inline constexpr std::array<std::string_view, 43> kCode39Patterns = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn",
    "nnnwnnwnw", "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw",
    "wnnnwwnnn", "nnwnwwnnn", "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww",
    "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww", "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn",
    "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw", "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn",
    "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn", "nwnwnnnwn", "nwnnnwnwn",
    "nnnwnwnwn",
};
static_assert(kCode39Characters.size() == kCode39Patterns.size());
inline constexpr std::string_view kCode39StartStop = "nwnnwnwnn";

// Code 128, indexed by symbol value 0 to 106: 3 bars and 3 spaces (STOP, value 106: 4 bars).
inline constexpr int kCode128Stop = 106;
inline constexpr std::array<std::string_view, 107> kCode128Patterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122",  "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123",  "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",  "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311",  "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411",  "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412",  "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211",  "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113",  "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// Code 93, indexed by value 0 to 46 (43 to 46 are the shift characters ($), (%), (/), (+)):
// 3 bars and 3 spaces, 9 modules.
inline constexpr std::array<std::string_view, 47> kCode93Patterns = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",
    "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",
    "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",
    "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",
    "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211",
};
inline constexpr std::string_view kCode93StartStop = "111141";

// EAN/UPC number set A (odd parity, left half), indexed by digit: space, bar, space, bar.
// Set C (right half) draws the same widths starting with a bar; set B (even parity) draws them
// in reverse order, starting with a space.
inline constexpr std::array<std::string_view, 10> kEanSetAPatterns = {
    "3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112",
};

// Interleaved 2 of 5, indexed by digit: the five elements of a digit (bars of the first digit of
// a pair, spaces of the second).
inline constexpr std::array<std::string_view, 10> kItfDigitPatterns = {
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn",
};
inline constexpr std::string_view kItfStart = "nnnn";  // bar, space, bar, space
inline constexpr std::string_view kItfStop = "wnn";    // bar, space, bar

// Codabar, indexed by the position in kCodabarCharacters: 4 bars, 3 spaces.
inline constexpr std::string_view kCodabarCharacters = "0123456789-$:/.+ABCD";
inline constexpr std::array<std::string_view, 20> kCodabarPatterns = {
    "nnnnnww", "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn", "wnnnnwn", "nwnnnnw",
    "nwnnwnn", "nwwnnnn", "wnnwnnn", "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw",
    "wnwnwnn", "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn",
};
static_assert(kCodabarCharacters.size() == kCodabarPatterns.size());

// POSTNET, indexed by digit: five bars, 'F' full height, 'H' half height.
inline constexpr std::array<std::string_view, 10> kPostnetPatterns = {
    "FFHHH", "HHHFF", "HHFHF", "HHFFH", "HFHHF", "HFHFH", "HFFHH", "FHHHF", "FHHFH", "FHFHH",
};

// Matrix 2 of 5 and Code 25 take their digits from kItfDigitPatterns: Matrix 2 of 5 as bar, space,
// bar, space, bar; Code 25 as five bars, narrow spaces between. Their own start and stop follow.
// Matrix 2 of 5's in modules: the wide bar a module wider than a digit's, as encoders print it.
inline constexpr std::string_view kMatrix25Start = "41111";  // bar, space, bar, space, bar
inline constexpr std::string_view kMatrix25Stop = "41111";
inline constexpr std::string_view kCode25Start = "wwn";  // bars, narrow spaces between
inline constexpr std::string_view kCode25Stop = "wnw";

}  // namespace lumodb::fonts

#endif  // LUMODB_FONTS_PATTERNS_H
