// SPDX-License-Identifier: MIT
#include "support/font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace lumodb::fonts::test {

std::string FontFile(const FontFace& face, std::string_view style) {
  return std::string(LUMODB_FONT_DIR) + "/" + std::string(face.fileStem) + "-" +
         std::string(style) + ".ttf";
}

std::string FontFile(BarcodeFont font, std::string_view style, FontHeight height) {
  return FontFile(FaceOf(font, height), style);
}

namespace {

constexpr int kFixedPointOne = 64;  // FreeType's 26.6 fixed point

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// A font file opened with a FreeType library of its own; both are let go together.
struct OpenFont {
  explicit OpenFont(const std::string& fontFile) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary)) throw std::runtime_error("FreeType does not start");
    library.reset(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), fontFile.c_str(), 0, &rawFace)) {
      throw std::runtime_error("cannot open " + fontFile);
    }
    face.reset(rawFace);
  }
  // Declared first, so that it is let go after the face.
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face;
};

// Darkens the picture with a glyph's coverage bitmap placed at (left, top).
void Ink(GrayImage& image, const FT_Bitmap& bitmap, int left, int top) {
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = left + static_cast<int>(col);
      const int y = top + static_cast<int>(row);
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const std::uint8_t coverage = bitmap.buffer[row * bitmap.pitch + col];
      std::uint8_t& pixel = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      pixel = std::min<std::uint8_t>(pixel, static_cast<std::uint8_t>(255 - coverage));
    }
  }
}

}  // namespace

double PixelsPerEmForModule(double pixelsPerModule) {
  return pixelsPerModule * kUnitsPerEm / kModuleUnits;
}

GrayImage RenderText(const std::string& fontFile, std::string_view text, double pixelsPerEm,
                     int margin) {
  const OpenFont open(fontFile);
  const FT_Face face = open.face.get();
  const auto size = static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * kFixedPointOne));
  if (FT_Set_Char_Size(face, 0, size, 72, 72)) throw std::runtime_error("cannot size font");

  // Glyphs stand where their unrounded advances put them, as text layout engines place them;
  // each outline is shifted by the pen's fraction of a pixel before it is rendered.
  FT_Fixed advance = 0;  // 16.16
  for (char c : text) {
    if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_DEFAULT)) {
      throw std::runtime_error("cannot load a glyph");
    }
    advance += face->glyph->linearHoriAdvance;
  }
  const double scale = pixelsPerEm / kUnitsPerEm;
  const int ascent = static_cast<int>(std::ceil(face->ascender * scale));
  const int descent = static_cast<int>(std::ceil(-face->descender * scale));
  GrayImage image;
  image.width = static_cast<int>(advance >> 16) + 2 * margin + 2;
  image.height = ascent + descent + 2 * margin;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);

  const int baseline = margin + ascent;
  image.baseline = baseline;
  FT_Fixed pen = static_cast<FT_Fixed>(margin) << 16;
  for (char c : text) {
    FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_DEFAULT);
    const FT_GlyphSlot slot = face->glyph;
    const FT_Pos fraction = (pen >> 10) & (kFixedPointOne - 1);  // 26.6
    FT_Outline_Translate(&slot->outline, fraction, 0);
    FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
    Ink(image, slot->bitmap, static_cast<int>(pen >> 16) + slot->bitmap_left,
        baseline - slot->bitmap_top);
    pen += slot->linearHoriAdvance;
  }
  return image;
}

std::string MatrixFontFile(std::string_view style) {
  return std::string(LUMODB_FONT_DIR) + "/" + FileStem(kMatrixFamily) + "-" + std::string(style) +
         ".ttf";
}

GrayImage RenderMatrixText(const std::string& fontFile, std::string_view text, int pixelsPerModule,
                           int margin) {
  const OpenFont open(fontFile);
  const FT_Face face = open.face.get();
  const int pixelsPerEm = pixelsPerModule * kUnitsPerEm / kMatrixModuleUnits;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm))) {
    throw std::runtime_error("cannot size font");
  }
  // The line pitch is what the font says a line is, as a word processor takes it.
  const int linePitch =
      static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
  int lines = 1, longest = 0, current = 0;
  for (char c : text) {
    if (c == kMatrixLineBreak) {
      ++lines;
      current = 0;
    } else {
      longest = std::max(longest, ++current);
    }
  }
  const int blockPixels = kMatrixBlockModules * pixelsPerModule;
  GrayImage image;
  image.width = longest * blockPixels + 2 * margin;
  image.height = lines * linePitch + 2 * margin;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);
  int line = 0, pen = margin;
  for (char c : text) {
    if (c == kMatrixLineBreak) {
      ++line;
      pen = margin;
      continue;
    }
    if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER)) {
      throw std::runtime_error("cannot load a glyph");
    }
    const FT_GlyphSlot slot = face->glyph;
    const int baseline =
        margin + line * linePitch + static_cast<int>(face->size->metrics.ascender >> 6);
    Ink(image, slot->bitmap, pen + slot->bitmap_left, baseline - slot->bitmap_top);
    pen += static_cast<int>(slot->advance.x >> 6);
  }
  image.baseline = margin + static_cast<int>(face->size->metrics.ascender >> 6);
  return image;
}

int RowAtHeight(const GrayImage& image, double pixelsPerEm, int fontUnits) {
  const int row =
      image.baseline - static_cast<int>(std::lround(fontUnits * pixelsPerEm / kUnitsPerEm));
  return std::clamp(row, 0, image.height - 1);
}

std::vector<int> DarkLightRuns(const GrayImage& image, int row, int threshold) {
  std::string modules;
  for (int x = 0; x < image.width; ++x) modules += image.At(x, row) < threshold ? '1' : '0';
  return ModuleRuns(modules);
}

std::vector<int> ModuleRuns(std::string_view modules) {
  const std::size_t first = modules.find('1');
  if (first == std::string_view::npos) return {};
  const std::size_t last = modules.rfind('1');
  std::vector<int> runs;
  for (std::size_t i = first; i <= last;) {
    std::size_t end = i;
    while (end <= last && modules[end] == modules[i]) ++end;
    runs.push_back(static_cast<int>(end - i));
    i = end;
  }
  return runs;
}

FourStateBars MeasureFourStateBars(const GrayImage& image, int threshold) {
  FourStateBars bars;
  const auto dark = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height && image.At(x, y) < threshold;
  };
  std::size_t most = 0;
  for (int y = 0; y < image.height; ++y) {
    const std::size_t runs = (DarkLightRuns(image, y, threshold).size() + 1) / 2;
    if (runs > most) {
      most = runs;
      bars.trackerTop = y;
    }
    if (runs == most) bars.trackerBottom = y;
  }
  if (most == 0) return bars;
  const int middle = (bars.trackerTop + bars.trackerBottom) / 2;
  const int reach = (bars.trackerBottom - bars.trackerTop + 1) / 4;
  for (int x = 0; x < image.width; ++x) {
    if (!dark(x, middle) || dark(x - 1, middle)) continue;
    int right = x;
    while (dark(right, middle)) ++right;
    const int centre = (x + right) / 2;
    int top = middle;
    while (dark(centre, top - 1)) --top;
    int bottom = middle;
    while (dark(centre, bottom + 1)) ++bottom;
    const bool ascender = top < bars.trackerTop - reach;
    const bool descender = bottom > bars.trackerBottom + reach;
    bars.states += ascender ? (descender ? 'F' : 'A') : (descender ? 'D' : 'T');
    bars.lefts.push_back(x);
    bars.widths.push_back(right - x);
    bars.tops.push_back(top);
    bars.bottoms.push_back(bottom);
  }
  return bars;
}

std::vector<std::string> ZintRows(int symbology, std::string_view data, int option2) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  symbol->symbology = symbology;
  symbol->option_2 = option2;
  const int result =
      ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                      static_cast<int>(data.size()));
  if (result >= ZINT_ERROR) throw std::runtime_error(std::string("zint: ") + symbol->errtxt);
  std::vector<std::string> rows;
  for (int r = 0; r < symbol->rows; ++r) {
    std::string row;
    for (int x = 0; x < symbol->width; ++x) {
      row += (symbol->encoded_data[r][x >> 3] >> (x & 7)) & 1 ? '1' : '0';
    }
    rows.push_back(row);
  }
  return rows;
}

// zint's rows are the ascenders, the tracker and the descenders, one bar in every second column.
std::string ZintImbBars(std::string_view data) {
  const std::vector<std::string> rows = ZintRows(BARCODE_USPS_IMAIL, data);
  std::string bars;
  if (rows.size() != 3) return bars;
  for (std::size_t x = 0; x < rows[1].size(); x += 2) {
    const bool ascender = rows[0][x] == '1';
    const bool descender = rows[2][x] == '1';
    bars += ascender ? (descender ? 'F' : 'A') : (descender ? 'D' : 'T');
  }
  return bars;
}

void WritePgm(const GrayImage& image, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << image.width << ' ' << image.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size()));
}

std::pair<double, double> InkRunAround(const GrayImage& image, int at, int line, bool vertical) {
  const int length = vertical ? image.height : image.width;
  const auto ink = [&](int i) {
    if (i < 0 || i >= length) return 0.0;
    return (255 - (vertical ? image.At(line, i) : image.At(i, line))) / 255.0;
  };
  int first = at, last = at;
  while (ink(first - 1) > 0) --first;
  while (ink(last + 1) > 0) ++last;
  return {first + 1 - ink(first), last + ink(last)};
}

SwissCrossSize MeasureSwissCross(const GrayImage& image, double centreX, double centreY,
                                 double pixelsPerMm) {
  SwissCrossSize size{};
  for (int axis = 0; axis < 2; ++axis) {
    const bool vertical = axis == 1;
    const double along = vertical ? centreY : centreX, across = vertical ? centreX : centreY;
    const auto at = [&](double centre, double mm) {
      return static_cast<int>(std::floor(centre + mm * pixelsPerMm));
    };
    // Beyond the cross's ends (2.4 mm from the centre) the square is inked from edge to edge.
    const int beyond = at(across, -2.4);
    const auto [from, to] = InkRunAround(image, at(along, 0), beyond, vertical);
    size.square[axis] = (to - from) / pixelsPerMm;
    size.offset[axis] = ((from + to) / 2 - along) / pixelsPerMm;
    int light = static_cast<int>(from) - 1;
    const auto dark = [&](int i) {
      return (vertical ? image.At(beyond, i) : image.At(i, beyond)) < 128;
    };
    while (light > 0 && !dark(light)) --light;
    size.border[axis] = (from - light - 1) / pixelsPerMm;
    // Through the centre the cross runs from end to end; 1.2 mm beside it, the arm across.
    size.cross[axis] = (InkRunAround(image, at(along, 2.9), at(across, 0), vertical).first -
                        InkRunAround(image, at(along, -2.9), at(across, 0), vertical).second) /
                       pixelsPerMm;
    size.arm[axis] = (InkRunAround(image, at(along, 2.9), at(across, 1.2), vertical).first -
                      InkRunAround(image, at(along, -2.9), at(across, 1.2), vertical).second) /
                     pixelsPerMm;
  }
  return size;
}

}  // namespace lumodb::fonts::test
