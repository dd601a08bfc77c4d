// SPDX-License-Identifier: MIT
// The dialog as a screen shows it: the preview's symbols scan, saved pictures of them scan, the
// window fits the screen with warnings shown or gone, and Enter after a run does Process.
// Run under Qt's offscreen platform, and under a real X server at scale 1 on a 1280x720 screen and
// at 1.5 and 2 on a 1600x1200 one (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>

#include "dialog/dialog_window.h"
#include "dialog/preview_panel.h"
#include "encoder/matrix/matrix_font.h"
#include "encoder/registry.h"
#include "fonts/matrix_glyphs.h"
#include "support/font_render.h"
#include "support/qt_support.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace {

namespace fs = std::filesystem;
using lumodb::fonts::test::GrayImage;

// A message for each Topic code and what each reader must read from its symbol (with the check
// box "Add" ticked, as at start); nullptr: that reader does not know the symbology. Types whose
// font draws text, not bars, are not checked for bars.
struct Sample {
  const char* code;
  const char* message;
  const char* zxing;
  const char* zbar;
  bool bars = true;
};
// clang-format off
constexpr Sample kSamples[] = {
    {"C39",  "LUMO-39",            "LUMO-39G",            "LUMO-39G"},
    {"C128", "Lumo 128",           "Lumo 128",            "Lumo 128"},
    {"E128", "0010614141234567890", "00106141412345678908", "00106141412345678908"},
    {"ITF",  "12345",              "123457",              "123457"},
    {"CODA", "A40156B",            "A40156B",             "A40156B"},
    {"E13",  "590123412345",       "5901234123457",       "5901234123457"},
    {"E132", "59012341234512",     "5901234123457 12",    "590123412345712"},
    {"E135", "97803064061551995",  "9780306406157 51995", "978030640615751995"},
    {"E8",   "9638507",            "96385074",            "96385074"},
    {"E82",  "963850705",          "96385074 05",         "9638507405"},
    {"E85",  "963850786521",       "96385074 86521",      "9638507486521"},
    {"PNET", "12345",              nullptr,               nullptr},
    {"UA",   "03600029145",        "036000291452",        "036000291452"},
    {"UA2",  "0360002914503",      "036000291452 03",     "03600029145203"},
    {"UA5",  "0360002914586521",   "036000291452 86521",  "03600029145286521"},
    {"UE",   "425261",             "04252614",            "04252614"},
    {"UE2",  "42526102",           "04252614 02",         "0425261402"},
    {"UE5",  "42526100025",        "04252614 00025",      "0425261400025"},
    {"C93",  "TEST93",             "TEST93",              "TEST93"},
    {"MSI",  "1234567",            nullptr,               nullptr},
    {"PLY",  "1234ABCD",           nullptr,               nullptr},
    {"ISSN", "03178471",           nullptr,               nullptr,  false},
    {"ISBN", "9780306406157",      nullptr,               nullptr,  false},
    {"IMB",  "01234567094987654321", nullptr,             nullptr},
    {"H39",  "A123BJC5D6E71",      "+A123BJC5D6E71G",     "+A123BJC5D6E71G"},
    {"H128", "A123BJC5D6E71",      "+A123BJC5D6E71G",     "+A123BJC5D6E71G"},
    {"M25",  "1234567",            nullptr,               nullptr},
    {"C25",  "1234567",            nullptr,               nullptr},
    {"C11",  "123-45",             nullptr,               nullptr},
    {"TELE", "Telepen 1972",       nullptr,               nullptr},
};

// Payment payloads, written as one quoted field each (they hold line breaks) and read back whole.
constexpr char kEpcShort[] = "BCD\n002\n1\nSCT\n\nRed Cross of Belgium\nBE72000000001616\nEUR1";
constexpr char kEpcLong[] =
    "BCD\n002\n1\nSCT\nBPOTBEB1\nFranz Mustermann\nDE89370400440532013000\nEUR12.3\nGDDS\n"
    "RF18539007547034";
constexpr char kSwissNon[] =
    "SPC\n0200\n1\nCH5204835012345671000\nS\nRobert Schneider AG\nRue du Lac\n1268\n2501\nBiel\n"
    "CH\n\n\n\n\n\n\n\n\nCHF\n\n\n\n\n\n\n\nNON\n\n\nEPD";
constexpr char kSwissScor[] =
    "SPC\n0200\n1\nCH5800791123000889012\nS\nRobert Schneider AG\nRue du Lac\n1268\n2501\nBiel\n"
    "CH\n\n\n\n\n\n\n\n199.95\nCHF\nS\nPia-Maria Rutschmann-Schnyder\nGrosse Marktgasse\n28\n"
    "9400\nRorschach\nCH\nSCOR\nRF18539007547034\n\nEPD";

// The 2-D types, two records each (symbols of two sizes in one preview), and what each reader
// reads: GS1 data as its element string with GS after a field of variable length, a Digital Link
// as its URI. zbar reads QR Code only; zxing-cpp no MicroPDF417 (its pictures are still compared
// module for module).
constexpr Sample kMatrixSamples[] = {
    {"QR",   "LUMO",                                   "LUMO",                                   "LUMO"},
    {"QR",   "https://example.com/lumodb?record=42",   "https://example.com/lumodb?record=42",   "https://example.com/lumodb?record=42"},
    {"DM",   "LUMO",                                   "LUMO",                                   nullptr},
    {"DM",   "Lot 42 shelf 7 row 3 from 2026-12-17",   "Lot 42 shelf 7 row 3 from 2026-12-17",   nullptr},
    {"GDM",  "(01)09501101530003",                     "0109501101530003",                       nullptr},
    {"GDM",  "(01)09506000134352(10)ABC123(17)271231", "010950600013435210ABC123\x1d" "17271231", nullptr},
    {"DLQR", "(01)09501101530003",                     "https://id.gs1.org/01/09501101530003",   "https://id.gs1.org/01/09501101530003"},
    {"DLQR", "(01)09506000134352(17)271231(10)ABC123", "https://id.gs1.org/01/09506000134352/10/ABC123?17=271231",
                                                       "https://id.gs1.org/01/09506000134352/10/ABC123?17=271231"},
    {"HDM",  "A123BJC5D6E71",                          "+A123BJC5D6E71G",                        nullptr},
    {"HDM",  "A999ABCDEFGHIJKLMNOPQR1",                "+A999ABCDEFGHIJKLMNOPQR1P",              nullptr},
    {"HQR",  "A123BJC5D6E71",                          "+A123BJC5D6E71G",                        "+A123BJC5D6E71G"},
    {"HQR",  "A999ABCDEFGHIJKLMNOPQR1",                "+A999ABCDEFGHIJKLMNOPQR1P",              "+A999ABCDEFGHIJKLMNOPQR1P"},
    {"PDF",  "LUMO",                                   "LUMO",                                   nullptr},
    {"PDF",  "Lot 42 shelf 7 row 3 from 2026-12-17",   "Lot 42 shelf 7 row 3 from 2026-12-17",   nullptr},
    {"MPDF", "LUMO",                                   nullptr,                                  nullptr},
    {"MPDF", "Lot 42 shelf 7 row 3 from 2026-12-17",   nullptr,                                  nullptr},
    {"AZ",   "LUMO",                                   "LUMO",                                   nullptr},
    {"AZ",   "Lot 42 shelf 7 row 3 from 2026-12-17",   "Lot 42 shelf 7 row 3 from 2026-12-17",   nullptr},
    {"EPC",  kEpcShort,                                kEpcShort,                                kEpcShort},
    {"EPC",  kEpcLong,                                 kEpcLong,                                 kEpcLong},
    {"SQR",  kSwissNon,                                kSwissNon,                                kSwissNon},
    // zbar 0.23 does not read this one under its Swiss cross; zxing-cpp does.
    {"SQR",  kSwissScor,                               kSwissScor,                               nullptr},
    // GS1 DataBar: zxing-cpp gives its symbology identifier first; neither reader knows Limited,
    // zbar neither Expanded Stacked.
    {"DBO",  "0950600013435",                          "]e009506000134352",                      "0109506000134352"},
    {"DBO",  "(01)20012345678909",                     "]e020012345678909",                      "0120012345678909"},
    {"DBT",  "0950600013435",                          "]e009506000134352",                      "0109506000134352"},
    {"DBT",  "(01)20012345678909",                     "]e020012345678909",                      "0120012345678909"},
    {"DBS",  "0950600013435",                          "]e009506000134352",                      "0109506000134352"},
    {"DBS",  "(01)20012345678909",                     "]e020012345678909",                      "0120012345678909"},
    {"DBSO", "0950600013435",                          "]e009506000134352",                      "0109506000134352"},
    {"DBSO", "(01)20012345678909",                     "]e020012345678909",                      "0120012345678909"},
    {"DBL",  "1501234567890",                          nullptr,                                  nullptr},
    {"DBL",  "(01)00012345678905",                     nullptr,                                  nullptr},
    {"DBE",  "(01)09506000134352(10)ABC123(21)XYZ",    "]e0(01)09506000134352(10)ABC123(21)XYZ", "010950600013435210ABC123\x1d" "21XYZ"},
    {"DBE",  "(01)98898765432106(3202)012345(15)991231", "]e0(01)98898765432106(3202)012345(15)991231", "0198898765432106320201234515991231"},
    {"DBES", "(01)09506000134352(10)ABC123(21)XYZ",    "]e0(01)09506000134352(10)ABC123(21)XYZ", nullptr},
    {"DBES", "(8110)106141416543213500110000310123196000", "]e0(8110)106141416543213500110000310123196000", nullptr},
};
// clang-format on

// The samples of a Topic code, in their order.
std::vector<Sample> SamplesFor(const char* code) {
  std::vector<Sample> samples;
  for (const std::span<const Sample> table :
       {std::span<const Sample>(kSamples), std::span<const Sample>(kMatrixSamples)}) {
    for (const Sample& sample : table) {
      if (!std::strcmp(sample.code, code)) samples.push_back(sample);
    }
  }
  return samples;
}

bool IsMatrix(const char* code) {
  return std::any_of(std::begin(kMatrixSamples), std::end(kMatrixSamples),
                     [code](const Sample& sample) { return !std::strcmp(sample.code, code); });
}

GrayImage Gray(const QImage& picture) {
  const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
  GrayImage image;
  image.width = gray.width();
  image.height = gray.height();
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* row = gray.constScanLine(y);
    image.pixels.insert(image.pixels.end(), row, row + gray.width());
  }
  return image;
}

// Pixels of a row that are neither black nor white: a bar edge off the pixel grid.
int GreyPixels(const QImage& picture, int y) {
  int grey = 0;
  for (int x = 0; x < picture.width(); ++x) {
    const int level = qGray(picture.pixel(x, y));
    if (level > 8 && level < 247) ++grey;
  }
  return grey;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += "[" + text + "]";
  return joined;
}

// A 2-D symbol's device pixels alone (its quiet zone is drawn with it) on a white frame, so that
// the reader sees one symbol.
QImage FramedSymbol(const QImage& picture, QRect device) {
  constexpr int kFrame = 8;
  QImage framed(device.size() + QSize(2 * kFrame, 2 * kFrame), QImage::Format_RGB32);
  framed.fill(Qt::white);
  QImage part = picture.copy(device);
  part.setDevicePixelRatio(1);  // drawn pixel for pixel
  QPainter painter(&framed);
  painter.drawImage(QPoint(kFrame, kFrame), part);
  return framed;
}

// Where the device pixels of a 2-D symbol differ from its module picture at `pixels` per module
// from `corner`: every module must be a square of whole pixels, all black or all white, the rows
// meeting without a gap. Empty when none differs.
// A Swiss QR-bill's modules with those under its cross (drawn over them by the font) as '?'.
std::vector<std::string> WithSwissCrossUnknown(std::vector<std::string> modules) {
  const int quiet = lumodb::kQrQuietZone;
  const int rows = static_cast<int>(modules.size());
  const int side = (rows - 2 * quiet) % 2 ? rows - 2 * quiet : rows - 2 * quiet - 1;
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      if (lumodb::SwissCrossCovers(row, side) && lumodb::SwissCrossCovers(column, side)) {
        modules[row + quiet][column + quiet] = '?';
      }
    }
  }
  return modules;
}

// '?': a module not compared.
std::string ModuleDifference(const QImage& picture, QPoint corner,
                             const std::vector<std::string>& modules, int pixels) {
  for (int y = 0; y < static_cast<int>(modules.size()) * pixels; ++y) {
    for (int x = 0; x < static_cast<int>(modules[0].size()) * pixels; ++x) {
      if (modules[y / pixels][x / pixels] == '?') continue;
      const bool dark = modules[y / pixels][x / pixels] == '1';
      const int level =
          picture.valid(corner + QPoint(x, y)) ? qGray(picture.pixel(corner + QPoint(x, y))) : -1;
      if (dark ? level != 0 : level != 255) {
        return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " of module row " +
               std::to_string(y / pixels) + " column " + std::to_string(x / pixels) + " is " +
               std::to_string(level);
      }
    }
  }
  return {};
}

TEST(OnScreenPreview, EveryTypeDrawsWholePixelSymbolsThatRead) {
  if (lumodb::dialog::LoadProgramFonts().folder.isEmpty())
    GTEST_SKIP() << "no bar code fonts built";
  const fs::path dir = lumodb::test::MakeScratchDir("lumodb-preview-scan");
  lumodb::ui::ScriptedPrompt prompt;
  lumodb::testing::ScriptedFileBrowser files;
  lumodb::dialog::MainDialog dialog(&prompt, &files);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* view = dialog.findChild<lumodb::dialog::SymbolView*>(QStringLiteral("previewSymbols"));
  ASSERT_NE(view, nullptr);
  const double ratio = view->devicePixelRatioF();
  auto* panel = dialog.findChild<lumodb::dialog::PreviewPanel*>(QStringLiteral("preview"));
  ASSERT_NE(panel, nullptr);

  const auto types = lumodb::DialogTypes();
  for (int row = 0; row < static_cast<int>(types.size()); ++row) {
    const char* name = types[row].displayName;
    const std::vector<Sample> samples = SamplesFor(types[row].code);
    if (samples.empty()) {
      ADD_FAILURE() << name << ": no sample message for " << types[row].code;
      continue;
    }
    const bool matrix = IsMatrix(types[row].code);
    const fs::path input = dir / (std::to_string(row) + ".csv");
    {
      std::ofstream file(input, std::ios::binary);
      for (const Sample& sample : samples) {
        const bool lines = std::strchr(sample.message, '\n') != nullptr;
        file << (lines ? "\"" : "") << sample.message << (lines ? "\"\n" : "\n");
      }
    }
    lumodb::dialog::DialogEntries entries;
    entries.typeRow = row;
    entries.formatRow = 0;
    entries.importPath = input.string();
    dialog.ShowEntries(entries);
    dialog.UpdatePreview();
    const QImage picture = view->grab().toImage();
    for (int record = 0; record < static_cast<int>(samples.size()); ++record) {
      const Sample& sample = samples[record];
      if (!sample.bars) continue;
      SCOPED_TRACE(std::string(name) + " record " + std::to_string(record + 1) + " at scale " +
                   std::to_string(ratio));
      const QRect bars = view->SymbolRect(record);
      ASSERT_FALSE(bars.isEmpty());
      GrayImage gray;
      if (matrix) {
        // The view places a symbol's corner on the device pixel nearest to its logical one.
        const QPoint corner(qRound(bars.left() * ratio), qRound(bars.top() * ratio));
        auto modules = lumodb::fonts::MatrixModules(panel->shown().records[record].bar);
        ASSERT_TRUE(modules.has_value());
        if (!std::strcmp(sample.code, "SQR")) modules = WithSwissCrossUnknown(*modules);
        const int pixels = std::max(1, qRound(lumodb::dialog::kPreviewPixelsPerModule * ratio));
        EXPECT_EQ(ModuleDifference(picture, corner, *modules, pixels), "");
        const QSize size(static_cast<int>((*modules)[0].size()) * pixels,
                         static_cast<int>(modules->size()) * pixels);
        gray = Gray(FramedSymbol(picture, QRect(corner, size)));
      } else {
        // The device pixels of the symbol, with light space around it for the readers.
        const QRect device(qFloor(bars.left() * ratio), qFloor(bars.top() * ratio),
                           qCeil(bars.width() * ratio), qCeil(bars.height() * ratio));
        const QRect around = device.adjusted(-24 * ratio, -8, 24 * ratio, 8) & picture.rect();
        const QImage symbol = picture.copy(around);
        // A row just above the middle crosses only bars: below the digits over an add-on, above
        // the digits under a symbol.
        const int y = device.top() - around.top() + device.height() * 9 / 20;
        EXPECT_EQ(GreyPixels(symbol, y), 0);
        gray = Gray(symbol);
      }
      if (sample.zxing) {
        const bool addOn = std::strchr(sample.zxing, ' ') != nullptr;
        // HIBC's "+" is data, not a full ASCII shift.
        const bool code39Plain = !std::strcmp(sample.code, "H39");
        const bool dataBar = !std::strncmp(sample.code, "DB", 2);
        EXPECT_EQ(Joined(dataBar  ? std::vector{lumodb::fonts::test::ReadDataBarWithZxing(gray)}
                         : matrix ? lumodb::fonts::test::ReadMatrixWithZxing(gray)
                                  : lumodb::fonts::test::ReadWithZxing(gray, code39Plain, addOn)),
                  Joined({sample.zxing}));
      }
      if (sample.zbar) {
        EXPECT_EQ(Joined(lumodb::fonts::test::ReadWithZbar(gray)), Joined({sample.zbar}));
      }
    }
  }
  fs::remove_all(dir);
}

// The smallest screens the dialog must fit, in pixels at scale 1 (a 1600x1200 screen at scale 2).
constexpr QSize kSmallestScreen(800, 600);
// Room left for the window frame and a desktop's panel.
constexpr int kFrameRoom = 60;

// The row of the type list that encodes with code.
int TypeRow(const char* code) {
  const auto types = lumodb::DialogTypes();
  for (int row = 0; row < static_cast<int>(types.size()); ++row) {
    if (!std::strcmp(types[row].code, code)) return row;
  }
  ADD_FAILURE() << "no type " << code;
  return -1;
}

// A control shown whole inside the window.
bool InView(const QWidget& dialog, const char* name) {
  const auto* control = dialog.findChild<QWidget*>(QLatin1String(name));
  return control && control->isVisible() &&
         dialog.rect().contains(QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size()));
}

// The window within the screen, with the command line and the buttons in view, whatever warnings
// it shows; the preview's symbols are its one scroll area.
TEST(OnScreenWindow, FitsTheScreenWithWarningsShownOrGone) {
  const fs::path dir = lumodb::test::MakeScratchDir("lumodb-window-fit");
  std::ofstream(dir / "semicolons.csv") << "4006381333931;Bolt;M8\n";
  std::ofstream(dir / "items.csv") << "4006381333931,Bolt\n";
  lumodb::ui::ScriptedPrompt prompt;
  lumodb::testing::ScriptedFileBrowser files;
  lumodb::dialog::MainDialog dialog(&prompt, &files);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QRect screen = dialog.screen()->availableGeometry();
  const auto fits = [&] {
    return screen.contains(dialog.frameGeometry()) && InView(dialog, "commandLine") &&
           InView(dialog, "process") && InView(dialog, "done");
  };
  const auto size = [&dialog] {
    return std::to_string(dialog.frameGeometry().width()) + "x" +
           std::to_string(dialog.frameGeometry().height());
  };
  EXPECT_TRUE(fits()) << size();
  int scrollAreas = 0;
  for (const QScrollArea* area : dialog.findChildren<QScrollArea*>())
    scrollAreas += area->isVisible();
  EXPECT_EQ(scrollAreas, 1);

  // A field past the record's end, semicolons with a comma chosen, an export folder not there.
  lumodb::dialog::DialogEntries entries;
  entries.typeRow = TypeRow("E13");
  entries.formatRow = 0;
  entries.importPath = (dir / "semicolons.csv").string();
  entries.exportPath = "/no-such-folder-of-lumodb/out.csv";
  entries.fieldNumber = "2";
  dialog.ShowEntries(entries);
  dialog.UpdatePreview();
  auto* warnings = dialog.findChild<QWidget*>(QStringLiteral("previewWarnings"));
  ASSERT_NE(warnings, nullptr);
  EXPECT_TRUE(warnings->isVisible());
  EXPECT_TRUE(QTest::qWaitFor(fits)) << size();
  // Shrinks to the smallest screen with them shown, whatever this one is.
  const int narrowest = kSmallestScreen.width() - kFrameRoom;
  EXPECT_LE(dialog.minimumSizeHint().width(), narrowest);
  EXPECT_LE(dialog.layout()->totalMinimumHeightForWidth(narrowest),
            kSmallestScreen.height() - kFrameRoom);

  entries.importPath = (dir / "items.csv").string();
  entries.exportPath = (dir / "out.csv").string();
  entries.fieldNumber = "1";
  dialog.ShowEntries(entries);
  dialog.UpdatePreview();
  EXPECT_FALSE(warnings->isVisible());
  EXPECT_TRUE(QTest::qWaitFor(fits)) << size();

  // Growing the window grows the preview.
  auto* symbols = dialog.findChild<QScrollArea*>(QStringLiteral("previewScroll"));
  ASSERT_NE(symbols, nullptr);
  const int start = dialog.height();
  dialog.resize(dialog.width(), 1);                                      // as small as it goes
  (void)QTest::qWaitFor([&] { return dialog.height() < start; }, 1000);  // may stay at its minimum
  const int before = symbols->height();
  dialog.resize(dialog.width(), dialog.height() + 150);
  EXPECT_TRUE(QTest::qWaitFor([&] { return symbols->height() >= before + 100; }))
      << "preview " << before << " to " << symbols->height();
  fs::remove_all(dir);
}

// A click on Process, then Enter: Process again (which asks before it overwrites what the first
// run wrote), never Done.
TEST(OnScreenWindow, EnterAfterAClickOnProcessProcessesAgain) {
  const fs::path dir = lumodb::test::MakeScratchDir("lumodb-window-enter");
  std::ofstream(dir / "items.csv") << "400638133393\n590123412345\n";
  lumodb::ui::ScriptedPrompt prompt;
  lumodb::testing::ScriptedFileBrowser files;
  lumodb::dialog::MainDialog dialog(&prompt, &files);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  lumodb::dialog::DialogEntries entries;
  entries.typeRow = TypeRow("E13");
  entries.formatRow = 0;
  entries.importPath = (dir / "items.csv").string();
  entries.exportPath = (dir / "out.csv").string();
  dialog.ShowEntries(entries);
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("process")), Qt::LeftButton);
  ASSERT_TRUE(fs::exists(dir / "out.csv"));
  ASSERT_TRUE(prompt.messages.empty());
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->objectName(), "process");
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_TRUE(prompt.messages[0].question);
  EXPECT_NE(prompt.messages[0].text.find("out.csv"), std::string::npos);
  fs::remove_all(dir);
}

// The preview's symbol saved as PNG has every module the chosen number of pixels and reads; the
// SVG draws the same picture; the copy is that picture.
TEST(OnScreenPreview, ASavedSymbolIsModuleExactAndReads) {
  if (lumodb::dialog::LoadProgramFonts().folder.isEmpty())
    GTEST_SKIP() << "no bar code fonts built";
  constexpr int kPixels = 3;
  const fs::path dir = lumodb::test::MakeScratchDir("lumodb-symbol-picture");
  lumodb::ui::ScriptedPrompt prompt;
  lumodb::testing::ScriptedFileBrowser files;
  lumodb::dialog::MainDialog dialog(&prompt, &files);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.findChild<QSpinBox*>(QStringLiteral("moduleSize"))->setValue(kPixels);
  auto* panel = dialog.findChild<lumodb::dialog::PreviewPanel*>(QStringLiteral("preview"));
  ASSERT_NE(panel, nullptr);
  const struct {
    const char* code;
    const char* message;
    const char* read;
  } symbols[] = {{"C128", "Lumo 128", "Lumo 128"}, {"QR", "LUMO", "LUMO"}};
  for (const auto& symbol : symbols) {
    SCOPED_TRACE(symbol.code);
    const fs::path input = dir / (std::string(symbol.code) + ".csv");
    std::ofstream(input) << symbol.message << "\n";
    lumodb::dialog::DialogEntries entries;
    entries.typeRow = TypeRow(symbol.code);
    entries.formatRow = 0;
    entries.importPath = input.string();
    entries.exportPath = (dir / "out.csv").string();
    dialog.ShowEntries(entries);
    dialog.UpdatePreview();
    const fs::path png = dir / (std::string(symbol.code) + ".png");
    files.answers = {QString::fromStdString(png.string())};
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("saveSymbol")), Qt::LeftButton);
    const QImage picture(QString::fromStdString(png.string()));
    ASSERT_FALSE(picture.isNull());
    const GrayImage gray = Gray(picture);
    if (IsMatrix(symbol.code)) {
      const auto modules = lumodb::fonts::MatrixModules(panel->shown().records[0].bar);
      ASSERT_TRUE(modules.has_value());
      EXPECT_EQ(ModuleDifference(picture, QPoint(12 * kPixels, 4 * kPixels), *modules, kPixels),
                "");
      EXPECT_EQ(Joined(lumodb::fonts::test::ReadMatrixWithZxing(gray)), Joined({symbol.read}));
    } else {
      // Across the middle every bar and space is a whole number of modules.
      const int y = picture.height() / 2;
      int run = 1;
      for (int x = 1; x <= picture.width(); ++x, ++run) {
        if (x < picture.width() &&
            qGray(picture.pixel(x, y)) / 128 == qGray(picture.pixel(x - 1, y)) / 128)
          continue;
        EXPECT_EQ(run % kPixels, 0) << "run ending at x " << x;
        run = 0;
      }
      EXPECT_EQ(GreyPixels(picture, picture.height() / 2), 0);
      EXPECT_EQ(Joined(lumodb::fonts::test::ReadWithZxing(gray, false, false)),
                Joined({symbol.read}));
    }

    const fs::path svg = dir / (std::string(symbol.code) + ".svg");
    files.answers = {QString::fromStdString(svg.string())};
    dialog.SaveSymbol();
    QSvgRenderer drawing(QString::fromStdString(svg.string()));
    ASSERT_TRUE(drawing.isValid());
    EXPECT_EQ(drawing.viewBox(), picture.rect());  // a unit a pixel of the PNG
    QImage drawn(picture.size(), QImage::Format_RGB32);
    QPainter painter(&drawn);
    drawing.render(&painter);
    painter.end();
    EXPECT_EQ(Joined(IsMatrix(symbol.code)
                         ? lumodb::fonts::test::ReadMatrixWithZxing(Gray(drawn))
                         : lumodb::fonts::test::ReadWithZxing(Gray(drawn), false, false)),
              Joined({symbol.read}));

    dialog.CopySymbol();
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) ==
             picture.convertToFormat(QImage::Format_RGB32);
    }));
  }
  EXPECT_TRUE(prompt.messages.empty());
  fs::remove_all(dir);
}

}  // namespace
