// SPDX-License-Identifier: MIT
// Writes the glyph model as JSON for the font builder: export_glyphs OUTPUT VERSION
#include <cstdio>
#include <fstream>

#include "fonts/glyphs.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.json VERSION\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << lumodb::fonts::ModelJson(argv[2]);
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
