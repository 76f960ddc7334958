/*
 * Clips segments to the area window and finds where arcs cross its edges. cut_to_window runs
 * chline once for each edge, and flag stops the later edges once a segment is outside.
 */
#include "plotlib/drawing/clipping.hpp"

#include <cmath>

namespace plotlib {

void chline(double& a1, double& b1, double& a2, double& b2, double edge, int side, int& flag) {
  if (flag >= 1) return;
  const double s = side;
  const double d = (a1 - a2) * s;
  const double p = (edge - a2) * s;
  const double q = (a1 - edge) * s;
  // A NaN coordinate puts the segment outside.
  if (std::isnan(p) || std::isnan(q)) {
    flag = 1;
  } else if (p == 0) {
    if (q > 0) flag = 1;
  } else if (p > 0) {
    if (q > 0) {
      b1 = (q * b2 + p * b1) / d;
      a1 = edge;
    }
  } else if (q >= 0) {
    flag = 1;
  } else {
    // For a1 = 5, a2 = 15, edge 10 and side 1, p = q = -5 and d = -10. b2 becomes the mean of b1
    // and b2, and a2 becomes 10.
    b2 = (q * b2 + p * b1) / d;
    a2 = edge;
  }
}

bool cut_to_window(const Store& w, double& x1, double& y1, double& x2, double& y2) {
  int flag = 0;
  chline(x1, y1, x2, y2, w.window_xmax, 1, flag);
  chline(x1, y1, x2, y2, w.window_xmin, -1, flag);
  chline(y1, x1, y2, x2, w.window_ymax, 1, flag);
  chline(y1, x1, y2, x2, w.window_ymin, -1, flag);
  return flag == 0;
}

void chpnt(const Store& w, double x, double y, int& flag) {
  if (x < w.window_xmin || x > w.window_xmax || y < w.window_ymin || y > w.window_ymax) flag = 1;
}

void chcirc(const Store& w, double& x, double& y, double qx, double qy, double ex, double ey, double r, double cx,
            double cy, int quadrant, int& flag) {
  // Points closer than the drawing resolution stay where they are.
  const auto close = [](double v) { return std::trunc(v * 200.0 + 0.5) == 0; };
  // Nothing is moved when P and Q nearly share an X or a Y.
  if (close(x - qx) || close(y - qy)) return;

  bool x_edge = false;
  double ys = 0;
  if ((qx - ex) * (x - ex) <= 0) {
    const double sy = (quadrant == 1 || quadrant == 2) ? 1.0 : -1.0;
    // The sign picks the upper half of the circle in quadrants 1 and 2. fabs keeps rounding from
    // giving a negative root.
    ys = cy + sy * std::sqrt(std::fabs(r * r - (ex - cx) * (ex - cx)));
    x_edge = w.window_ymin < ys && ys < w.window_ymax;
  }
  bool y_edge = false;
  double xs = 0;
  if ((qy - ey) * (y - ey) <= 0) {
    const double sx = (quadrant == 1 || quadrant == 4) ? 1.0 : -1.0;
    xs = cx + sx * std::sqrt(std::fabs(r * r - (ey - cy) * (ey - cy)));
    y_edge = w.window_xmin < xs && xs < w.window_xmax;
  }
  // When both edges are crossed inside the window, the crossing whose X lies nearer P is taken.
  if (x_edge && (!y_edge || std::fabs(x - xs) > std::fabs(x - ex))) {
    x = ex;
    y = ys;
    flag = 1;
  } else if (y_edge) {
    x = xs;
    y = ey;
    flag = 1;
  }
}

}  // namespace plotlib
