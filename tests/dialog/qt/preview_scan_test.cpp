// SPDX-License-Identifier: MIT
// The preview is meant to be checked by eye and by scanner: every type's symbol, grabbed from the
// widget as the screen shows it, has whole-pixel bars and reads back with zxing-cpp and zbar.
// Run under a real X server at several scales too (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QImage>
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
  if (lumodb::dialog::LoadProgramFonts().folder.isEmpty()) GTEST_SKIP() << "no bar code fonts built";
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

}  // namespace
