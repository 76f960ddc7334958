// The page set-up of the HP-GL-like plotters: the device initialisation,
// the plotter window and scaling at each drawing and area start, pen
// changes, the end of a drawing and labels.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "plotfiles/fields.hpp"
#include "plotlib/core/device_switch.hpp"
#include "plotlib/devices/hpgl_commands.hpp"
#include "plotlib/devices/hpgl_writer.hpp"
#include "plotlib/drawing/hatching.hpp"
#include "plotlib/text/device_text.hpp"

namespace plotlib {

using plotfiles::Line;

namespace {

// Messages shown to the operator at drawing starts and pen changes.
constexpr std::string_view kHitAnyKey = "Hit any key to continue";
constexpr std::string_view kT4663Clipped = "DRAWING IS BIGGER THAN 595*438, IT WILL BE CLIPPED";
constexpr std::string_view kHp7475Clipped = "DRAWING IS BIGGER THAN 404X276, IT WILL BE CLIPPED";

bool plain_hpgl(const PlotContext& ctx) {
  // A plotter at its port speaking plain HP-GL: only then is the output flushed before a message
  // is shown.
  return ctx.dev_flags.a3_plotter == 0 && ctx.dev_flags.hpgl2 == 0 && ctx.dev_flags.spoolable == 0;
}

// Each ink name is padded to 14 characters so change lines keep their columns; ink k names entry k
// - 1.
constexpr std::array<std::string_view, 12> kInkNames = {
    "    BLACK     ", "     RED      ", "   ORANGE     ", "  LIGHT BLUE  ", "    GREEN     ", "   DARK BLUE  ",
    "   VIOLET     ", "    BROWN     ", "   YELLOW     ", "SPECIAL VIOLET", "SPECIAL BLUE  ", "SPECIAL  RED  "};

std::string pen_name(int pen_code) {
  // Known codes give the wet pen width or the ball point; any other code is shown by number as
  // "PEN TYPE".
  switch (pen_code) {
    case 18: return " WET PEN 0.18 MM ";
    case 2: return "  WET PEN 0.2 MM ";
    case 25: return " WET PEN 0.25 MM ";
    case 3: return "  WET PEN 0.3 MM ";
    case 35: return " WET PEN 0.35 MM ";
    case 4: return "  WET PEN 0.4 MM ";
    case 5: return "  WET PEN 0.5 MM ";
    case 6: return "  WET PEN 0.6 MM ";
    case 7: return "  WET PEN 0.7 MM ";
    case 8: return "  WET PEN 0.8 MM ";
    case 10: return "  WET PEN 1.0 MM ";
    case 12: return "  WET PEN 1.2 MM ";
    case 103: return "BALL POINT,MEDIUM";
    default: return Line().a("  PEN TYPE ").iw(pen_code, 4).a("  ").str();
  }
}

// The carousel slot is picked from the ink first and the pen code after. Ink 2 goes to slot 5 for
// the finer codes and 6 otherwise, and ink 5 always goes to 8. Code 35 in ink 1 gets slot 2, and
// an unlisted code such as 10 gets 7.
int pen_slot(int pen_code, int ink) {
  const auto any = [pen_code](std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), pen_code) != codes.end();
  };
  if (ink == 2) return any({103, 18, 2, 25, 3, 35, 4}) ? 5 : 6;
  if (ink == 5) return 8;
  if (any({103, 18, 2, 25, 3})) return 1;
  if (any({35, 4})) return 2;
  if (pen_code == 5) return 3;
  if (any({6, 7})) return 4;
  return 7;
}

}  // namespace

std::string change_to_line(int pen_code, int ink) {
  // Inks 1..12 are named; any other ink is shown by number.
  const std::string ink_name = ink >= 1 && ink <= 12 ? std::string(kInkNames[static_cast<size_t>(ink - 1)])
                                                     : Line().a(" INK TYPE ").iw(ink, 3).a(" ").str();
  return "CHANGE TO " + ink_name + " " + pen_name(pen_code);
}

void HpglWriter::start_file(const PlotContext& ctx) {
  const std::string init = " " + plotfiles::format_a(ctx.cfgcom.init, 80);
  // Plotters at a port get the initialisation and, for some families, a terminator; other families
  // get the initialisation alone. Spooled or HP-GL/2 output always gets CT1;DT, and the palette
  // only on colour HP-GL/2.
  if (ctx.dev_flags.hpgl2 == 0 && ctx.dev_flags.spoolable == 0) {
    // A plotter at its port: its initialisation, then its label terminator
    // (" DT" on the plotters of the lower standard and the HP7475).
    put(init);
    if (family_ == DeviceFamily::Alpha || ctx.dev_flags.a3_plotter != 0)
      put(std::string(" DT") + ctx.cfgcom.terminator);
    else if (family_ == DeviceFamily::Hp)
      put(std::string(" CT1;DT") + ctx.cfgcom.terminator);
    return;
  }
  put(init);
  put(std::string(" CT1;DT") + ctx.cfgcom.terminator);
  if (ctx.dev_flags.hpgl2 != 0 && ctx.dev_flags.monochrome == 0)
    for (const std::string& line : hp_setpal(colour_table(ctx.colfac))) put(line);
}

void HpglWriter::start_drawing(PlotContext& ctx, const DrawingStart& drawing) {
  Hplcom& h = ctx.hplcom;
  // The drawing size in sheet mm, also stored as the sheet size for the DXF and other writers.
  const int width = static_cast<int>(ctx.store.unit_factor * static_cast<float>(drawing.width));
  const int height = static_cast<int>(ctx.store.unit_factor * static_cast<float>(drawing.height));
  ctx.info1.sheet_x = static_cast<float>(width);
  ctx.info1.sheet_y = static_cast<float>(height);
  // Half the size in plotter units at 40 per mm, so the default window is centred: 200 mm wide
  // gives w = 4000 and P1 x = -4000.
  const int w = static_cast<int>(std::lround(0.5 * width * 40));
  const int hh = static_cast<int>(std::lround(0.5 * height * 40));
  h.plotter_offset_x = w;
  h.plotter_offset_y = hh;
  p1_ = {-w, -hh};
  p2_ = {w, hh};

  if (family_ == DeviceFamily::T4663) {
    // The T4663 window is cut to 595 x 438 mm, with a message when the drawing exceeds it.
    if (width > 595 || height > 438) ctx.messages.message(kT4663Clipped);
    put(Line()
                 .a(" !AE!AAV")
                 .iw(0, 8).a(",").iw(std::min(width, 595), 8).a(",")
                 .iw(0, 8).a(",").iw(std::min(height, 438), 8)
                 .a("!ACM!AF;")
                 .str());
  } else if (family_ == DeviceFamily::Hi) {
    // Hi puts P1 at (200, 0) with the sheet stretching from there, and the offset -200 carries
    // points across.
    p1_ = {200, 0};
    p2_ = {2 * w + 200, 2 * hh};
    h.plotter_offset_x = -200;
    h.plotter_offset_y = 0;
    put(" P1,ECN, ");
    hpflsh();
    ctx.messages.message(kHitAnyKey);
  } else if (ctx.dev_flags.a3_plotter != 0) {
    p1_ = {0, 0};
    p2_ = {2 * w, 2 * hh};
    h.plotter_offset_x = 0;
    h.plotter_offset_y = 0;
    // The A3 plotter's reach is capped at 16158 x 11040 units.
    if (p2_.x > 16158 || p2_.y > 11040) {
      p2_ = {std::min(p2_.x, 16158), std::min(p2_.y, 11040)};
      ctx.messages.message(kHp7475Clipped);
    }
  } else if (ctx.dev_flags.hpgl2 != 0) {
    p1_ = {200, 0};
    // The offset still holds w here, so this is the full width shifted by 200.
    p2_ = {2 * h.plotter_offset_x + 200, 2 * hh};
    h.plotter_offset_x = -200;
    h.plotter_offset_y = 0;
    // Portrait gives the larger side and the height; landscape gives the height and then the
    // width, or the height plus 40 when the width is the smaller.
    int a = std::max(p2_.x, p2_.y), b = p2_.y;
    if (ctx.output.landscape) {
      a = p2_.y;
      b = p2_.x >= p2_.y ? p2_.x : p2_.y + 40;
    }
    put(Line().a("PS").iw(a, 6).a(",").iw(b, 6).str());
  }
  if (family_ == DeviceFamily::Hp || family_ == DeviceFamily::Alpha) {
    // IP and SC set the scaling to the same P1-P2 numbers, so user units equal plotter units, and
    // IW opens the window to the whole sheet.
    put(Line().a(" IP").iw(p1_.x, 8).a(",").iw(p1_.y, 8).a(",").iw(p2_.x, 8).a(",").iw(p2_.y, 8).a(";").str());
    put(Line().a(" SC").iw(p1_.x, 8).a(",").iw(p2_.x, 8).a(",").iw(p1_.y, 8).a(",").iw(p2_.y, 8).a(";").str());
    put(Line().a(" IW;PU").iw(p1_.x, 8).a(",").iw(p1_.y, 8).a(";").str());
    if (plain_hpgl(ctx)) {
      hpflsh();
      ctx.messages.message(kHitAnyKey);
    }
    put(" SP1;");
  }
  // Lets start_area write window commands from now on.
  have_window_ = true;
  // The window extents are kept for the label direction in hp_label.
  h.window_width = p2_.x - p1_.x;
  h.window_height = p2_.y - p1_.y;
  h.last_plotter_x = p1_.x;
  h.last_plotter_y = p1_.y;
  // The sheet's corner marks, labelled on the pen plotters.
  const int label = family_ == DeviceFamily::T4663 ? 0 : ctx.dev_flags.hpgl2 != 0 ? ctx.dev_flags.hpgl2 : 1;
  hpbord(ctx, ctx.output.header, width, height, label);
}

void HpglWriter::start_area(PlotContext& ctx, const AreaStart& area) {
  Hplcom& h = ctx.hplcom;
  // Area offsets from mm to plotter units, stored even without a window so later conversions use
  // them.
  h.shift_x = 40 * area.offset_x;
  h.shift_y = 40 * area.offset_y;
  // The window commands need the plotter window of a drawing start.
  if (!have_window_) return;
  const PlotterPoint lo = hpconv(ctx, area.xmin, area.ymin);
  const PlotterPoint hi = hpconv(ctx, area.xmax, area.ymax);
  // Area corners are clamped into P1-P2; the max keeps each clamp's bounds in order if P2 lies
  // below P1.
  const int x1 = std::clamp(lo.x, p1_.x, std::max(p1_.x, p2_.x));
  const int y1 = std::clamp(lo.y, p1_.y, std::max(p1_.y, p2_.y));
  const int x2 = std::clamp(hi.x, p1_.x, std::max(p1_.x, p2_.x));
  const int y2 = std::clamp(hi.y, p1_.y, std::max(p1_.y, p2_.y));
  switch (family_) {
    case DeviceFamily::T4663: {
      // The window in mm from the plotter's corner, within its 595 x 438 mm.
      const int mx1 = (x1 + h.plotter_offset_x) / 40, my1 = (y1 + h.plotter_offset_y) / 40;
      const int mx2 = std::min((x2 + h.plotter_offset_x) / 40, 595);
      const int my2 = std::min((y2 + h.plotter_offset_y) / 40, 438);
      put(Line().a(" !AE!AAV").iw(mx1, 8).a(",").iw(mx2, 8).a(",").iw(my1, 8).a(",").iw(my2, 8).a("!AF;").str());
      // Integer quotients of the full size by the window size, 0 for an empty window; the T4663
      // text sizing scales by them.
      ctx.tekfac.factors[0] = mx2 > mx1 ? static_cast<float>(595 / (mx2 - mx1)) : 0.0f;
      ctx.tekfac.factors[1] = my2 > my1 ? static_cast<float>(438 / (my2 - my1)) : 0.0f;
      // The second window is given relative to the plotter offset.
      const int ox = h.plotter_offset_x / 40, oy = h.plotter_offset_y / 40;
      put(Line()
                   .a(" !AE!AAW")
                   .iw(mx1 - ox, 8).a(",").iw(mx2 - ox, 8).a(",").iw(my1 - oy, 8).a(",").iw(my2 - oy, 8)
                   .a("!AAS 0.025,0.025")
                   .a("!AF;")
                   .str());
      break;
    }
    case DeviceFamily::Hi: {
      Line line;
      // Hi gets the whole plotter window, its two corners written twice, rather than the clamped
      // area.
      line.a(" W");
      for (int n = 0; n < 2; ++n)
        for (const int v : {p1_.x, p1_.y, p2_.x, p2_.y}) line.iw(v, 6).a(",");
      put(line.a(" ").str());
      break;
    }
    default:
      put(Line().a(" IW").iw(x1, 8).a(",").iw(y1, 8).a(",").iw(x2, 8).a(",").iw(y2, 8).a(";").str());
      break;
  }
}

void HpglWriter::change_pen(const PlotContext& ctx, int pen_code, int ink) {
  // HP-GL/2 selects the pen by width and palette, without any message.
  if (ctx.dev_flags.hpgl2 != 0) {
    put(hp_getpen(pen_code, ink, ctx.dev_flags.monochrome != 0, ctx.colfac.count));
    return;
  }
  const std::string change = change_to_line(pen_code, ink);
  // Manual change: only the message, after a flush for plain HP-GL.
  if (ctx.output.pen_change == 'M') {
    if (plain_hpgl(ctx)) hpflsh();
    ctx.messages.message(change);
    return;
  }
  // Automatic change selects a slot and tells the operator unless spooled; T4663 and any other
  // pen-change setting write nothing.
  if (ctx.output.pen_change == 'A' && family_ != DeviceFamily::T4663) {
    const int slot = pen_slot(pen_code, ink);
    if (family_ == DeviceFamily::Hi) put(Line().a(" P").iw(slot, 1).a(", ").str());
    else put(Line().a(" SP").iw(slot, 1).a(";").str());
    if (ctx.dev_flags.spoolable == 0) ctx.messages.message(change);
  }
}

void HpglWriter::end_drawing(const PlotContext& ctx) {
  switch (family_) {
    case DeviceFamily::T4663:
      put(" !AE!AAI!AF;");
      break;
    case DeviceFamily::Hi:
      put(" H ");
      break;
    default:
      // Lifts the pen to the negated plotter offset, which with the offsets of drawing start is
      // the P1 corner.
      put(Line()
                   .x(1)
                   .a("   PU")
                   .iw(-ctx.hplcom.plotter_offset_x, 8)
                   .a(",")
                   .iw(-ctx.hplcom.plotter_offset_y, 8)
                   .a(";")
                   .str());
      // Only spooled or HP-GL/2 output ends the page and asks for replots.
      if (ctx.dev_flags.hpgl2 != 0 || ctx.dev_flags.spoolable != 0) put(hp_end(ctx.output.copies));
      break;
  }
  // Sends whatever is buffered, so the drawing is complete at the plotter.
  hpflsh();
}

std::string t4663_quoted(std::string_view text) {
  // Each single quote inside is sent as quote, double quote, quote, double
  // quote, quote; a quote that reaches the end of the 100 characters stays
  // one and ends the text there.
  constexpr size_t kRoom = 99;  // the closing quote makes 100
  // A text with one quote, such as it's, becomes 'it'"'"'s'; text beyond 99 characters is cut off.
  std::string q = "'";
  for (const char c : text) {
    if (q.size() >= kRoom) break;
    if (c != '\'') {
      q += c;
    } else if (q.size() + 5 <= kRoom) {
      q += "'\"'\"'";
    } else {
      q += c;
      break;
    }
  }
  return q + "'";
}

void HpglWriter::hardware_text(PlotContext& ctx, const HardwareText& t) {
  // Moves the pen up to the label point, so the plotter's label starts there.
  hpgplt(ctx, t.x, t.y, kPenUp);
  // A label that starts out of the plotter's reach would be written where
  // the pen stands instead: it is left out.
  if (!within_reach(plotter_position(ctx, t.x, t.y))) return;
  const Store& s = ctx.store;
  // The plotters' characters are ASCII: one beyond it is written as its stand-in.
  const std::string text = ascii_text(t.text);
  if (family_ == DeviceFamily::T4663) {
    const auto& f = ctx.tekfac.factors;
    // The window factors are blended by the angle: at angle 0 the width is f[0] * f[3] and the
    // height f[1] * f[2].
    const double sn = std::fabs(std::sin(t.angle)), cs = std::fabs(std::cos(t.angle));
    const double width = (cs * f[0] + sn * f[1]) * f[3];
    const double height = (sn * f[0] + cs * f[1]) * f[2];
    put(Line()
                 .a(" !AE!AJ")
                 .fw(t.angle * 180.0 / std::numbers::pi, 8, 3)
                 .a("!ABZ")
                 .fw(width, 9, 3)
                 .a(",")
                 .fw(height, 9, 3)
                 .a("!AF;")
                 .str());
    put(" !AE!AP" + t4663_quoted(text) + "!AF;");
  } else if (family_ == DeviceFamily::Hi) {
    // Sizes are clamped into 1..255, with the inner clamp keeping llround in range. A 3.5 mm
    // height at unit factor 1 gives 3.5 * 40 / 7 = 20.
    const auto size = [](double v) { return std::clamp<long long>(std::llround(std::clamp(v, -1e6, 1e6)), 1, 255); };
    std::string chars(text);
    // An underscore ends the Hi text, so underscores inside it are sent as hyphens.
    std::replace(chars.begin(), chars.end(), '_', '-');
    put(Line()
                 .a(" S(S")
                 .iw(size(s.unit_factor * s.char_height * 40.0 / 7.0), 3)
                 .a(", W")
                 .iw(size(s.unit_factor * s.char_width * 40.0 / 7.0), 3)
                 .a(",")
                 .a(s.slant > 0.09f ? " I" : "NI")
                 .a(",X")
                 .iw(std::llround(10000 * std::cos(t.angle)), 5)
                 .a(",Y")
                 .iw(std::llround(10000 * std::sin(t.angle)), 5)
                 .a(",)")
                 .a(chars)
                 .a("_ ")
                 .str());
  } else {
    for (const std::string& line : hp_label(t.angle, ctx.hplcom.window_width, ctx.hplcom.window_height, text,
                                            ctx.cfgcom.terminator))
      put(line);
  }
  // Moves back to the label point after writing, so the pen no longer stands where the text ended.
  hpgplt(ctx, t.x, t.y, kPenUp);
}

}  // namespace plotlib
