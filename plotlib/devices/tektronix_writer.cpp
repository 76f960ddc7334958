/*
 * Turns pen moves in world units into Tektronix vector-mode address bytes and sends them in
 * records. start_plot sets the model's resolution and screen size through tkinit; start_drawing
 * resets the transform, fits the sheet to the screen through tktick and draws the corner ticks;
 * each pen_move goes through tkconv, which packs bytes with tkpack. tkwrit ends and sends a
 * record, and end_drawing closes the last one with CR. Shared state is last_ (the previous address
 * bytes), reenter_ (whether vector mode must be restarted) and count_.
 */
#include "plotlib/devices/tektronix_writer.hpp"

#include <algorithm>
#include <cmath>

#include "plotlib/core/device_switch.hpp"

namespace plotlib {

bool TektronixWriter::tkinit(double& screen_width, double& screen_height) {
  // Since no address byte equals -1, the first address after this sends all five of its bytes.
  std::fill(std::begin(last_), std::end(last_), -1);
  reenter_ = true;
  // The terminal's record prefix: three NULs.
  prefix_ = std::string(3, '\0');
  // Three placeholder bytes that tkwrit overwrites with prefix_; count_ includes them.
  buffer_.assign(3, '\0');
  count_ = 3;
  if (model_ == TerminalModel::T4010) {
    screen_width = 184;
    screen_height = 140;
    resolution_ = 32;
    points_per_mm_ = 5.5555555555;
    return true;
  }
  if (model_ == TerminalModel::T4014) {
    screen_width = 368;
    screen_height = 280;
    resolution_ = 128;
    points_per_mm_ = 11.111111111111;
    return true;
  }
  // Any other model keeps the caller's sizes and returns false, so start_plot derives a screen
  // from the address range.
  resolution_ = 128;
  points_per_mm_ = 8.960612297058105;
  return false;
}

void TektronixWriter::tkrset(TekTransform& t) {
  // Zero minima and scales of 1000 make a world unit one millimetre in tkconv.
  t.x_min = t.x_max = t.y_min = t.y_max = 0;
  t.x_scale = t.y_scale = 1000.0;
  t.factor = 1.0f;
  area_offset_x_ = area_offset_y_ = 0;
}

void TektronixWriter::tktick(TekTransform& t, int width, int height, double screen_width, double screen_height) {
  tkrset(t);
  // The smaller ratio keeps the whole sheet on screen: 420 x 297 mm on a 4014 gives min(368/420,
  // 280/297) = 0.876. Sizes of zero or below leave the factor at 1.
  if (width > 0 && height > 0)
    t.factor = static_cast<float>(std::min(screen_width / width, screen_height / height));
}

void TektronixWriter::tkconv(double x, double y, int pen, const TekTransform& t) {
  // The largest address is 32 * 32 - 1 = 1023 at resolution 32, or 128 * 32 - 1 = 4095 otherwise.
  const int max_address = resolution_ == 32 ? 1023 : 4095;
  // Addresses off the screen are held at its edge.
  const auto address = [&](double world, double origin, double scale, double offset) {
    const double v = ((world - origin) * 1000.0 / scale + offset) * t.factor * points_per_mm_ + 0.5;
    // This also sends NaN to 0.
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min(v, static_cast<double>(max_address)));
  };
  const int ix = address(x, t.x_min, t.x_scale, area_offset_x_);
  const int iy = address(y, t.y_min, t.y_scale, area_offset_y_);

  if (pen == 3) {
    // The record is sent first when this move might not fit under kLimit.
    if (count_ + 9 > kLimit) tkwrit();
    tkpack(kGs);
    reenter_ = false;
  } else {
    if (count_ + 10 > kLimit) tkwrit();
    // After tkwrit has ended a record, GS restarts vector mode. Resending the last low-X byte puts
    // the pen back on the previous point before the line is drawn.
    if (reenter_) {
      tkpack(kGs);
      reenter_ = false;
      tkpack(last_[4] + 64);
    }
  }
  // At resolution 128, ix = 1000 gives high 7 and low 104. The low part's last two bits go into
  // extra_ and the rest becomes 26.
  const int high_x = ix / resolution_;
  int low_x = ix - high_x * resolution_;
  const int high_y = iy / resolution_;
  int low_y = iy - high_y * resolution_;
  if (resolution_ != 32) {
    extra_ = 4 * (low_y % 4) + (low_x % 4);
    low_x /= 4;
    low_y /= 4;
  }
  const int now[5] = {high_y, extra_, low_y, high_x, low_x};
  // Only the bytes that changed are sent. Low-Y must follow a new extra byte or high-X, and low-X
  // always ends the address.
  if (high_y != last_[0]) tkpack(32 + high_y);
  const bool extra_sent = extra_ != last_[1];
  if (extra_sent) tkpack(96 + extra_);
  if (extra_sent || low_y != last_[2] || high_x != last_[3]) tkpack(96 + low_y);
  if (high_x != last_[3]) tkpack(32 + high_x);
  tkpack(64 + low_x);
  std::copy(std::begin(now), std::end(now), std::begin(last_));
}

void TektronixWriter::tkpack(int code) {
  ++count_;
  buffer_.push_back(static_cast<char>(code & 0xFF));
}

void TektronixWriter::tkwrit() {
  tkpack(kUs);
  reenter_ = true;
  buffer_.replace(0, 3, prefix_);
  // put receives at most the first 255 bytes.
  put(std::string_view(buffer_).substr(0, std::min<size_t>(buffer_.size(), 255)));
  buffer_.assign(3, '\0');
  count_ = 3;
}

void TektronixWriter::end_drawing() {
  // This keeps room for CR.
  if (count_ + 1 > kLimit) tkwrit();
  tkpack(kCr);
  tkwrit();
}

}  // namespace plotlib

namespace plotlib {

namespace {

TekTransform transform_of(const Store& s) {
  return {s.unit_factor, s.scale_x, s.scale_y, s.window_xmin, s.window_xmax, s.window_ymin, s.window_ymax};
}

void put_back(const TekTransform& t, Store& s) {
  s.unit_factor = t.factor;
  s.scale_x = t.x_scale;
  s.scale_y = t.y_scale;
  s.window_xmin = t.x_min;
  s.window_xmax = t.x_max;
  s.window_ymin = t.y_min;
  s.window_ymax = t.y_max;
}

}  // namespace

void TektronixWriter::pen_move(PlotContext& ctx, double x, double y, int pen) {
  // The transform is read from the store on each move, so window and scale changes apply at once.
  tkconv(x, y, pen, transform_of(ctx.store));
}

void TektronixWriter::start_plot(PlotContext& ctx) {
  double w = ctx.info1.sheet_x, h = ctx.info1.sheet_y;
  if (!tkinit(w, h)) {
    // A terminal without a screen size of its own shows a sheet as large as
    // its 4096 x 3120 addresses reach.
    w = 4096 / points_per_mm_;
    h = 3120 / points_per_mm_;
  }
  // These are kept so that start_drawing can set the sheet back to the screen.
  screen_width_ = w;
  screen_height_ = h;
  ctx.info1.sheet_x = static_cast<float>(w);
  ctx.info1.sheet_y = static_cast<float>(h);
}

void TektronixWriter::start_drawing(PlotContext& ctx, const DrawingStart& drawing) {
  // The sheet is the terminal's screen.
  ctx.info1.sheet_x = static_cast<float>(screen_width_);
  ctx.info1.sheet_y = static_cast<float>(screen_height_);
  TekTransform t = transform_of(ctx.store);
  tktick(t, drawing.width, drawing.height, screen_width_, screen_height_);
  put_back(t, ctx.store);
  // The ticks are drawn after put_back, so they use the fitted transform.
  for (const TickMove& m : corner_ticks(drawing.width, drawing.height)) hpgplt(ctx, m.x, m.y, m.pen);
}

void TektronixWriter::start_area(PlotContext& /*ctx*/, const AreaStart& area) {
  set_area_offset(area.offset_x, area.offset_y);
}

void TektronixWriter::end_drawing(const PlotContext& /*ctx*/) {
  end_drawing();
}

}  // namespace plotlib
