// Add-on pieces that tests reach directly.
#ifndef LUMODB_ENCODER_EANUPC_ADDON_H
#define LUMODB_ENCODER_EANUPC_ADDON_H

#include "encoder/registry.h"

namespace lumodb {

// Append the last five digits of message (length characters) to the terminated human and
// bar texts of the main symbol: the digits to human; the light gap where gap is set (an EAN main
// symbol), "#", the digits in the sets of their parity pattern with "$" between each two, and "<"
// with option "1" to bar. The add-on characters must be digits; the buffers must have room.
void AppendAddOn5(bool gap, const char* message, int length, char* human, char* bar,
                  char optionChar);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_EANUPC_ADDON_H
