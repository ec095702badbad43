#include "ui/svg_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/plot_font_metrics.hpp"

namespace ostrel::ui {
namespace {

constexpr std::string_view kFontFamily = "DejaVu Sans, Verdana, sans-serif";

// How far a point left out of a polyline may lie from the path written instead:
// a quarter pixel, less what rounding to hundredths may move the path's corners.
constexpr double kSimplifyTolerance = 0.24;

// A coordinate in hundredths of a pixel. The values reaching here lie inside the
// picture or close to it.
long long ToHundredths(double value) { return std::llround(value * 100.0); }

// Hundredths written with at most two decimals, no trailing zeros, no "-0".
std::string FormatHundredths(long long value) {
  std::string out;
  unsigned long long magnitude = static_cast<unsigned long long>(value);
  if (value < 0) {
    out += '-';
    magnitude = 0ULL - magnitude;
  }
  out += std::to_string(magnitude / 100);
  const unsigned fraction = static_cast<unsigned>(magnitude % 100);
  if (fraction != 0) {
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
  }
  return out;
}

std::string FormatPixels(double value) { return FormatHundredths(ToHundredths(value)); }

// Two numbers of a path, with a space between them only where the second has no sign.
std::string Pair(long long x, long long y) {
  std::string out = FormatHundredths(x);
  std::string second = FormatHundredths(y);
  if (second[0] != '-') out += ' ';
  return out + second;
}

std::string FontSize(double scale) { return FormatPixels(PlotFontPixels(scale)); }

Rect Intersect(long long left, long long top, long long right, long long bottom, const Rect& clip) {
  const auto cut = [](long long v, int low, int high) {
    return static_cast<int>(std::clamp<long long>(v, low, high));
  };
  Rect r{cut(left, clip.left, clip.right), cut(top, clip.top, clip.bottom),
         cut(right, clip.left, clip.right), cut(bottom, clip.top, clip.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return {};
  return r;
}

struct Vec {
  double x, y;
};
Vec Minus(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

// Whether direction d lies in the arc of directions turning from lo to hi the way
// of positive cross products; the arc is less than a half turn.
bool InArc(Vec d, Vec lo, Vec hi) { return Cross(lo, d) >= 0 && Cross(d, hi) >= 0; }

// The common part of two arcs of less than a half turn, which is one arc or none.
bool IntersectArcs(Vec lo, Vec hi, Vec a, Vec b, Vec& outLo, Vec& outHi) {
  if (InArc(a, lo, hi))
    outLo = a;
  else if (InArc(lo, a, b))
    outLo = lo;
  else
    return false;
  if (InArc(b, lo, hi))
    outHi = b;
  else if (InArc(hi, a, b))
    outHi = hi;
  else
    return false;
  return true;
}

// The points of a polyline without those that lie within the tolerance of the
// path that goes past them. From the last point kept, each point left out allows
// the directions whose ray passes within the tolerance of it (an arc, found from
// the tangents to the circle of the tolerance around it); a point is left out
// while the direction to the point after it lies in every such arc and that point
// lies no nearer than any point left out, so each one left out projects onto the
// segment drawn instead, within the tolerance of it. One pass, no point looked at
// twice.
std::vector<PointF> Simplify(const std::vector<PointF>& points, double tolerance) {
  if (points.size() <= 2) return points;
  const double tolerance2 = tolerance * tolerance;
  std::vector<PointF> kept{points.front()};
  PointF from = points.front();
  bool narrowed = false;  // some point left out lies farther than the tolerance
  Vec lo{}, hi{};
  double farthest2 = 0;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const Vec v = Minus(points[i], from);
    const Vec d = Minus(points[i + 1], from);
    const double r2 = Dot(v, v);
    bool leaveOut = true;
    bool nextNarrowed = narrowed;
    Vec nextLo = lo, nextHi = hi;
    double nextFarthest2 = farthest2;
    if (r2 > tolerance2) {
      const double h = std::sqrt(r2 - tolerance2);
      const Vec tangentLo{v.x * h + v.y * tolerance, v.y * h - v.x * tolerance};
      const Vec tangentHi{v.x * h - v.y * tolerance, v.y * h + v.x * tolerance};
      if (!narrowed) {
        nextLo = tangentLo;
        nextHi = tangentHi;
      } else {
        leaveOut = IntersectArcs(lo, hi, tangentLo, tangentHi, nextLo, nextHi);
      }
      nextNarrowed = true;
      nextFarthest2 = std::max(farthest2, r2);
    }
    leaveOut =
        leaveOut && (!nextNarrowed || InArc(d, nextLo, nextHi)) && Dot(d, d) >= nextFarthest2;
    if (leaveOut) {
      narrowed = nextNarrowed;
      lo = nextLo;
      hi = nextHi;
      farthest2 = nextFarthest2;
    } else {
      kept.push_back(points[i]);
      from = points[i];
      narrowed = false;
      farthest2 = 0;
    }
  }
  kept.push_back(points.back());
  return kept;
}

struct ClipResult {
  PointF a, b;
  bool entered;  // a lies on the box's edge, the segment's start outside
  bool left;     // b lies on the box's edge, the segment's end outside
  double t0, t1;
};

// The part of the segment from a to b inside the box (Liang-Barsky); false when
// none. The box is not empty and b - a is finite.
template <typename Box>
bool ClipSegment(PointF a, PointF b, const Box& box, ClipResult& out) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  // Far points leave the cut points, and even the ends found inside, only roughly
  // where they belong; they are held inside.
  const auto inside = [&](PointF point) {
    return PointF{std::clamp(point.x, box.left, box.right),
                  std::clamp(point.y, box.top, box.bottom)};
  };
  out.a = inside(t0 > 0 ? PointF{a.x + t0 * dx, a.y + t0 * dy} : a);
  out.b = inside(t1 < 1 ? PointF{a.x + t1 * dx, a.y + t1 * dy} : b);
  out.entered = t0 > 0;
  out.left = t1 < 1;
  out.t0 = t0;
  out.t1 = t1;
  return true;
}

bool Finite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

void SvgCanvas::PathData::Append(char command, const std::string& numbers) {
  if (command == m_command) {
    if (numbers[0] != '-') m_text += ' ';
  } else {
    m_text += command;
    // Pairs after a moveto are linetos.
    m_command = command == 'M' ? 'L' : command;
  }
  m_text += numbers;
}

void SvgCanvas::PathData::MoveTo(long long x, long long y, bool force) {
  if (!force && m_written && x == m_x && y == m_y) {
    m_moved = false;
    return;
  }
  m_moved = true;
  m_moveX = x;
  m_moveY = y;
}

void SvgCanvas::PathData::LineTo(long long x, long long y) {
  if (m_moved) {
    if (x == m_moveX && y == m_moveY) return;
    m_command = 0;
    Append('M', Pair(m_moveX, m_moveY));
    m_x = m_moveX;
    m_y = m_moveY;
    m_moved = false;
    m_written = true;
  }
  if (!m_written || (x == m_x && y == m_y)) return;
  const long long dx = x - m_x, dy = y - m_y;
  struct Step {
    char command;
    std::string numbers;
  };
  Step steps[2];
  if (dy == 0) {
    steps[0] = {'H', FormatHundredths(x)};
    steps[1] = {'h', FormatHundredths(dx)};
  } else if (dx == 0) {
    steps[0] = {'V', FormatHundredths(y)};
    steps[1] = {'v', FormatHundredths(dy)};
  } else {
    steps[0] = {'L', Pair(x, y)};
    steps[1] = {'l', Pair(dx, dy)};
  }
  const auto cost = [&](const Step& s) {
    return s.numbers.size() + (s.command != m_command || s.numbers[0] != '-' ? 1 : 0);
  };
  const Step& step = cost(steps[1]) <= cost(steps[0]) ? steps[1] : steps[0];
  Append(step.command, step.numbers);
  m_x = x;
  m_y = y;
}

SvgCanvas::SvgCanvas(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_clip{0, 0, m_width, m_height} {}

void SvgCanvas::SetArea(const Rect& area) {
  m_originX = area.left;
  m_originY = area.top;
  m_clip = Intersect(area.left, area.top, area.right, area.bottom, Rect{0, 0, m_width, m_height});
}

std::string SvgCanvas::Document() {
  Flush();
  const std::string w = std::to_string(m_width), h = std::to_string(m_height);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  out += "<g font-family=\"";
  out += kFontFamily;
  out += "\" font-size=\"" + FontSize(1) + "\" xml:space=\"preserve\">\n";
  out += m_body;
  out += "</g>\n</svg>\n";
  return out;
}

void SvgCanvas::Flush() {
  FlushLines();
  FlushPixels();
}

void SvgCanvas::FlushLines() {
  if (m_lines.Empty()) return;
  m_body += "<path d=\"" + m_lines.Text() + "\"" + PenAttributes() + " fill=\"none\"/>\n";
  m_lines.Clear();
}

void SvgCanvas::EndPixelRun() {
  if (m_runLength <= 0) return;
  const std::string n = std::to_string(m_runLength);
  m_pixels += 'M';
  m_pixels += std::to_string(m_runX);
  m_pixels += ' ';
  m_pixels += std::to_string(m_runY);
  m_pixels += 'h';
  m_pixels += n;
  m_pixels += "v1h-";
  m_pixels += n;
  m_pixels += 'z';
  m_runLength = 0;
}

void SvgCanvas::FlushPixels() {
  if (!m_pixelsPending) return;
  EndPixelRun();
  m_body += "<path d=\"" + m_pixels + "\" fill=\"" + HexColor(m_pixelColor) + "\"/>\n";
  m_pixels.clear();
  m_pixelsPending = false;
  m_runLength = 0;
}

bool SvgCanvas::StrokeBox(Box& box) const {
  box = {static_cast<double>(m_clip.left), static_cast<double>(m_clip.top),
         static_cast<double>(m_clip.right), static_cast<double>(m_clip.bottom)};
  return m_clip.left < m_clip.right && m_clip.top < m_clip.bottom;
}

std::string SvgCanvas::PenAttributes() const {
  std::string out = " stroke=\"" + HexColor(m_penColor) + "\"";
  const std::string w = std::to_string(m_penWidth);
  if (m_penWidth != 1) out += " stroke-width=\"" + w + "\"";
  if (m_penStyle == PenStyle::Dot)
    out += " stroke-dasharray=\"" + w + "," + std::to_string(2 * m_penWidth) + "\"";
  return out;
}

void SvgCanvas::FillRect(const Rect& rect, Color color) {
  const Rect r = Intersect(static_cast<long long>(rect.left) + m_originX,
                           static_cast<long long>(rect.top) + m_originY,
                           static_cast<long long>(rect.right) + m_originX,
                           static_cast<long long>(rect.bottom) + m_originY, m_clip);
  if (r.Width() <= 0) return;
  Flush();
  m_body += "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) +
            "\" width=\"" + std::to_string(r.Width()) + "\" height=\"" +
            std::to_string(r.Height()) + "\" fill=\"" + HexColor(color) + "\"/>\n";
}

void SvgCanvas::SetPen(PenStyle style, Color color, int width) {
  // No pen is thinner than a pixel; none needs to be wider than any picture.
  width = std::clamp(width, 1, 1 << 16);
  if (style == m_penStyle && color == m_penColor && width == m_penWidth) return;
  FlushLines();
  m_penStyle = style;
  m_penColor = color;
  m_penWidth = width;
}

void SvgCanvas::MoveTo(int x, int y) {
  m_penX = x;
  m_penY = y;
}

void SvgCanvas::LineTo(int x, int y) {
  const int x0 = m_penX, y0 = m_penY;
  m_penX = x;
  m_penY = y;
  Box box;
  if ((x == x0 && y == y0) || !StrokeBox(box)) return;
  // The centres of the squares the raster's pen covers.
  const double shift = -((m_penWidth - 1) / 2) + m_penWidth / 2.0;
  const PointF a{static_cast<double>(x0) + m_originX + shift,
                 static_cast<double>(y0) + m_originY + shift};
  const PointF b{static_cast<double>(x) + m_originX + shift,
                 static_cast<double>(y) + m_originY + shift};
  ClipResult cut;
  if (!ClipSegment(a, b, box, cut)) return;
  const bool dotted = m_penStyle == PenStyle::Dot;
  if (dotted && cut.entered) {
    // The dashes keep the places they have on the whole line: the cut line starts
    // with the first dash that begins inside.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double period = 3.0 * m_penWidth;
    const double start = std::ceil(cut.t0 * length / period) * period;
    if (start >= cut.t1 * length) return;
    cut.a = {a.x + start / length * dx, a.y + start / length * dy};
  }
  FlushPixels();
  // A dotted line starts a subpath of its own, which starts the dashes afresh.
  m_lines.MoveTo(ToHundredths(cut.a.x), ToHundredths(cut.a.y), dotted);
  m_lines.LineTo(ToHundredths(cut.b.x), ToHundredths(cut.b.y));
}

void SvgCanvas::Polyline(std::span<const PointF> points) {
  Flush();
  Box box;
  if (points.size() < 2 || !StrokeBox(box)) return;
  const double shift = m_penWidth / 2.0 - (m_penWidth - 1) / 2 - 0.5;
  const auto at = [&](std::size_t i) {
    return PointF{points[i].x + m_originX + shift, points[i].y + m_originY + shift};
  };

  PathData path;
  std::vector<PointF> run;  // the subpath inside the box being gathered
  const auto endRun = [&] {
    if (run.size() >= 2) {
      const std::vector<PointF> kept = Simplify(run, kSimplifyTolerance);
      path.MoveTo(ToHundredths(kept[0].x), ToHundredths(kept[0].y), true);
      for (std::size_t i = 1; i < kept.size(); ++i)
        path.LineTo(ToHundredths(kept[i].x), ToHundredths(kept[i].y));
    }
    run.clear();
  };
  const auto piece = [&](PointF a, PointF b) {
    ClipResult cut;
    if (!ClipSegment(a, b, box, cut)) {
      endRun();
      return;
    }
    // A piece that comes in from outside follows one that went out or stayed out.
    if (run.empty()) run.push_back(cut.a);
    run.push_back(cut.b);
    if (cut.left) endRun();
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    const PointF a = at(i - 1), b = at(i);
    if (!Finite(a) || !Finite(b)) {
      endRun();
      continue;
    }
    if (std::isfinite(b.x - a.x) && std::isfinite(b.y - a.y)) {
      piece(a, b);
    } else {
      // Points at opposite ends of the doubles' range: two halves, each one's
      // extent finite.
      const PointF middle{a.x * 0.5 + b.x * 0.5, a.y * 0.5 + b.y * 0.5};
      piece(a, middle);
      piece(middle, b);
    }
  }
  endRun();
  if (path.Empty()) return;
  m_body += "<path d=\"" + path.Text() + "\"" + PenAttributes() + " fill=\"none\"/>\n";
}

void SvgCanvas::SetPixel(int x, int y, Color color) {
  const long long px = static_cast<long long>(x) + m_originX;
  const long long py = static_cast<long long>(y) + m_originY;
  if (px < m_clip.left || px >= m_clip.right || py < m_clip.top || py >= m_clip.bottom) return;
  FlushLines();
  if (m_pixelsPending && m_pixelColor != color) FlushPixels();
  m_pixelsPending = true;
  m_pixelColor = color;
  if (m_runLength > 0 && py == m_runY && px == static_cast<long long>(m_runX) + m_runLength) {
    ++m_runLength;
    return;
  }
  EndPixelRun();
  m_runX = static_cast<int>(px);
  m_runY = static_cast<int>(py);
  m_runLength = 1;
}

void SvgCanvas::SetFontScale(double scale) {
  // A scale that is no size at all keeps the plain font; a huge one is held to a
  // size a picture can show.
  m_fontScale = std::isfinite(scale) && scale > 0 ? std::min(scale, 1000.0) : 1.0;
}

void SvgCanvas::SetTextColor(Color color) { m_textColor = color; }

void SvgCanvas::WriteText(long long x, int baseline, std::string_view line,
                          std::string_view anchor) {
  std::string content;
  while (!line.empty()) {
    const Utf8Char c = ReadUtf8Char(line);
    const std::string_view bytes = line.substr(0, c.bytes);
    line.remove_prefix(c.bytes);
    // Characters XML 1.0 does not allow, and the other controls, are left out.
    if (IsControl(c.code) || c.code == 0xFFFE || c.code == 0xFFFF) continue;
    if (c.code == 0xFFFD && c.bytes == 1) {
      content += "\xEF\xBF\xBD";
      continue;
    }
    switch (c.code) {
      case '&':
        content += "&amp;";
        break;
      case '<':
        content += "&lt;";
        break;
      case '>':
        content += "&gt;";
        break;
      case '"':
        content += "&quot;";
        break;
      default:
        content += bytes;
    }
  }
  if (content.empty()) return;
  m_body += "<text x=\"" + FormatHundredths(x) + "\" y=\"" + std::to_string(baseline) + "\"";
  if (m_textColor != Color{}) m_body += " fill=\"" + HexColor(m_textColor) + "\"";
  const std::string size = FontSize(m_fontScale);
  if (size != FontSize(1)) m_body += " font-size=\"" + size + "\"";
  if (!anchor.empty()) {
    m_body += " text-anchor=\"";
    m_body += anchor;
    m_body += "\"";
  }
  m_body += ">" + content + "</text>\n";
}

void SvgCanvas::TextOut(int x, int y, std::string_view text) {
  const long long px = static_cast<long long>(x) + m_originX;
  const long long py = static_cast<long long>(y) + m_originY;
  if (px < m_clip.left || px >= m_clip.right || py < m_clip.top || py >= m_clip.bottom) return;
  Flush();
  const std::size_t fits = PlotTextFit(text, m_fontScale, static_cast<int>(m_clip.right - px));
  WriteText(px * 100, static_cast<int>(py) + PlotTextAscent(m_fontScale), text.substr(0, fits), {});
}

void SvgCanvas::DrawText(const Rect& box, std::string_view text, TextAlign align) {
  const long long top = static_cast<long long>(box.top) + m_originY;
  const Rect clip = Intersect(static_cast<long long>(box.left) + m_originX, top,
                              static_cast<long long>(box.right) + m_originX,
                              static_cast<long long>(box.bottom) + m_originY, m_clip);
  if (clip.Width() <= 0) return;
  Flush();
  const int height = TextHeight();
  const int ascent = PlotTextAscent(m_fontScale);
  long long lineTop = top;
  for (;;) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (lineTop >= clip.bottom) break;
    if (lineTop >= clip.top) {
      const std::string_view part = line.substr(0, PlotTextFit(line, m_fontScale, clip.Width()));
      const int baseline = static_cast<int>(lineTop) + ascent;
      switch (align) {
        case TextAlign::Left:
          WriteText(clip.left * 100LL, baseline, part, {});
          break;
        case TextAlign::Center:
          WriteText((static_cast<long long>(clip.left) + clip.right) * 50, baseline, part,
                    "middle");
          break;
        case TextAlign::Right:
          WriteText(clip.right * 100LL, baseline, part, "end");
          break;
      }
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    lineTop += height;
  }
}

int SvgCanvas::TextWidth(std::string_view text) { return PlotTextWidth(text, m_fontScale); }

int SvgCanvas::TextHeight() { return PlotTextHeight(m_fontScale); }

}  // namespace ostrel::ui
