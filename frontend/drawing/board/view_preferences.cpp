/*
 * Resets a ViewPreferencesClass to the defaults its member initialisers also give, and copies each
 * stored setting into another instance by resetting it and then setting every field in turn.
 */
#include "frontend/drawing/board/view_preferences.hpp"

namespace fedrawing {

void ViewPreferencesClass::Initialize() {
  window_width_ = 1.0;
  window_height_ = 1.0;
  vert_scale_ = 100.0;
  horz_scale_ = 100.0;
  grid_x_ = 1.0;
  grid_y_ = 1.0;
  snap_on_ = false;
  grid_on_ = false;
}

// The scale goes over through setHorzScale, which fills the same field ScaleFactor reads.
void ViewPreferencesClass::CopyDataTo(ViewPreferencesClass& target) const {
  if (&target == this) return;  // initialising the target first would wipe the source
  target.Initialize();
  target.setWindowWidth(window_width_);
  target.setWindowHeight(window_height_);
  target.setVertScale(vert_scale_);
  target.setHorzScale(horz_scale_);
  target.setGridSizeX(grid_x_);
  target.setGridSizeY(grid_y_);
  target.setSnapOn(snap_on_);
  target.setGridOn(grid_on_);
}

}  // namespace fedrawing
