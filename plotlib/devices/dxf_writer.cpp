/*
 * Writes each drawing as an ASCII DXF file. The first area start writes the HEADER with the sheet
 * limits and opens ENTITIES; if no area start comes, the first entity or the drawing's end does
 * this instead. After that, pen draws, arcs and texts become LINE, ARC, CIRCLE and TEXT entities.
 * Every world point goes through hpdxcv, which rescales it from the current area to the scale and
 * origin of the drawing's first area and shifts it by the area's offset on the sheet. The writer's
 * base values, frame, colour, layer and last DXF point are shared state, and new_drawing clears
 * the base so the next drawing writes a fresh header.
 */
#include "plotlib/devices/dxf_writer.hpp"

#include <cmath>

#include "plotfiles/dxf_groups.hpp"
#include "plotfiles/dxf_text.hpp"
#include "plotlib/text/hardware_text.hpp"

namespace plotlib {

namespace {
// Degrees in one radian (180 / pi): arc pieces and text angles arrive in radians, while the file
// holds degrees.
constexpr double kDegreesPerRadian = 57.29577951;
// The forms of the file's numbers: coordinates and radii F13.5, arc angles
// F11.6, text sizes and angles F9.4.
constexpr plotfiles::DxfReal kDxfCoordinate{13, 5};
constexpr plotfiles::DxfReal kDxfArcAngle{11, 6};
constexpr plotfiles::DxfReal kDxfTextValue{9, 4};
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
    // Only the first area writes the header, so the limits are measured from that area's frame and
    // offset.
    hpdxhd(offset_x, offset_y, sheet_width, sheet_height);
  }
  // Set after hpdxhd, which resets the layer to 1, so the first area keeps its own number as its
  // layer.
  layer_ = area;
  // Turns a length in this area's x units into base units: base scale 100 over an area scale of 50
  // gives 2.
  x_factor_ = base_scale_ / frame.x_scale;
  // base_scale_ * 0.001 is world length per mm at the base scale, so an area 20 mm right of the
  // first at base scale 100 is shifted by 2.
  x_shift_ = (offset_x - first_offset_x_) * base_scale_ * 0.001;
  y_shift_ = (offset_y - first_offset_y_) * base_scale_ * 0.001;
}

// k is world length per sheet mm. The sheet's lower-left corner lies the offset in mm below and
// left of the frame minimum: with x_scale 1000, x_min 0 and offset 10, the limits run from -10 to
// -10 plus the sheet width.
void DxfWriter::hpdxhd(int offset_x, int offset_y, double sheet_width, double sheet_height) {
  const double k = 0.001 * frame_.x_scale;
  const double min_x = frame_.x_min - k * offset_x;
  const double min_y = frame_.y_min - k * offset_y;
  const plotfiles::DxfGroups g = groups();
  g.text(0, "SECTION");
  g.text(2, "HEADER");
  g.text(9, "$LIMMIN");
  g.point(10, min_x, min_y);
  g.text(9, "$LIMMAX");
  g.point(10, min_x + k * sheet_width, min_y + k * sheet_height);
  g.text(0, "ENDSEC");
  g.text(0, "SECTION");
  g.text(2, "ENTITIES");
  colour_ = 1;
  layer_ = 1;
  // Forgetting the last point keeps a draw just after the header from starting a line at a stale
  // point.
  last_x_ = last_y_ = kNoPoint;
}

void DxfWriter::open_sections() {
  if (have_base_) return;
  have_base_ = true;
  base_scale_ = frame_.x_scale;
  base_x_ = frame_.x_min;
  base_y_ = frame_.y_min;
  // With no area start there is no offset, so the limits start at the frame minimum and span the
  // sheet size saved at drawing start.
  first_offset_x_ = first_offset_y_ = 0;
  // What the pen records and moves before set up stays in force.
  const int colour = colour_, layer = layer_;
  const double x = last_x_, y = last_y_;
  hpdxhd(0, 0, sheet_width_, sheet_height_);
  // hpdxhd resets these, so they are put back from the copies taken before it.
  colour_ = colour;
  layer_ = layer;
  last_x_ = x;
  last_y_ = y;
}

void DxfWriter::hpdxcv(double x, double y, double& dx, double& dy) const {
  // Each axis is rescaled on its own, x by x_factor_ and y by base scale over this area's y scale.
  // The sheet shift and the base origin are then added, so the point (x_min, y_min) of the first
  // area lands on (base_x_, base_y_).
  dx = (x - frame_.x_min) * x_factor_ + x_shift_ + base_x_;
  dy = (y - frame_.y_min) * base_scale_ / frame_.y_scale + y_shift_ + base_y_;
}

plotfiles::DxfGroups DxfWriter::groups() const {
  // Every group line is sent through put, with coordinate groups in the F13.5 form.
  return plotfiles::DxfGroups([this](std::string_view line) { put(line); }, kDxfCoordinate);
}

void DxfWriter::entity_head(const plotfiles::DxfGroups& g, std::string_view kind, bool two_digit_layer) {
  // Opening the sections first guarantees the entity follows a header even in a drawing without
  // area starts.
  open_sections();
  g.text(0, kind);
  // Lines, arcs and circles name the layer by one digit, texts by two; area
  // 10 is "10" in both.
  g.integer(8, layer_, two_digit_layer ? 2 : 1, two_digit_layer ? 2 : -1);
  // A colour outside the DXF range is the layer's colour.
  g.integer(62, colour_ >= 1 && colour_ <= 255 ? colour_ : 256, 3);
}

void DxfWriter::pen_move(double x, double y, int pen) {
  double dx = 0, dy = 0;
  hpdxcv(x, y, dx, dy);
  // A draw with no point to start from draws nothing; the point becomes the
  // start of the next line.
  if (pen == 2 && last_x_ != kNoPoint && last_y_ != kNoPoint) {
    const plotfiles::DxfGroups g = groups();
    entity_head(g, "LINE", false);
    g.point(10, last_x_, last_y_);
    g.point(11, dx, dy);
  }
  // Every move, drawn or not, leaves its converted point as the start of the next line.
  last_x_ = dx;
  last_y_ = dy;
}

void DxfWriter::hpdgcv(double sx, double sy, double cx, double cy, double ex, double ey, int mode) {
  // The radius is taken before the swap, from the caller's start point.
  const double r = std::hypot(sx - cx, sy - cy);
  if (mode == -1) {
    // A clockwise arc becomes the counter-clockwise arc from its end back to its start, the only
    // sense a DXF ARC has.
    std::swap(sx, ex);
    std::swap(sy, ey);
  }
  const bool full = mode == 2;
  const double start = clip_angle(cx, cy, sx, sy);
  // A full circle needs no end; both angles are the start angle.
  const double end = full ? start : clip_angle(cx, cy, ex, ey);
  const plotfiles::DxfGroups g = groups();
  // Each piece that clparc keeps inside the area window is written as its own entity, all with the
  // same centre and radius.
  for (const ArcPiece& piece : clparc(full, cx, cy, r, start, end, frame_.window())) {
    double dx = 0, dy = 0;
    hpdxcv(cx, cy, dx, dy);
    entity_head(g, piece.full ? "CIRCLE" : "ARC", false);
    g.point(10, dx, dy);
    g.coordinate(40, r * x_factor_);
    // After a full circle the last point stays at the start point (swapped if clockwise); after an
    // arc piece it is that piece's end point.
    double end_x = sx, end_y = sy;
    if (!piece.full) {
      g.real(50, piece.start * kDegreesPerRadian, kDxfArcAngle);
      g.real(51, piece.end * kDegreesPerRadian, kDxfArcAngle);
      end_x = cx + r * std::cos(piece.end);
      end_y = cy + r * std::sin(piece.end);
    }
    // Converted like any point, so a following pen draw starts where the last piece ends.
    hpdxcv(end_x, end_y, last_x_, last_y_);
  }
}

void DxfWriter::text(double x, double y, double char_height, double char_width, std::string_view text,
                     double angle_degrees, double slant_degrees) {
  double dx = 0, dy = 0;
  hpdxcv(x, y, dx, dy);
  const plotfiles::DxfGroups g = groups();
  entity_head(g, "TEXT", true);
  g.point(10, dx, dy);
  // Sheet mm times world length per mm at the base scale: 3 mm at base scale 100 gives 0.3.
  g.real(40, char_height * base_scale_ / 1000.0, kDxfTextValue);
  // A zero height would divide by zero, so the width factor falls back to 1.
  g.real(41, char_height != 0 ? char_width / char_height : 1.0, kDxfTextValue);
  g.text(1, plotfiles::dxf_text(text));
  g.real(50, angle_degrees, kDxfTextValue);
  g.real(51, slant_degrees, kDxfTextValue);
  last_x_ = dx;
  last_y_ = dy;
}

void DxfWriter::end_file() {
  // An empty drawing still gets both sections before ENDSEC closes ENTITIES and EOF ends the file.
  open_sections();
  const plotfiles::DxfGroups g = groups();
  g.text(0, "ENDSEC");
  g.text(0, "EOF");
}

}  // namespace plotlib

namespace plotlib {

namespace {
constexpr double kFarAwayAfterArc = -9999999.0;
}

void DxfWriter::pen_move(PlotContext& /*ctx*/, double x, double y, int pen) {
  pen_move(x, y, pen);
}

void DxfWriter::start_drawing(PlotContext& ctx, const DrawingStart& /*drawing*/) {
  new_drawing();
  // Kept for open_sections, which writes the header when no area start arrives.
  sheet_width_ = ctx.info1.sheet_x;
  sheet_height_ = ctx.info1.sheet_y;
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

// Only the ink reaches the file as the colour; the pen code has no DXF form here.
void DxfWriter::change_pen(const PlotContext& /*ctx*/, int /*pen_code*/, int ink) { set_colour(ink); }

void DxfWriter::end_drawing(const PlotContext& /*ctx*/) {
  end_file();
}

bool DxfWriter::arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
                    int direction) {
  hpdgcv(xs, ys, xc, yc, xe, ye, direction);
  // Both coordinates of the context's last position are set to kFarAwayAfterArc after every arc.
  ctx.worka1.last_x = kFarAwayAfterArc;
  ctx.worka1.last_y = kFarAwayAfterArc;
  return true;
}

void DxfWriter::text(PlotContext& ctx, const TextRun& run) {
  const Store& s = ctx.store;
  // Only a run that visible_text returns is written, at the point and with the text it gives.
  if (const auto visible = visible_text(ctx, run.shifted, run.angle, run.x, run.y, s.slant, s.char_height, s.char_width))
    hardware_text(ctx, {visible->x, visible->y, run.angle, visible->text});
}

void DxfWriter::hardware_text(PlotContext& ctx, const HardwareText& t) {
  // The angle and slant are held in radians and become degrees for the TEXT entity.
  text(t.x, t.y, ctx.store.char_height, ctx.store.char_width, t.text, t.angle * kDegreesPerRadian,
       ctx.store.slant * kDegreesPerRadian);
}

}  // namespace plotlib
