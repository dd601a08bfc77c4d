// SPDX-License-Identifier: OFL-1.1
// The human-readable characters of the EAN and UPC fonts (digits and margin markers), drawn as
// pen strokes from geometry.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "fonts/glyphs.h"

namespace lumodb::fonts {
namespace {

// The human-readable characters are pen strokes along centre lines, in the proportions of the
// OCR-B digits: a centre line is given in a unit box (u right, v up) that maps onto the
// character's box less half a stroke all round, so that the ink fills the box exactly.
struct UnitPoint {
  double u, v;
};

// One piece of a centre line: a straight line to `to`, or an elliptic arc about `centre` from
// angle `from` to `to` (degrees, counter-clockwise positive).
struct Piece {
  bool arc;
  UnitPoint point;  // line: the end; arc: the centre
  double radiusU = 0, radiusV = 0, fromDegrees = 0, toDegrees = 0;
};

using CentreLine = std::vector<Piece>;

Piece MoveTo(double u, double v) {
  return {false, {u, v}};
}
Piece LineTo(double u, double v) {
  return {false, {u, v}};
}
Piece Arc(double cu, double cv, double ru, double rv, double from, double to) {
  return {true, {cu, cv}, ru, rv, from, to};
}

// An elliptic loop as two overlapping halves: a stroke that closed on itself would cross its own
// outline.
void AddLoop(std::vector<CentreLine>& lines, double cu, double cv, double ru, double rv) {
  lines.push_back({Arc(cu, cv, ru, rv, 80, 280)});
  lines.push_back({Arc(cu, cv, ru, rv, 260, 460)});
}

// Every centre line of a character; lines of one character may overlap.
std::vector<CentreLine> CentreLines(char text) {
  std::vector<CentreLine> lines;
  switch (text) {
    case '0':
      lines.push_back({MoveTo(0, 0.34), LineTo(0, 0.66)});
      lines.push_back({MoveTo(1, 0.34), LineTo(1, 0.66)});
      lines.push_back({Arc(0.5, 0.66, 0.5, 0.34, 0, 180)});
      lines.push_back({Arc(0.5, 0.34, 0.5, 0.34, 180, 360)});
      break;
    case '1':
      lines.push_back({MoveTo(0.62, 0), LineTo(0.62, 1), LineTo(0.05, 0.62)});
      break;
    case '2':
      lines.push_back({Arc(0.5, 0.7, 0.5, 0.3, 165, -25), LineTo(0, 0), LineTo(1, 0)});
      break;
    case '3':
      lines.push_back({MoveTo(0.04, 1), LineTo(0.96, 1), LineTo(0.42, 0.6)});
      lines.push_back({Arc(0.5, 0.3, 0.5, 0.3, 100, -155)});
      break;
    case '4':
      lines.push_back({MoveTo(0.72, 0), LineTo(0.72, 1)});
      lines.push_back({MoveTo(0.72, 1), LineTo(0, 0.3), LineTo(1, 0.3)});
      break;
    case '5':
      lines.push_back({MoveTo(0.96, 1), LineTo(0.06, 1), LineTo(0.03, 0.52)});
      lines.push_back({Arc(0.5, 0.31, 0.5, 0.31, 145, -150)});
      break;
    case '6':
      AddLoop(lines, 0.5, 0.31, 0.5, 0.31);
      lines.push_back({Arc(0.95, 0.31, 0.95, 0.69, 92, 180)});
      break;
    case '7':
      lines.push_back({MoveTo(0, 1), LineTo(1, 1), LineTo(0.3, 0)});
      break;
    case '8':
      AddLoop(lines, 0.5, 0.28, 0.5, 0.28);
      AddLoop(lines, 0.5, 0.765, 0.42, 0.235);
      break;
    case '9':
      AddLoop(lines, 0.5, 0.69, 0.5, 0.31);
      lines.push_back({Arc(0.05, 0.69, 0.95, 0.69, -88, 0)});
      break;
    case '<':
      lines.push_back({MoveTo(1, 1), LineTo(0, 0.5), LineTo(1, 0)});
      break;
    case '>':
      lines.push_back({MoveTo(0, 1), LineTo(1, 0.5), LineTo(0, 0)});
      break;
    default:
      break;
  }
  return lines;
}

// Character boxes and pens in font units.
struct TextMetrics {
  int width, height, stroke;
};
constexpr TextMetrics kNormalDigit = {180, kDigitHeight, kModuleUnits};
constexpr TextMetrics kSmallDigit = {130, 5 * kModuleUnits, 32};
constexpr TextMetrics kMarker = {160, kDigitHeight, kModuleUnits};
constexpr double kArcStepDegrees = 7.5;

TextMetrics MetricsOf(char text, TextSize size) {
  if (text == '<' || text == '>') return kMarker;
  return size == TextSize::kSmall ? kSmallDigit : kNormalDigit;
}

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double k) {
  return {a.x * k, a.y * k};
}
double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
double Cross(Vec a, Vec b) {
  return a.x * b.y - a.y * b.x;
}
Vec Unit(Vec a) {
  const double length = std::hypot(a.x, a.y);
  return {a.x / length, a.y / length};
}

// A centre line as points in font units.
std::vector<Vec> Flatten(const CentreLine& line, Vec origin, Vec scale) {
  auto at = [&](double u, double v) { return Vec{origin.x + u * scale.x, origin.y + v * scale.y}; };
  std::vector<Vec> points;
  for (const Piece& piece : line) {
    if (!piece.arc) {
      points.push_back(at(piece.point.u, piece.point.v));
      continue;
    }
    const double sweep = piece.toDegrees - piece.fromDegrees;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / kArcStepDegrees)));
    for (int i = 0; i <= steps; ++i) {
      const double radians = (piece.fromDegrees + sweep * i / steps) * std::numbers::pi / 180;
      points.push_back(at(piece.point.u + piece.radiusU * std::cos(radians),
                          piece.point.v + piece.radiusV * std::sin(radians)));
    }
  }
  return points;
}

// One side of a stroke: the centre line's points moved half a pen to the left (side 1) or right
// (side -1); corners on the outside of a sharp turn are cut off rather than mitred far out.
std::vector<Vec> OffsetSide(const std::vector<Vec>& points, double half, double side) {
  constexpr double kMiterLimit = 2;  // in half pens
  auto normal = [&](std::size_t i) {
    const Vec d = Unit(points[i + 1] - points[i]);
    return Vec{-d.y, d.x} * side;
  };
  std::vector<Vec> out;
  out.push_back(points.front() + normal(0) * half);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const Vec a = normal(i - 1);
    const Vec b = normal(i);
    const Vec bisector = a + b;
    const double cosine = Dot(Unit(bisector), b);
    const bool outside = Cross(points[i] - points[i - 1], points[i + 1] - points[i]) * side < 0;
    if (outside && 1 / cosine > kMiterLimit) {
      out.push_back(points[i] + a * half);
      out.push_back(points[i] + b * half);
    } else {
      out.push_back(points[i] + Unit(bisector) * (half / cosine));
    }
  }
  out.push_back(points.back() + normal(points.size() - 2) * half);
  return out;
}

// The outline of one stroke as a clockwise polygon of whole font units.
Polygon StrokeOutline(const std::vector<Vec>& points, double half) {
  std::vector<Vec> ring = OffsetSide(points, half, 1);
  const std::vector<Vec> right = OffsetSide(points, half, -1);
  ring.insert(ring.end(), right.rbegin(), right.rend());
  Polygon polygon;
  for (const Vec& p : ring) {
    const Point q{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    if (polygon.empty() || !(polygon.back() == q)) polygon.push_back(q);
  }
  while (polygon.size() > 1 && polygon.front() == polygon.back()) polygon.pop_back();
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& p = polygon[i];
    const Point& q = polygon[(i + 1) % polygon.size()];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  if (area > 0) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

}  // namespace

int TextWidth(char text, TextSize size) {
  return MetricsOf(text, size).width;
}

int TextHeight(TextSize size) {
  return MetricsOf('0', size).height;
}

std::vector<Polygon> TextStrokes(char text, TextSize size, int centreX, int bottom) {
  const TextMetrics metrics = MetricsOf(text, size);
  const double half = metrics.stroke / 2.0;
  const Vec origin{centreX - metrics.width / 2.0 + half, bottom + half};
  const Vec scale{metrics.width - 2 * half, metrics.height - 2 * half};
  std::vector<Polygon> strokes;
  for (const CentreLine& line : CentreLines(text)) {
    strokes.push_back(StrokeOutline(Flatten(line, origin, scale), half));
  }
  return strokes;
}

}  // namespace lumodb::fonts
