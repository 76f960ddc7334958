/*
 * Reads a picked lightweight polyline as a steering path, segment by segment in the chosen
 * direction of travel. Segments are numbered 1 to n, and in reverse the numbering starts at the
 * last vertex. The convert functions turn one segment into a segment record; arcs are rebuilt from
 * their bulge. The join checks compare each segment's end direction with the next one's start
 * direction and show a message for a refused join. Further helpers pick the travel direction from
 * the clicked point and orient a picked line for a turning template.
 */
#include "frontend/main/cad/polyline_path.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/core/application/utilities.hpp"
#include "platform/text/numbers.hpp"

namespace fecad {
namespace {

using fecore::kPi;

int vertex_count(const Entity& e) {
  if (e.entity_type() != kLwPolyline) return 0;
  // Coordinates are x, y pairs; a trailing odd value is dropped by the integer division.
  return static_cast<int>(e.coordinates().size() / 2);
}

PlanPoint vertex(const Entity& e, int k) {
  const std::vector<double> c = e.coordinates();
  const std::size_t at = static_cast<std::size_t>(k) * 2;
  // An index outside the polyline gives the default point instead of reading past the coordinates.
  if (k < 0 || at + 1 >= c.size()) return {};
  return PlanPoint{c[at], c[at + 1]};
}

// The polyline vertices a path segment runs between, in the direction of travel.
std::pair<int, int> segment_vertices(int n, int i, PathDirection dir) {
  if (dir == PathDirection::Forward) return {i - 1, i};
  // Reversed, with n segments (n + 1 vertices), segment i runs from vertex n + 1 - i to n - i; for
  // n = 3, segment 1 runs from vertex 3 to vertex 2.
  return {n + 1 - i, n - i};
}

std::string degrees(double radians) { return platform::fixed_text(fecore::RadToDeg(radians), 3); }

bool convert(const Entity& e, int i, int kind, PathDirection dir, SegmentRecord& r) {
  return kind == 1 ? ConvertLineSegment(e, i, dir, r) : ConvertArcSegment(e, i, dir, r);
}

}  // namespace

std::int16_t NoOfSegments(const Entity& e) {
  const int v = vertex_count(e);
  // Clamped so that the count fits the 16-bit return type.
  return static_cast<std::int16_t>(v > 1 ? std::min(v - 1, 32767) : 0);
}

double SegmentBulge(const Entity& e, int i, PathDirection dir) {
  const int n = NoOfSegments(e);
  // Reversed example: with n = 3, segment 1 reads the bulge at vertex 2, since vertex 2 starts
  // that segment in vertex order; its sign is turned later, in ConvertArcSegment.
  if (i < 1 || i > n) return 0.0;
  // The stored bulge belongs to the polyline segment's first vertex in vertex order.
  return e.bulge(dir == PathDirection::Forward ? i - 1 : n - i);
}

int SegmentKind(const Entity& e, int i, PathDirection dir) {
  const int n = NoOfSegments(e);
  if (i < 1 || i > n) return 0;
  return SegmentBulge(e, i, dir) == 0.0 ? 1 : 2;
}

PlanPoint SegmentStartVertex(const Entity& e, int i, PathDirection dir) {
  const int n = NoOfSegments(e);
  if (i < 1 || i > n) return {};
  return vertex(e, segment_vertices(n, i, dir).first);
}

PlanPoint SegmentEndVertex(const Entity& e, int i, PathDirection dir) {
  const int n = NoOfSegments(e);
  if (i < 1 || i > n) return {};
  return vertex(e, segment_vertices(n, i, dir).second);
}

double PointDistance(PlanPoint p1, PlanPoint p2) { return std::hypot(p2.x - p1.x, p2.y - p1.y); }

double PointDirection(PlanPoint p1, PlanPoint p2) { return NormalizeAngle(fecore::VectorAngle(p1, p2)); }

PlanPoint PolarPoint(PlanPoint p, double angle, double distance) {
  return PlanPoint{p.x + distance * std::cos(angle), p.y + distance * std::sin(angle)};
}

// Whole turns are removed by truncating the quotient. For example, 7 gives 7 - 2 pi, about 0.717,
// and -1 gives 2 pi - 1, about 5.283. An input of exactly -2 pi first comes out as 2 pi and is
// then snapped to 0 by the test below.
double NormalizeAngle(double a) {
  double r = 0.0;
  if (a < 0.0) {
    const double k = std::trunc(a / -fecore::kTwoPi);
    r = a + 2.0 * k * kPi + 2.0 * kPi;
  } else {
    const double k = std::trunc(a / fecore::kTwoPi);
    r = a - 2.0 * k * kPi;
  }
  const double t = std::trunc(r * 1000.0) / 1000.0;
  if (t == 0.0 || t == 6.283) r = 0.0;
  return r;
}

bool IsTangent(double a, double b) {
  // Bins are tenths of a radian, so 1.23 and 1.25 share bin 12 and count as tangent. Comparing
  // with b + pi also accepts a direction that points the opposite way.
  const double bin_a = std::trunc(10.0 * NormalizeAngle(a));
  if (bin_a == std::trunc(10.0 * NormalizeAngle(b)) || bin_a == std::trunc(10.0 * NormalizeAngle(b + kPi)))
    return true;
  // Near a bin edge, 1.1999999 and 1.2000001 fall into different bins but pass here, because their
  // difference modulo pi is under a millionth.
  const double d = std::fmod(std::fabs(a - b), kPi);
  return d < 1e-6 || kPi - d < 1e-6;
}

bool ConvertLineSegment(const Entity& e, int i, PathDirection dir, SegmentRecord& r) {
  if (SegmentKind(e, i, dir) != 1) return false;
  r.StartPoint = SegmentStartVertex(e, i, dir);
  r.EndPoint = SegmentEndVertex(e, i, dir);
  r.Length = PointDistance(r.StartPoint, r.EndPoint);
  r.Angle = PointDirection(r.StartPoint, r.EndPoint);
  return true;
}

bool ConvertArcSegment(const Entity& e, int i, PathDirection dir, SegmentRecord& r) {
  if (SegmentKind(e, i, dir) != 2) return false;
  r.StartPoint = SegmentStartVertex(e, i, dir);
  r.EndPoint = SegmentEndVertex(e, i, dir);
  r.Length = PointDistance(r.StartPoint, r.EndPoint);
  // Included angle from the bulge: a bulge of 1 gives 4 atan 1 = pi, a semicircle. Going the other
  // way reverses the turn, so the sign is flipped in reverse.
  double a = 4.0 * std::atan(SegmentBulge(e, i, dir));
  if (dir == PathDirection::Reversed) a = -a;
  r.Angle = a;
  // The half chord divided by sin(a/2), written as cos((pi - a)/2). For a semicircle this gives
  // cos 0 = 1, so the radius is half the chord.
  r.Radius = std::fabs((r.Length * 0.5) / std::cos((kPi - a) * 0.5));
  const double c = PointDirection(r.StartPoint, r.EndPoint);
  // The centre lies to the left of the chord for a counterclockwise arc and to the right for a
  // clockwise one. For a = pi it lies along the chord itself, at the midpoint one radius from the
  // start.
  const double centre_direction = a > 0.0 ? c + (kPi - a) * 0.5 : c - (a + kPi) * 0.5;
  r.Centre = PolarPoint(r.StartPoint, centre_direction, r.Radius);
  const double to_start = PointDirection(r.Centre, r.StartPoint);
  const double to_end = PointDirection(r.Centre, r.EndPoint);
  r.StartRadial = NormalizeAngle(to_start);
  r.EndRadial = NormalizeAngle(to_end);
  // The tangent is the radial direction turned a quarter turn in the sense of travel: +90 degrees
  // for a counterclockwise arc, -90 for a clockwise one.
  const double quarter = a > 0.0 ? kHalfPi : -kHalfPi;
  r.StartTangent = NormalizeAngle(to_start + quarter);
  r.EndTangent = NormalizeAngle(to_end + quarter);
  return true;
}

bool IsValidSteeringPath(const Entity& e, PathDirection dir, fecore::MessageUi& ui) {
  if (e.entity_type() != kLwPolyline) return false;
  const int n = NoOfSegments(e);
  // Each join i, i + 1 is checked in turn and the first fault ends the check. A polyline with one
  // segment has no join and passes.
  for (int i = 1; i <= n - 1; ++i) {
    if (SegmentKind(e, i, dir) == 1 && SegmentKind(e, i + 1, dir) == 1) {
      ui.message(
          "Selected steering path is not valid. Steering path contains two straight line segments joined together.\r"
          " at segment : " +
              std::to_string(i) + "  and  " + std::to_string(i + 1),
          kInvalidPathTitle);
      return false;
    }
    if (!CheckSegmentJoin(e, i, dir, ui)) return false;
  }
  return true;
}

bool CheckSegmentJoin(const Entity& e, int i, PathDirection dir, fecore::MessageUi& ui) {
  const int n = NoOfSegments(e);
  if (i < 1 || i >= n) return false;
  const int k1 = SegmentKind(e, i, dir);
  const int k2 = SegmentKind(e, i + 1, dir);
  SegmentRecord s1;
  SegmentRecord s2;
  if (!convert(e, i, k1, dir, s1) || !convert(e, i + 1, k2, dir, s2)) return false;
  double a = 0.0;
  double b = 0.0;
  const char* text = nullptr;
  // The direction compared depends on the pair. For a straight it is the line's direction; for an
  // arc it is the tangent at the end that meets the join.
  if (k1 == 1) {
    a = s1.Angle;
    b = s2.StartTangent;
    text = "Selected steering path is not valid. Steering path contains a straight line and an arc NOT joined "
           "together tangentialy.";
  } else if (k2 == 1) {
    a = s1.EndTangent;
    b = s2.Angle;
    text = "Selected steering path is not valid. Steering path contains an arc and a straight line NOT joined "
           "together tangentialy.";
  } else {
    a = s1.EndTangent;
    b = s2.StartTangent;
    text = "Selected steering path is not valid. Steering path contains two arc segments NOT joined together "
           "tangentialy.";
  }
  if (IsTangent(a, b)) return true;
  // Both directions are shown in degrees with three decimals, after the two segment numbers of the
  // join.
  ui.message(std::string(text) + "\r at segment : " + std::to_string(i) + " with " + degrees(a) + " degrees and  " +
                 std::to_string(i + 1) + " with " + degrees(b) + " degrees.",
             kInvalidPathTitle);
  return false;
}

PathDirection ChooseDirection(const Entity& e, PlanPoint picked) {
  const int n = NoOfSegments(e);
  // Vertex n is the last vertex, since a polyline has one vertex more than its segments.
  const double d1 = PointDistance(picked, vertex(e, 0));
  const double d2 = PointDistance(picked, vertex(e, n));
  return d1 <= d2 ? PathDirection::Forward : PathDirection::Reversed;
}

void OrientTemplateLine(PlanPoint picked, Entity& line) {
  if (line.entity_type() != kLine) return;
  const Point3 s = line.start_point();
  const Point3 e = line.end_point();
  // Only a strictly nearer end point swaps the ends; on a tie the line keeps its direction.
  if (PointDistance(picked, PlanPoint{e.x, e.y}) < PointDistance(picked, PlanPoint{s.x, s.y})) {
    line.set_start_point(e);
    line.set_end_point(s);
  }
}

SegmentRecord TemplateLineRecord(const Entity& line) {
  // Only the two points, the length and the direction are set; the arc fields keep their defaults.
  SegmentRecord r;
  const Point3 s = line.start_point();
  const Point3 e = line.end_point();
  r.StartPoint = PlanPoint{s.x, s.y};
  r.EndPoint = PlanPoint{e.x, e.y};
  r.Length = PointDistance(r.StartPoint, r.EndPoint);
  r.Angle = PointDirection(r.StartPoint, r.EndPoint);
  return r;
}

}  // namespace fecad
