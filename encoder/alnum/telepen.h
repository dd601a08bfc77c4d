// SPDX-License-Identifier: MIT
// Telepen pieces that the font and the tests reach directly.
#ifndef LUMODB_ENCODER_ALNUM_TELEPEN_H
#define LUMODB_ENCODER_ALNUM_TELEPEN_H

namespace lumodb {

// Telepen's error list beyond its first text, "No error.".
inline constexpr int kTelepenAsciiAbove127 = 2;

// Every symbol starts with the pattern of "_" and ends with that of "z".
inline constexpr int kTelepenStart = '_';
inline constexpr int kTelepenStop = 'z';

// Indexed by symbol value (0 to 127): the two font characters that draw it, at 2v and 2v + 1.
// Each draws whole bar and space pairs, cut near the middle of the value's 16 modules, so that
// no bar is split between two glyphs; 32 such pieces ("A" to "Z", "a" to "f") draw every value.
inline constexpr char TelepenFontTable[] =
    "AABCDCEAFCGAHAICJFKALAMFNAOPQPRAAKBSDSEKFSGKHKISTUKKLKVUNKWUXURK"
    "ALBYDYELFYGLHLIYJBKLLLMBNLOZQZRLAEBaDaEEFaGEHEIaTWKELEVWNEWWXWRE"
    "ANBJDJENFJGNHNIJJDKNLNMDNNObQbRNAGBcDcEGFcGGHGIcTXKGLGVXNGWXXXRG"
    "AHBdDdEHFdGHHHIdJIKHLHMINHOeQeRHARBfDfERFfGRHRIfTVKRLRVVNRWVXVRR";
static_assert(sizeof(TelepenFontTable) - 1 == 2 * 128);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_ALNUM_TELEPEN_H
