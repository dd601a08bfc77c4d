// SPDX-License-Identifier: OFL-1.1
// The glyph model around the table of fonts: the faces that follow from it, each font's glyphs in
// character order, what a bar code string draws, the outlines and the model as JSON.
#include "fonts/glyphs.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "fonts/matrix_glyphs.h"

namespace lumodb::fonts {

int AscentOf(FontHeight height) {
  return height == FontHeight::kTall ? kTallAscent : kAscent;
}

std::string FileStem(std::string_view family) {
  std::string stem;
  for (char c : family) {
    if (c != ' ') stem += c;
  }
  return stem;
}

std::span<const FontFace> Faces() {
  static const std::vector<FontFace> faces = [] {
    constexpr char kTallSuffix[] = " Tall";
    std::vector<FontFace> all;
    for (const FontFacts& facts : kFonts) {
      all.push_back(
          {facts.font, FontHeight::kStandard, std::string(facts.family), FileStem(facts.family)});
    }
    for (const FontFacts& facts : kFonts) {
      if (!facts.tall) continue;
      const std::string family = std::string(facts.family) + kTallSuffix;
      all.push_back({facts.font, FontHeight::kTall, family, FileStem(family)});
    }
    return all;
  }();
  return faces;
}

const FontFace& FaceOf(BarcodeFont font, FontHeight height) {
  for (const FontFace& face : Faces()) {
    if (face.font == font && face.height == height) return face;
  }
  throw std::invalid_argument("no such font face");
}

std::vector<Glyph> FontGlyphs(BarcodeFont font) {
  std::vector<Glyph> glyphs = FactsOf(font).glyphs();
  std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
    return static_cast<unsigned char>(a.character) < static_cast<unsigned char>(b.character);
  });
  return glyphs;
}

std::optional<Glyph> FindGlyph(BarcodeFont font, char character) {
  for (Glyph& glyph : FontGlyphs(font)) {
    if (glyph.character == character) return std::move(glyph);
  }
  return std::nullopt;
}

int NotdefAdvance(BarcodeFont font) {
  std::set<int> advances;
  for (const Glyph& glyph : FontGlyphs(font)) advances.insert(OutlineOf(font, glyph).advance);
  return advances.size() == 1 ? *advances.begin() : kNotdefAdvance;
}

int GlyphSteps(const Glyph& glyph) {
  int steps = 0;
  for (const GlyphPart& part : glyph.parts) steps += part.width;
  return steps;
}

std::optional<std::string> DrawnModules(BarcodeFont font, std::string_view barString) {
  const std::vector<Glyph> glyphs = FontGlyphs(font);
  std::string drawn;
  for (char c : barString) {
    const auto glyph = std::find_if(glyphs.begin(), glyphs.end(),
                                    [c](const Glyph& g) { return g.character == c; });
    if (glyph == glyphs.end()) return std::nullopt;
    for (const GlyphPart& part : glyph->parts) {
      char module = '0';
      switch (part.kind) {
        case PartKind::kBar:
          module = '1';
          break;
        case PartKind::kSpace:
        case PartKind::kTextCell:
          module = '0';
          break;
        case PartKind::kFullBar:
          module = 'F';
          break;
        case PartKind::kHalfBar:
          module = 'H';
          break;
        case PartKind::kImbFull:
          module = 'F';
          break;
        case PartKind::kImbAscender:
          module = 'A';
          break;
        case PartKind::kImbDescender:
          module = 'D';
          break;
        case PartKind::kImbTracker:
          module = 'T';
          break;
      }
      drawn.append(static_cast<std::size_t>(part.width), module);
    }
  }
  return drawn;
}

namespace {

// How high a bar of the reach stands in a font of the ascent.
std::pair<int, int> BarSpan(BarReach reach, int ascent) {
  switch (reach) {
    case BarReach::kLineBox:
      break;
    case BarReach::kData:
      return {kDataBarBottom, ascent};
    case BarReach::kGuard:
      return {kGuardBarBottom, ascent};
    case BarReach::kAddOn:
      return {kAddOnBarBottom, ascent - kAddOnBarTopBelowAscent};
  }
  return {kBarBottom, ascent};
}

// Where a text cell's character stands: a digit in a quiet-zone cell keeps the gap of a data
// digit to the guard beside it (the cell's light side faces away from the symbol), a margin
// marker is centred.
int TextCentre(const GlyphPart& cell, int cellLeft) {
  const int cellWidth = cell.width * kModuleUnits;
  if (cell.text == '<' || cell.text == '>') return cellLeft + cellWidth / 2;
  const int half = TextWidth(cell.text, cell.size) / 2;
  const int gap =
      cell.size == TextSize::kSmall ? 3 * kModuleUnits / 2 : (7 * kModuleUnits - 2 * half) / 2;
  return cellLeft == 0 ? cellWidth - gap - half : cellLeft + gap + half;
}

void AppendStrokes(std::vector<Polygon>& strokes, std::vector<Polygon> more) {
  for (Polygon& polygon : more) strokes.push_back(std::move(polygon));
}

}  // namespace

GlyphOutline OutlineOf(BarcodeFont font, const Glyph& glyph, FontHeight height) {
  const int step = FactsOf(font).unitsPerStep;
  const int ascent = AscentOf(height);
  GlyphOutline outline{0, {}, {}};
  int x = 0;
  for (const GlyphPart& part : glyph.parts) {
    const int width = part.width * step;
    switch (part.kind) {
      case PartKind::kBar: {
        const auto [bottom, top] = BarSpan(part.reach, ascent);
        outline.rects.push_back({x, bottom, x + width, top});
        break;
      }
      case PartKind::kSpace:
        break;
      case PartKind::kTextCell:
        AppendStrokes(outline.strokes,
                      TextStrokes(part.text, part.size, TextCentre(part, x), kDigitBottom));
        break;
      case PartKind::kFullBar:
        outline.rects.push_back({x, kBarBottom, x + kPostnetBarUnits, ascent});
        break;
      case PartKind::kHalfBar:
        outline.rects.push_back({x, kBarBottom, x + kPostnetBarUnits, kPostnetHalfBarTop});
        break;
      case PartKind::kImbFull:
        outline.rects.push_back({x, kImbDescenderBottom, x + kImbBarUnits, kImbAscenderTop});
        break;
      case PartKind::kImbAscender:
        outline.rects.push_back({x, kImbTrackerBottom, x + kImbBarUnits, kImbAscenderTop});
        break;
      case PartKind::kImbDescender:
        outline.rects.push_back({x, kImbDescenderBottom, x + kImbBarUnits, kImbTrackerTop});
        break;
      case PartKind::kImbTracker:
        outline.rects.push_back({x, kImbTrackerBottom, x + kImbBarUnits, kImbTrackerTop});
        break;
    }
    x += width;
  }
  outline.advance = x;
  if (glyph.digit) {
    const int bottom = glyph.digitAbove ? ascent - kDigitHeight : kDigitBottom;
    AppendStrokes(outline.strokes, TextStrokes(glyph.digit, TextSize::kNormal, x / 2, bottom));
  }
  return outline;
}

namespace {

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::string ModelJson(std::string_view version) {
  auto number = [](int n) { return std::to_string(n); };
  std::string json = "{\n";
  json += "  \"version\": " + JsonString(version) + ",\n";
  json += "  \"unitsPerEm\": " + number(kUnitsPerEm) + ",\n";
  json += "  \"descent\": " + number(kDescent) + ",\n";
  json += "  \"fonts\": [";
  for (std::size_t f = 0; f < Faces().size(); ++f) {
    const FontFace& face = Faces()[f];
    json += f ? ",\n" : "\n";
    json += "    {\"family\": " + JsonString(face.family) +
            ", \"fileStem\": " + JsonString(face.fileStem) +
            ", \"ascent\": " + number(AscentOf(face.height)) +
            ", \"notdefAdvance\": " + number(NotdefAdvance(face.font)) + ", \"glyphs\": [";
    const std::vector<Glyph> glyphs = FontGlyphs(face.font);
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
      const GlyphOutline outline = OutlineOf(face.font, glyphs[g], face.height);
      json += g ? ",\n" : "\n";
      json += "      {\"code\": " + number(static_cast<unsigned char>(glyphs[g].character)) +
              ", \"advance\": " + number(outline.advance) + ", \"rects\": [";
      for (std::size_t r = 0; r < outline.rects.size(); ++r) {
        const Rect& rect = outline.rects[r];
        json += (r ? ", [" : "[") + number(rect.left) + ", " + number(rect.bottom) + ", " +
                number(rect.right) + ", " + number(rect.top) + "]";
      }
      json += "], \"polygons\": [";
      for (std::size_t p = 0; p < outline.strokes.size(); ++p) {
        json += p ? ", [" : "[";
        for (std::size_t i = 0; i < outline.strokes[p].size(); ++i) {
          const Point& point = outline.strokes[p][i];
          json += (i ? ", [" : "[") + number(point.x) + ", " + number(point.y) + "]";
        }
        json += "]";
      }
      json += "]}";
    }
    json += "\n    ]}";
  }
  json += ",\n" + MatrixFontJson();
  json += "\n  ]\n}\n";
  return json;
}

}  // namespace lumodb::fonts
