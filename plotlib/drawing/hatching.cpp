/*
 * Turns the segment layouts of the geometry helpers into strokes for hatched polygons, coordinate
 * grids, sheet corner marks and hatched circles. Each segment is copied into the work points,
 * where hpnear, hpner2 and hpcrss read it. hpgrid writes cross size, cross spacing, label origin,
 * label step and decimals into the second work block before each hparah call, and hparah reads
 * them from there. Layout errors are reported only after the segments the layout did produce are
 * drawn.
 */
#include "plotlib/drawing/hatching.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "plotlib/core/device_switch.hpp"
#include "plotlib/text/hardware_text.hpp"
#include "plotlib/text/hatch_label.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/core/messages.hpp"
#include "plotlib/text/number_helpers.hpp"
#include "plotlib/text/text_state.hpp"

namespace plotlib {
namespace {

// The sheet label is cut or padded with spaces to exactly this many characters.
constexpr std::size_t kLabelLength = 80;

void hold_segment(PlotContext& ctx, const geometry::Segment& s) {
  Worka1& w = ctx.worka1;
  w.x1 = s.from.x;
  w.y1 = s.from.y;
  w.x2 = s.to.x;
  w.y2 = s.to.y;
}

void three_millimetre_characters(PlotContext& ctx) {
  ctx.store.char_height = 3.0F;
  ctx.store.char_width = 3.0F;
  ctx.store.slant = 0;
}

}  // namespace

void hparah(PlotContext& ctx, int mode, int axis, const HatchRecord& record) {
  const std::vector<geometry::Point> polygon(record.points.begin(), record.points.end());
  const geometry::HatchLayout layout =
      geometry::polygon_hatch(record.angle, record.spacing, record.reference, polygon);
  // Taken once for the whole hatching: the label origin in values[2] and the step in values[3], as
  // hpgrid left them, give each line's label value.
  const Worka2 fields = ctx.worka2;
  for (const geometry::HatchLine& line : layout.lines) {
    for (const geometry::Segment& s : line.segments) {
      hold_segment(ctx, s);
      bool labelled = false;
      // Modes above 2 drop by 2 until the spacing allows labels or the mode reaches 1 or 2, and
      // the change holds for later segments. For example, mode 3 with spacing 0.2 becomes 1 and
      // draws crosses, and mode 4 becomes 2 and draws plain lines.
      while (mode - 2 > 0) {
        if (record.spacing >= 0.5) {
          labelled = true;
          break;
        }
        mode -= 2;
      }
      if (labelled) {
        hpner2(ctx);
        hpangr(ctx, mode, axis, geometry::hatch_label_value(layout, line.number, fields.values[2], fields.values[3]),
               record.spacing, record.reference.x, record.reference.y);
      } else if (mode == 2) {
        hpnear(ctx);
      } else if (mode == 1) {
        // Mode 1 orients the segment, then lays crosses from its start on a grid through the
        // reference point; modes below 1 draw nothing.
        hpner2(ctx);
        hpcrss(ctx, record.reference.x, record.reference.y);
      }
    }
  }
  if (layout.error != 0) hperr(ctx.messages, layout.error);
}

void hpgrid(PlotContext& ctx, const geometry::GridRecord& record) {
  const Store& s = ctx.store;
  // Without a reference the grid starts at the window's lower-left corner and turns by the area
  // value.
  const bool referenced = s.reference_flag != 0;
  const geometry::Point reference = referenced ? geometry::Point{s.reference_x, s.reference_y}
                                               : geometry::Point{s.window_xmin, s.window_ymin};
  const double rotation = referenced ? s.reference_value : s.area_value;
  const geometry::GridPlan plan = geometry::grid_plan(record, reference, rotation);
  if (plan.error != 0) {
    hperr(ctx.messages, plan.error);
    return;
  }
  Worka2& w = ctx.worka2;
  w.values[4] = plan.cross_size;
  w.values[5] = plan.cross_spacing;
  // Three millimetres on paper in world units: at scale 500 that is 1.5.
  w.char_step_x = 3.0 * s.scale_x * 0.001;
  w.char_step_y = 3.0 * s.scale_y * 0.001;
  const std::vector<geometry::Point> window =
      geometry::window_polygon({s.window_xmin, s.window_xmax, s.window_ymin, s.window_ymax});
  const bool labelled = record.kind == 3 || record.kind == 4;
  const TextSettings saved = text_settings(ctx);
  if (labelled) {
    three_millimetre_characters(ctx);
    ctx.txtinf.font = 1;
    ctx.txtinf.second_font = 2;
    hpchdf(ctx);
  }
  for (const geometry::GridFamily& family : plan.families) {
    w.values[2] = family.origin_value;
    w.values[3] = family.label_step;
    // Written here because hparah takes each family's label origin, step and decimals from the
    // work block, not from its arguments.
    w.decimals = nodcml(family.label_step);
    hparah(ctx, family.mode, family.axis, {family.angle, family.spacing, plan.origin, window});
  }
  if (labelled) {
    restore_text_settings(ctx, saved);
    hpchdf(ctx);
  }
}

void hpbord(PlotContext& ctx, std::string_view text, int width, int height, int flag) {
  Store& s = ctx.store;
  // Switches to sheet space, where at scale 1000 one world unit is one millimetre; these store
  // values are not put back afterwards.
  s.window_xmin = 0;
  s.window_ymin = 0;
  s.scale_x = 1000.0;
  s.scale_y = 1000.0;
  ctx.hplcom.shift_x = 0;
  ctx.hplcom.shift_y = 0;
  if (flag != 0) {
    std::string label(text.substr(0, kLabelLength));
    label.resize(kLabelLength, ' ');
    three_millimetre_characters(ctx);
    hpchdf(ctx);
    hpchar(ctx, label, std::numbers::pi / 2, -1, 10);
  }
  // A non-positive unit factor counts as 1; width 840 with factor 2 gives a width of 420.
  const double factor = s.unit_factor > 0 ? s.unit_factor : 1.0;
  for (const geometry::Segment& m : geometry::border_strokes(width / factor, height / factor))
    hpdraw(ctx, m.from.x, m.from.y, m.to.x, m.to.y);
}

void hpcirh(PlotContext& ctx, const geometry::CircleHatchRecord& record) {
  const geometry::HatchLayout layout = geometry::circle_hatch(record, ctx.store.scale_y);
  for (const geometry::HatchLine& line : layout.lines) {
    for (const geometry::Segment& s : line.segments) {
      hold_segment(ctx, s);
      hpnear(ctx);
    }
  }
  if (layout.error != 0) hperr(ctx.messages, layout.error);
}

}  // namespace plotlib
