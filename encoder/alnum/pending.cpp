// Encoders of this family not built yet: they answer 0 with empty outputs until they land.
#include "symbology.h"

namespace lumodb {

int EncodeCode128(const char*, char*, char*, int, int, char, int*, int*) {
  return 0;
}
int EncodeCode93(const char*, char*, char*, int, int, char, int*, int*) {
  return 0;
}

}  // namespace lumodb
