// SPDX-License-Identifier: MIT
// A word processor end to end: bar code strings set in the installed fonts (standard and Tall)
// in a flat ODT, exported to PDF by LibreOffice headless, rasterised bi-level at 300 dpi by
// Ghostscript and read by zbar (or, where no reader decodes the code, measured against zint); the
// fonts must be embedded in the PDF, not substituted.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "encoder/matrix/databar.h"
#include "encoder/matrix/matrix.h"
#include "encoder/matrix/matrix_font.h"
#include "encoder/registry.h"
#include "fonts/imb_dimensions.h"
#include "fonts/office/page.h"
#include "lumodb/barcode.h"
#include "support/font_render.h"

namespace lumodb::fonts::test {
namespace {

namespace fs = std::filesystem;

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "lumodb-office-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    path_ = pattern;
  }
  ~ScratchDir() { fs::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs a command with its home, data, cache and config folders in `home`; returns its output
// and stores its exit status.
std::string RunAtHome(const fs::path& home, const std::string& command, int* status) {
  const std::string h = home.string();
  const std::string full = "env HOME=" + h + " XDG_DATA_HOME=" + h + "/data XDG_CACHE_HOME=" + h +
                           "/cache XDG_CONFIG_HOME=" + h + "/config " + command + " 2>&1";
  FILE* pipe = popen(full.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Text as ODF paragraph content: markup characters escaped, every space kept.
// A flat OpenDocument text up to its font declarations: the namespaces both documents use.
constexpr char kFlatOdtStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
    "office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.text\">\n";

std::string OdfText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case ' ':
        out += "<text:s/>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

struct Symbol {
  const char* topic;
  const char* message;
  const char* family;     // the standard family; the Tall page adds " Tall"
  const char* fileStem;   // the PostScript name's stem
  const char* read;       // what zbar reads; null: no reader decodes it, it is measured
  const char* addOn;      // an add-on, which zbar may also report as a symbol of its own
  int zintSymbology = 0;  // measured: zint's symbol for the data, with its check-digit option
  const char* zintData = nullptr;
  int zintOption2 = 0;
};

const Symbol kSymbols[] = {
    {"E135-0.BA", "97803064061551995", "Lumo EAN", "LumoEAN", "9780306406157", "51995"},
    {"UA-0.BA", "03600029145", "Lumo UPC", "LumoUPC", "036000291452", nullptr},
    {"C128-0.B", "LUMO-128 ok", "Lumo Code 128", "LumoCode128", "LUMO-128 ok", nullptr},
    // The measured symbols come last on each page.
    {"M25-0.BA", "1234567", "Lumo Matrix 2 of 5", "LumoMatrix2of5", nullptr, nullptr,
     BARCODE_C25STANDARD, "1234567", 1},
    {"C25-0.BA", "1234567", "Lumo Code 25", "LumoCode25", nullptr, nullptr, BARCODE_C25IND,
     "1234567", 1},
    {"C11-0.BA", "12-12345-67890", "Lumo Code 11", "LumoCode11", nullptr, nullptr, BARCODE_CODE11,
     "12-12345-67890", 0},
    {"TELE-0.B", "Telepen 1972", "Lumo Telepen", "LumoTelepen", nullptr, nullptr, BARCODE_TELEPEN,
     "Telepen 1972", 0},
};
constexpr int kSymbolCount = static_cast<int>(std::size(kSymbols));
constexpr const char* kPointSize = "18pt";  // 3 dots per module at 300 dpi
constexpr int kDotsPerModule = 3;

// One page per height: the symbols in the standard families, then in the Tall families.
std::string FlatOdt() {
  std::string faces, styles, pages;
  int n = 0;
  for (const char* tall : {"", " Tall"}) {
    for (const Symbol& symbol : kSymbols) {
      const std::string family = std::string(symbol.family) + tall;
      std::string style = "P";
      style += std::to_string(++n);
      faces += "<style:font-face style:name=\"" + family + "\" svg:font-family=\"'" + family +
               "'\" style:font-pitch=\"variable\"/>\n";
      styles += "<style:style style:name=\"" + style +
                "\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
                "<style:paragraph-properties fo:margin-bottom=\"12pt\"";
      if (n == kSymbolCount + 1) styles += " fo:break-before=\"page\"";
      styles += "/><style:text-properties style:font-name=\"" + family + "\" fo:font-size=\"" +
                kPointSize + "\"/></style:style>\n";
      char bar[kOutputBufferSize];
      if (BarcodeEncode(symbol.message, nullptr, bar, symbol.topic, nullptr, nullptr) != kOk) {
        throw std::runtime_error(std::string("cannot encode ") + symbol.message);
      }
      pages += "<text:p text:style-name=\"" + style + "\">" + OdfText(bar) + "</text:p>\n";
    }
  }
  return std::string(kFlatOdtStart) + "<office:font-face-decls>\n" + faces +
         "</office:font-face-decls>\n<office:automatic-styles>\n" + styles +
         "</office:automatic-styles>\n<office:body><office:text>\n" + pages +
         "</office:text></office:body></office:document>\n";
}

// The bands of rows with ink, top to bottom, as [first, last] rows: paragraphs 12 pt (50 dots)
// apart are bands of their own, a symbol's human-readable digits join its bars.
std::vector<std::pair<int, int>> InkBands(const GrayImage& page) {
  constexpr int kJoinGap = 20;
  std::vector<std::pair<int, int>> bands;
  for (int y = 0; y < page.height; ++y) {
    bool ink = false;
    for (int x = 0; x < page.width && !ink; ++x) ink = page.At(x, y) < 128;
    if (!ink) continue;
    if (!bands.empty() && y - bands.back().second <= kJoinGap) {
      bands.back().second = y;
    } else {
      bands.emplace_back(y, y);
    }
  }
  return bands;
}

// The measured symbols, the page's last bands of ink: across the middle of each, every element is
// as many modules as zint's for the same data, within a dot of the nominal width.
void ExpectMeasuredSymbolsDrawZint(const GrayImage& page) {
  std::vector<const Symbol*> measured;
  for (const Symbol& symbol : kSymbols) {
    if (!symbol.read) measured.push_back(&symbol);
  }
  const std::vector<std::pair<int, int>> bands = InkBands(page);
  ASSERT_GE(bands.size(), measured.size());
  const std::size_t first = bands.size() - measured.size();
  for (std::size_t i = 0; i < measured.size(); ++i) {
    const Symbol& symbol = *measured[i];
    SCOPED_TRACE(symbol.family);
    const std::vector<int> zint =
        ModuleRuns(ZintRows(symbol.zintSymbology, symbol.zintData, symbol.zintOption2).front());
    const auto [top, bottom] = bands[first + i];
    const std::vector<int> runs = DarkLightRuns(page, (top + bottom) / 2);
    std::vector<int> modules;
    for (int run : runs) {
      const int m = (run + kDotsPerModule / 2) / kDotsPerModule;
      EXPECT_LE(std::abs(run - m * kDotsPerModule), 1) << "a run of " << run << " dots";
      modules.push_back(m);
    }
    EXPECT_EQ(modules, zint);
  }
}

TEST(Office, WordProcessorPdfScansWithTheFontsEmbedded) {
  const ScratchDir home;
  int status = 0;
  const std::string install = std::string(LUMODB_INSTALL_FONTS_SCRIPT) + " " + LUMODB_FONT_DIR;
  RunAtHome(home.path(), install, &status);
  ASSERT_EQ(status, 0) << "the fonts did not install";

  const fs::path document = home.path() / "labels.fodt";
  std::ofstream(document) << FlatOdt();
  const std::string profile = "file://" + (home.path() / "profile").string();
  const std::string out = RunAtHome(home.path(),
                                    "soffice -env:UserInstallation=" + profile +
                                        " --headless --convert-to pdf --outdir " +
                                        home.path().string() + " " + document.string(),
                                    &status);
  const fs::path pdf = home.path() / "labels.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << out;

  // Every family embedded under its own PostScript name: nothing substituted.
  const std::string fonts = RunAtHome(home.path(), "pdffonts " + pdf.string(), &status);
  ASSERT_EQ(status, 0) << fonts;
  for (const char* tall : {"", "Tall"}) {
    for (const Symbol& symbol : kSymbols) {
      const std::string name = std::string(symbol.fileStem) + tall + "-Regular";
      std::istringstream lines(fonts);
      bool embedded = false;
      for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        const std::size_t plus = first.find('+');
        if (first.substr(plus == std::string::npos ? 0 : plus + 1) != name) continue;
        embedded = line.find(" yes ") != std::string::npos;
      }
      EXPECT_TRUE(embedded) << name << " is not embedded:\n" << fonts;
    }
  }

  const std::string gs = RunAtHome(home.path(),
                                   "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pbmraw -r300 -o " +
                                       (home.path() / "page-%d.pbm").string() + " " + pdf.string(),
                                   &status);
  ASSERT_EQ(status, 0) << gs;
  // The add-on bars are shorter than the main symbol's, and the raster is not exact: zbar reads
  // the main number and the add-on either as one symbol or as two.
  std::vector<std::string> joined, apart;
  for (const Symbol& symbol : kSymbols) {
    if (!symbol.read) continue;
    joined.push_back(std::string(symbol.read) + (symbol.addOn ? symbol.addOn : ""));
    apart.emplace_back(symbol.read);
    if (symbol.addOn) apart.emplace_back(symbol.addOn);
  }
  std::sort(joined.begin(), joined.end());
  std::sort(apart.begin(), apart.end());
  for (const char* page : {"page-1.pbm", "page-2.pbm"}) {
    SCOPED_TRACE(page);
    const GrayImage image = ReadPbm(home.path() / page);
    std::vector<std::string> read = ReadWithZbar(image);
    std::sort(read.begin(), read.end());
    EXPECT_TRUE(read == joined || read == apart) << ::testing::PrintToString(read);
    ExpectMeasuredSymbolsDrawZint(image);
  }
}

// 2-D symbols in "Lumo Matrix" at 12 pt (a 1.2 pt module: 5 dots at 300 dpi), their rows joined
// by line breaks in paragraphs of single line spacing, as a mail merge sets a field that holds
// line breaks: each reads back from the PDF's raster.
TEST(Office, MatrixSymbolsStackIntoWholeSymbolsInAWordProcessor) {
  struct MatrixSymbol {
    SymbologyEncoder encode;  // the registry row's
    char option;
    const char* message;
    const char* read;
  };
  // PDF417's rows are 3 modules of the font's blocks: a row boundary falls inside a line of text.
  const MatrixSymbol symbols[] = {
      {EncodeQrCode, 'M', "https://example.com/shelf/42", "https://example.com/shelf/42"},
      {EncodeDataMatrix, '0', "LOT 2026-12", "LOT 2026-12"},
      {EncodeGs1DataMatrix, '0', "(01)09506000134352(17)271231(10)ABC123",
       "01095060001343521727123110ABC123"},
      {EncodeDigitalLinkQr, '0', "(01)09506000134352(10)ABC123",
       "https://id.gs1.org/01/09506000134352/10/ABC123"},
      {EncodeMatrixSymbol<MatrixKind::kPdf417>, '0', "Boarding pass LUMO 042 seat 7A",
       "Boarding pass LUMO 042 seat 7A"},
      {EncodeMatrixSymbol<MatrixKind::kAztec>, '0', "Ticket 2026-12-18 zone 3",
       "Ticket 2026-12-18 zone 3"},
  };
  std::string paragraphs;
  std::vector<std::string> expected;
  for (const MatrixSymbol& symbol : symbols) {
    static char bar[kMatrixResultLength + 1];
    EncodeResult result{.bar = bar, .capacity = kMatrixResultLength};
    ASSERT_EQ(symbol.encode({.message = symbol.message, .option = symbol.option}, result), 0);
    std::string text = bar, odf;
    for (char c : text)
      odf += c == kMatrixLineBreak ? std::string("<text:line-break/>") : std::string(1, c);
    paragraphs += "<text:p text:style-name=\"M\">" + odf + "</text:p>\n";
    expected.emplace_back(symbol.read);
  }
  // Swiss QR-bills on a page of their own, each 46 mm square at the font size that makes it so
  // (a module is a tenth of the em): the shortest payload (version 5, the cross '#'), the
  // guidelines' example and a long one.
  std::string fill;
  for (int i = 0; i < 70; ++i) fill += "é";
  const std::string swissPayloads[] = {
      "SPC\n0200\n1\nCH5800791123000889012\nS\nN\n\n\n1\nT\nCH\n\n\n\n\n\n\n\n\nCHF\n\n\n\n\n\n\n\n"
      "NON\n\n\nEPD",
      "SPC\n0200\n1\nCH4431999123000889012\nS\nRobert Schneider AG\nRue du Lac\n1268\n2501\nBiel\n"
      "CH\n\n\n\n\n\n\n\n1949.75\nCHF\nS\nPia-Maria Rutschmann-Schnyder\nGrosse Marktgasse\n28\n"
      "9400\nRorschach\nCH\nQRR\n210000000003139471430009017\nOrder dated 18.06.2020\nEPD",
      "SPC\n0200\n1\nCH5800791123000889012\nS\n" + fill + "\n" + fill +
          "\n\n1\nT\nCH\n\n\n\n\n\n\n\n\n"
          "CHF\n\n\n\n\n\n\n\nNON\n\n" +
          fill + fill + "\nEPD\n\n" + fill + "\n" + fill};
  std::string swissStyles;
  std::vector<std::string> swissBars;
  for (std::size_t i = 0; i < std::size(swissPayloads); ++i) {
    static char bar[kMatrixResultLength + 1];
    EncodeResult result{.bar = bar, .capacity = kMatrixResultLength};
    ASSERT_EQ(EncodeSwissQr({.message = swissPayloads[i].c_str(), .option = '0'}, result), 0);
    swissBars.emplace_back(bar);
    const int side = 2 * static_cast<int>(std::count(bar, bar + result.barLength, '\n')) + 2 -
                     2 * kQrQuietZone - 1;
    char points[16];
    std::snprintf(points, sizeof points, "%.2fpt", 46 / 25.4 * 72 * 10 / side);
    const std::string name = "S" + std::to_string(i);
    swissStyles += "<style:style style:name=\"" + name +
                   "\" style:family=\"paragraph\"><style:paragraph-properties "
                   "fo:line-height=\"100%\" fo:margin-top=\"0pt\" fo:margin-bottom=\"24pt\"" +
                   (i == 0 ? " fo:break-before=\"page\"" : "") +
                   "/><style:text-properties style:font-name=\"Lumo Matrix\" fo:font-size=\"" +
                   points + "\"/></style:style>";
    std::string odf;
    for (char c : swissBars.back())
      odf += c == kMatrixLineBreak ? std::string("<text:line-break/>") : std::string(1, c);
    paragraphs += "<text:p text:style-name=\"" + name + "\">" + odf + "</text:p>\n";
  }
  // GS1 DataBar's bars stand apart, so that no cut finds its whole symbol: each has a page.
  const struct {
    MatrixKind kind;
    const char* message;
    const char* read;
  } dataBars[] = {
      {MatrixKind::kDataBarOmni, "(01)09506000134352", "]e009506000134352"},
      {MatrixKind::kDataBarExpandedStacked, "(8110)106141416543213500110000310123196000",
       "]e0(8110)106141416543213500110000310123196000"},
  };
  for (const auto& symbol : dataBars) {
    static char bar[kMatrixResultLength + 1];
    EncodeResult result{.bar = bar, .capacity = kMatrixResultLength};
    ASSERT_EQ(EncodeDataBar(symbol.kind, {.message = symbol.message}, result), 0);
    std::string odf;
    for (const char* c = bar; *c; ++c)
      odf += *c == kMatrixLineBreak ? std::string("<text:line-break/>") : std::string(1, *c);
    paragraphs += "<text:p text:style-name=\"D\">" + odf + "</text:p>\n";
  }
  const std::string document =
      std::string(kFlatOdtStart) +
      "<office:font-face-decls><style:font-face style:name=\"Lumo Matrix\" "
      "svg:font-family=\"'Lumo Matrix'\" style:font-pitch=\"fixed\"/></office:font-face-decls>\n"
      "<office:automatic-styles><style:style style:name=\"M\" style:family=\"paragraph\">"
      "<style:paragraph-properties fo:line-height=\"100%\" fo:margin-top=\"0pt\" "
      "fo:margin-bottom=\"24pt\" fo:text-indent=\"0pt\"/>"
      "<style:text-properties style:font-name=\"Lumo Matrix\" fo:font-size=\"12pt\"/>"
      "</style:style><style:style style:name=\"D\" style:family=\"paragraph\" "
      "style:parent-style-name=\"M\"><style:paragraph-properties fo:break-before=\"page\"/>"
      "<style:text-properties style:font-name=\"Lumo Matrix\" fo:font-size=\"12pt\"/>"
      "</style:style>" +
      swissStyles + "</office:automatic-styles>\n<office:body><office:text>\n" + paragraphs +
      "</office:text></office:body></office:document>\n";

  const ScratchDir home;
  int status = 0;
  RunAtHome(home.path(), std::string(LUMODB_INSTALL_FONTS_SCRIPT) + " " + LUMODB_FONT_DIR, &status);
  ASSERT_EQ(status, 0) << "the fonts did not install";
  std::ofstream(home.path() / "matrix.fodt") << document;
  const std::string profile = "file://" + (home.path() / "profile").string();
  const std::string out = RunAtHome(
      home.path(),
      "soffice -env:UserInstallation=" + profile + " --headless --convert-to pdf --outdir " +
          home.path().string() + " " + (home.path() / "matrix.fodt").string(),
      &status);
  ASSERT_TRUE(fs::exists(home.path() / "matrix.pdf")) << out;
  const std::string gs = RunAtHome(home.path(),
                                   "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pbmraw -r300 -o " +
                                       (home.path() / "matrix-%d.pbm").string() + " " +
                                       (home.path() / "matrix.pdf").string(),
                                   &status);
  ASSERT_EQ(status, 0) << gs;
  // zxing-cpp reads one Data Matrix per picture: each symbol is read from its own area of the page.
  std::vector<std::string> read;
  // Symbols stand 24 pt (100 dots) apart; PDF417's light columns are a few modules of 5 dots.
  for (const GrayImage& area : InkAreas(ReadPbm(home.path() / "matrix-1.pbm"), 20, 50)) {
    const std::vector<std::string> texts = ReadMatrixWithZxing(area);
    read.push_back(texts.size() == 1 ? texts[0] : std::to_string(texts.size()) + " symbols read");
  }
  EXPECT_EQ(read, expected);

  // The Swiss page: read back at 300 dpi, then measured on a 600 dpi gray raster of the same page
  // (poppler places glyphs there to about a dot: 0.04 mm), against the symbol's own side.
  read.clear();
  for (const GrayImage& area : InkAreas(ReadPbm(home.path() / "matrix-2.pbm"))) {
    const std::vector<std::string> texts = ReadMatrixWithZxing(area);
    read.push_back(texts.size() == 1 ? texts[0] : std::to_string(texts.size()) + " symbols read");
  }
  EXPECT_EQ(read, std::vector<std::string>(std::begin(swissPayloads), std::end(swissPayloads)));
  RunAtHome(home.path(),
            "pdftoppm -gray -r 600 -f 2 -l 2 -singlefile " + (home.path() / "matrix.pdf").string() +
                " " + (home.path() / "swiss").string(),
            &status);
  ASSERT_EQ(status, 0);
  const std::vector<GrayImage> areas = InkAreas(ReadPbm(home.path() / "swiss.pgm"));
  ASSERT_EQ(areas.size(), swissBars.size());
  constexpr double kDotsPerMm = 600 / 25.4;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const GrayImage& area = areas[i];
    const std::vector<std::string> modules = *MatrixModules(swissBars[i]);
    const int side = static_cast<int>(modules.size()) - 2 * kQrQuietZone - 1;
    SCOPED_TRACE(side);
    // The symbol's edges: the outer edges of its three finder patterns, 3.5 modules in.
    const double module = 46 * kDotsPerMm / side, in = 20 + 3.5 * module;
    const double left = InkRunAround(area, 21, static_cast<int>(in), false).first;
    const double right = InkRunAround(area, area.width - 21, static_cast<int>(in), false).second;
    const double top = InkRunAround(area, 21, static_cast<int>(in), true).first;
    const double bottom = InkRunAround(area, area.height - 21, static_cast<int>(in), true).second;
    // The word processor keeps font sizes and line heights in twentieths of a point: a symbol
    // comes out 45.85 to 46.26 mm.
    EXPECT_NEAR((right - left) / kDotsPerMm, 46, 0.3) << "the symbol's width";
    EXPECT_NEAR((bottom - top) / kDotsPerMm, 46, 0.3) << "the symbol's height";
    const SwissCrossSize size = MeasureSwissCross(area, (left + right) / 2, (top + bottom) / 2,
                                                  (right - left + bottom - top) / 2 / 46);
    for (int axis = 0; axis < 2; ++axis) {
      SCOPED_TRACE(axis == 0 ? "along a row" : "down a column");
      EXPECT_NEAR(size.square[axis], 6.0, 0.06);
      EXPECT_NEAR(size.offset[axis], 0.0, 0.06);
      EXPECT_NEAR(size.cross[axis], 6.0 * 20 / 32, 0.06);
      EXPECT_NEAR(size.arm[axis], 6.0 * 6 / 32, 0.06);
      EXPECT_GE(size.border[axis], 0.5 - 0.06);
    }
    // The cross's character takes no room: the edges between modules after it on its line lie
    // where they do on the line above it, to a fraction of a dot.
    const double pitch = (right - left) / side;
    const int crossLine = SwissCrossBlock(side);
    double shift[2] = {};
    for (int line = 0; line < 2; ++line) {
      const int row = 2 * (crossLine - line);
      const std::string& rowModules = modules[static_cast<std::size_t>(row)];
      const int y = static_cast<int>(top + (row - kQrQuietZone + 0.5) * (bottom - top) / side);
      int edges = 0;
      for (int m = kQrQuietZone + 1; m < kQrQuietZone + side; ++m) {
        const double at = left + (m - kQrQuietZone) * pitch;
        if (rowModules[m] == rowModules[m - 1] || at < (left + right) / 2 + 5 * module) continue;
        const bool darkAfter = rowModules[m] == '1';
        const auto run =
            InkRunAround(area, static_cast<int>(at + (darkAfter ? 0.5 : -0.5) * pitch), y, false);
        shift[line] += (darkAfter ? run.first : run.second) - at;
        ++edges;
      }
      ASSERT_GT(edges, 0);
      shift[line] /= edges * kDotsPerMm;
    }
    EXPECT_NEAR(shift[0], shift[1], 0.03) << "mm";
  }
  for (std::size_t i = 0; i < std::size(dataBars); ++i) {
    const fs::path page = home.path() / ("matrix-" + std::to_string(i + 3) + ".pbm");
    ASSERT_TRUE(fs::exists(page));
    EXPECT_EQ(ReadDataBarWithZxing(ReadPbm(page)), dataBars[i].read);
  }
}

// USPS Intelligent Mail in "Lumo IMb" at its nominal 15 pt, printed to PDF and rasterised at
// 300 dpi: no reader decodes it, so its bars are measured instead. Each bar shows the state the
// string gives it, and width, pitch and heights lie within the USPS tolerances.
TEST(Office, ImbPrintsAtTheUspsDimensionsFromAWordProcessor) {
  char bar[kOutputBufferSize];
  ASSERT_EQ(
      BarcodeEncode("01234567094987654321-01234567891", nullptr, bar, "IMB-0.B", nullptr, nullptr),
      kOk);
  const std::string document =
      std::string(kFlatOdtStart) +
      "<office:font-face-decls><style:font-face style:name=\"Lumo IMb\" "
      "svg:font-family=\"'Lumo IMb'\" style:font-pitch=\"fixed\"/></office:font-face-decls>\n"
      "<office:automatic-styles><style:style style:name=\"I\" style:family=\"paragraph\">"
      "<style:text-properties style:font-name=\"Lumo IMb\" fo:font-size=\"15pt\"/>"
      "</style:style></office:automatic-styles>\n<office:body><office:text>\n"
      "<text:p text:style-name=\"I\">" +
      std::string(bar) + "</text:p>\n</office:text></office:body></office:document>\n";

  const ScratchDir home;
  int status = 0;
  RunAtHome(home.path(), std::string(LUMODB_INSTALL_FONTS_SCRIPT) + " " + LUMODB_FONT_DIR, &status);
  ASSERT_EQ(status, 0) << "the fonts did not install";
  std::ofstream(home.path() / "imb.fodt") << document;
  const std::string profile = "file://" + (home.path() / "profile").string();
  const std::string out = RunAtHome(
      home.path(),
      "soffice -env:UserInstallation=" + profile + " --headless --convert-to pdf --outdir " +
          home.path().string() + " " + (home.path() / "imb.fodt").string(),
      &status);
  ASSERT_TRUE(fs::exists(home.path() / "imb.pdf")) << out;
  const std::string fonts =
      RunAtHome(home.path(), "pdffonts " + (home.path() / "imb.pdf").string(), &status);
  EXPECT_NE(fonts.find("LumoIMb-Regular"), std::string::npos) << fonts;
  const std::string gs =
      RunAtHome(home.path(),
                "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pbmraw -r300 -o " +
                    (home.path() / "imb.pbm").string() + " " + (home.path() / "imb.pdf").string(),
                &status);
  ASSERT_EQ(status, 0) << gs;
  // The symbol is the page's only ink.
  const FourStateBars bars = MeasureFourStateBars(ReadPbm(home.path() / "imb.pbm"));
  EXPECT_EQ(bars.states, bar);
  EXPECT_NEAR(ExpectUspsImbDimensions(bars, 300),
              72.0 * kUnitsPerEm / kImbPointSize / kImbPitchUnits, 0.05);
}

}  // namespace
}  // namespace lumodb::fonts::test
