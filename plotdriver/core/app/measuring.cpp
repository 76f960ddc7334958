/*
 * Measures the distance and bearing between two points. pr_measure first runs a modeless dialog
 * until the user picks clicked or typed input for each point and the snapping options. It then
 * takes each clicked point and, with snapping on, replaces it by the nearest drawn element that
 * snap finds. snap reruns overlay slot 1's drawing without drawing, feeding a Snapper through
 * oz_snap_point and the screen's segment hook, and restores the screen state afterwards. Both
 * points are then turned by the area angle, and the results dialog gets their coordinates,
 * distance and bearing.
 */
#include "plotdriver/core/app/measuring.hpp"

#include <cmath>
#include <numbers>

#include "plotdriver/core/app/selection.hpp"
#include "plotdriver/core/message_box.hpp"
#include "plotfiles/fields.hpp"

namespace plotdriver::app {

namespace {

using kit::MessageKind;

// Dialog fields: each radio group's second button selects typed coordinates. Their x and y take
// the two fields from kFieldStartX for the start and the two from kFieldStartX + 2 for the end.
constexpr int kRadioStart = 51;
constexpr int kRadioEnd = 53;
constexpr int kFieldStartX = 16;
constexpr int kBoxSnap = 15;
constexpr int kFieldTolerance = 11;
constexpr double kTwoPi = 2 * std::numbers::pi;

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// An angle brought into 0 to 2 pi.
double normalised(double angle) {
  // fmod keeps the sign of its first operand, so half of atan2's range from -pi to pi comes out
  // negative and is moved up: -pi/2 becomes 3pi/2.
  angle = std::fmod(angle, kTwoPi);
  return angle < 0 ? angle + kTwoPi : angle;
}

}  // namespace

// Every candidate (a vertex, the foot of the perpendicular on a segment, the
// point of an arc at the click's angle) competes by its distance from the
// click: the nearest within the tolerance is taken, a vertex winning a tie.
void Snapper::take(Point p, double d, bool vertex_point) {
  // near_ starts at kNoDistance and only falls. On equal distances a later vertex replaces the
  // best so far but a later segment point does not, so a vertex at 2 beats a segment foot at 2 in
  // either order. The found flags are never cleared.
  if (d > tolerance_ || d > near_ || (d == near_ && !vertex_point)) return;
  snapped_ = p;
  near_ = d;
  (vertex_point ? vertex_found_ : segment_found_) = true;
}

void Snapper::vertex(double x, double y) { take({x, y}, distance(measured_, {x, y}), true); }

void Snapper::segment_test(Point a, Point b) {
  const double length = distance(a, b);
  // A segment without length is a dot: its point is the foot.
  if (!(length > 0)) {
    take(a, distance(measured_, a), false);
    return;
  }
  const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
  const double mx = measured_.x - a.x, my = measured_.y - a.y;
  // t is the distance along the segment from a to the foot; outside 0 to length the foot lies off
  // the segment and nothing is offered. For a (0,0), b (4,0) and a click at (1,3): t is 1, the
  // foot is (1,0), and the cross product gives the distance 3.
  const double t = mx * ux + my * uy;
  if (t < 0 || t > length) return;
  take({a.x + t * ux, a.y + t * uy}, std::abs(mx * uy - my * ux), false);
}

void Snapper::segment(double x1, double y1, double x2, double y2) { segment_test({x1, y1}, {x2, y2}); }

void Snapper::arc(std::span<const double> v) {
  if (v.size() < 8) return;
  const Point start{v[0], v[1]}, end{v[2], v[3]}, centre{v[4], v[5]};
  // v[6] is not read. Direction 2 takes the whole circle, 1 the way from start by rising angle to
  // end, and any other value the way by falling angle.
  const int direction = static_cast<int>(v[7]);
  // The ends are offered before the range test, so a click beside the arc can still snap to one of
  // them.
  vertex(start.x, start.y);
  vertex(end.x, end.y);
  const double as = normalised(std::atan2(start.y - centre.y, start.x - centre.x));
  const double ae = normalised(std::atan2(end.y - centre.y, end.x - centre.x));
  const double am = normalised(std::atan2(measured_.y - centre.y, measured_.x - centre.x));
  if (direction != 2) {
    // With start 0 and end pi/2 at direction 1, a click at angle pi/4 gives pi/4, which is inside.
    // A click at pi gives pi, beyond pi/2, so only the ends count.
    const bool inside = direction == 1 ? normalised(am - as) > 0 && normalised(am - as) < normalised(ae - as)
                                       : normalised(as - am) > 0 && normalised(as - am) < normalised(as - ae);
    if (!inside) return;
  }
  const double r = distance(centre, start);
  const double d = distance(centre, measured_);
  // The arc is as near as its gap to the point.
  take({centre.x + r * std::cos(am), centre.y + r * std::sin(am)}, std::abs(r - d), true);
}

void Snapper::oz_snap_point(SnapKind kind, std::span<const double> v) {
  auto vertices = [&](std::size_t stride, std::size_t first, std::size_t count) {
    // Takes count points of stride values each, from index first, using the first two values of
    // each as x and y; segments joins each point to the next. With 6 Line values: vertices at 0, 2
    // and 4, and segments 0-2 and 2-4.
    for (std::size_t k = first; k + 1 < v.size() && (k - first) / stride < count; k += stride) vertex(v[k], v[k + 1]);
  };
  auto segments = [&](std::size_t stride) {
    for (std::size_t k = 0; k + stride + 1 < v.size(); k += stride)
      segment_test({v[k], v[k + 1]}, {v[k + stride], v[k + stride + 1]});
  };
  switch (kind) {
    case SnapKind::Line:
      vertices(2, 0, v.size());
      segments(2);
      break;
    case SnapKind::SymbolLine:
      vertices(3, 0, v.size());
      segments(3);
      break;
    case SnapKind::Arc:
      arc(v);
      break;
    case SnapKind::BestFit:
      vertices(2, 0, v.size());
      break;
    case SnapKind::Parabola:
      vertices(2, 0, 2);
      break;
    // Offers the points at values 2-3 and 4-5, skipping the first pair.
    case SnapKind::Spiral:
      vertices(2, 2, 2);
      break;
    case SnapKind::Symbol:
      vertices(2, 0, 1);
      break;
    case SnapKind::Segment:
      if (v.size() >= 4) segment(v[0], v[1], v[2], v[3]);
      break;
  }
}

void svrotd(double angle, double xc, double yc, double& x, double& y) {
  const double c = std::cos(angle), s = std::sin(angle);
  // The old x is kept because x changes before y is computed; pi/2 about (0,0) turns (1,0) into
  // (0,1).
  const double ox = x, oy = y;
  x = xc + (ox - xc) * c - (oy - yc) * s;
  y = yc + (oy - yc) * c + (ox - xc) * s;
}

std::string bearing_text(double dx, double dy, const kit::Kit& kit) {
  // atan2(dx, dy) measures from +Y towards +X, and the factors turn radians into degrees. For dx 1
  // and dy 0, b is 90.00001: 90 degrees, 0 minutes, and seconds of 0.0354.
  double b = std::atan2(dx, dy) * 90 * 0.6366197722844561 + 0.00001;
  if (b < 0) b += 360;
  const int degrees = static_cast<int>(b);
  const int minutes = static_cast<int>((b - degrees) * 60);
  double seconds = ((b - degrees) * 60 - minutes - 0.00001) * 60;
  // 0.00001 degree is 0.036 seconds, so the amount added above leaves no seconds showing; the
  // 0.0354 above becomes 0.
  if (std::abs(seconds) <= 0.036) seconds = 0;
  return trimmed(kit.shown_number(plotfiles::format_i(degrees, 3)) + "\u00B0   " +
                 kit.shown_number(plotfiles::format_i(minutes, 2)) + "'   " +
                 kit.shown_number(plotfiles::format_f(seconds, 5, 2)) + "\"");
}

std::string point_text(Point p, const kit::Kit& kit) {
  return "X=" + kit.shown_number(plotfiles::format_f(p.x, 14, 3)) + "\r\nY=" +
         kit.shown_number(plotfiles::format_f(p.y, 14, 3));
}

std::string distance_text(double d, const kit::Kit& kit) {
  return trimmed(kit.shown_number(plotfiles::format_f(d, 14, 3)));
}

namespace {

// The clicked point fed through the snapping store: the drawing of overlay
// slot 1 is run again without drawing. False when that failed (status set).
bool snap(Session& s, Point& p, double tolerance, int& status) {
  Selection& sel = s.selection;
  // A set that cannot be opened gives status 0 and no snapping.
  if (!open_set(s, sel.overlays[0].identifier)) {
    status = 0;
    return false;
  }
  Snapper snapper(p, tolerance);
  ScreenState& sc = s.driver.screen;
  // The store run sets up its areas as a redraw would, but draws nothing:
  // the screen's tables, which the markers, the next zoom and the next
  // measuring work on, must still describe the drawing on the screen
  // (the store run has fewer set-ups: its circles are not drawn).
  const ScreenState shown = sc;
  // Each store run counts its set-ups from the first again, so that a zoomed
  // view takes its own limits for every area.
  s.ctx.pman.redraw = 1;
  // The hook captures the local snapper by reference, so it is cleared right after the run; a
  // later segment would otherwise reach a destroyed object.
  s.screen.segment = [&snapper](double x1, double y1, double x2, double y2) { snapper.segment(x1, y1, x2, y2); };
  PlotRun run = s.plot_run(&snapper);
  // oz_plot works on a copy, so sel.output_line is left as it was.
  std::string outline = sel.output_line;
  int result = 0;
  oz_plot(run, outline, sel.overlays[0].drawing + " " + sel.overlays[0].areas, sel.newfile, result);
  s.screen.segment = nullptr;
  s.ctx.pman.redraw = 1;
  sc = shown;
  s.kit.igrunits(sc.save_units.left, sc.save_units.bottom, sc.save_units.right, sc.save_units.top);
  if (result != 0) {
    status = 1;
    return false;
  }
  p = snapper.result();
  return true;
}

void enable_pair(kit::Kit& kit, int first, bool on) {
  for (int f = first; f < first + 2; ++f) {
    if (!on) kit.wdialogclearfield(f);
    kit.wdialogfieldstate(f, on ? kit::FieldState::Enabled : kit::FieldState::Disabled);
  }
}

}  // namespace

int pr_measure(Session& s) {
  kit::Kit& kit = s.kit;
  std::string prompt = "Click on 1st point -  ESC to abort measure";
  if (s.zoom.step_made) s.driver.screen.zoomed_view = true;
  // FieldChanged messages are on only while the first dialog is up; every way out of the loop
  // below turns them off again.
  kit.wmessageenable(MessageKind::FieldChanged, true);
  kit.wdialogselect(kMeasureDialog);
  kit.wdialogfieldstate(kBoxSnap, kit::FieldState::Enabled);
  kit.wdialogputcheckbox(kBoxSnap, true);
  kit.wdialogfieldstate(kFieldTolerance, kit::FieldState::Enabled);
  kit.wdialogputradiobutton(kRadioStart);
  kit.wdialogputradiobutton(kRadioEnd);
  enable_pair(kit, kFieldStartX, false);
  enable_pair(kit, kFieldStartX + 2, false);
  s.status(kMeasureControls);
  kit.wdialogshow(kit::kCentred, kit::kCentred, 0, kit::DialogMode::Modeless);

  bool snapping = true;
  double tolerance = 3;
  std::array<bool, 2> typed{};
  std::array<Point, 2> points{};
  for (;;) {
    const kit::Message m = kit.wmessage();
    if (m.kind == MessageKind::KeyDown && m.value1 == kit::kKeyEscape) {
      kit.wdialogselect(kMeasureDialog);
      kit.wdialoghide();
      kit.wmessageenable(MessageKind::FieldChanged, false);
      return 1;
    }
    if (m.kind == MessageKind::Expose || m.kind == MessageKind::Resize) {
      if (s.screen_kept) kit.igrrestorescreen();
    } else if (m.kind == MessageKind::FieldChanged) {
      kit.wdialogselect(kMeasureDialog);
      if (m.value1 == kRadioStart || m.value1 == kRadioStart + 1) {
        // Only the start group governs the snap controls: a typed start disables them, yet a
        // clicked end still snaps with the values they hold.
        const bool coordinates = kit.wdialoggetradiobutton(kRadioStart) == 2;
        enable_pair(kit, kFieldStartX, coordinates);
        const auto state = coordinates ? kit::FieldState::Disabled : kit::FieldState::Enabled;
        kit.wdialogfieldstate(kBoxSnap, state);
        kit.wdialogfieldstate(kFieldTolerance, state);
      } else if (m.value1 == kRadioEnd || m.value1 == kRadioEnd + 1) {
        enable_pair(kit, kFieldStartX + 2, kit.wdialoggetradiobutton(kRadioEnd) == 2);
      }
    } else if (m.kind == MessageKind::PushButton) {
      kit.wdialogselect(kMeasureDialog);
      kit.wdialoghide();
      if (s.screen_kept) kit.igrrestorescreen();
      // Any button but 23 leaves with 1; 23 reads the options and goes on to the points.
      if (m.value1 != 23) {
        kit.wmessageenable(MessageKind::FieldChanged, false);
        return 1;
      }
      snapping = kit.wdialoggetcheckbox(kBoxSnap);
      tolerance = kit.wdialoggetdouble(kFieldTolerance);
      typed[0] = kit.wdialoggetradiobutton(kRadioStart) == 2;
      typed[1] = kit.wdialoggetradiobutton(kRadioEnd) == 2;
      for (std::size_t k = 0; k < 2; ++k)
        if (typed[k])
          points[k] = {kit.wdialoggetdouble(kFieldStartX + 2 * static_cast<int>(k)),
                       kit.wdialoggetdouble(kFieldStartX + 2 * static_cast<int>(k) + 1)};
      break;
    }
  }

  int status = 0;
  kit.wmessageenable(MessageKind::FieldChanged, false);
  const int colour = kit.infogrscreen(kit::kScreenColour);
  kit.igrcolour("Yellow");
  // Mouse messages and cursor 3 are set up only when a point must be clicked; end_clicks undoes
  // both on every exit after this.
  const bool clicks = !(typed[0] && typed[1]);
  auto end_clicks = [&] {
    kit.wcursorshape(0);
    kit.wmessageenable(MessageKind::MouseButtonDown, false);
  };
  if (clicks) {
    kit.wmessageenable(MessageKind::MouseButtonDown, true);
    kit.wcursorshape(3);
  }
  for (std::size_t k = 0; k < 2; ++k) {
    if (!typed[k]) {
      if (k == 1) prompt.replace(prompt.find("1st"), 3, "2nd");
      s.status(prompt);
      for (;;) {
        const kit::Message m = kit.wmessage();
        if (m.kind == MessageKind::KeyDown && m.value1 == kit::kKeyEscape) {
          end_clicks();
          kit.igrcolourn(colour);
          return 1;
        }
        if (m.kind == MessageKind::MouseButtonDown) {
          points[k] = {m.x, m.y};
          break;
        }
      }
      // Typed points are never snapped. A failed snap returns snap's status after the colour is
      // restored.
      if (snapping && !snap(s, points[k], tolerance, status)) {
        end_clicks();
        kit.igrcolourn(colour);
        return status;
      }
    }
    kit.igrmoveto(points[k].x, points[k].y);
    kit.igrmarkerrel(0, 0, 2);
  }
  if (clicks) end_clicks();
  // Both points are taken: no prompt stands beside the results.
  s.status("");
  kit.igrjoin(points[0].x, points[0].y, points[1].x, points[1].y);
  kit.igrcolourn(colour);

  const ScreenState& sc = s.driver.screen;
  const Limits first = sc.limits.empty() ? Limits{} : sc.limits.front();
  // The markers and the line above use the points as taken on screen; the results use them turned
  // by the area angle about the first limits' left and bottom, or about default Limits when the
  // screen has none.
  for (Point& p : points) svrotd(s.driver.area_angle, first.left, first.bottom, p.x, p.y);
  const double dx = points[1].x - points[0].x, dy = points[1].y - points[0].y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // status is still 0 here, since snap sets it only on failure, so both returns below give 0.
  if (d < 0.0001) {
    oz_message(kit, kSamePoints);
    return status;
  }
  kit.wdialogselect(kResultDialog);
  kit.wdialogputstring(2, point_text(points[0], kit));
  kit.wdialogputstring(3, point_text(points[1], kit));
  kit.wdialogputstring(4, distance_text(d, kit));
  kit.wdialogputstring(5, bearing_text(dx, dy, kit));
  kit.wdialogshow(kit.winfoscreen(kit::WindowInfo::Width) - 410, 0, 0, kit::DialogMode::Modal);
  return status;
}

}  // namespace plotdriver::app
