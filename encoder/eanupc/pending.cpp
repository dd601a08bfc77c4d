// Encoders of this family not built yet: they answer 0 with empty outputs until they land.
#include "symbology.h"

namespace lumodb {

int EncodeEan13(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeEan8(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeUpcA(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeUpcE(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeEan13Plus2(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeEan13Plus5(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeEan8Plus2(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeEan8Plus5(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeUpcAPlus2(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeUpcAPlus5(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeUpcEPlus2(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeUpcEPlus5(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeIsbn(const char*, char*, char*, int, int, char, int*, int*) { return 0; }
int EncodeIssn(const char*, char*, char*, int, int, char, int*, int*) { return 0; }

}  // namespace lumodb
