/*
 * Draws text as pen moves taken from the stroke fonts, and measures where such text falls.
 * marked_text turns the given UTF-8 text into the ASCII string the fonts draw, adds "&" marks
 * where the font pair swaps, and records which given character each byte stands for. hpchrs walks
 * that string, placing each character through a Cell transform, and draw_character turns its
 * stroke list into pen moves, handing curve sections to hptxcv. stroke_cells repeats the same
 * stepping without drawing, and clptxt finds the run of equal-width cells that lies inside the
 * window.
 */
#include "plotlib/text/stroke_text.hpp"

#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "platform/text/utf8_text.hpp"
#include "plotlib/drawing/clipping.hpp"
#include "plotlib/core/device_switch.hpp"
#include "plotlib/fonts/stroke_fonts.hpp"
#include "plotlib/geometry/general_curve.hpp"
#include "plotlib/text/device_text.hpp"

namespace plotlib {
namespace {

constexpr double kGap = 0.3;           // widths between two characters, beyond the advance
constexpr double kStackStep = 1.3;     // heights between two stacked characters
constexpr double kCurveFlatness = static_cast<double>(0.32f);
constexpr double kSamePoint = 0.003;   // world units within which a section starts at the pen

bool is_small_letter(char ch) { return ch >= 'a' && ch <= 'z'; }
char capital(char ch) { return is_small_letter(ch) ? static_cast<char>(ch - 'a' + 'A') : ch; }

// The step from a character's cell to the next, in character widths.
double character_step(int code, int font_code, double gap) {
  // The font's advance for the code is divided by 3000 and the gap is added: with the default gap
  // of 0.3, an advance of 3000 steps 1.3 widths.
  return fonts::hpchsp(code, fonts::advance_font_of(font_code)) / 3000.0 + gap;
}

// Script capitals (font 10) start exactly at their cell and join the next
// letter: the start of their first stroke, or nothing for another character.
const float* joined_start(int font, int code, std::span<const float> list) {
  // A stroke list opens with an operation and a count, so at least four floats are needed before
  // its first point (u, v), at index 2, can be read.
  if (font == 10 && code >= fonts::kFirstCapitalCode && code <= fonts::kLastCapitalCode && list.size() >= 4)
    return list.data() + 2;
  return nullptr;
}

// The cell transform of one text: a stroke point (u, v) of the character
// whose cell starts at (xc, yc) to world coordinates.
struct Cell {
  double kx, ky, width, height, tangent, c, s;

  // u runs along the baseline in widths and v runs up in heights, and the slant adds
  // v·height·tangent along the baseline; shift is taken off x only. At angle 0 the point (1, 1)
  // with no shift lands at xc + kx·(width + height·tangent), which is the far corner that hpchrs
  // tests.
  [[nodiscard]] double x(double xc, double u, double v, double shift) const {
    return xc + kx * (u * width * c - v * height * s + v * height * tangent * c - shift);
  }
  [[nodiscard]] double y(double yc, double u, double v) const {
    return yc + ky * (u * width * s + v * height * c + v * height * tangent * s);
  }
};

// Each command is an operation, a point count and that many (u, v) pairs. Operation 0 ends the
// list, 3 and 4 are chains of quadratic sections, 1 draws to each point and any other value moves
// there with the pen up. A negative count, or a command that runs past the list, stops drawing.
void draw_character(PlotContext& ctx, std::span<const float> list, const Cell& cell, double xc, double yc,
                    double shift) {
  auto world = [&](std::size_t at) {
    const double u = list[at];
    const double v = list[at + 1];
    return std::pair{cell.x(xc, u, v, shift), cell.y(yc, u, v)};
  };
  std::size_t i = 0;
  while (i + 1 < list.size()) {
    const int operation = static_cast<int>(list[i]);
    if (operation == 0) return;
    const int count = static_cast<int>(list[i + 1]);
    if (count < 0 || i + 2 + 2 * static_cast<std::size_t>(count) > list.size()) return;
    const std::size_t points = i + 2;
    if (operation == 3 || operation == 4) {
      // Neighbouring sections share their end points: section k uses points 2k, 2k+1 (the control
      // point) and 2k+2. Five points give (10 − 1) / 4 = 2 sections, and four points give 1, which
      // leaves the last point unused.
      const int sections = (2 * count - 1) / 4;
      for (int k = 0; k < sections; ++k) {
        const auto [x1, y1] = world(points + 4 * static_cast<std::size_t>(k));
        const auto [xm, ym] = world(points + 4 * static_cast<std::size_t>(k) + 2);
        const auto [x3, y3] = world(points + 4 * static_cast<std::size_t>(k) + 4);
        hptxcv(ctx, x1, y1, x3, y3, xm, ym);
      }
    } else {
      const int pen = operation == 1 ? kPenDown : kPenUp;
      for (int k = 0; k < count; ++k) {
        const auto [px, py] = world(points + 2 * static_cast<std::size_t>(k));
        hpgplt(ctx, px, py, pen);
      }
    }
    i = points + 2 * static_cast<std::size_t>(count);
  }
}

}  // namespace

namespace {

// The text as the fonts draw it (mark_case_changes), and for each of its
// characters where the character of the given text it stands for starts;
// kMark for an "&" put in.
constexpr std::size_t kMark = std::string::npos;
struct MarkedText {
  std::string work;
  // Holds one entry per byte of work: the byte offset in the given text of the character that byte
  // stands for, or kMark for an inserted "&".
  std::vector<std::size_t> from;
};

MarkedText marked_text(std::string_view text) {
  // The fonts hold ASCII only: "ü" is drawn as "u", "東" as "?".
  std::string ascii;
  std::vector<std::size_t> from;
  for (std::size_t at = 0; at < text.size();) {
    const platform::TextCharacter c = platform::text_character(text, at);
    for (const char ch : ascii_stand_in(c.code)) {
      ascii += ch;
      from.push_back(at);
    }
    at += c.length;
  }
  MarkedText m;
  // A text that already holds an "&" keeps its own marks. Its letters are only capitalised and no
  // marks are added, so from stays parallel to work.
  if (ascii.find('&') != std::string::npos) {
    for (char ch : ascii) m.work += capital(ch);
    m.from = std::move(from);
    return m;
  }
  bool in_small = false;
  // An "&" goes in at every change between small letters and anything else. The first mark appears
  // only when the text opens with a small letter, so "ab" gives "&AB" with no closing mark.
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    if (is_small_letter(ascii[i]) != in_small) {
      m.work += '&';
      m.from.push_back(kMark);
      in_small = !in_small;
    }
    m.work += capital(ascii[i]);
    m.from.push_back(from[i]);
  }
  return m;
}

}  // namespace

std::string mark_case_changes(std::string_view text) { return marked_text(text).work; }

void hpchrs(PlotContext& ctx, std::string_view text, double angle, double x, double y, bool stacked) {
  const std::string work = mark_case_changes(text);
  ctx.txtinf.text_length = static_cast<int>(work.size());
  int f1 = ctx.txtinf.font;
  int f2 = ctx.txtinf.second_font;
  double gap = kGap;
  double shift = 0;

  const double turned = stacked ? angle + std::numbers::pi / 2 : angle;
  const Cell cell{ctx.store.scale_x / 1000, ctx.store.scale_y / 1000,   ctx.store.char_width,
                  ctx.store.char_height,    std::tan(ctx.store.slant), std::cos(turned),
                  std::sin(turned)};
  const double w = cell.width;
  const double h = cell.height;
  const double t = cell.tangent;
  // Stacked characters are turned a quarter turn, but they step along the unturned angle. The step
  // comes before each character, so the first one already sits one step from (x, y).
  const double stack_x = cell.kx * kStackStep * h * std::cos(angle);
  const double stack_y = cell.ky * kStackStep * h * std::sin(angle);

  double xc = x;
  double yc = y;
  for (char ch : work) {
    if (ch == '&') {
      std::swap(f1, f2);
      shift = 0;
      gap = kGap;
      continue;
    }
    const int code = fonts::character_code(ch);
    if (stacked) {
      xc += stack_x;
      yc += stack_y;
    }
    int outside = 0;
    // The test point is the cell's far corner, (1, 1) in Cell terms without shift; the character
    // is drawn only when chpnt leaves `outside` at zero.
    chpnt(ctx.store, xc + cell.kx * (w * cell.c - h * cell.s + h * t * cell.c),
          yc + cell.ky * (h * cell.c + w * cell.s + h * t * cell.s), outside);
    if (outside == 0) {
      const int font = fonts::stroke_font_of(f1);
      const std::span<const float> list = fonts::stroke_list(font, code);
      // A joining script capital is moved back so that its first stroke starts at the cell start,
      // and the gap drops to 0. Both stay that way until the next "&" or the next such capital.
      if (const float* first = joined_start(font, code, list)) {
        const double uf = first[0];
        const double vf = first[1];
        shift = uf * w * cell.c - vf * h * cell.s + vf * h * t * cell.c;
        gap = 0;
      }
      draw_character(ctx, list, cell, xc, yc, shift);
    }
    if (!stacked) {
      // An undrawn character still steps, so the characters after it keep their places.
      const double step = character_step(code, f1, gap);
      xc += cell.kx * w * cell.c * step;
      yc += cell.ky * w * cell.s * step;
    }
  }
}

std::vector<CharacterCell> stroke_cells(const PlotContext& ctx, std::string_view text) {
  std::vector<CharacterCell> cells;
  int f1 = ctx.txtinf.font;
  int f2 = ctx.txtinf.second_font;
  double gap = kGap;
  bool small = false;
  double at = 0;
  const MarkedText m = marked_text(text);
  for (std::size_t i = 0; i < m.work.size(); ++i) {
    const char ch = m.work[i];
    if (ch == '&') {
      std::swap(f1, f2);
      gap = kGap;
      small = !small;
      continue;
    }
    const int code = fonts::character_code(ch);
    const int font = fonts::stroke_font_of(f1);
    if (joined_start(font, code, fonts::stroke_list(font, code)) != nullptr) gap = 0;
    const double step = character_step(code, f1, gap);
    const std::size_t from = m.from[i];
    if (i > 0 && m.from[i - 1] == from) {
      cells.back().step += step;  // the next letter of a stand-in ("ss" for "ß")
    } else if (const platform::TextCharacter given = platform::text_character(text, from); given.code >= 0x80) {
      cells.push_back({std::string(text.substr(from, given.length)), at, step});
    } else {
      cells.push_back({std::string(1, small && ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch), at,
                       step});
    }
    at += step;
  }
  return cells;
}

// The curve is m + a·t² + b·(1 − t)², so t = 1 gives (x1, y1) and t = 0 gives (x3, y3); t runs
// down from 1.
void hptxcv(PlotContext& ctx, double x1, double y1, double x3, double y3, double xm, double ym) {
  const double ax = x1 - xm;
  const double ay = y1 - ym;
  const double bx = x3 - xm;
  const double by = y3 - ym;
  const double a = ax * ax + ay * ay;
  const double c = bx * bx + by * by;
  const double b = 2 * (ax * bx + ay * by);
  // The cross product is 0 exactly when the three points lie on one line, and then only the final
  // line to (x3, y3) is drawn.
  const double d = std::abs(ax * by - ay * bx) / kCurveFlatness;
  // The pen is lifted to the start only when the last position is more than kSamePoint away, so
  // joined sections draw unbroken.
  if (std::abs(ctx.worka1.last_x - x1) > kSamePoint || std::abs(ctx.worka1.last_y - y1) > kSamePoint) {
    hpgplt(ctx, x1, y1, kPenUp);
  }
  if (d > 0) {
    double t = 1;
    for (;;) {
      const double s1 = geometry::h2(a, b, c, d, t);
      const double s2 = geometry::h2(a, b, c, d, t - s1);
      // Each step is the mean of h2 taken at t and at t − s1. Drawing stops once t drops below 0,
      // and (x3, y3) always closes the section.
      t -= (s1 + s2) / 2;
      if (t < 0) break;
      hpgplt(ctx, xm + ax * t * t + bx * (1 - t) * (1 - t), ym + ay * t * t + by * (1 - t) * (1 - t), kPenDown);
    }
  }
  hpgplt(ctx, x3, y3, kPenDown);
}

VisibleRun clptxt(const PlotContext& ctx, int n, double angle, double x, double y, float slant, float height,
                  float width) {
  const double kx = ctx.store.scale_x / 1000;
  const double ky = ctx.store.scale_y / 1000;
  const double h = height;
  const double w = width;
  const double t = std::tan(static_cast<double>(slant));
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double corners[4][2] = {{0, 0},
                                {kx * w * c, ky * w * s},
                                {kx * (w * c - h * s + h * t * c), ky * (h * c + w * s + h * t * s)},
                                {kx * (h * t * c - h * s), ky * (h * c + h * t * s)}};
  VisibleRun run;
  double xc = x;
  double yc = y;
  for (int i = 1; i <= n; ++i) {
    int outside = 0;
    for (const auto& corner : corners) chpnt(ctx.store, xc + corner[0], yc + corner[1], outside);
    if (outside == 0) {
      if (run.first == 0) {
        run.first = i;
        run.xs = xc;
        run.ys = yc;
      }
      run.last = i;
    } else if (run.last > 0) {
      break;
    }
    xc += kx * w * c;
    yc += ky * w * s;
  }
  return run;
}

}  // namespace plotlib
