// The SVG canvas: its document, its paths read back as coordinates, the clipping
// to an area, the pens, the texts and the size of a whole plot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ui/plot_font_metrics.hpp"
#include "ui/svg_canvas.hpp"

namespace ostrel::ui {
namespace {

// ---- Reading the document back ----

struct Element {
  std::map<std::string, std::string> attributes;
  std::string content;  // of a <text>
  const std::string& operator[](const std::string& name) const {
    static const std::string none = "(none)";
    const auto at = attributes.find(name);
    return at == attributes.end() ? none : at->second;
  }
  bool Has(const std::string& name) const { return attributes.count(name) != 0; }
};

// The elements of one name, in document order.
std::vector<Element> Elements(const std::string& doc, const std::string& name) {
  std::vector<Element> out;
  const std::string open = "<" + name;
  for (std::size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at + 1)) {
    std::size_t i = at + open.size();
    if (doc[i] != ' ' && doc[i] != '>' && doc[i] != '/') continue;
    Element e;
    while (true) {
      while (doc[i] == ' ') ++i;
      if (doc[i] == '/' || doc[i] == '>') break;
      const std::size_t equals = doc.find('=', i);
      const std::size_t end = doc.find('"', equals + 2);
      e.attributes[doc.substr(i, equals - i)] = doc.substr(equals + 2, end - equals - 2);
      i = end + 1;
    }
    if (doc[i] == '>') {
      const std::size_t close = doc.find("</" + name + ">", i);
      e.content = doc.substr(i + 1, close - i - 1);
    }
    out.push_back(e);
  }
  return out;
}

using Subpath = std::vector<PointF>;

// The subpaths of SVG path data, as absolute points (M, L, H, V, Z and their
// relative forms; a closing Z adds the subpath's start).
std::vector<Subpath> ParsePath(std::string_view d) {
  std::vector<Subpath> paths;
  std::size_t i = 0;
  char command = 0;
  PointF at{}, start{};
  const auto number = [&]() {
    while (i < d.size() && (d[i] == ' ' || d[i] == ',')) ++i;
    double value = 0;
    const auto [end, error] = std::from_chars(d.data() + i, d.data() + d.size(), value);
    EXPECT_EQ(error, std::errc()) << "a number at " << i << " of " << d;
    i = static_cast<std::size_t>(end - d.data());
    return value;
  };
  while (true) {
    while (i < d.size() && (d[i] == ' ' || d[i] == ',')) ++i;
    if (i >= d.size()) break;
    if (std::isalpha(static_cast<unsigned char>(d[i]))) command = d[i++];
    const bool relative = std::islower(static_cast<unsigned char>(command));
    const PointF base = relative ? at : PointF{};
    switch (std::toupper(static_cast<unsigned char>(command))) {
      case 'M': {
        const double x = number(), y = number();
        at = {base.x + x, base.y + y};
        start = at;
        paths.push_back({at});
        command = relative ? 'l' : 'L';
        break;
      }
      case 'L': {
        const double x = number(), y = number();
        at = {base.x + x, base.y + y};
        paths.back().push_back(at);
        break;
      }
      case 'H':
        at.x = (relative ? at.x : 0) + number();
        paths.back().push_back(at);
        break;
      case 'V':
        at.y = (relative ? at.y : 0) + number();
        paths.back().push_back(at);
        break;
      case 'Z':
        at = start;
        paths.back().push_back(at);
        command = 0;
        break;
      default:
        ADD_FAILURE() << "command " << command << " in " << d;
        return paths;
    }
  }
  return paths;
}

double DistanceToSegment(PointF p, PointF a, PointF b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceToPath(PointF p, const std::vector<Subpath>& paths) {
  double best = INFINITY;
  for (const Subpath& s : paths)
    for (std::size_t i = 1; i < s.size(); ++i)
      best = std::min(best, DistanceToSegment(p, s[i - 1], s[i]));
  return best;
}

// Every point of every subpath.
std::vector<PointF> AllPoints(const std::vector<Subpath>& paths) {
  std::vector<PointF> out;
  for (const Subpath& s : paths) out.insert(out.end(), s.begin(), s.end());
  return out;
}

std::vector<Subpath> OnlyPath(const std::string& doc) {
  const std::vector<Element> paths = Elements(doc, "path");
  EXPECT_EQ(paths.size(), 1u) << doc;
  return paths.empty() ? std::vector<Subpath>{} : ParsePath(paths[0]["d"]);
}

void ExpectPoints(const Subpath& got, const std::vector<PointF>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "point " << i;
  }
}

constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{255, 0, 0};
constexpr Color kTeal{0, 0x80, 0x7f};

// ---- The document ----

TEST(SvgCanvas, DocumentFrameAndSize) {
  SvgCanvas canvas(320, 200);
  const std::string doc = canvas.Document();
  EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"200\" "
                      "viewBox=\"0 0 320 200\">",
                      0),
            0u)
      << doc;
  EXPECT_TRUE(doc.ends_with("</svg>\n")) << doc;
  EXPECT_TRUE(Elements(doc, "path").empty());
  EXPECT_TRUE(Elements(doc, "rect").empty());
  EXPECT_TRUE(Elements(doc, "text").empty());
  // The texts' font is set once for the picture: the face the widths are measured
  // in first, the plot font's size in pixels.
  const std::vector<Element> groups = Elements(doc, "g");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_TRUE(groups[0]["font-family"].starts_with("DejaVu Sans,")) << groups[0]["font-family"];
  EXPECT_EQ(groups[0]["font-size"], "10.67");
}

TEST(SvgCanvas, FillsAreClippedToTheArea) {
  struct Case {
    Rect area, fill;
    const char *x, *y, *width, *height;  // nullptr: nothing written
  };
  const Case cases[] = {
      {{0, 0, 100, 50}, {10, 5, 30, 25}, "10", "5", "20", "20"},
      {{0, 0, 100, 50}, {-10, -5, 500, 20}, "0", "0", "100", "20"},
      {{20, 10, 60, 40}, {10, 5, 30, 25}, "30", "15", "20", "20"},  // area's coordinates
      {{20, 10, 60, 40}, {-5, -5, 100, 100}, "20", "10", "40", "30"},
      {{0, 0, 100, 50}, {10, 5, 10, 25}, nullptr, nullptr, nullptr, nullptr},    // empty
      {{0, 0, 100, 50}, {30, 5, 10, 25}, nullptr, nullptr, nullptr, nullptr},    // turned over
      {{20, 10, 60, 40}, {50, 0, 60, 10}, nullptr, nullptr, nullptr, nullptr},   // outside
      {{90, 0, 200, 50}, {0, 0, 100, 10}, "90", "0", "10", "10"},  // and the picture's edge
  };
  for (const Case& c : cases) {
    SvgCanvas canvas(100, 50);
    canvas.SetArea(c.area);
    canvas.FillRect(c.fill, kTeal);
    const std::vector<Element> rects = Elements(canvas.Document(), "rect");
    SCOPED_TRACE(testing::Message() << "fill " << c.fill.left << "," << c.fill.top << " in area "
                                    << c.area.left << "," << c.area.top);
    if (!c.x) {
      EXPECT_TRUE(rects.empty());
      continue;
    }
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]["x"], c.x);
    EXPECT_EQ(rects[0]["y"], c.y);
    EXPECT_EQ(rects[0]["width"], c.width);
    EXPECT_EQ(rects[0]["height"], c.height);
    EXPECT_EQ(rects[0]["fill"], "#00807f");
  }
}

// ---- Lines between pixels ----

TEST(SvgCanvas, LinesRunThroughTheCentresOfThePensPixels) {
  struct Case {
    int width;
    double centre;  // of pixel 10 in the pen's squares
    const char* strokeWidth;
  };
  const Case cases[] = {{1, 10.5, "(none)"}, {2, 11, "2"}, {3, 10.5, "3"}, {4, 11, "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    SvgCanvas canvas(100, 100);
    canvas.SetPen(PenStyle::Solid, kRed, c.width);
    canvas.MoveTo(10, 10);
    canvas.LineTo(40, 10);
    canvas.LineTo(40, 30);
    const std::string doc = canvas.Document();
    const std::vector<Element> paths = Elements(doc, "path");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]["stroke"], "#ff0000");
    EXPECT_EQ(paths[0]["stroke-width"], c.strokeWidth);
    EXPECT_EQ(paths[0]["fill"], "none");
    EXPECT_FALSE(paths[0].Has("stroke-dasharray"));
    const std::vector<Subpath> got = ParsePath(paths[0]["d"]);
    ASSERT_EQ(got.size(), 1u);
    const double shift = c.centre - 10;
    ExpectPoints(got[0],
                 {{10 + shift, 10 + shift}, {40 + shift, 10 + shift}, {40 + shift, 30 + shift}});
  }
}

TEST(SvgCanvas, LinesOfOnePenShareAPathUntilThePenChanges) {
  SvgCanvas canvas(100, 100);
  canvas.SetPen(PenStyle::Solid, kBlack, 1);
  // A square marker, then a separate tick.
  canvas.MoveTo(20, 20);
  canvas.LineTo(24, 20);
  canvas.LineTo(24, 24);
  canvas.LineTo(20, 24);
  canvas.LineTo(20, 20);
  canvas.MoveTo(50, 60);
  canvas.LineTo(50, 65);
  canvas.SetPen(PenStyle::Solid, kBlack, 1);  // the same pen: still the same path
  canvas.LineTo(55, 65);
  canvas.SetPen(PenStyle::Solid, kRed, 1);
  canvas.LineTo(60, 65);
  const std::string doc = canvas.Document();
  const std::vector<Element> paths = Elements(doc, "path");
  ASSERT_EQ(paths.size(), 2u) << doc;
  const std::vector<Subpath> first = ParsePath(paths[0]["d"]);
  ASSERT_EQ(first.size(), 2u) << paths[0]["d"];
  ExpectPoints(first[0], {{20.5, 20.5}, {24.5, 20.5}, {24.5, 24.5}, {20.5, 24.5}, {20.5, 20.5}});
  ExpectPoints(first[1], {{50.5, 60.5}, {50.5, 65.5}, {55.5, 65.5}});
  EXPECT_EQ(paths[1]["stroke"], "#ff0000");
  ExpectPoints(ParsePath(paths[1]["d"]).at(0), {{55.5, 65.5}, {60.5, 65.5}});
}

TEST(SvgCanvas, DottedPensDashAPixelInThreeFromEachLinesStart) {
  for (const int width : {1, 2}) {
    SCOPED_TRACE(width);
    SvgCanvas canvas(100, 100);
    canvas.SetPen(PenStyle::Dot, kBlack, width);
    canvas.MoveTo(10, 10);
    canvas.LineTo(50, 10);
    canvas.LineTo(50, 50);
    const std::vector<Element> paths = Elements(canvas.Document(), "path");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]["stroke-dasharray"], width == 1 ? "1,2" : "2,4");
    // Each line a subpath of its own: the dashes start again at its first pixel,
    // as the raster's dots do.
    EXPECT_EQ(ParsePath(paths[0]["d"]).size(), 2u) << paths[0]["d"];
  }
  // A dotted line cut by the area keeps its dashes where they were: the cut line
  // starts at the first dash inside.
  SvgCanvas canvas(100, 100);
  canvas.SetArea({20, 0, 100, 100});
  canvas.SetPen(PenStyle::Dot, kBlack, 1);
  canvas.MoveTo(-10, 5);  // x = 10 in the picture; dashes start at 10.5, 13.5, ... 22.5
  canvas.LineTo(40, 5);
  const std::vector<Subpath> got = OnlyPath(canvas.Document());
  ASSERT_EQ(got.size(), 1u);
  ExpectPoints(got[0], {{22.5, 5.5}, {60.5, 5.5}});
}

TEST(SvgCanvas, LinesAreClippedAtTheAreasEdges) {
  SvgCanvas canvas(200, 200);
  canvas.SetArea({50, 50, 150, 150});
  canvas.SetPen(PenStyle::Solid, kBlack, 1);
  canvas.MoveTo(-20, 10);  // across the whole area
  canvas.LineTo(120, 10);
  canvas.MoveTo(-20, -20);  // wholly outside
  canvas.LineTo(-10, 200);
  canvas.MoveTo(99, 0);  // along the last column
  canvas.LineTo(99, 20);
  const std::vector<Subpath> got = OnlyPath(canvas.Document());
  ASSERT_EQ(got.size(), 2u);
  // The centre lines are cut at the area's edges; the last column's stays whole.
  ExpectPoints(got[0], {{50, 60.5}, {150, 60.5}});
  ExpectPoints(got[1], {{149.5, 50.5}, {149.5, 70.5}});
}

// ---- Polylines ----

TEST(SvgCanvas, PolylineKeepsFractionsInOnePath) {
  const std::vector<PointF> points = {{10.25, 20.75}, {30.5, 20.75}, {30.5, 40.125}, {12, 45}};
  struct Case {
    int width;
    double shift;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 0.5}, Case{3, 0}}) {
    SCOPED_TRACE(c.width);
    SvgCanvas canvas(100, 100);
    canvas.SetPen(PenStyle::Solid, kTeal, c.width);
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 5);  // a line of the same pen before: its own path
    canvas.Polyline(points);
    const std::string doc = canvas.Document();
    const std::vector<Element> paths = Elements(doc, "path");
    ASSERT_EQ(paths.size(), 2u) << doc;
    EXPECT_EQ(paths[1]["fill"], "none");
    EXPECT_EQ(paths[1]["stroke"], "#00807f");
    const std::vector<Subpath> got = ParsePath(paths[1]["d"]);
    ASSERT_EQ(got.size(), 1u);
    // 40.125 is written with two decimals.
    ExpectPoints(got[0], {{10.25 + c.shift, 20.75 + c.shift},
                          {30.5 + c.shift, 20.75 + c.shift},
                          {30.5 + c.shift, 40.13 + c.shift},
                          {12 + c.shift, 45 + c.shift}});
  }
}

TEST(SvgCanvas, NumbersHaveAtMostTwoDecimalsAndNoNegativeZero) {
  SvgCanvas canvas(200000, 100);
  canvas.SetPen(PenStyle::Solid, kBlack, 1);
  const std::vector<PointF> points = {
      {123456.789, 10.125}, {20.5 - 0.0001, 10.125}, {20.5 + 1e-7, 50}, {17.25, 47.75}, {17, 48}};
  canvas.Polyline(points);
  const std::vector<Element> paths = Elements(canvas.Document(), "path");
  ASSERT_EQ(paths.size(), 1u);
  // Each step in the shorter of its absolute and relative forms.
  EXPECT_EQ(paths[0]["d"], "M123456.79 10.13H20.5V50l-3.25-2.25L17 48");
}

TEST(SvgCanvas, PolylineLeavesOutPointsOnTheLineAndKeepsCorners) {
  // 2000 points on a slanted line, then a zigzag of corners a pixel high.
  std::vector<PointF> points;
  for (int i = 0; i < 2000; ++i) points.push_back({10 + i * 0.1, 20 + i * 0.05});
  const PointF end = points.back();
  for (int i = 1; i <= 10; ++i) points.push_back({end.x + 3 * i, end.y + (i % 2 ? 1.0 : 0.0)});
  // Out along a line and halfway back along it: the far end is a corner.
  const PointF last = points.back();
  points.push_back({last.x + 40, last.y});
  points.push_back({last.x + 20, last.y});

  SvgCanvas canvas(400, 200);
  canvas.SetPen(PenStyle::Solid, kBlack, 1);
  canvas.Polyline(points);
  const std::vector<Subpath> got = OnlyPath(canvas.Document());
  ASSERT_EQ(got.size(), 1u);
  std::vector<PointF> want = {points.front(), end};
  want.insert(want.end(), points.begin() + 2000, points.end());
  for (PointF& p : want) p = {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100};
  ExpectPoints(got[0], want);
}

// Every point of a curve lies within a quarter pixel of the path written for it.
TEST(SvgCanvas, PolylineStaysWithinAQuarterPixelOfEveryPoint) {
  struct Curve {
    const char* name;
    std::vector<PointF> points;
    std::size_t maxBytes;  // of the path data
  };
  std::vector<Curve> curves;
  {
    Curve sine{"a smooth curve of 2000 points over 480 pixels", {}, 2000};
    for (int i = 0; i < 2000; ++i) {
      const double x = 2 + i * 0.24;
      sine.points.push_back({x, 125 + 100 * std::sin(x / 40) * std::exp(-x / 400)});
    }
    curves.push_back(sine);
  }
  {
    Curve noise{"a random walk", {}, 1u << 20};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(-0.3, 0.3);
    PointF p{5, 125};
    for (int i = 0; i < 3000; ++i) {
      p = {p.x + 0.15 + step(random) * 0.2, std::clamp(p.y + step(random), 5.0, 245.0)};
      noise.points.push_back(p);
    }
    curves.push_back(noise);
  }
  {
    Curve circle{"a circle drawn three times round", {}, 1u << 20};
    for (int i = 0; i <= 3000; ++i)
      circle.points.push_back({250 + 80 * std::cos(i * 0.00628), 125 + 80 * std::sin(i * 0.00628)});
    curves.push_back(circle);
  }
  for (const Curve& curve : curves) {
    SCOPED_TRACE(curve.name);
    SvgCanvas canvas(500, 250);
    canvas.SetPen(PenStyle::Solid, kBlack, 1);
    canvas.Polyline(curve.points);
    const std::vector<Element> paths = Elements(canvas.Document(), "path");
    ASSERT_EQ(paths.size(), 1u);
    const std::vector<Subpath> got = ParsePath(paths[0]["d"]);
    ASSERT_EQ(got.size(), 1u);
    double worst = 0;
    for (const PointF& p : curve.points) worst = std::max(worst, DistanceToPath(p, got));
    EXPECT_LE(worst, 0.25);
    EXPECT_LT(got[0].size(), curve.points.size());
    EXPECT_LE(paths[0]["d"].size(), curve.maxBytes);
  }
}

TEST(SvgCanvas, PolylineIsClippedToTheAreaInSubpaths) {
  const Rect area{100, 50, 300, 150};
  // In the area's coordinates: in, out across the right edge, back in, out at the
  // top and a last piece wholly outside.
  const std::vector<PointF> points = {{10.5, 50}, {150, 50}, {250, 60.25}, {120, 70},
                                      {60, -30}, {-50, -40}, {-60, 200}};
  for (const int width : {1, 3}) {
    SCOPED_TRACE(width);
    SvgCanvas canvas(400, 200);
    canvas.SetArea(area);
    canvas.SetPen(PenStyle::Solid, kBlack, width);
    canvas.Polyline(points);
    const std::vector<Subpath> got = OnlyPath(canvas.Document());
    ASSERT_EQ(got.size(), 2u);
    // The centre line stays inside the area (its stroke may reach half its width past).
    for (const PointF& p : AllPoints(got)) {
      EXPECT_GE(p.x, area.left - 1e-9);
      EXPECT_LE(p.x, area.right + 1e-9);
      EXPECT_GE(p.y, area.top - 1e-9);
      EXPECT_LE(p.y, area.bottom + 1e-9);
    }
    // The pieces inside run where the polyline does, cut at the edges.
    const double shift = width / 2.0 - (width - 1) / 2 - 0.5;
    EXPECT_NEAR(got[0].front().x, 110.5 + shift, 1e-9);
    EXPECT_NEAR(got[0].back().x, area.right, 1e-9);
    EXPECT_NEAR(got[1].front().x, area.right, 1e-9);
    EXPECT_NEAR(got[1].back().y, area.top, 1e-9);
    for (const Subpath& s : got)
      for (const PointF& p : s) {
        PointF inAreaCoordinates{p.x - area.left, p.y - area.top};
        double best = INFINITY;
        for (std::size_t i = 1; i < points.size(); ++i)
          best = std::min(best, DistanceToSegment(inAreaCoordinates, points[i - 1], points[i]));
        EXPECT_LE(best, 0.01) << p.x << "," << p.y;
      }
  }

  // Wholly outside, or at the far ends of the doubles' range.
  SvgCanvas canvas(400, 200);
  canvas.SetArea(area);
  const std::vector<PointF> outside = {{-10, -10}, {-5, 300}, {500, 300}};
  canvas.Polyline(outside);
  EXPECT_TRUE(Elements(canvas.Document(), "path").empty());
  const std::vector<PointF> far = {{-1e308, 20}, {1e308, 20}};
  canvas.Polyline(far);
  const std::vector<Subpath> got = OnlyPath(canvas.Document());
  ASSERT_EQ(got.size(), 1u);
  ExpectPoints(got[0], {{100, 70}, {300, 70}});
}

// ---- Pixels ----

TEST(SvgCanvas, PixelsInRowsOfOneColourShareAnElement) {
  SvgCanvas canvas(100, 100);
  canvas.SetArea({10, 10, 60, 60});
  for (int x = 5; x < 8; ++x) canvas.SetPixel(x, 5, kRed);
  canvas.SetPixel(5, 6, kRed);
  canvas.SetPixel(-1, 6, kRed);  // outside the area
  canvas.SetPixel(50, 6, kRed);
  canvas.SetPixel(9, 9, kTeal);
  const std::string doc = canvas.Document();
  const std::vector<Element> paths = Elements(doc, "path");
  ASSERT_EQ(paths.size(), 2u) << doc;
  EXPECT_EQ(paths[0]["fill"], "#ff0000");
  EXPECT_FALSE(paths[0].Has("stroke"));
  const std::vector<Subpath> red = ParsePath(paths[0]["d"]);
  ASSERT_EQ(red.size(), 2u) << paths[0]["d"];
  ExpectPoints(red[0], {{15, 15}, {18, 15}, {18, 16}, {15, 16}, {15, 15}});
  ExpectPoints(red[1], {{15, 16}, {16, 16}, {16, 17}, {15, 17}, {15, 16}});
  EXPECT_EQ(paths[1]["fill"], "#00807f");
  ExpectPoints(ParsePath(paths[1]["d"]).at(0), {{19, 19}, {20, 19}, {20, 20}, {19, 20}, {19, 19}});
}

// ---- Texts ----

TEST(SvgCanvas, TextOutIsPlacedByItsBaseline) {
  SvgCanvas canvas(300, 200);
  canvas.SetArea({20, 30, 300, 200});
  canvas.TextOut(5, 7, "Ab");
  canvas.SetFontScale(2);
  canvas.SetTextColor(kRed);
  canvas.TextOut(5, 50, "Cd");
  canvas.TextOut(-1, 60, "left of the area");
  canvas.TextOut(5, -1, "above the area");
  canvas.TextOut(5, 170, "below the area");
  const std::vector<Element> texts = Elements(canvas.Document(), "text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]["x"], "25");
  EXPECT_EQ(texts[0]["y"], "47");  // top 37 and an ascent of 10
  EXPECT_FALSE(texts[0].Has("fill"));
  EXPECT_FALSE(texts[0].Has("font-size"));  // the picture's
  EXPECT_EQ(texts[0].content, "Ab");
  EXPECT_EQ(texts[1]["y"], "100");  // 80 and an ascent of 20
  EXPECT_EQ(texts[1]["fill"], "#ff0000");
  EXPECT_EQ(texts[1]["font-size"], "21.33");
  EXPECT_EQ(canvas.TextHeight(), 25);
  EXPECT_EQ(canvas.TextWidth("1111"), 54);
}

TEST(SvgCanvas, TextOutIsCutAtTheAreasRightEdge) {
  SvgCanvas canvas(300, 100);
  canvas.SetArea({0, 0, 50, 100});
  canvas.TextOut(10, 10, "11111111");  // 6.79 pixels a figure: 5 in 40 pixels
  std::string fourteen;
  for (int i = 0; i < 14; ++i) fourteen += "\xc5\x82";  // ł, 3.03 pixels each
  canvas.TextOut(10, 30, fourteen);
  const std::vector<Element> texts = Elements(canvas.Document(), "text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].content, "11111");
  std::string thirteen;
  for (int i = 0; i < 13; ++i) thirteen += "\xc5\x82";  // 39.40 pixels
  EXPECT_EQ(texts[1].content, thirteen);
}

TEST(SvgCanvas, DrawTextWritesLinesThatStartInTheBox) {
  struct Case {
    Rect box;
    TextAlign align;
    const char* x;
    const char* anchor;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Tops 20, 33, 46; the fourth line's, 59, is the box's bottom.
      {{10, 20, 110, 59}, TextAlign::Left, "10", "(none)", {"one", "two", "three"}},
      {{10, 20, 110, 46}, TextAlign::Left, "10", "(none)", {"one", "two"}},
      {{10, 20, 111, 59}, TextAlign::Center, "60.5", "middle", {"one", "two", "three"}},
      {{10, 20, 110, 59}, TextAlign::Right, "110", "end", {"one", "two", "three"}},
      // 20 pixels wide: "one" is 19.85, "thre" 21.89.
      {{10, 20, 30, 59}, TextAlign::Right, "30", "end", {"one", "two", "thr"}},
      {{10, 20, 10, 59}, TextAlign::Left, "", "", {}},  // no width
  };
  for (const Case& c : cases) {
    SvgCanvas canvas(200, 100);
    canvas.DrawText(c.box, "one\ntwo\nthree\nfour", c.align);
    const std::vector<Element> texts = Elements(canvas.Document(), "text");
    SCOPED_TRACE(testing::Message() << c.box.right << "," << c.box.bottom);
    ASSERT_EQ(texts.size(), c.lines.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].content, c.lines[i]);
      EXPECT_EQ(texts[i]["x"], c.x);
      EXPECT_EQ(texts[i]["text-anchor"], c.anchor);
      EXPECT_EQ(texts[i]["y"], std::to_string(30 + 13 * static_cast<int>(i)));
    }
  }
}

TEST(SvgCanvas, DrawTextKeepsToTheArea) {
  SvgCanvas canvas(200, 100);
  canvas.SetArea({50, 40, 150, 100});
  // A box reaching above and right of the area: the first line's top is outside it,
  // the rest are cut at the area's right edge and aligned in what is left.
  canvas.DrawText({20, -10, 500, 40}, "hidden\n1111111111111111\nlast", TextAlign::Right);
  const std::vector<Element> texts = Elements(canvas.Document(), "text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].content, "11111111111");  // 11 figures: 74.65 pixels of 80
  EXPECT_EQ(texts[0]["x"], "150");
  EXPECT_EQ(texts[0]["y"], "53");  // 40 + 3 + 10
  EXPECT_EQ(texts[1].content, "last");
}

TEST(SvgCanvas, TextIsEscapedAndKeepsToXml) {
  SvgCanvas canvas(300, 100);
  canvas.TextOut(0, 0, "a<b & \"c\" > d's");
  canvas.TextOut(0, 20, "tab\there\x01\x7f\xc2\x85 bad\xff byte");
  canvas.TextOut(0, 40, "\x01\x02");  // nothing left to write
  canvas.DrawText({0, 60, 300, 100}, "\xef\xbf\xbe" "\xce\xb1\xe2\x89\xa4\xe2\x88\x9e",
                  TextAlign::Left);
  const std::vector<Element> texts = Elements(canvas.Document(), "text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].content, "a&lt;b &amp; &quot;c&quot; &gt; d's");
  EXPECT_EQ(texts[1].content, "tabhere bad\xef\xbf\xbd byte");
  EXPECT_EQ(texts[2].content, "\xce\xb1\xe2\x89\xa4\xe2\x88\x9e");  // α≤∞, U+FFFE left out
}

// ---- The whole picture ----

// A plot as the program draws one: a background, a frame and axes, dotted grid
// lines, numbers on the axes, a title and a smooth curve of 1000 points.
void DrawPlot(SvgCanvas& canvas, int width, int height, double phase) {
  canvas.FillRect({0, 0, width, height}, {255, 255, 255});
  const Rect plot{50, 25, width - 10, height - 30};
  canvas.SetPen(PenStyle::Dot, {192, 192, 192}, 1);
  for (int i = 0; i <= 10; ++i) {
    const int x = plot.left + i * plot.Width() / 10;
    canvas.MoveTo(x, plot.top);
    canvas.LineTo(x, plot.bottom);
  }
  for (int i = 0; i <= 5; ++i) {
    const int y = plot.top + i * plot.Height() / 5;
    canvas.MoveTo(plot.left, y);
    canvas.LineTo(plot.right, y);
  }
  canvas.SetPen(PenStyle::Solid, {0, 0, 0}, 1);
  canvas.MoveTo(plot.left, plot.top);
  canvas.LineTo(plot.left, plot.bottom);
  canvas.LineTo(plot.right, plot.bottom);
  for (int i = 0; i <= 10; ++i) {
    const int x = plot.left + i * plot.Width() / 10;
    canvas.MoveTo(x, plot.bottom);
    canvas.LineTo(x, plot.bottom + 4);
    canvas.DrawText({x - 20, plot.bottom + 5, x + 20, height}, std::to_string(i * 2) + ".5",
                    TextAlign::Center);
  }
  for (int i = 0; i <= 5; ++i) {
    const int y = plot.top + i * plot.Height() / 5;
    canvas.DrawText({0, y - 6, plot.left - 4, y + 8}, "-1.25e-00" + std::to_string(i),
                    TextAlign::Right);
  }
  canvas.SetFontScale(1.25);
  canvas.DrawText({0, 2, width, 24}, "Sterowanie optymalne u(t) \xe2\x80\x93 regulator LQ",
                  TextAlign::Center);
  canvas.SetFontScale(1);
  std::vector<PointF> curve;
  for (int i = 0; i < 1000; ++i) {
    const double t = i / 999.0;
    curve.push_back({plot.left + t * plot.Width(),
                     (plot.top + plot.bottom) / 2.0 -
                         plot.Height() * 0.45 * std::exp(-2 * t) * std::cos(14 * t + phase)});
  }
  canvas.SetPen(PenStyle::Solid, {0, 0, 255}, 2);
  canvas.Polyline(curve);
}

TEST(SvgCanvas, APlotIsSmallAndTheSameEachTime) {
  SvgCanvas first(500, 250), second(500, 250);
  DrawPlot(first, 500, 250, 0.3);
  DrawPlot(second, 500, 250, 0.3);
  const std::string doc = first.Document();
  EXPECT_EQ(doc, second.Document());
  EXPECT_LE(doc.size(), 12u * 1024) << doc;
  EXPECT_EQ(Elements(doc, "text").size(), 11u + 6u + 1u);

  // Another curve gives another picture.
  SvgCanvas other(500, 250);
  DrawPlot(other, 500, 250, 0.31);
  EXPECT_NE(other.Document(), doc);
}

TEST(SvgCanvas, PlotsLaidOutSideBySideStayInTheirAreas) {
  SvgCanvas canvas(1000, 250);
  canvas.SetArea({0, 0, 500, 250});
  DrawPlot(canvas, 500, 250, 0);
  canvas.SetArea({500, 0, 1000, 250});
  DrawPlot(canvas, 500, 250, 1);
  const std::string doc = canvas.Document();
  const std::vector<Element> rects = Elements(doc, "rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1]["x"], "500");
  // Every point of each plot's paths, and every text's anchor, lies in its half
  // (the last number on the first plot's axis is centred in what is left of its box).
  const std::vector<Element> paths = Elements(doc, "path");
  ASSERT_EQ(paths.size() % 2, 0u);
  for (std::size_t i = 0; i < paths.size(); ++i)
    for (const PointF& p : AllPoints(ParsePath(paths[i]["d"]))) {
      if (i < paths.size() / 2) EXPECT_LE(p.x, 500) << paths[i]["d"];
      else EXPECT_GE(p.x, 500) << paths[i]["d"];
    }
  const std::vector<Element> texts = Elements(doc, "text");
  ASSERT_EQ(texts.size() % 2, 0u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const double x = std::stod(texts[i]["x"]);
    if (i < texts.size() / 2) EXPECT_LE(x, 500) << texts[i].content;
    else EXPECT_GE(x, 500) << texts[i].content;
  }
}

}  // namespace
}  // namespace ostrel::ui
