#include "plotlib/text/annotated_line.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/text/utf8_text.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/core/messages.hpp"
#include "plotlib/text/number_helpers.hpp"
#include "plotlib/text/text_state.hpp"

namespace plotlib {
namespace {

constexpr double kEndSignal = -999.0;
constexpr double kPitch = static_cast<double>(1.414f);          // character pitch per height
constexpr double kQuarterTurn = static_cast<double>(0.785398f);   // pi / 4
constexpr double kRoundedPi = 3.141592654;
constexpr double kRoundedHalfPi = 1.570796327;
constexpr double kRoundedThreeHalfPi = 4.712388981;
constexpr double kJoin = 0.0001;
constexpr std::size_t kMaxHeld = 1000;
// Far more texts than one segment on any sheet carries (200 texts of the
// smallest spacing run for metres of paper); it only stops a line
// whose coordinates are so large that a character no longer moves the pen.
constexpr int kMaxTextsPerCall = 200;

using Pt = AnnotatedLine::Point;

double distance_sq(Pt a, Pt b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

void draw_plain(PlotContext& ctx, Pt a, Pt b) { hpplin(ctx, a.x, a.y, b.x, b.y); }

void draw_held_plain(PlotContext& ctx) {
  AnnotatedLine& held = ctx.text_along_line;
  for (std::size_t j = 0; j + 1 < held.points.size(); ++j) draw_plain(ctx, held.points[j], held.points[j + 1]);
  held.points.clear();
  held.lengths.clear();
}

// The characters of the text along lines, of its first `count` bytes: a
// character of several bytes is one.
std::vector<std::string_view> line_characters(const TextLine& line) {
  const std::string_view text =
      std::string_view(line.text).substr(0, static_cast<std::size_t>(std::max(line.count, 0)));
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = platform::text_character(text, at).length;
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

double needed_chord(const PlotContext& ctx) {
  const TextLine& line = ctx.store.text_line;
  const double reach =
      line.height * static_cast<double>(line_characters(line).size()) * kPitch + line.distance;
  return reach * reach;
}

// Lays one text along the held polyline from the plain run's end. Returns
// false after error 1; otherwise `end` is the end point of the text and
// `next` the index of the first held point beyond it.
bool lay_text(PlotContext& ctx, Pt& end, std::size_t& next) {
  AnnotatedLine& held = ctx.text_along_line;
  const TextLine& line = ctx.store.text_line;
  auto& p = held.points;
  const double factor = held.lengths[0] > 0 ? line.distance / held.lengths[0] : 0.0;
  Pt t{p[0].x + factor * (p[1].x - p[0].x), p[0].y + factor * (p[1].y - p[0].y)};
  if (line.distance > 0) draw_plain(ctx, p[0], t);

  const double a = angler(t.x, t.y, p.back().x, p.back().y);
  const bool backwards = a > kRoundedHalfPi && a < kRoundedThreeHalfPi;
  const std::vector<std::string_view> characters = line_characters(line);
  const int count = static_cast<int>(characters.size());
  int step = 1;
  if (backwards) {
    held.character = count + 1;
    step = -1;
  }
  const double c = line.height * kPitch;
  std::size_t j0 = 1;
  for (int i = 0; i < count; ++i) {
    std::size_t j = j0;
    while (j < p.size() && distance_sq(p[j], t) <= c * c) ++j;
    if (j == p.size()) {
      hperr(ctx.messages, 1);
      held.failed = true;
      return false;
    }
    j0 = j;
    const double dx = p[j].x - p[j - 1].x;
    const double dy = p[j].y - p[j - 1].y;
    const double s = std::hypot(dx, dy);
    const Pt u{dx / s, dy / s};
    const Pt v{-u.y, u.x};
    const Pt r{p[j].x - t.x, p[j].y - t.y};
    const double q = r.x * v.x + r.y * v.y;
    double w = std::sqrt(std::abs(c * c - q * q));
    if (r.x * dx + r.y * dy < 0) w = -w;
    const Pt end_point{t.x + q * v.x + w * u.x, t.y + q * v.y + w * u.y};
    const Pt centre{(t.x + end_point.x) / 2, (t.y + end_point.y) / 2};
    double theta = angler(t.x, t.y, end_point.x, end_point.y);
    if (backwards) theta += kRoundedPi;
    const double corner = c / 2;
    const Pt start{centre.x - corner * std::cos(theta + kQuarterTurn),
                   centre.y - corner * std::sin(theta + kQuarterTurn)};
    held.character += step;
    const int k = held.character;
    if (k >= 1 && k <= count) hpchar(ctx, characters[static_cast<std::size_t>(k - 1)], theta, start.x, start.y);
    t = end_point;
    ++held.drawn;
  }
  end = t;
  next = j0;
  return true;
}

}  // namespace

void hpanlt(PlotContext& ctx, double length, double x1, double y1, double x2, double y2) {
  ctx.txtinf.text_length = 1;
  AnnotatedLine& held = ctx.text_along_line;
  TextLine& line = ctx.store.text_line;
  if (held.failed) {
    // The text that met error 1 starts again from its plain run.
    held.failed = false;
    held.character = 0;
    held.drawn = 0;
  }

  if (std::abs(length - kEndSignal) <= 0.00001) {
    if (held.points.empty()) return;
    draw_held_plain(ctx);
    held.character = 0;
    held.drawn = 0;
    line.distance = line.spacing;
    return;
  }

  const Pt a{x1, y1};
  const Pt b{x2, y2};
  // Without a text size or a text nothing can be laid: the line is plain.
  if (!(line.height > 0) || line.count <= 0) {
    draw_held_plain(ctx);
    draw_plain(ctx, a, b);
    return;
  }

  if (!held.points.empty()) {
    const Pt last = held.points.back();
    if (!(std::abs(x1 - last.x) < kJoin && std::abs(y1 - last.y) < kJoin)) draw_held_plain(ctx);
  }
  if (held.points.empty()) {
    if (length < line.distance) {
      draw_plain(ctx, a, b);
      line.distance -= length;
      return;
    }
    held.needed_chord = needed_chord(ctx);
    held.points.push_back(a);
  }
  held.points.push_back(b);
  held.lengths.push_back(length);
  if (held.lengths.size() > kMaxHeld) {
    draw_plain(ctx, held.points[0], held.points[1]);
    held.points.erase(held.points.begin());
    held.lengths.erase(held.lengths.begin());
  }

  for (int texts = 0; distance_sq(held.points.back(), held.points.front()) >= held.needed_chord; ++texts) {
    if (texts == kMaxTextsPerCall) {
      draw_held_plain(ctx);
      return;
    }
    Pt current;
    std::size_t next = 0;
    if (!lay_text(ctx, current, next)) return;
    line.distance = line.spacing;
    held.character = 0;
    held.drawn = 0;
    auto& p = held.points;
    while (next < p.size() && std::sqrt(distance_sq(current, p[next])) <= line.distance) {
      const double piece = std::sqrt(distance_sq(current, p[next]));
      draw_plain(ctx, current, p[next]);
      line.distance -= piece;
      current = p[next];
      ++next;
    }
    if (next == p.size()) {
      p.clear();
      held.lengths.clear();
      return;
    }
    // The rest of the polyline from the current point on.
    std::vector<Pt> points{current};
    std::vector<double> lengths{std::sqrt(distance_sq(current, p[next]))};
    points.insert(points.end(), p.begin() + static_cast<std::ptrdiff_t>(next), p.end());
    lengths.insert(lengths.end(), held.lengths.begin() + static_cast<std::ptrdiff_t>(next), held.lengths.end());
    p = std::move(points);
    held.lengths = std::move(lengths);
    held.needed_chord = needed_chord(ctx);
  }
}

}  // namespace plotlib
