/*
 * Maps world coordinates to window pixels and back through nested boxes: the area scaled by the
 * window size, the viewport as fractions of that area, and a linear map between world units and
 * the viewport's pixel corners.
 */
#include "plotdriver/kit/graphics_frame.hpp"

namespace plotdriver::kit {

namespace {

// Zero for an empty range, so a zero-width box maps every point to its first edge instead of
// dividing by zero.
double ratio(double value, double from, double to) { return to != from ? (value - from) / (to - from) : 0.0; }

}  // namespace

Box GraphicsFrame::area_pixels() const {
  return {area_.x1 * width_, area_.y1 * height_, area_.x2 * width_, area_.y2 * height_};
}

Box GraphicsFrame::viewport_pixels() const {
  const Box a = area_pixels();
  return {a.x1 + viewport_.x1 * (a.x2 - a.x1), a.y1 + viewport_.y1 * (a.y2 - a.y1),
          a.x1 + viewport_.x2 * (a.x2 - a.x1), a.y1 + viewport_.y2 * (a.y2 - a.y1)};
}

void GraphicsFrame::to_pixels(double x, double y, double& px, double& py) const {
  const Box v = viewport_pixels();
  px = v.x1 + ratio(x, units_.x1, units_.x2) * (v.x2 - v.x1);
  py = v.y1 + ratio(y, units_.y1, units_.y2) * (v.y2 - v.y1);
}

void GraphicsFrame::to_world(double px, double py, double& x, double& y) const {
  const Box v = viewport_pixels();
  x = units_.x1 + ratio(px, v.x1, v.x2) * (units_.x2 - units_.x1);
  y = units_.y1 + ratio(py, v.y1, v.y2) * (units_.y2 - units_.y1);
}

}  // namespace plotdriver::kit
