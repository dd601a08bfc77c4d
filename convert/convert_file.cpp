#include "convert/convert_file.h"

namespace lumodb {

int ConvertFile(ui::Prompt&, const char*, const char*, const char*, int, int, char,
                ConvertOutcome* outcome) {
  if (outcome) *outcome = ConvertOutcome::kStopped;
  return 0;
}

}  // namespace lumodb
