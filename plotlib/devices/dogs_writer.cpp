/*
 * Writes DOGS macro commands for a drawing. The DeviceWriter hooks turn world points into
 * area-relative single-precision coordinates and call the emitters (dplots, dscale, dplot, dpen or
 * dstyle, dogarc, darc3p, dsymbl, dogsym, dogfit), each of which writes command lines. A drawing
 * opens with dplots, each area with dscale, and end_drawing closes any open curve and writes the
 * end block through dplot's special pen values. Member state carries the open polyline (its last
 * point and line_open_), the line type, the text angle, the first area's origin, the last pen and
 * the open best-fit curve. Later lines are written relative to this state, so the calls must come
 * in this order.
 */
#include "plotlib/devices/dogs_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/text/utf8_text.hpp"
#include "plotfiles/fields.hpp"
#include "plotlib/devices/arc_clip.hpp"
#include "plotlib/drawing/clipping.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/text/device_text.hpp"
#include "plotlib/text/hardware_text.hpp"

namespace plotlib {

using plotfiles::Line;

namespace {

// Every '/' becomes "//", so "A/B" turns into "A//B"; used for texts written between the slashes
// of a T=/.../ line.
std::string doubled_slashes(std::string_view text) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '/') out += '/';
  }
  return out;
}

// Only blanks are trimmed; a text that is empty or all blanks gives an empty view.
std::string_view trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

void DogsWriter::xy(float x, float y) { put(Line().a("X=").fw(x, 12, 4).a(" ,Y=").fw(y, 12, 4).str()); }

// Resets the per-macro state, so the first dscale takes the first-area branch and the first draw
// has no point to start from.
void DogsWriter::dplots(std::string_view version) {
  first_area_done_ = false;
  last_x_ = last_y_ = kNoPoint;
  line_open_ = false;
  last_text_angle_ = 0;
  put("START/" + plotfiles::format_a(version, 6));
  for (const std::string_view item : {"REM", "REM   ZAZIV PARAMETRIC SYMBOL", "REM", "TE29", "FA10", "FA12", "FA29",
                                      "TE21", "N=0.0", "LT1", "LT9", "LN23", "T=//"})
    put(item);
}

void DogsWriter::dscale(float offset_x, float scale, float offset_y, int area, bool prompt, bool set_scale) {
  const auto view_prompt = [&] {
    put(Line().a("PROMPT Enter VIEW NO. for OSKA area ").iw(area, 2).a(":").str());
    put("ST/N NVIEW");
    put("VS2");
    put("N=NVIEW");
  };
  // The first area's sheet offset becomes the origin, and later areas are placed relative to it: a
  // first offset_x of 100 and a later one of 350 give "XORIGIN1 + (   250.0)".
  if (!first_area_done_) {
    first_area_done_ = true;
    first_x_ = offset_x;
    first_y_ = offset_y;
    view_prompt();
    for (const std::string_view item :
         {"FA2", "AC", "PROMPT The lower left cnr will be 10mm in and 10mm up from the bottom",
          "PROMPT Do you wish to change this (Y/N)?", "ST/T ANS", "IF (ANS.EQ./Y/) GO CHANGE",
          "IF (ANS.EQ./y/) GO CHANGE", "LET XORIGIN1=10.0", "LET YORIGIN1=10.0", "GO CONT", "*CHANGE",
          "PROMPT Position cursor at lower left corner", "STORE/C XORIGIN1,YORIGIN1", "*CONT", "FA2",
          "X=XORIGIN1,Y=YORIGIN1", "FA11", "FA14"})
      put(item);
  } else {
    if (prompt) view_prompt();
    for (const std::string_view item : {"FA2", "AC", "FA10", "FA12", "FA2"}) put(item);
    put(Line()
            .a("X=XORIGIN1 + (")
            .fw(offset_x - first_x_, 8, 1)
            .a(") ,Y=YORIGIN1 + (")
            .fw(offset_y - first_y_, 8, 1)
            .a(")")
            .str());
    put("FA11");
    put("FA14");
  }
  if (set_scale) {
    put("VS28");
    // Scales below 1000 are written as 100 to the rounded scale times 100, so 250.5 gives 25050;
    // larger scales are written as 1 to the rounded scale, so 2500 gives 2500.
    if (scale < 1000.0f) put(Line().a("T=/100//").a(plotfiles::format_i_wide(std::llround(scale * 100.0f), 8)).a("/").str());
    else put(Line().a("T=/1//").a(plotfiles::format_i_wide(std::llround(scale), 6)).a("/").str());
  }
}

void DogsWriter::dplot(float x, float y, int pen) {
  // The two end values write their closing block and return at once, leaving the point state
  // untouched.
  if (pen == kEndWithStyles) {
    for (const std::string_view item :
         {"GEN6", "LST1", "T=/1/", "PROMPT COMPLETED: Edit Symbols OFF, Line Style 1 Now Set", "FAC2", "ACC", "MAN14",
          "END"})
      put(item);
    return;
  }
  if (pen == kEndWithoutStyles) {
    for (const std::string_view item : {"FA18", "LT1", "LT9",
                                        "PROMPT COMPLETED: Edit Symbols OFF, Line Type 1, Intensity 1 now set", "FA2",
                                        "AC", "FA29", "SY24", "END"})
      put(item);
    return;
  }
  // Any other value carries a line type of |pen| - 2, written only when it changes. Pen -7, for
  // example, sets type 5 and is then handled as -2: draw, then end the line.
  if (pen != 2 && pen != -2 && pen != 3 && pen != -3) {
    const int type = std::abs(pen) - 2;
    if (type != line_type_) {
      put(Line().a("LT").iw(type, 2).str());
      line_type_ = type;
    }
    pen = pen < 0 ? -2 : 2;
  }
  if (pen == 2 || pen == -2) {
    // A draw with no previous point draws nothing; it only leaves the line closed.
    if (last_x_ == kNoPoint || last_y_ == kNoPoint) {
      // Nothing to draw from: the point starts the next line.
      line_open_ = false;
    } else {
      const float dx = x - last_x_, dy = y - last_y_;
      // A new polyline opens with LN1 and its absolute start point, and each later point is
      // written as an offset from the one before. A zero-length step writes nothing but still
      // leaves the line open.
      if (!line_open_) {
        put("LN1");
        xy(last_x_, last_y_);
      }
      if (dx != 0.0f || dy != 0.0f) xy(dx, dy);
      line_open_ = true;
    }
  } else {
    // A move keeps the polyline open only when it lands within 0.001 of the last point. A move
    // from kNoPoint is always far away, so it closes the line.
    line_open_ = std::fabs(x - last_x_) <= 0.001f && std::fabs(y - last_y_) <= 0.001f;
  }
  last_x_ = x;
  last_y_ = y;
  // A negative pen ends the line with FA2 and the absolute point. The last point then becomes (0,
  // 0), so a draw right after this opens a new LN1 line from there.
  if (pen < 0) {
    put("FA2");
    xy(x, y);
    last_x_ = last_y_ = 0.0f;
    line_open_ = false;
  }
}

void DogsWriter::dpen(std::string_view line_type) {
  // The line type is padded to four characters, and the open polyline ends so the next draw opens
  // a fresh LN1.
  put(plotfiles::format_a(line_type, 4));
  end_line();
}

void DogsWriter::dstyle(int line_type, int pen_code, int ink) {
  put("LST1");
  end_line();
  // The first entry matching all three values gives the style name; when none matches, the table
  // title is used instead.
  std::string_view name = trimmed(styles_.title);
  for (const auto& e : styles_.entries) {
    if (e.line_type == line_type && e.pen_code == pen_code && e.ink == ink) {
      name = trimmed(e.name);
      break;
    }
  }
  put("T=/" + doubled_slashes(name) + "/");
}

void DogsWriter::dogarc(float sx, float sy, float cx, float cy, float sweep_degrees, float ex, float ey) {
  // A polyline holding the centre (absolute), the start as an offset from the centre, and the
  // sweep in degrees. The arc end becomes the last point with the line closed, so a following draw
  // opens LN1 at the arc end.
  put("LN5");
  xy(cx, cy);
  xy(sx - cx, sy - cy);
  put(Line().a("A=").fw(sweep_degrees, 12, 7).str());
  last_x_ = ex;
  last_y_ = ey;
  line_open_ = false;
}

void DogsWriter::darc3p(float x1, float y1, float xm, float ym, float x2, float y2) {
  // A three-point arc: the start is absolute, and the middle and end points are each offsets from
  // the point before.
  put("LN6");
  xy(x1, y1);
  xy(xm - x1, ym - y1);
  xy(x2 - xm, y2 - ym);
  end_line();
}

void DogsWriter::text_part(std::string_view type_word, float x, float y, std::string_view escaped) {
  put("TE6");
  put(type_word);
  put("TE17");
  xy(x, y);
  put("T=/" + std::string(escaped) + "/");
}

void DogsWriter::dsymbl(float x, float y, float size, std::string_view text, float angle, int count) {
  // A negative count marks slanted text and selects TE10; its magnitude caps the number of bytes
  // taken from the text.
  const std::string_view type_word = count < 0 ? "TE10" : "TE9 ";
  count = std::abs(count);
  const std::string escaped = doubled_slashes(text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(count))));
  // The angle is written only when it changes; dplots resets it to 0 for each macro.
  if (angle != last_text_angle_) {
    put("TE21");
    put(Line().a("N=").fw(angle, 12, 4).str());
    last_text_angle_ = angle;
  }
  // The size in mm becomes metres and is clamped: 3.5 gives 0.0035, and 2000 gives 1.0.
  const float height = std::clamp(0.001f * size, 0.0001f, 1.0f);
  put("TE8");
  put("N=6");
  put(Line().a("N=").fw(height, 12, 7).str());
  constexpr size_t kPart = 75;
  // Texts of up to 75 bytes, counted after the slashes are doubled, go out in a single part.
  if (escaped.size() <= kPart) {
    text_part(type_word, x, y, escaped);
    return;
  }
  // Neither a doubled slash nor a UTF-8 character is split between the two parts.
  size_t first = platform::utf8_cut(escaped, kPart).size();
  size_t slashes = 0;
  while (slashes < first && escaped[first - 1 - slashes] == '/') ++slashes;
  if (slashes % 2 == 1) --first;
  text_part(type_word, x, y, std::string_view(escaped).substr(0, first));
  // The second part starts further along the text direction by first × 6/7 × the size in metres:
  // 75 bytes at 3 mm gives about 0.1929.
  const float advance = 0.8571428f * 0.001f * size * static_cast<float>(first);
  const float radians = angle * static_cast<float>(std::numbers::pi / 180);
  text_part(type_word, x + advance * std::cos(radians), y + advance * std::sin(radians),
            std::string_view(escaped).substr(first));
}

void DogsWriter::dogsym(std::string_view name, int code, float x, float y, double sine, double cosine, double x_scale,
                        double y_scale) {
  put("SY2");
  put("T=/" + std::string(name) + "/");
  put(Line().a("X=").fw(x, 12, 4).a(",Y=").fw(y, 12, 4).str());
  switch (code) {
    // These codes get an AC line. Code 34 instead gets a direction point built from the sine and
    // cosine, each scaled by 50000 over that axis's scale.
    case 15: case 16: case 18: case 19: case 20: case 21: case 26: case 43:
      put("AC");
      break;
    case 34:
      put(Line().a("X=").fw(-(50000.0 / x_scale) * sine, 12, 4).a(",Y=").fw(-(50000.0 / y_scale) * cosine, 12, 4).str());
      break;
    default:
      break;
  }
  // A symbol also ends the open polyline.
  end_line();
}

void DogsWriter::dogfit(int mode, const std::vector<std::array<double, 2>>& points) {
  if (points.empty()) return;
  const auto fit_xy = [&](double x, double y) {
    put(Line().a("X=").fw(x, 13, 5).a(" ,Y=").fw(y, 13, 5).str());
  };
  size_t next = 0;
  // Mode 1 always opens a new LN34 curve. Mode 3 opens one only when none is open; otherwise it
  // continues from fit_x_, fit_y_.
  if (mode == 1 || (mode == 3 && !fit_open_)) {
    put("LN34");
    fit_x_ = points[0][0];
    fit_y_ = points[0][1];
    fit_xy(fit_x_, fit_y_);
    fit_count_ = 1;
    // A two-point start adds the midpoint as an extra step, and the loop then adds the second
    // point relative to it: (0, 0) and (2, 4) write (0, 0), (1, 2) and (1, 2).
    if (points.size() == 2) {
      const double hx = 0.5 * (points[1][0] - fit_x_), hy = 0.5 * (points[1][1] - fit_y_);
      fit_xy(hx, hy);
      fit_x_ += hx;
      fit_y_ += hy;
    }
    fit_open_ = true;
    next = 1;
  }
  for (size_t i = next; i < points.size(); ++i) {
    const double dx = points[i][0] - fit_x_, dy = points[i][1] - fit_y_;
    // Once 100 points are written, the curve is closed with AC and a new LN34 starts at the
    // current point, so each curve holds at most 100 points.
    if (fit_count_ > 99) {
      put("AC");
      put("LN34");
      fit_xy(fit_x_, fit_y_);
      fit_count_ = 1;
    }
    // A step of 0.005 or less in both axes is not written and not counted.
    if (std::fabs(dx) > 0.005 || std::fabs(dy) > 0.005) {
      fit_xy(dx, dy);
      ++fit_count_;
    }
    fit_x_ = points[i][0];
    fit_y_ = points[i][1];
  }
}

void DogsWriter::dogfit_end() {
  put("AC");
  end_line();
  fit_open_ = false;
}

}  // namespace plotlib

namespace plotlib {

namespace {

// X is measured from the window's left edge. Y is measured from the bottom edge and scaled by
// scale_x / scale_y so both axes share the X scale: with scales 500 and 250, a y of 10 above the
// bottom gives 20.
float dogs_x(const PlotContext& ctx, double x) { return static_cast<float>(x - ctx.store.window_xmin); }
float dogs_y(const PlotContext& ctx, double y) {
  return static_cast<float>((y - ctx.store.window_ymin) * ctx.store.scale_x / ctx.store.scale_y);
}

// The DOGS line type of a pen code when no style table is used.
std::string_view line_type_of_pen(int pen_code) {
  switch (pen_code) {
    case 35: case 4: return "LT10";
    case 5: return "LT11";
    case 6: case 7: case 8: return "LT12";
    case 10: case 12: return "LT15";
    // Every pen code not listed gets "LT9 ", padded to four characters like the others.
    default: return "LT9 ";
  }
}

// Degrees per radian.
constexpr double kDegrees = 57.29577951;

// Where a pen stands after a macro symbol: nowhere near a drawn point.
constexpr double kMacroPen = -999999.0;

}  // namespace

bool DogsWriter::draws_line_styles(const PlotContext& ctx) const { return ctx.hplcom.dogs_line_styles == 1; }

void DogsWriter::pen_move(PlotContext& ctx, double x, double y, int pen) {
  dplot(dogs_x(ctx, x), dogs_y(ctx, y), pen);
}

void DogsWriter::start_plot(PlotContext& /*ctx*/) {
  // The last pen is set to -1, so the first change_pen of a plot always writes a line.
  line_type_ = 0;
  last_pen_type_ = last_pen_code_ = last_pen_ink_ = -1;
}

void DogsWriter::start_drawing(PlotContext& ctx, const DrawingStart& /*drawing*/) {
  dplots(ctx.output.dogs_version);
}

void DogsWriter::start_area(PlotContext& ctx, const AreaStart& area) {
  const float factor = ctx.store.unit_factor;
  // The sheet offsets are multiplied by the unit factor and the scale is divided by it. Record
  // code 21 asks for a view prompt.
  dscale(static_cast<float>(area.offset_x) * factor, static_cast<float>(area.scale_x / factor),
         static_cast<float>(area.offset_y) * factor, area.area, area.record_code == 21, ctx.output.dogs_set_scale);
}

void DogsWriter::change_pen(const PlotContext& ctx, int pen_code, int ink) {
  const int type = ctx.store.line_type;
  // With styles, the table is copied into the writer at every pen change, and a style line is
  // written when the line type, pen code or ink differs. Without styles, only a change of pen code
  // writes a line.
  if (draws_line_styles(ctx)) {
    set_styles(ctx.output.dogs_styles);
    if (type != last_pen_type_ || pen_code != last_pen_code_ || ink != last_pen_ink_) dstyle(type, pen_code, ink);
  } else if (pen_code != last_pen_code_) {
    dpen(line_type_of_pen(pen_code));
  }
  last_pen_type_ = type;
  last_pen_code_ = pen_code;
  last_pen_ink_ = ink;
}

void DogsWriter::end_drawing(const PlotContext& ctx) {
  if (fit_open_) dogfit_end();
  // An open curve is closed first, then the end block that matches the style use is written.
  dplot(0, 0, draws_line_styles(ctx) ? kEndWithStyles : kEndWithoutStyles);
}

bool DogsWriter::arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
                     int direction) {
  const struct {
    double cx, cy;
    int mode;
  } a{xc, yc, direction};
  double sx = xs, sy = ys, ex = xe, ey = ye;
  // Direction -1 is turned counter-clockwise by swapping the ends, and direction 2 means a full
  // circle. The radius is taken from the start point.
  if (a.mode == -1) {
    std::swap(sx, ex);
    std::swap(sy, ey);
  }
  const double r = std::hypot(sx - a.cx, sy - a.cy);
  const bool full = a.mode == 2;
  const double start = clip_angle(a.cx, a.cy, sx, sy);
  const double end = full ? start : clip_angle(a.cx, a.cy, ex, ey);
  const Store& s = ctx.store;
  const ClipWindow window{s.window_xmin, s.window_xmax, s.window_ymin, s.window_ymax};
  const float cx = dogs_x(ctx, a.cx), cy = dogs_y(ctx, a.cy);
  for (const ArcPiece& p : clparc(full, a.cx, a.cy, r, start, end, window)) {
    if (p.full) {
      // A full circle inside the window is a 360-degree LN5 arc that starts and ends at the start
      // point.
      dogarc(dogs_x(ctx, sx), dogs_y(ctx, sy), cx, cy, 360.0f, dogs_x(ctx, sx), dogs_y(ctx, sy));
      continue;
    }
    const auto px = [&](double angle) { return dogs_x(ctx, a.cx + r * std::cos(angle)); };
    const auto py = [&](double angle) { return dogs_y(ctx, a.cy + r * std::sin(angle)); };
    const double sweep = (p.end - p.start) * kDegrees;
    // Pieces over 180 degrees are written with their sweep. Shorter ones are written as
    // three-point arcs through the middle angle: a piece from 0 to pi/2 passes through pi/4.
    if (sweep > 180.0) {
      dogarc(px(p.start), py(p.start), cx, cy, static_cast<float>(sweep), px(p.end), py(p.end));
    } else {
      const double mid = 0.5 * (p.start + p.end);
      darc3p(px(p.start), py(p.start), px(mid), py(mid), px(p.end), py(p.end));
    }
  }
  // The recorded last point is set far from any drawn point.
  ctx.worka1.last_x = -9999999.0;
  ctx.worka1.last_y = -9999999.0;
  return true;
}

void DogsWriter::text(PlotContext& ctx, const TextRun& run) {
  const Store& s = ctx.store;
  // Any slant above 0.09 is drawn as one fixed lean of 15 degrees (0.2617994 rad), and characters
  // take 6/7 of char_width.
  const float slant = s.slant > 0.09f ? 0.2617994F : 0.0F;
  // DOGS texts are ASCII: a character beyond it is written as its stand-in.
  const std::string ascii = ascii_text(run.shifted);
  if (const auto visible = visible_text(ctx, ascii, run.angle, run.x, run.y, slant, s.char_height,
                                        s.char_width * 6 / 7))
    hardware_text(ctx, {visible->x, visible->y, run.angle, visible->text});
}

void DogsWriter::hardware_text(PlotContext& ctx, const HardwareText& t) {
  const bool slanted = ctx.store.slant > 0.09f;
  // Radians become degrees in 0 up to 360: -pi/2 gives 270.
  double degrees = std::fmod(t.angle * kDegrees, 360.0);
  if (degrees < 0) degrees += 360.0;
  // The count is in bytes, and it is made negative for slanted text so that dsymbl picks TE10.
  const int count = static_cast<int>(t.text.size());
  dsymbl(dogs_x(ctx, t.x), dogs_y(ctx, t.y), static_cast<float>(ctx.store.unit_factor * ctx.store.text_height),
         t.text, static_cast<float>(degrees), slanted ? -count : count);
}

bool DogsWriter::symbol_macro(PlotContext& ctx, std::string_view name, double x, double y) {
  // Returns false for "ZZ". When chpnt reports the point outside, nothing is written, but the
  // symbol still counts as handled.
  if (name == "ZZ") return false;
  int outside = 0;
  chpnt(ctx.store, x, y, outside);
  if (outside != 0) return true;
  const Symwk& sym = ctx.symwk;
  const Store& s = ctx.store;
  if (sym.code != 36) {
    dogsym(name, sym.code, dogs_x(ctx, x), dogs_y(ctx, y), sym.sin_angle, sym.cos_angle, s.scale_x, s.scale_y);
  } else {
    cross(ctx, x, y);
  }
  ctx.worka1.last_x = kMacroPen;
  ctx.worka1.last_y = kMacroPen;
  return true;
}

void DogsWriter::cross(const PlotContext& ctx, double x, double y) {
  const Symwk& sym = ctx.symwk;
  const Store& s = ctx.store;
  // A cross of two strokes, 4 symbol units wide and 1.5 high, turned with
  // the symbol.
  const double u = 0.001 * s.scale_x;
  // u is 0.001 × scale_x. Each stroke runs from (-2fu, -0.75u/k) to (2fu, 0.75u/k) or mirrored,
  // turned by the symbol angle, where k is the unit factor (1 when that factor is zero); each
  // stroke is a move (3) followed by a draw (2).
  const double f = s.symbol_factor;
  const double k = s.unit_factor != 0 ? s.unit_factor : 1.0;
  const auto corner = [&](double a, double b, int pen) {
    const double wx = x + a * sym.cos_angle - b * sym.sin_angle;
    const double wy = y + a * sym.sin_angle + b * sym.cos_angle;
    dplot(dogs_x(ctx, wx), dogs_y(ctx, wy), pen);
  };
  corner(-2 * f * u, -0.75 * u / k, 3);
  corner(2 * f * u, 0.75 * u / k, 2);
  corner(2 * f * u, -0.75 * u / k, 3);
  corner(-2 * f * u, 0.75 * u / k, 2);
  end_line();
}

bool DogsWriter::best_fit(PlotContext& ctx, int first, std::span<const geometry::Point> points, int& pending) {
  pending = 1;
  // A first record of exactly two points is drawn as a straight line through hpline, and pending
  // is cleared; in every other case pending is 1.
  if (first == 1 && points.size() == 2) {
    const double xy[] = {points[0].x, points[0].y, points[1].x, points[1].y};
    hpline(ctx, xy);
    pending = 0;
    return true;
  }
  // Starting a new curve closes any curve still open.
  if (first == 1 && fit_open_) dogfit_end();
  const Store& s = ctx.store;
  std::vector<std::array<double, 2>> dogs_points;
  for (const geometry::Point& p : points)
    dogs_points.push_back({p.x - s.window_xmin, (p.y - s.window_ymin) * s.scale_x / s.scale_y});
  dogfit(first == 1 ? 1 : 3, dogs_points);
  return true;
}

void DogsWriter::end_curve(const PlotContext& /*ctx*/) {
  if (fit_open_) dogfit_end();
}

}  // namespace plotlib
