// Add-on pieces that tests reach directly.
#ifndef LUMODB_ENCODER_EANUPC_ADDON_H
#define LUMODB_ENCODER_EANUPC_ADDON_H

namespace lumodb {

// The symbology ids of the add-on forms; those with an EAN main symbol put a gap before the
// add-on.
inline constexpr int kEan13Plus2Id = 4;
inline constexpr int kEan13Plus5Id = 5;
inline constexpr int kUpcAPlus2Id = 7;
inline constexpr int kUpcAPlus5Id = 8;
inline constexpr int kUpcEPlus2Id = 10;
inline constexpr int kUpcEPlus5Id = 11;
inline constexpr int kEan8Plus2Id = 17;
inline constexpr int kEan8Plus5Id = 18;

// Append the last two (five) digits of message (length characters) to the terminated human and
// bar texts of the main symbol: the digits to human; the gap for an EAN main symbol, "#", the
// digits in the sets of their parity pattern with "$" between each two, and "<" with option "1"
// to bar. The add-on characters must be digits; the buffers must have room for the add-on.
void AppendAddOn2(int symbologyId, const char* message, int length, char* human, char* bar,
                  char optionChar);
void AppendAddOn5(int symbologyId, const char* message, int length, char* human, char* bar,
                  char optionChar);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_EANUPC_ADDON_H
