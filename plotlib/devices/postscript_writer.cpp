#include "plotlib/devices/postscript_writer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/text/utf8_text.hpp"
#include "plotfiles/fields.hpp"
#include "plotlib/drawing/arcs.hpp"
#include "plotlib/devices/pen_tables.hpp"
#include "plotlib/devices/sheet_ticks.hpp"
#include "plotlib/text/device_text.hpp"

namespace plotlib {

using plotfiles::Line;

namespace {

// 72 points to the inch over 25.4 mm.
constexpr double kPointsPerMm = 2.8346457;
constexpr std::string_view kCornerTranslate = "translate  %bottom left corner of plot^";

// Courier with the characters of ISO 8859-1 in place of the standard
// encoding, defined again as Courier, so that every text of the page finds
// them; the ASCII signs keep the glyphs typed ("'" a straight quote, "-" a
// hyphen, where the ISO encoding has a closing quote and a minus).
constexpr std::string_view kLatin1Courier[] = {
    "/Courier findfont dup length dict begin",
    "{1 index /FID ne {def} {pop pop} ifelse} forall",
    "/Encoding ISOLatin1Encoding 256 array copy def",
    "Encoding 39 /quotesingle put Encoding 45 /hyphen put Encoding 96 /grave put",
    "currentdict end /Courier exch definefont pop",
};

std::string pair_line(double x, double y, int w, int d, std::string_view op) {
  return Line().fw(x, w, d).x(1).fw(y, w, d).x(1).a(op).str();
}

}  // namespace

void PostScriptWriter::psinit(std::string_view header, int width, int height, bool landscape, std::string_view init,
                              bool a3) {
  line_width_ = 0.1f;
  colour_index_ = 1;
  ++page_;
  put("%!PS-Adobe-1.0");
  put("%%Title: Postscript translation of OSKA plot file");
  put(std::string("%%Creator:PLTDRV by ") + std::string(kProducer));
  put("%%DocumentFonts: Courier");
  put(Line().a("%%Page: ").iw(page_, 3).str());
  for (const std::string_view line : kLatin1Courier) put(line);
  put("%%EndProlog");
  put("/M /moveto load def");
  put("/S /show load def");
  put("/L /lineto load def");

  std::string setup = plotfiles::format_a(init, 80);
  if (!a3) {
    size_t at = 0;
    for (int n = 0; n < 2; ++n) {
      at = setup.find("a3", at);
      if (at == std::string::npos) break;
      setup[at + 1] = '4';
      at += 2;
    }
  }
  put(setup);

  put(pair_line(kPointsPerMm, kPointsPerMm, 13, 4, "scale  %change unit to mms"));
  const double page_width = a3 ? 297.0 : 210.0;
  if (landscape) {
    put(pair_line(page_width - 8.0, 7.0, 15, 4, kCornerTranslate));
    put("90.0 rotate  %for landscape");
  } else {
    put(pair_line(7.0, 8.0, 15, 4, kCornerTranslate));
  }
  put("/cmtx matrix currentmatrix def");

  pstext(4.0, 0.0, platform::utf8_cut(header, 80), a3 ? 3.0 : 2.0, 1.570796, true);
  put(pair_line(5.0, 0.0, 15, 4, kCornerTranslate));

  // Corner marks of the sheet, 3 mm along each edge.
  for (const TickMove& m : corner_ticks(width, height)) {
    if (m.pen == 3) psmove(m.x, m.y);
    else psjoin(m.x, m.y);
  }
  stroke();

  put(pair_line(1000.0, 1000.0, 13, 4, "scale  %change unit to metres"));
  put("gsave");
}

void PostScriptWriter::pscors(int offset_x, int offset_y, double x0, double y0, double width, double height,
                              double x_scale, double y_scale, float factor) {
  stroke();
  put("grestore");
  put("gsave");
  put(pair_line(factor / x_scale, factor / y_scale, 17, 8, "scale"));
  width_factor_ = std::clamp(factor, 0.707f, 1.414f);
  put(pair_line(0.001 * offset_x * x_scale - x0, 0.001 * offset_y * y_scale - y0, 15, 4, "translate"));
  put("/areapath");
  put("{newpath");
  put(pair_line(x0, y0, 13, 4, "M"));
  put(pair_line(x0, y0 + height, 13, 4, "L"));
  put(pair_line(x0 + width, y0 + height, 13, 4, "L"));
  put(pair_line(x0 + width, y0, 13, 4, "L"));
  put(pair_line(x0, y0, 13, 4, "L"));
  put("closepath } def");
  put("areapath clip");
  put("newpath");
  has_current_point_ = false;
  last_x_ = last_y_ = kNone;
}

void PostScriptWriter::psline(double x, double y, int pen) {
  if (std::fabs(x - last_x_) > 0.0005 || std::fabs(y - last_y_) > 0.0005) {
    if (pen == 2) psjoin(x, y);
    else psmove(x, y);
  }
  last_x_ = x;
  last_y_ = y;
}

void PostScriptWriter::point(double x, double y, std::string_view op) {
  put(pair_line(x, y, 13, 4, op));
  has_current_point_ = true;
  last_x_ = x;
  last_y_ = y;
}

void PostScriptWriter::psmove(double x, double y) {
  if (volume_ > kElementLimit) stroke();
  else ++volume_;
  point(x, y, "M");
}

void PostScriptWriter::psjoin(double x, double y) {
  // A line needs a current point; after a stroke or a new area there is
  // none, and the line becomes the move that starts the next path.
  if (!has_current_point_) {
    psmove(x, y);
    return;
  }
  point(x, y, "L");
  if (volume_ > kElementLimit) {
    stroke();
    point(x, y, "M");
  } else {
    ++volume_;
  }
}

void PostScriptWriter::stroke() {
  if (volume_ > 0) {
    put("gsave");
    put("cmtx setmatrix");
    put(Line().fw(line_width_, 8, 3).x(1).a("setlinewidth").str());
    const Rgb& c = colours_.colours[static_cast<size_t>(std::clamp(colour_index_, 1, 20) - 1)];
    put(Line().fw(c.red, 5, 3).x(2).fw(c.green, 5, 3).x(2).fw(c.blue, 5, 3).x(2).a(" setrgbcolor ").str());
    put("stroke");
    put("grestore");
    put("newpath");
    has_current_point_ = false;
    volume_ = 0;
  }
  last_x_ = last_y_ = kNone;
}

void PostScriptWriter::pstext(double x, double y, std::string_view text, double height, double angle, bool slant) {
  psmove(x, y);
  put("gsave");
  put("cmtx setmatrix");
  // A slanted text leans 15 degrees: tan 15 = 2 - sqrt 3.
  const double s = slant ? 2.0 - std::numbers::sqrt3 : 0.0;
  const double ca = std::cos(angle), sa = std::sin(angle);
  const double a = 1.43 * height * ca;
  const double b = 1.43 * height * sa;
  const double c = s * 1.85 * height * ca - 1.85 * height * sa;
  const double d = 1.85 * height * ca + s * 1.85 * height * sa;
  put(Line()
          .a("/Courier findfont [")
          .fw(a, 8, 4).x(1).fw(b, 8, 4).x(1).fw(c, 8, 4).x(1).fw(d, 8, 4).x(1)
          .a("0 0] makefont setfont")
          .str());
  size_t len = text.find_last_not_of(' ');
  len = len == std::string_view::npos ? 1 : len + 1;
  if (text.empty()) len = 0;
  std::string body = psedit(text.substr(0, len));
  if (body.empty()) body = " ";
  put("(" + body + ") S");
  put("grestore");
  volume_ += 2;
  last_x_ = last_y_ = kNone;
}

std::string PostScriptWriter::psedit(std::string_view text) {
  // The backslashes doubled may fill at most 132 characters, the whole
  // escaped text at most 160; a cut never falls inside an escape.
  constexpr size_t kAfterBackslashes = 132, kAfterAll = 160;
  std::string out;
  size_t doubled = 0;
  // Courier is set up with the characters of ISO 8859-1 (kLatin1Courier).
  for (const char ch : latin1_text(text)) {
    const auto u = static_cast<unsigned char>(ch);
    std::string piece;
    if (ch == '\\' || ch == '(' || ch == ')') {
      piece = {'\\', ch};
    } else if (u < 32 || u > 126) {
      piece = {'\\', static_cast<char>('0' + (u >> 6)), static_cast<char>('0' + ((u >> 3) & 7)),
               static_cast<char>('0' + (u & 7))};
    } else {
      piece = {ch};
    }
    doubled += ch == '\\' ? 2 : 1;
    if (doubled > kAfterBackslashes || out.size() + piece.size() > kAfterAll) break;
    out += piece;
  }
  return out;
}

void PostScriptWriter::psarc(double sx, double sy, double cx, double cy, double ex, double ey, double start_angle,
                             double end_angle, int mode) {
  if (std::fabs(sx - last_x_) > 0.0005 || std::fabs(sy - last_y_) > 0.0005) psmove(sx, sy);
  const float r = static_cast<float>(std::hypot(sx - cx, sy - cy));
  if (mode == 2) end_angle += 360.0;
  put(Line()
          .fw(cx, 13, 4).x(1).fw(cy, 13, 4).x(1).fw(r, 13, 4).x(1)
          .fw(start_angle, 11, 6).x(1).fw(end_angle, 11, 6).x(1)
          .a(mode == -1 ? "arcn" : "arc ")
          .str());
  has_current_point_ = true;
  volume_ += 4;
  last_x_ = ex;
  last_y_ = ey;
}

void PostScriptWriter::pssetl(int pen_code, int ink) {
  stroke();
  line_width_ = static_cast<float>(pen_width_mm(pen_code)) * width_factor_;
  colour_index_ = ink_colour(ink, colours_.count);
}

void PostScriptWriter::psend(int copies) {
  stroke();
  put(Line().a("/#copies ").iw(std::max(copies, 1), 4).a(" def").str());
  put("showpage");
  put("%%PageTrailer");
}

}  // namespace plotlib

namespace plotlib {

ColourTable colour_table(const Colfac& c) {
  ColourTable t;
  t.count = c.count;
  for (size_t i = 0; i < t.colours.size(); ++i) t.colours[i] = {c.red[i], c.green[i], c.blue[i]};
  return t;
}

void PostScriptWriter::pen_move(PlotContext& ctx, double x, double y, int pen) {
  psline(x - ctx.store.window_xmin, y - ctx.store.window_ymin, pen);
}

void PostScriptWriter::start_drawing(PlotContext& ctx, const DrawingStart& drawing) {
  set_colours(colour_table(ctx.colfac));
  const int width = static_cast<int>(ctx.store.unit_factor * static_cast<float>(drawing.width));
  const int height = static_cast<int>(ctx.store.unit_factor * static_cast<float>(drawing.height));
  // The pages are counted from the program's start, across the files of
  // every transfer.
  page_ = ctx.postscript_pages;
  psinit(ctx.output.header, width, height, ctx.output.landscape, ctx.cfgcom.init, ctx.output.a3);
  ctx.postscript_pages = page_;
}

void PostScriptWriter::start_area(PlotContext& ctx, const AreaStart& area) {
  // The clipping path ends at the sheet's edge, where the preview cuts the
  // window too: a window reaching far past the sheet (420 m at 1:1) would
  // leave the interpreter a path of many metres to clip at.
  const auto within_sheet = [](double extent, double sheet, int offset, double scale) {
    const double room = (sheet - offset) * scale * 0.001;
    return extent > room ? std::max(room, 0.0) : extent;
  };
  const double width = within_sheet(area.xmax - area.xmin, ctx.info1.sheet_x, area.offset_x, area.scale_x);
  const double height = within_sheet(area.ymax - area.ymin, ctx.info1.sheet_y, area.offset_y, area.scale_y);
  pscors(area.offset_x, area.offset_y, 0.0, 0.0, width, height, area.scale_x, area.scale_y, ctx.store.unit_factor);
}

void PostScriptWriter::change_pen(const PlotContext& ctx, int pen_code, int ink) {
  set_colours(colour_table(ctx.colfac));
  pssetl(pen_code, ink);
}

void PostScriptWriter::end_drawing(const PlotContext& ctx) {
  psend(ctx.output.copies);
}

bool PostScriptWriter::arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
                           int direction) {
  // An interpreter follows an arc whole before it clips: a circle reaching
  // past 10 m on paper overruns its coordinates and is left to the library's
  // chords in the window.
  if (!arc_within_reach(ctx, xc, yc, std::hypot(xs - xc, ys - yc))) return false;
  const double x0 = ctx.store.window_xmin, y0 = ctx.store.window_ymin;
  const ArcDegrees angles = postscript_arc_degrees(xs, ys, xc, yc, xe, ye);
  psarc(xs - x0, ys - y0, xc - x0, yc - y0, xe - x0, ye - y0, angles.start, angles.end, direction);
  ctx.worka1.last_x = xe;
  ctx.worka1.last_y = ye;
  return true;
}

void PostScriptWriter::text(PlotContext& ctx, const TextRun& run) {
  hardware_text(ctx, {run.x, run.y, run.angle, run.given});
}

void PostScriptWriter::hardware_text(PlotContext& ctx, const HardwareText& t) {
  pstext(t.x - ctx.store.window_xmin, t.y - ctx.store.window_ymin, t.text,
         ctx.store.unit_factor * ctx.store.text_height, t.angle, ctx.store.slant > 0.09f);
}

}  // namespace plotlib
