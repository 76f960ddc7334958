#include "plotlib/devices/dxf_writer.hpp"

#include <cmath>

#include "plotfiles/dxf_text.hpp"
#include "plotfiles/fields.hpp"
#include "plotlib/text/hardware_text.hpp"

namespace plotlib {

using plotfiles::format_f_wide;
using plotfiles::format_i_wide;

namespace {
constexpr double kDegreesPerRadian = 57.29577951;
}

void DxfWriter::area_start(int area, const AreaFrame& frame, int offset_x, int offset_y, double sheet_width,
                           double sheet_height) {
  frame_ = frame;
  if (!have_base_) {
    have_base_ = true;
    base_scale_ = frame.x_scale;
    base_x_ = frame.x_min;
    base_y_ = frame.y_min;
    first_offset_x_ = offset_x;
    first_offset_y_ = offset_y;
    hpdxhd(offset_x, offset_y, sheet_width, sheet_height);
  }
  layer_ = area;
  x_factor_ = base_scale_ / frame.x_scale;
  x_shift_ = (offset_x - first_offset_x_) * base_scale_ * 0.001;
  y_shift_ = (offset_y - first_offset_y_) * base_scale_ * 0.001;
}

void DxfWriter::hpdxhd(int offset_x, int offset_y, double sheet_width, double sheet_height) {
  const double k = 0.001 * frame_.x_scale;
  const double min_x = frame_.x_min - k * offset_x;
  const double min_y = frame_.y_min - k * offset_y;
  for (const std::string_view item : {"  0", "SECTION", "  2", "HEADER", "  9", "$LIMMIN", " 10"}) put(item);
  put(format_f_wide(min_x, 13, 5));
  put(" 20");
  put(format_f_wide(min_y, 13, 5));
  put("  9");
  put("$LIMMAX");
  put(" 10");
  put(format_f_wide(min_x + k * sheet_width, 13, 5));
  put(" 20");
  put(format_f_wide(min_y + k * sheet_height, 13, 5));
  for (const std::string_view item : {"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"}) put(item);
  colour_ = 1;
  layer_ = 1;
  last_x_ = last_y_ = kNoPoint;
}

void DxfWriter::hpdxcv(double x, double y, double& dx, double& dy) const {
  dx = (x - frame_.x_min) * x_factor_ + x_shift_ + base_x_;
  dy = (y - frame_.y_min) * base_scale_ / frame_.y_scale + y_shift_ + base_y_;
}

void DxfWriter::entity_head(std::string_view kind, bool two_digit_layer) {
  put("  0");
  put(kind);
  put("  8");
  // Lines, arcs and circles name the layer by one digit, texts by two; area
  // 10 is "10" in both.
  put(format_i_wide(layer_, two_digit_layer ? 2 : 1, two_digit_layer ? 2 : -1));
  put(" 62");
  // A colour outside the DXF range is the layer's colour.
  put(format_i_wide(colour_ >= 1 && colour_ <= 255 ? colour_ : 256, 3));
}

void DxfWriter::pen_move(double x, double y, int pen) {
  double dx = 0, dy = 0;
  hpdxcv(x, y, dx, dy);
  // A draw with no point to start from draws nothing; the point becomes the
  // start of the next line.
  if (pen == 2 && last_x_ != kNoPoint && last_y_ != kNoPoint) {
    entity_head("LINE", false);
    put(" 10");
    put(format_f_wide(last_x_, 13, 5));
    put(" 20");
    put(format_f_wide(last_y_, 13, 5));
    put(" 11");
    put(format_f_wide(dx, 13, 5));
    put(" 21");
    put(format_f_wide(dy, 13, 5));
  }
  last_x_ = dx;
  last_y_ = dy;
}

void DxfWriter::hpdgcv(double sx, double sy, double cx, double cy, double ex, double ey, int mode) {
  const double r = std::hypot(sx - cx, sy - cy);
  if (mode == -1) {
    std::swap(sx, ex);
    std::swap(sy, ey);
  }
  const bool full = mode == 2;
  const double start = clip_angle(cx, cy, sx, sy);
  const double end = full ? start : clip_angle(cx, cy, ex, ey);
  for (const ArcPiece& piece : clparc(full, cx, cy, r, start, end, frame_.window())) {
    double dx = 0, dy = 0;
    hpdxcv(cx, cy, dx, dy);
    entity_head(piece.full ? "CIRCLE" : "ARC", false);
    put(" 10");
    put(format_f_wide(dx, 13, 5));
    put(" 20");
    put(format_f_wide(dy, 13, 5));
    put(" 40");
    put(format_f_wide(r * x_factor_, 13, 5));
    double end_x = sx, end_y = sy;
    if (!piece.full) {
      put(" 50");
      put(format_f_wide(piece.start * kDegreesPerRadian, 11, 6));
      put(" 51");
      put(format_f_wide(piece.end * kDegreesPerRadian, 11, 6));
      end_x = cx + r * std::cos(piece.end);
      end_y = cy + r * std::sin(piece.end);
    }
    hpdxcv(end_x, end_y, last_x_, last_y_);
  }
}

void DxfWriter::text(double x, double y, double char_height, double char_width, std::string_view text,
                     double angle_degrees, double slant_degrees) {
  double dx = 0, dy = 0;
  hpdxcv(x, y, dx, dy);
  entity_head("TEXT", true);
  put(" 10");
  put(format_f_wide(dx, 13, 5));
  put(" 20");
  put(format_f_wide(dy, 13, 5));
  put(" 40");
  put(format_f_wide(char_height * base_scale_ / 1000.0, 9, 4));
  put(" 41");
  put(format_f_wide(char_height != 0 ? char_width / char_height : 1.0, 9, 4));
  put("  1");
  put(plotfiles::dxf_text(text));
  put(" 50");
  put(format_f_wide(angle_degrees, 9, 4));
  put(" 51");
  put(format_f_wide(slant_degrees, 9, 4));
  last_x_ = dx;
  last_y_ = dy;
}

void DxfWriter::end_file() {
  for (const std::string_view item : {"  0", "ENDSEC", "  0", "EOF"}) put(item);
}

}  // namespace plotlib

namespace plotlib {

namespace {
constexpr double kFarAwayAfterArc = -9999999.0;
}

void DxfWriter::pen_move(PlotContext& /*ctx*/, double x, double y, int pen) {
  pen_move(x, y, pen);
}

void DxfWriter::start_drawing(PlotContext& /*ctx*/, const DrawingStart& /*drawing*/) {
  new_drawing();
}

void DxfWriter::start_area(PlotContext& ctx, const AreaStart& area) {
  AreaFrame frame;
  frame.x_scale = area.scale_x;
  frame.y_scale = area.scale_y;
  frame.x_min = area.xmin;
  frame.x_max = area.xmax;
  frame.y_min = area.ymin;
  frame.y_max = area.ymax;
  area_start(area.area, frame, area.offset_x, area.offset_y, ctx.info1.sheet_x, ctx.info1.sheet_y);
}

void DxfWriter::change_pen(const PlotContext& /*ctx*/, int /*pen_code*/, int ink) { set_colour(ink); }

void DxfWriter::end_drawing(const PlotContext& /*ctx*/) {
  end_file();
}

bool DxfWriter::arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
                    int direction) {
  hpdgcv(xs, ys, xc, yc, xe, ye, direction);
  ctx.worka1.last_x = kFarAwayAfterArc;
  ctx.worka1.last_y = kFarAwayAfterArc;
  return true;
}

void DxfWriter::text(PlotContext& ctx, const TextRun& run) {
  const Store& s = ctx.store;
  if (const auto visible = visible_text(ctx, run.shifted, run.angle, run.x, run.y, s.slant, s.char_height, s.char_width))
    hardware_text(ctx, {visible->x, visible->y, run.angle, visible->text});
}

void DxfWriter::hardware_text(PlotContext& ctx, const HardwareText& t) {
  text(t.x, t.y, ctx.store.char_height, ctx.store.char_width, t.text, t.angle * kDegreesPerRadian,
       ctx.store.slant * kDegreesPerRadian);
}

}  // namespace plotlib
