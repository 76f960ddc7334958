#include "sheetcut/element.hpp"

#include <cmath>
#include <numbers>

namespace sheetcut {

namespace {


// The reals of a record's payload: R1 occupies words 6 and 7, R2 words 8 and 9, ...
Point point_at(const RawPlotRecord& r, int word) { return {r.real(word), r.real(word + 2)}; }

// A list of n points from `first_word`, each `stride` words apart; nothing
// when n is outside 1 to `max_points` or the record is too short for them.
std::optional<std::vector<Point>> point_list(const RawPlotRecord& r, int count_word, int first_word, int stride,
                                             int max_points) {
  const int n = r.word(count_word);
  if (n < 1 || n > max_points) return std::nullopt;
  if (r.count() < first_word - 1 + (n - 1) * stride + 4) return std::nullopt;
  std::vector<Point> pts;
  for (int k = 0; k < n; ++k) pts.push_back(point_at(r, first_word + k * stride));
  return pts;
}

Element polyline(std::vector<Point> pts) { return {ElementKind::Polyline, std::move(pts), {}}; }

// An arc from its start, end, centre, radius and direction code: clockwise
// from p1 to p3, so the start is p1 only for a clockwise arc.
Element arc_element(Point start, Point end, Point centre, double radius, int direction) {
  Element e{ElementKind::Arc, {}, {}};
  e.arc = direction == -1 ? ArcElement{start, centre, end, radius, direction}
                          : ArcElement{end, centre, start, radius, direction};
  return e;
}

bool finite(const Element& e) {
  auto ok = [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); };
  for (Point p : e.points) {
    if (!ok(p)) return false;
  }
  if (e.kind == ElementKind::Arc)
    return ok(e.arc.p1) && ok(e.arc.p3) && ok(e.arc.centre) && std::isfinite(e.arc.radius);
  return true;
}

std::optional<Element> geometry(const RawPlotRecord& r) {
  auto needs = [&](int last_word) { return r.count() >= last_word; };
  switch (r.code()) {
    case 101:
      if (auto pts = point_list(r, 6, 7, 4, kMaxElementPoints)) return polyline(std::move(*pts));
      return std::nullopt;
    case 111: {
      // Six words a point: x, y and the two words of its flag.
      auto pts = point_list(r, 6, 7, 6, kMaxElementPoints);
      if (!pts || !needs(6 + 6 * static_cast<int>(pts->size()))) return std::nullopt;
      return polyline(std::move(*pts));
    }
    case 221:
      if (auto pts = point_list(r, 11, 12, 4, kMaxElementPoints)) return polyline(std::move(*pts));
      return std::nullopt;
    case 511: {
      // The pairs closed back to the first: n + 1 points in the list.
      auto pts = point_list(r, 14, 15, 4, kMaxElementPoints - 1);
      if (!pts) return std::nullopt;
      pts->push_back(pts->front());
      return polyline(std::move(*pts));
    }
    case 201:
      if (!needs(20)) return std::nullopt;
      return arc_element(point_at(r, 6), point_at(r, 10), point_at(r, 14), r.real(18), r.word(20));
    case 211: {
      if (!needs(17)) return std::nullopt;
      const Point p1 = point_at(r, 6), p2 = point_at(r, 10), p3 = point_at(r, 14);
      return polyline({p1, p3, p2, p1});
    }
    case 231: {
      if (!needs(17)) return std::nullopt;
      return polyline({point_at(r, 6), point_at(r, 14), point_at(r, 10)});
    }
    case 241: {
      if (!needs(13)) return std::nullopt;
      const Point p = point_at(r, 10);
      return polyline({p, p});
    }
    case 311:
    case 401:
      if (!needs(9)) return std::nullopt;
      return Element{ElementKind::Point, {point_at(r, 6)}, {}};
    case 521: {
      if (!needs(29)) return std::nullopt;
      const Point p5 = point_at(r, 14), p7 = point_at(r, 18), centre = point_at(r, 22);
      const double radius = r.real(26);
      if (r.word(29) != -1) return arc_element(p5, p7, centre, radius, r.word(28));
      const double a1 = cawcbr(p5, centre);
      const double a2 = cawcbr(p7, centre);
      const double h = 0.5 * radius * std::tan(a1 - a2);
      const Point side{p5.x + h * std::sin(a1 + std::numbers::pi / 2),
                       p5.y + h * std::cos(a1 + std::numbers::pi / 2)};
      return polyline({p5, side, p7, p5});
    }
    case 1201: {
      // Its two defined points: (R4, R5) and, for direction -1, (R7, R8),
      // else (R1, R2). The record sets no third point, so it is assigned by
      // the segment between these two.
      if (!needs(26)) return std::nullopt;
      const Point first = point_at(r, 12);
      const Point second = r.word(26) == -1 ? point_at(r, 18) : point_at(r, 6);
      return polyline({first, second});
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

bool is_element_code(int code) {
  switch (code) {
    case 101: case 111: case 201: case 211: case 221: case 231: case 241:
    case 311: case 401: case 511: case 521: case 1201:
      return true;
    default:
      return false;
  }
}

std::optional<Element> element_of(const RawPlotRecord& record) {
  auto e = geometry(record);
  if (e && !finite(*e)) return std::nullopt;
  return e;
}

}  // namespace sheetcut
