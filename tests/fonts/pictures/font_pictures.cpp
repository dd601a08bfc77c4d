// SPDX-License-Identifier: MIT
// Renders bar code strings in the built fonts for the README: each symbol is encoded through
// BarcodeEncode and set through FreeType as the font tests set it, the symbols side by side.
//
//   font_pictures OUTPUT.png PIXELS_PER_MODULE FILE_STEM:TOPIC:MESSAGE...
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "encoder/registry.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"

namespace {

using lumodb::fonts::test::GrayImage;

void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void PutChunk(std::ofstream& file, const char* type, const std::string& data) {
  std::string chunk(type, 4);
  chunk += data;
  std::string length;
  PutU32(length, static_cast<std::uint32_t>(data.size()));
  std::string crc;
  PutU32(crc, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size())));
  file << length << chunk << crc;
}

// An 8-bit gray PNG.
bool WritePng(const GrayImage& image, const std::string& path) {
  std::string raw;
  for (int y = 0; y < image.height; ++y) {
    raw += '\0';  // no filter
    raw.append(
        reinterpret_cast<const char*>(&image.pixels[static_cast<std::size_t>(y) * image.width]),
        static_cast<std::size_t>(image.width));
  }
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9) != Z_OK) {
    return false;
  }
  packed.resize(size);
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(image.width));
  PutU32(header, static_cast<std::uint32_t>(image.height));
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit gray, no interlace
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << "\x89PNG\r\n\x1a\n";
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", "");
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTPUT.png PIXELS_PER_MODULE FILE_STEM:TOPIC:MESSAGE...\n",
                 argv[0]);
    return 2;
  }
  const double pixelsPerModule = std::stod(argv[2]);
  const double pixelsPerEm = lumodb::fonts::test::PixelsPerEmForModule(pixelsPerModule);
  const int margin = static_cast<int>(4 * pixelsPerModule);
  std::vector<GrayImage> symbols;
  for (int i = 3; i < argc; ++i) {
    const std::string spec = argv[i];
    const std::size_t a = spec.find(':');
    const std::size_t b = spec.find(':', a + 1);
    if (a == std::string::npos || b == std::string::npos) {
      std::fprintf(stderr, "%s: not FILE_STEM:TOPIC:MESSAGE: %s\n", argv[0], argv[i]);
      return 2;
    }
    // Room for any result: a 2-D symbol is longer than BarcodeEncode's buffers.
    static char bar[lumodb::kMaxResultLength + 1];
    lumodb::Topic topic = lumodb::ReadTopic(spec.substr(a + 1, b - a - 1).c_str());
    topic.bar = true;
    lumodb::EncodeResult result{.bar = bar, .capacity = lumodb::kMaxResultLength};
    if (lumodb::EncodeTopic(topic, spec.substr(b + 1).c_str(), result) != lumodb::kOk) {
      std::fprintf(stderr, "%s: cannot encode %s\n", argv[0], argv[i]);
      return 1;
    }
    const std::string stem = spec.substr(0, a);
    const std::string font = std::string(LUMODB_FONT_DIR) + "/" + stem + "-Regular.ttf";
    if (stem == lumodb::fonts::FileStem(lumodb::fonts::kMatrixFamily)) {
      GrayImage symbol = lumodb::fonts::test::RenderMatrixText(
          font, bar, static_cast<int>(pixelsPerModule), static_cast<int>(pixelsPerModule));
      symbol.baseline = symbol.height;  // side by side, standing on one line
      symbols.push_back(std::move(symbol));
      continue;
    }
    symbols.push_back(lumodb::fonts::test::RenderText(font, bar, pixelsPerEm, margin));
  }
  GrayImage sheet;
  int below = 0;
  for (const GrayImage& s : symbols) {
    sheet.width += s.width;
    sheet.baseline = std::max(sheet.baseline, s.baseline);
    below = std::max(below, s.height - s.baseline);
  }
  sheet.height = sheet.baseline + below;
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 255);
  int left = 0;
  for (const GrayImage& s : symbols) {
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        sheet.pixels[static_cast<std::size_t>(y + sheet.baseline - s.baseline) * sheet.width +
                     left + x] = s.At(x, y);
      }
    }
    left += s.width;
  }
  if (!WritePng(sheet, argv[1])) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
