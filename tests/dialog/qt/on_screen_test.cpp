// SPDX-License-Identifier: MIT
// The dialog as a screen shows it: the preview's symbols scan, and the window fits the screen.
// Run under Qt's offscreen platform, and under a real X server at scale 1 on a 1280x720 screen and
// at 1.5 and 2 on a 1600x1200 one (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "dialog/dialog_window.h"
#include "dialog/preview_panel.h"
#include "encoder/registry.h"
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
    // 2-D types: drawn as rows of blocks; their read-back from the preview is still to come.
    {"QR",   "LUMO",               nullptr,               nullptr,  false},
    {"DM",   "LUMO",               nullptr,               nullptr,  false},
    {"GDM",  "(01)09501101530003", nullptr,               nullptr,  false},
    {"DLQR", "(01)09501101530003", nullptr,               nullptr,  false},
};
// clang-format on

const Sample* SampleFor(const char* code) {
  for (const Sample& sample : kSamples) {
    if (!std::strcmp(sample.code, code)) return &sample;
  }
  return nullptr;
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

TEST(OnScreenPreview, EveryTypeDrawsWholePixelBarsThatRead) {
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

  const auto types = lumodb::DialogTypes();
  for (int row = 0; row < static_cast<int>(types.size()); ++row) {
    const char* name = types[row].displayName;
    const Sample* sample = SampleFor(types[row].code);
    if (!sample) {
      ADD_FAILURE() << name << ": no sample message for " << types[row].code;
      continue;
    }
    const fs::path input = dir / (std::to_string(row) + ".csv");
    std::ofstream(input, std::ios::binary) << sample->message << "\n";
    lumodb::dialog::DialogEntries entries;
    entries.typeRow = row;
    entries.formatRow = 0;
    entries.importPath = input.string();
    dialog.ShowEntries(entries);
    dialog.UpdatePreview();
    const QImage picture = view->grab().toImage();
    const QRect bars = view->SymbolRect(0);
    if (!sample->bars) continue;
    ASSERT_FALSE(bars.isEmpty()) << name;
    // The device pixels of the symbol, with light space around it for the readers.
    const QRect device(qFloor(bars.left() * ratio), qFloor(bars.top() * ratio),
                       qCeil(bars.width() * ratio), qCeil(bars.height() * ratio));
    const QRect around = device.adjusted(-24 * ratio, -8, 24 * ratio, 8) & picture.rect();
    const QImage symbol = picture.copy(around);
    // A row just above the middle crosses only bars: below the digits over an add-on, above the
    // digits under a symbol.
    const int y = device.top() - around.top() + device.height() * 9 / 20;
    EXPECT_EQ(GreyPixels(symbol, y), 0) << name << " at scale " << ratio;
    const GrayImage gray = Gray(symbol);
    if (sample->zxing) {
      const bool addOn = std::strchr(sample->zxing, ' ') != nullptr;
      EXPECT_EQ(Joined(lumodb::fonts::test::ReadWithZxing(gray, false, addOn)),
                Joined({sample->zxing}))
          << name << " at scale " << ratio;
    }
    if (sample->zbar) {
      EXPECT_EQ(Joined(lumodb::fonts::test::ReadWithZbar(gray)), Joined({sample->zbar}))
          << name << " at scale " << ratio;
    }
  }
  fs::remove_all(dir);
}

// The smallest screens the dialog must fit, in pixels at scale 1 (a 1600x1200 screen at scale 2).
constexpr QSize kSmallestScreen(800, 600);
// Room left for the window frame and a desktop's panel.
constexpr int kFrameRoom = 60;

TEST(OnScreenWindow, FitsTheScreenAndGivesThePreviewTheSpareHeight) {
  lumodb::ui::ScriptedPrompt prompt;
  lumodb::testing::ScriptedFileBrowser files;
  lumodb::dialog::MainDialog dialog(&prompt, &files);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  // Shrinks to the smallest screen, whatever this one is.
  const QSize smallest = dialog.minimumSizeHint().expandedTo(dialog.minimumSize());
  EXPECT_LE(smallest.width(), kSmallestScreen.width() - kFrameRoom);
  EXPECT_LE(smallest.height(), kSmallestScreen.height() - kFrameRoom);
  // Opens within this screen, with the buttons in view.
  const QRect screen = dialog.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(dialog.frameGeometry()))
      << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
  for (const char* name : {"process", "done"}) {
    auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr);
    const QRect shown(button->mapTo(&dialog, QPoint(0, 0)), button->size());
    EXPECT_TRUE(dialog.rect().contains(shown)) << name;
  }

  // Growing the window grows the preview; shrinking it below the entries scrolls them.
  auto* symbols = dialog.findChild<QScrollArea*>(QStringLiteral("previewScroll"));
  ASSERT_NE(symbols, nullptr);
  const int before = symbols->height();
  const int sizeBefore = dialog.height();
  dialog.resize(dialog.width(), dialog.height() + 200);
  EXPECT_TRUE(QTest::qWaitFor([&] { return symbols->height() >= before + 120; }))
      << "window " << sizeBefore << " to " << dialog.height() << ", preview " << before << " to "
      << symbols->height();
  dialog.resize(smallest);
  auto* entries = dialog.findChild<QScrollArea*>(QStringLiteral("entriesScroll"));
  ASSERT_NE(entries, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return entries->verticalScrollBar()->maximum() > 0; }));
}

}  // namespace
