// Encoders of this family not built yet: they answer 0 with empty outputs until they land.
#include "symbology.h"

namespace lumodb {

int EncodeItf(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeCodabar(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeMsi(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodePlessey(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodePostnet(const char*, char*, char*, int, int, char, int*, int*) { return 0; }

}  // namespace lumodb
