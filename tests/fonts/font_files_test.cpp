// SPDX-License-Identifier: MIT
// The built font files: names, metrics, tables, and outlines that are exactly the glyph model.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "encoder/eanupc/eanupc_font.h"
#include "fonts/glyphs.h"
#include "fonts/matrix_glyphs.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"

namespace lumodb::fonts::test {
namespace {

constexpr const char* kStyles[] = {"Regular", "Bold"};

class Face {
 public:
  explicit Face(const std::string& path) {
    if (FT_Init_FreeType(&library_)) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(library_, path.c_str(), 0, &face_)) {
      FT_Done_FreeType(library_);
      throw std::runtime_error("cannot open " + path);
    }
  }
  ~Face() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face operator->() const { return face_; }
  FT_Face get() const { return face_; }

  bool HasTable(FT_ULong tag) const {
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &length) == 0;
  }
  std::vector<unsigned char> Table(FT_ULong tag) const {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &length)) return {};
    std::vector<unsigned char> bytes(length);
    FT_Load_Sfnt_Table(face_, tag, 0, bytes.data(), &length);
    return bytes;
  }
  // The characters of the character map.
  std::set<char> Characters() const {
    std::set<char> characters;
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(face_, &index); index != 0;
         c = FT_Get_Next_Char(face_, c, &index)) {
      characters.insert(static_cast<char>(c));
    }
    return characters;
  }
  // Loads a glyph in font units, untouched by hinting.
  FT_GlyphSlot Unscaled(char c) const {
    if (FT_Load_Char(face_, static_cast<unsigned char>(c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING)) {
      throw std::runtime_error("cannot load a glyph");
    }
    return face_->glyph;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// The area an outline fills: outer contours and holes wind in opposite directions.
double FilledArea(const FT_Outline& outline) {
  double area = 0;
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    const int last = outline.contours[c];
    for (int i = first; i <= last; ++i) {
      const FT_Vector& p = outline.points[i];
      const FT_Vector& q = outline.points[i == last ? first : i + 1];
      area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    first = last + 1;
  }
  return std::abs(area) / 2;
}

TEST(FontFiles, NamesAndMetrics) {
  for (const FontFace& facts : Faces()) {
    const int ascent = AscentOf(facts.height);
    for (const char* style : kStyles) {
      SCOPED_TRACE(std::string(facts.family) + " " + style);
      const Face face(FontFile(facts, style));
      const bool bold = std::string(style) == "Bold";
      EXPECT_EQ(std::string(face->family_name), facts.family);
      EXPECT_EQ(std::string(face->style_name), style);
      EXPECT_EQ(std::string(FT_Get_Postscript_Name(face.get())),
                std::string(facts.fileStem) + "-" + style);
      EXPECT_EQ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0, bold);
      EXPECT_EQ(face->style_flags & FT_STYLE_FLAG_ITALIC, 0);
      EXPECT_EQ(face->units_per_EM, kUnitsPerEm);
      EXPECT_EQ(face->ascender, ascent);
      EXPECT_EQ(face->descender, -kDescent);
      EXPECT_EQ(face->height, ascent + kDescent);  // no line gap

      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
      ASSERT_NE(os2, nullptr);
      EXPECT_EQ(os2->fsType, 0) << "fonts must be embeddable";
      EXPECT_EQ(os2->sTypoAscender, ascent);
      EXPECT_EQ(os2->sTypoDescender, -kDescent);
      EXPECT_EQ(os2->sTypoLineGap, 0);
      EXPECT_EQ(os2->usWinAscent, ascent);
      EXPECT_EQ(os2->usWinDescent, kDescent);
      EXPECT_EQ(os2->usWeightClass, bold ? 700 : 400);
      const auto* hhea =
          static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HHEA));
      ASSERT_NE(hhea, nullptr);
      EXPECT_EQ(hhea->Ascender, ascent);
      EXPECT_EQ(hhea->Descender, -kDescent);
      EXPECT_EQ(hhea->Line_Gap, 0);
    }
  }
}

// Nothing may move the glyphs: no kerning or layout tables, and instructions that do nothing but
// keep FreeType's auto-hinter away.
TEST(FontFiles, NoKerningNoLayoutNoGlyphPrograms) {
  const std::vector<unsigned char> kNoOpPrep = {0xB0, 0x00, 0x21};  // PUSHB[] 0, POP[]
  for (const FontFace& facts : Faces()) {
    for (const char* style : kStyles) {
      SCOPED_TRACE(std::string(facts.family) + " " + style);
      const Face face(FontFile(facts, style));
      EXPECT_FALSE(face.HasTable(TTAG_kern));
      EXPECT_FALSE(face.HasTable(TTAG_GSUB));
      EXPECT_FALSE(face.HasTable(TTAG_GPOS));
      EXPECT_FALSE(face.HasTable(TTAG_fpgm));
      EXPECT_FALSE(FT_HAS_KERNING(face.get()));
      EXPECT_EQ(face.Table(TTAG_prep), kNoOpPrep);
      const auto* maxp =
          static_cast<const TT_MaxProfile*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_MAXP));
      ASSERT_NE(maxp, nullptr);
      EXPECT_EQ(maxp->maxSizeOfInstructions, 0) << "a glyph carries instructions";
      EXPECT_GE(maxp->maxStackElements, 1) << "prep pushes one value";
    }
  }
}

// The area that overlapping polygons cover together, measured along horizontal lines one font
// unit apart.
double UnionArea(const std::vector<Polygon>& polygons) {
  if (polygons.empty()) return 0;
  int bottom = polygons[0][0].y, top = bottom;
  for (const Polygon& polygon : polygons) {
    for (const Point& p : polygon) {
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
  }
  double area = 0;
  for (int y = bottom; y < top; ++y) {
    const double line = y + 0.5;
    std::vector<std::pair<double, double>> spans;
    for (const Polygon& polygon : polygons) {
      std::vector<double> crossings;
      for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        if ((a.y < line) == (b.y < line)) continue;
        crossings.push_back(a.x + (line - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        spans.emplace_back(crossings[i], crossings[i + 1]);
      }
    }
    std::sort(spans.begin(), spans.end());
    double reach = -1e9;
    for (const auto& [from, to] : spans) {
      area += std::max(0.0, to - std::max(from, reach));
      reach = std::max(reach, to);
    }
  }
  return area;
}

// Every glyph is the model's: the same characters, advances, extent and inked area, bars on the
// module grid; .notdef is empty.
TEST(FontFiles, GlyphsAreTheModel) {
  for (const FontFace& facts : Faces()) {
    SCOPED_TRACE(facts.family);
    const Face face(FontFile(facts));
    const std::vector<Glyph> glyphs = FontGlyphs(facts.font);
    std::set<char> characters;
    for (const Glyph& glyph : glyphs) characters.insert(glyph.character);
    EXPECT_EQ(face.Characters(), characters);

    for (const Glyph& glyph : glyphs) {
      SCOPED_TRACE(glyph.character);
      const GlyphOutline model = OutlineOf(facts.font, glyph, facts.height);
      const FT_GlyphSlot slot = face.Unscaled(glyph.character);
      EXPECT_EQ(slot->advance.x, model.advance);
      const bool onModules = FactsOf(facts.font).unitsPerStep == kModuleUnits;
      if (onModules) {
        EXPECT_EQ(slot->advance.x % kModuleUnits, 0);
      }
      double barArea = 0;
      FT_BBox modelBox{model.advance, AscentOf(facts.height), 0, kBarBottom};
      auto extend = [&](int x, int y) {
        modelBox = {std::min<FT_Pos>(modelBox.xMin, x), std::min<FT_Pos>(modelBox.yMin, y),
                    std::max<FT_Pos>(modelBox.xMax, x), std::max<FT_Pos>(modelBox.yMax, y)};
      };
      for (const Rect& r : model.rects) {
        barArea += static_cast<double>(r.right - r.left) * (r.top - r.bottom);
        extend(r.left, r.bottom);
        extend(r.right, r.top);
      }
      for (const Polygon& polygon : model.strokes) {
        for (const Point& p : polygon) extend(p.x, p.y);
      }
      // The font tools merge the overlapping pen strokes, rounding where they cross.
      const double strokeArea = UnionArea(model.strokes);
      EXPECT_NEAR(FilledArea(slot->outline), barArea + strokeArea, 0.005 * strokeArea + 0.5);
      if (model.rects.empty() && model.strokes.empty()) continue;
      FT_BBox box;
      FT_Outline_Get_CBox(&slot->outline, &box);  // straight edges only: the points bound it
      EXPECT_EQ(box.xMin, modelBox.xMin);
      EXPECT_EQ(box.yMin, modelBox.yMin);
      EXPECT_EQ(box.xMax, modelBox.xMax);
      EXPECT_EQ(box.yMax, modelBox.yMax);
      if (!onModules) continue;
      // Contours of four points are bars (no digit is a rectangle).
      int first = 0;
      for (int c = 0; c < slot->outline.n_contours; ++c) {
        const int last = slot->outline.contours[c];
        for (int i = first; last - first == 3 && i <= last; ++i) {
          EXPECT_EQ(slot->outline.points[i].x % kModuleUnits, 0) << "off the module grid";
        }
        first = last + 1;
      }
    }

    char name[16] = {};
    FT_Get_Glyph_Name(face.get(), 0, name, sizeof name);
    EXPECT_STREQ(name, ".notdef");
    ASSERT_EQ(FT_Load_Glyph(face.get(), 0, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
    EXPECT_EQ(face->glyph->advance.x, NotdefAdvance(facts.font));
    EXPECT_EQ(face->glyph->outline.n_contours, 0);
  }
}

// Applications embolden the Regular when no Bold exists; our Bold has the same outlines, so bold
// text keeps its bars.
TEST(FontFiles, BoldOutlinesAreTheRegularOutlines) {
  for (const FontFace& facts : Faces()) {
    SCOPED_TRACE(facts.family);
    const Face regular(FontFile(facts, "Regular"));
    const Face bold(FontFile(facts, "Bold"));
    for (const Glyph& glyph : FontGlyphs(facts.font)) {
      SCOPED_TRACE(glyph.character);
      const FT_Outline& r = regular.Unscaled(glyph.character)->outline;
      const FT_Outline& b = bold.Unscaled(glyph.character)->outline;
      ASSERT_EQ(r.n_points, b.n_points);
      ASSERT_EQ(r.n_contours, b.n_contours);
      for (int i = 0; i < r.n_points; ++i) {
        EXPECT_EQ(r.points[i].x, b.points[i].x);
        EXPECT_EQ(r.points[i].y, b.points[i].y);
      }
      EXPECT_EQ(regular->glyph->advance.x, bold->glyph->advance.x);
    }
  }
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder that goes away with the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumodb-fonts-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    path_ = pattern;
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A second build from the same model writes the same bytes.
TEST(FontFiles, BuildsAreReproducible) {
  const ScratchDir scratch;
  const std::string command = std::string("env SOURCE_DATE_EPOCH=") + LUMODB_FONT_EPOCH + " " +
                              LUMODB_FONTFORGE_PYTHON + " " + LUMODB_FONT_BUILDER + " " +
                              LUMODB_GLYPH_MODEL + " " + scratch.path().string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LUMODB_FONT_DIR)) {
    if (entry.path().extension() != ".ttf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    EXPECT_EQ(Slurp(entry.path()), Slurp(scratch.path() / entry.path().filename()));
  }
  EXPECT_EQ(files, 2 * static_cast<int>(Faces().size()) + 2);  // and "Lumo Matrix"
}

// Runs a command in an environment whose home, data, cache and config folders lie in `home`;
// returns its standard output.
std::string RunAtHome(const std::filesystem::path& home, const std::string& command) {
  const std::string h = home.string();
  const std::string full = "env HOME=" + h + " XDG_DATA_HOME=" + h + "/data XDG_CACHE_HOME=" + h +
                           "/cache XDG_CONFIG_HOME=" + h + "/config " + command;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(full.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  return out;
}

// The families that fontconfig finds in files below `home`, as "family|style" lines.
std::set<std::string> FamiliesInstalledBelow(const std::filesystem::path& home) {
  const std::string listing =
      RunAtHome(home, "fc-list --format '%{file}|%{family}|%{style}\\n' 2>/dev/null");
  std::set<std::string> found;
  std::size_t start = 0;
  for (std::size_t end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = listing.substr(start, end - start);
    if (line.rfind(home.string(), 0) == 0) found.insert(line.substr(line.find('|') + 1));
  }
  return found;
}

TEST(FontFiles, PerUserInstallIsFoundByFontconfig) {
  const ScratchDir home;
  const std::string script = LUMODB_INSTALL_FONTS_SCRIPT;
  RunAtHome(home.path(), script + " " + LUMODB_FONT_DIR + " >/dev/null 2>&1");
  std::set<std::string> expected;
  for (const FontFace& facts : Faces()) {
    for (const char* style : kStyles) expected.insert(std::string(facts.family) + "|" + style);
  }
  for (const char* style : kStyles) expected.insert(std::string(kMatrixFamily) + "|" + style);
  EXPECT_EQ(FamiliesInstalledBelow(home.path()), expected);

  RunAtHome(home.path(), script + " --uninstall >/dev/null 2>&1");
  EXPECT_TRUE(FamiliesInstalledBelow(home.path()).empty());
}

// The bounding boxes of a glyph's contours in font units, moved right by `x`; bars are the
// contours of four points (no digit is a rectangle).
struct Contours {
  std::vector<Rect> bars;
  std::vector<Rect> text;
};

void CollectContours(const FT_Outline& outline, int x, Contours& out) {
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    const int last = outline.contours[c];
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int i = first; i <= last; ++i) {
      const auto px = static_cast<int>(outline.points[i].x) + x;
      const auto py = static_cast<int>(outline.points[i].y);
      box = {std::min(box.left, px), std::min(box.bottom, py), std::max(box.right, px),
             std::max(box.top, py)};
    }
    (last - first == 3 ? out.bars : out.text).push_back(box);
    first = last + 1;
  }
}

Contours GlyphContours(const Face& face, char c) {
  Contours contours;
  CollectContours(face.Unscaled(c)->outline, 0, contours);
  return contours;
}

// Retail symbols as the encoders write them: every add-on form and the margin markers.
constexpr const char* kRetailSymbols[][2] = {
    {"E13-1.BA", "590123412345"},       {"E132-0.BA", "59012341234512"},
    {"E135-1.BA", "97803064061551995"}, {"E8-1.BA", "9638507"},
    {"E82-0.BA", "963850705"},          {"E85-1.BA", "963850786521"},
    {"UA-0.BA", "03600029145"},         {"UA2-0.BA", "0360002914503"},
    {"UA5-1.BA", "0360002914586521"},   {"UE-0.BA", "425261"},
    {"UE2-0.BA", "42526102"},           {"UE5-1.BA", "42526100025"},
};

// Digits and margin markers keep a module clear of every bar, sit in the digit band (add-on
// digits: at the top), guard bars reach 5 modules below the data bars, and the quiet-zone cells
// have their widths; read from the font files.
TEST(FontFiles, RetailSymbolGeometry) {
  for (const FontFace& facts : Faces()) {
    if (facts.font != BarcodeFont::kEan && facts.font != BarcodeFont::kUpc) continue;
    SCOPED_TRACE(facts.family);
    const bool upc = facts.font == BarcodeFont::kUpc;
    const int ascent = AscentOf(facts.height);
    const Face face(FontFile(facts));
    for (const auto& [topic, message] : kRetailSymbols) {
      if ((topic[0] == 'U') != upc) continue;
      SCOPED_TRACE(topic);
      char bar[kOutputBufferSize];
      ASSERT_EQ(BarcodeEncode(message, nullptr, bar, topic, nullptr, nullptr), kOk);
      Contours all;
      int x = 0;
      for (const char* c = bar; *c; ++c) {
        CollectContours(face.Unscaled(*c)->outline, x, all);
        x += static_cast<int>(face->glyph->advance.x);
      }
      ASSERT_FALSE(all.text.empty());
      for (const Rect& t : all.text) {
        const bool band = t.bottom >= kDigitBottom && t.top <= kDigitTop;
        const bool above = t.bottom >= ascent - kDigitHeight && t.top <= ascent;
        EXPECT_TRUE(band || above) << t.left << "," << t.bottom << " " << t.right << "," << t.top;
        for (const Rect& b : all.bars) {
          const int dx = std::max({0, b.left - t.right, t.left - b.right});
          const int dy = std::max({0, b.bottom - t.top, t.bottom - b.top});
          EXPECT_GE(std::hypot(dx, dy), kModuleUnits)
              << "text at x " << t.left << " near the bar at x " << b.left;
        }
      }
    }

    auto bottomOf = [&](char c) {
      const Contours contours = GlyphContours(face, c);
      EXPECT_FALSE(contours.bars.empty()) << c;
      int bottom = INT32_MAX;
      for (const Rect& b : contours.bars) bottom = std::min(bottom, b.bottom);
      for (const Rect& b : contours.bars) EXPECT_EQ(b.bottom, bottom) << c;
      return bottom;
    };
    const int data = bottomOf(kSetOddA);
    EXPECT_EQ((ascent - data) / kModuleUnits, facts.height == FontHeight::kTall ? 67 : 17);
    for (char guard : upc ? std::string{kUpcCentreGuard, kUpcEStart, UpcEEndTable[3],
                                        kSetNumberSystem, kSetUpcACheck}
                          : std::string{kEanGuard, kEanCentreGuard, kSetNumberSystem}) {
      SCOPED_TRACE(guard);
      EXPECT_EQ(data - bottomOf(guard), 5 * kModuleUnits);
    }
    EXPECT_EQ(bottomOf(kAddOnStart), data - 5 * kModuleUnits);

    // The light cells that carry the quiet zones.
    const int quiet = (upc ? kUpcQuietCellModules : kEanQuietCellModules) * kModuleUnits;
    std::string leftCells, rightCells;
    for (int d = 0; d <= 9; ++d) {
      leftCells += static_cast<char>(kSetNumberSystem + d);
      if (upc) rightCells += {static_cast<char>(kSetUpcACheck + d), UpcEEndTable[d]};
    }
    if (upc) leftCells += kUpcEStart;
    for (char c : leftCells) {
      const Contours contours = GlyphContours(face, c);
      int left = INT32_MAX;
      for (const Rect& b : contours.bars) left = std::min(left, b.left);
      EXPECT_EQ(left, quiet) << c;
    }
    for (char c : rightCells) {
      const Contours contours = GlyphContours(face, c);
      int right = 0;
      for (const Rect& b : contours.bars) right = std::max(right, b.right);
      EXPECT_EQ(face->glyph->advance.x - right, quiet) << c;
    }
  }
}

}  // namespace
}  // namespace lumodb::fonts::test
