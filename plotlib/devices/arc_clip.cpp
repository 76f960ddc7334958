/*
 * Clips a full circle or a counter-clockwise arc against a rectangular window, one edge at a time.
 * It keeps a list of angle intervals, and each edge cuts that list further. Angles are measured
 * from the centre and lie in 0 up to kTwoPiSingle, and each piece keeps start below end.
 */
#include "plotlib/devices/arc_clip.hpp"

#include <cmath>
#include <utility>

namespace plotlib {

double clip_angle(double cx, double cy, double x, double y) {
  double a = std::atan2(y - cy, x - cx);
  // atan2 returns -pi to pi, so negative angles are lifted by one turn: a point straight below the
  // centre gives -pi/2, which becomes about 4.712.
  if (a < 0) a += kTwoPiSingle;
  return a;
}

namespace {

struct Edge {
  bool vertical;  // x = value, else y = value
  // True for the left and bottom edges, where inside means a coordinate at or above the edge
  // value.
  bool minimum;   // the inside lies towards greater coordinates
  double value;
};

bool inside(const Edge& e, double x, double y) {
  const double c = e.vertical ? x : y;
  return e.minimum ? c >= e.value : c <= e.value;
}

}  // namespace

std::vector<ArcPiece> clparc(bool full, double cx, double cy, double r, double start, double end,
                             const ClipWindow& window) {
  std::vector<ArcPiece> pieces;
  if (full) {
    pieces.push_back({true, 0, 0});
  } else {
    // An arc that passes angle zero gets its end lifted by one turn: start 5.5 and end 0.5 give
    // end 6.783.
    if (end < start) end += kTwoPiSingle;
    pieces.push_back({false, start, end});
  }
  // A radius that is zero, negative, NaN or infinite yields no pieces at all.
  if (!(r > 0) || !std::isfinite(r)) return {};

  const Edge edges[] = {{true, true, window.x_min}, {false, true, window.y_min},
                        {true, false, window.x_max}, {false, false, window.y_max}};
  const auto at = [&](double a) { return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)}; };

  for (const Edge& e : edges) {
    const double d = e.value - (e.vertical ? cx : cy);
    // The edge line is at least one radius from the centre, so the circle does not cross it; a
    // tangent line counts as no crossing.
    if (d * d >= r * r) {
      // No crossing: the whole circle lies on the side of its centre.
      if (!inside(e, cx, cy)) return {};
      continue;
    }
    const double s = std::sqrt(r * r - d * d);
    // s is half the chord on the edge line. On a vertical edge p1 is the upper crossing; on a
    // horizontal edge p1 is the left crossing.
    const auto [p1x, p1y] = e.vertical ? std::pair{e.value, cy + s} : std::pair{cx - s, e.value};
    const auto [p2x, p2y] = e.vertical ? std::pair{e.value, cy - s} : std::pair{cx + s, e.value};
    const double a1 = clip_angle(cx, cy, p1x, p1y);
    const double a2 = clip_angle(cx, cy, p2x, p2y);

    std::vector<ArcPiece> kept;
    for (const ArcPiece& p : pieces) {
      if (p.full) {
        ArcPiece arc{false, a1, a2};
        // Counter-clockwise from a1 to a2 runs through the side of smaller coordinates. That side
        // is outside for the left and bottom edges, so there the ends are swapped to keep the
        // other side.
        if (e.minimum) std::swap(arc.start, arc.end);
        if (arc.end < arc.start) arc.end += kTwoPiSingle;
        kept.push_back(arc);
        continue;
      }
      // Crossings below the piece's start are lifted by one turn so they compare within the
      // piece's range, then sorted.
      double c1 = a1 < p.start ? a1 + kTwoPiSingle : a1;
      double c2 = a2 < p.start ? a2 + kTwoPiSingle : a2;
      if (c1 > c2) std::swap(c1, c2);
      const bool in1 = c1 > p.start && c1 < p.end;
      const bool in2 = c2 > p.start && c2 < p.end;
      const auto [sx, sy] = at(p.start);
      const auto [ex, ey] = at(p.end);
      // The midpoint of the chord between the piece's ends tells whether both ends lie inside: if
      // so, the two outer parts are kept; if not, the part between the crossings is kept.
      const bool chord_inside = inside(e, 0.5 * (sx + ex), 0.5 * (sy + ey));
      if (in1 && in2) {
        if (chord_inside) {
          kept.push_back({false, p.start, c1});
          kept.push_back({false, c2, p.end});
        } else {
          kept.push_back({false, c1, c2});
        }
      } else if (in1 || in2) {
        // With one crossing inside the piece, the part on the side of the end that lies inside is
        // kept.
        const double c = in1 ? c1 : c2;
        if (inside(e, sx, sy)) kept.push_back({false, p.start, c});
        else kept.push_back({false, c, p.end});
      } else if (chord_inside) {
        kept.push_back(p);
      }
    }
    for (ArcPiece& p : kept) {
      // A piece that starts past two pi is moved back one turn, with both angles shifted so its
      // length is unchanged.
      if (p.start > kTwoPiSingle) {
        p.start -= kTwoPiSingle;
        p.end -= kTwoPiSingle;
      }
    }
    pieces = std::move(kept);
    // Once everything has been cut away, later edges cannot add anything back.
    if (pieces.empty()) break;
  }
  return pieces;
}

}  // namespace plotlib
