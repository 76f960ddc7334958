#include "engine/output/output.hpp"

#include <cmath>
#include <numbers>

#include "engine/mechanics/segment_frame.hpp"

namespace engine {

double ANGNORM(double radians) {
  constexpr double two_pi = 2 * std::numbers::pi;
  if (!std::isfinite(radians)) return radians;
  // Whole turns come off in one step, so that an angle of any size is brought
  // into range at once. The remainder is exact: an angle within a turn of the
  // range gets the value that adding or taking away one turn gives, 0 for a
  // whole number of turns below zero and 2 pi for one above.
  if (radians < 0) {
    const double rest = std::fmod(radians, two_pi);
    return rest < 0 ? rest + two_pi : 0.0;
  }
  if (radians > two_pi) {
    const double rest = std::fmod(radians, two_pi);
    return rest > 0 ? rest : two_pi;
  }
  return radians;
}

namespace {

bool same_point(Point a, Point b) {
  return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint;
}

bool is_open(Point last) { return last.x != kNoPoint || last.y != kNoPoint; }

// An arc element that one element cannot carry: a full turn, whose ends meet
// (its element would be dropped as one of no length, or read as nothing or
// a full circle), or more than a full turn (a bulge, an included angle or an
// arc record between its ends would take the short way round). Any other
// arc, a three-quarter turn included, is one element.
bool turns_past_its_ends(double angle, Point start, Point end) {
  const double sweep = std::fabs(angle);
  return sweep > std::numbers::pi && (sweep >= 2 * std::numbers::pi || same_point(start, end));
}

}  // namespace

DrawingTooLarge::DrawingTooLarge(std::size_t limit)
    : std::runtime_error(drawing_too_large_record(limit)), limit_(limit) {}

std::string drawing_too_large_record(std::size_t limit) {
  return " ERROR: DRAWING > " + std::to_string(limit) + " BYTES" + std::string(kNotDrawn);
}

void Output::hold(std::size_t bytes) {
  held_ += bytes;
  if (held_ > drawing_limit_) throw DrawingTooLarge(drawing_limit_);
}

void Output::drop_drawing() {
  held_ = 0;
  last_piece_ = {kNoPoint, kNoPoint};
  last_element_ = {kNoPoint, kNoPoint};
}

Point Output::place(double x, double y) const {
  // Turned about the path origin as a segment-frame point is, in the engine's
  // single precision; the site offset is added in double precision.
  const SegmentPlacement drawing{0.0f, 0.0f, static_cast<float>(rotation_)};
  const PathPoint p = SEGTOPATH(drawing, static_cast<float>(x), static_cast<float>(y), 1);
  return {p.x + site_offset_.x, p.y + site_offset_.y};
}

void Output::PSEG(double x1, double y1, double x2, double y2) {
  if (same_point({x1, y1}, {x2, y2})) return;
  line(place(x1, y1), place(x2, y2));
}

void Output::PPOLY(char code, double x1, double y1, double x2, double y2, std::string_view label) {
  if (code == 'E') {
    // Only an open polyline has an end to write: an end alone would leave a
    // stray SEQEND, a repeated command or an unbalanced call in the file.
    if (is_open(last_piece_)) polyline_end();
    last_piece_ = {kNoPoint, kNoPoint};
    return;
  }
  if (same_point({x1, y1}, {x2, y2})) return;
  const Point a = place(x1, y1);
  const Point b = place(x2, y2);
  const bool starts = !same_point(a, last_piece_);
  // A polyline that breaks off is ended before the next one begins.
  if (starts && is_open(last_piece_)) polyline_end();
  polyline_piece(a, b, label, starts);
  last_piece_ = b;
}

void Output::PPOLYA(char code, double x1, double y1, double x2, double y2, double xc, double yc,
                    double radius, int direction, double angle) {
  if (code == 'E') {
    if (is_open(last_element_)) arc_polyline_end();
    last_element_ = {kNoPoint, kNoPoint};
    return;
  }
  const bool is_arc = code == 'A';
  if (is_arc && turns_past_its_ends(angle, {x1, y1}, {x2, y2})) {
    // Written as two equal halves, each of which its ends and sweep tell
    // whole.
    const double half = direction * angle * 0.5;
    const double dx = x1 - xc;
    const double dy = y1 - yc;
    const Point mid{xc + dx * std::cos(half) - dy * std::sin(half), yc + dx * std::sin(half) + dy * std::cos(half)};
    arc_polyline_piece(true, {x1, y1}, mid, {xc, yc}, radius, direction, angle * 0.5);
    arc_polyline_piece(true, mid, {x2, y2}, {xc, yc}, radius, direction, angle * 0.5);
    return;
  }
  arc_polyline_piece(is_arc, {x1, y1}, {x2, y2}, {xc, yc}, radius, direction, angle);
}

void Output::arc_polyline_piece(bool is_arc, Point p1, Point p2, Point centre, double radius, int direction,
                                double angle) {
  // An element whose ends meet (a straight one of no length, an arc of no
  // sweep) is not written.
  if (direction != 2 && same_point(p1, p2)) return;
  ArcElement e;
  e.arc = is_arc;
  e.start = place(p1.x, p1.y);
  e.end = place(p2.x, p2.y);
  e.centre = place(centre.x, centre.y);
  e.radius = radius;
  e.direction = direction;
  e.angle = angle;
  const bool starts = !same_point(e.start, last_element_);
  if (starts && is_open(last_element_)) arc_polyline_end();
  arc_polyline_element(e, starts);
  last_element_ = e.end;
}

void Output::PARC(double x1, double y1, double x2, double y2, double xc, double yc, double radius,
                  int direction) {
  arc(place(x1, y1), place(x2, y2), place(xc, yc), radius, direction);
}

}  // namespace engine
