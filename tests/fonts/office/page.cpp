// SPDX-License-Identifier: MIT
#include "fonts/office/page.h"

#include <cctype>
#include <fstream>
#include <stdexcept>
#include <string>

namespace lumodb::fonts::test {
namespace {

// The next number of a PBM header, past blanks and comment lines.
int PbmNumber(std::istream& in) {
  for (int c; (c = in.peek()) != EOF && (std::isspace(c) || c == '#');) {
    if (c == '#') {
      in.ignore(1 << 16, '\n');
    } else {
      in.get();
    }
  }
  int value = 0;
  in >> value;
  return value;
}

struct Area {
  int left, top, right, bottom;  // right and bottom exclusive
};

bool Dark(const GrayImage& page, int x, int y) {
  return page.At(x, y) < 128;
}

// The runs of rows (or columns) of `area` that hold ink, as areas of their own.
std::vector<Area> Runs(const GrayImage& page, const Area& area, bool rows, int leastCut) {
  const int from = rows ? area.top : area.left, to = rows ? area.bottom : area.right;
  const int acrossFrom = rows ? area.left : area.top, acrossTo = rows ? area.right : area.bottom;
  auto inked = [&](int i) {
    for (int j = acrossFrom; j < acrossTo; ++j) {
      if (rows ? Dark(page, j, i) : Dark(page, i, j)) return true;
    }
    return false;
  };
  std::vector<Area> runs;
  for (int i = from; i < to;) {
    if (!inked(i)) {
      ++i;
      continue;
    }
    int end = i + 1;  // past the run's last inked row
    for (int j = end; j < to && j - end < leastCut; ++j) {
      if (inked(j)) end = j + 1;
    }
    runs.push_back(rows ? Area{area.left, i, area.right, end}
                        : Area{i, area.top, end, area.bottom});
    i = end;
  }
  return runs;
}

// Cuts `area` along rows (or columns), and each piece the other way, until nothing cuts.
void Cut(const GrayImage& page, const Area& area, bool rows, bool tryOtherWay, int leastCut,
         std::vector<Area>& out) {
  const std::vector<Area> runs = Runs(page, area, rows, leastCut);
  if (runs.size() == 1 && runs[0].left == area.left && runs[0].top == area.top &&
      runs[0].right == area.right && runs[0].bottom == area.bottom) {
    if (tryOtherWay) {
      Cut(page, area, !rows, false, leastCut, out);
    } else {
      out.push_back(area);  // neither way cuts it
    }
    return;
  }
  for (const Area& run : runs) Cut(page, run, !rows, true, leastCut, out);
}

}  // namespace

GrayImage ReadPbm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  GrayImage image;
  image.width = PbmNumber(in);
  image.height = PbmNumber(in);
  const bool gray = magic[1] == '5';
  if (gray) PbmNumber(in);  // the largest value: 255
  in.get();
  if (magic[0] != 'P' || (magic[1] != '4' && !gray) || image.width <= 0 || image.height <= 0) {
    throw std::runtime_error("not a PBM page: " + path.string());
  }
  if (gray) {
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    in.read(reinterpret_cast<char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size()));
    if (!in) throw std::runtime_error("a short PGM page: " + path.string());
    return image;
  }
  const int rowBytes = (image.width + 7) / 8;
  std::vector<unsigned char> row(static_cast<std::size_t>(rowBytes));
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    in.read(reinterpret_cast<char*>(row.data()), rowBytes);
    for (int x = 0; x < image.width; ++x) {
      image.pixels.push_back((row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255);
    }
  }
  if (!in) throw std::runtime_error("a short PBM page: " + path.string());
  return image;
}

std::vector<GrayImage> InkAreas(const GrayImage& page, int margin, int leastCut) {
  std::vector<Area> areas;
  Cut(page, {0, 0, page.width, page.height}, true, true, leastCut, areas);
  std::vector<GrayImage> pictures;
  for (const Area& a : areas) {
    GrayImage picture;
    picture.width = a.right - a.left + 2 * margin;
    picture.height = a.bottom - a.top + 2 * margin;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 255);
    for (int y = a.top; y < a.bottom; ++y) {
      for (int x = a.left; x < a.right; ++x) {
        picture.pixels[static_cast<std::size_t>(y - a.top + margin) * picture.width + x - a.left +
                       margin] = page.At(x, y);
      }
    }
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

}  // namespace lumodb::fonts::test
