// The built font files: names, metrics, tables, and outlines that are exactly the glyph model.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fonts/glyphs.h"
#include "support.h"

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
  for (const FontFacts& facts : kFonts) {
    for (const char* style : kStyles) {
      SCOPED_TRACE(std::string(facts.family) + " " + style);
      const Face face(FontFile(facts.font, style));
      const bool bold = std::string(style) == "Bold";
      EXPECT_EQ(std::string(face->family_name), facts.family);
      EXPECT_EQ(std::string(face->style_name), style);
      EXPECT_EQ(std::string(FT_Get_Postscript_Name(face.get())),
                std::string(facts.fileStem) + "-" + style);
      EXPECT_EQ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0, bold);
      EXPECT_EQ(face->style_flags & FT_STYLE_FLAG_ITALIC, 0);
      EXPECT_EQ(face->units_per_EM, kUnitsPerEm);
      EXPECT_EQ(face->ascender, kAscent);
      EXPECT_EQ(face->descender, -kDescent);
      EXPECT_EQ(face->height, kAscent + kDescent);  // no line gap

      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
      ASSERT_NE(os2, nullptr);
      EXPECT_EQ(os2->fsType, 0) << "fonts must be embeddable";
      EXPECT_EQ(os2->sTypoAscender, kAscent);
      EXPECT_EQ(os2->sTypoDescender, -kDescent);
      EXPECT_EQ(os2->sTypoLineGap, 0);
      EXPECT_EQ(os2->usWinAscent, kAscent);
      EXPECT_EQ(os2->usWinDescent, kDescent);
      EXPECT_EQ(os2->usWeightClass, bold ? 700 : 400);
      const auto* hhea =
          static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HHEA));
      ASSERT_NE(hhea, nullptr);
      EXPECT_EQ(hhea->Ascender, kAscent);
      EXPECT_EQ(hhea->Descender, -kDescent);
      EXPECT_EQ(hhea->Line_Gap, 0);
    }
  }
}

// Nothing may move the glyphs: no kerning or layout tables, and instructions that do nothing but
// keep FreeType's auto-hinter away.
TEST(FontFiles, NoKerningNoLayoutNoGlyphPrograms) {
  const std::vector<unsigned char> kNoOpPrep = {0xB0, 0x00, 0x21};  // PUSHB[] 0, POP[]
  for (const FontFacts& facts : kFonts) {
    for (const char* style : kStyles) {
      SCOPED_TRACE(std::string(facts.family) + " " + style);
      const Face face(FontFile(facts.font, style));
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

// Every glyph is the model's: the same characters, advances, extent and inked area, edges on the
// module grid; .notdef is empty.
TEST(FontFiles, GlyphsAreTheModel) {
  for (const FontFacts& facts : kFonts) {
    SCOPED_TRACE(facts.family);
    const Face face(FontFile(facts.font));
    const std::vector<Glyph> glyphs = FontGlyphs(facts.font);
    std::set<char> characters;
    for (const Glyph& glyph : glyphs) characters.insert(glyph.character);
    EXPECT_EQ(face.Characters(), characters);

    for (const Glyph& glyph : glyphs) {
      SCOPED_TRACE(glyph.character);
      const GlyphOutline model = OutlineOf(facts.font, glyph);
      const FT_GlyphSlot slot = face.Unscaled(glyph.character);
      EXPECT_EQ(slot->advance.x, model.advance);
      if (facts.font != BarcodeFont::kPostnet) {
        EXPECT_EQ(slot->advance.x % kModuleUnits, 0);
      }
      double modelArea = 0;
      FT_BBox modelBox{model.advance, kBarTop, 0, kBarBottom};
      for (const Rect& r : model.rects) {
        modelArea += static_cast<double>(r.right - r.left) * (r.top - r.bottom);
        modelBox = {
            std::min<FT_Pos>(modelBox.xMin, r.left), std::min<FT_Pos>(modelBox.yMin, r.bottom),
            std::max<FT_Pos>(modelBox.xMax, r.right), std::max<FT_Pos>(modelBox.yMax, r.top)};
      }
      EXPECT_DOUBLE_EQ(FilledArea(slot->outline), modelArea);
      if (model.rects.empty()) continue;
      FT_BBox box;
      FT_Outline_Get_CBox(&slot->outline, &box);  // straight edges only: the points bound it
      EXPECT_EQ(box.xMin, modelBox.xMin);
      EXPECT_EQ(box.yMin, modelBox.yMin);
      EXPECT_EQ(box.xMax, modelBox.xMax);
      EXPECT_EQ(box.yMax, modelBox.yMax);
      if (facts.font == BarcodeFont::kPostnet) continue;
      for (int i = 0; i < slot->outline.n_points; ++i) {
        EXPECT_EQ(slot->outline.points[i].x % kModuleUnits, 0) << "off the module grid";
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
  for (const FontFacts& facts : kFonts) {
    SCOPED_TRACE(facts.family);
    const Face regular(FontFile(facts.font, "Regular"));
    const Face bold(FontFile(facts.font, "Bold"));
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
  EXPECT_EQ(files, 2 * kFontCount);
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
  for (const FontFacts& facts : kFonts) {
    for (const char* style : kStyles) expected.insert(std::string(facts.family) + "|" + style);
  }
  EXPECT_EQ(FamiliesInstalledBelow(home.path()), expected);

  RunAtHome(home.path(), script + " --uninstall >/dev/null 2>&1");
  EXPECT_TRUE(FamiliesInstalledBelow(home.path()).empty());
}

}  // namespace
}  // namespace lumodb::fonts::test
