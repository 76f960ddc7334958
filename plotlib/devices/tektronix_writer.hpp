#pragma once
// Tektronix 4010/4014/4016 terminals: vector-mode byte sequences, each
// address sending only the bytes that changed, packed into records of at
// most 81 characters that start with the terminal prefix and end with US.

#include <functional>
#include <string>
#include <string_view>

#include "plotlib/core/device_writer.hpp"
#include "plotlib/devices/sheet_ticks.hpp"

namespace plotlib {

// The part of the drawing transformation the terminal reads and resets.
struct TekTransform {
  float factor = 1.0f;  // plotter-unit factor
  double x_scale = 1000, y_scale = 1000;
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
};

class TektronixWriter : public DeviceWriter {
 public:
  static constexpr int kLimit = 80;
  static constexpr char kGs = 29, kUs = 31, kCr = 13;

  explicit TektronixWriter(TerminalModel model) : model_(model) {}


  // The terminals behind the writer interface.
  void pen_move(PlotContext& ctx, double x, double y, int pen) override;
  void start_plot(PlotContext& ctx) override;
  void start_drawing(PlotContext& ctx, const DrawingStart& drawing) override;
  void start_area(PlotContext& ctx, const AreaStart& area) override;
  void end_drawing(const PlotContext& ctx) override;
  // A terminal the family table does not name gets its lines uncut (the
  // address is held at the screen's edge).
  [[nodiscard]] bool clips_own_lines() const override { return model_ == TerminalModel::Other; }

  // Terminal state for the model (any terminal but the 4010 and 4014 as a
  // 4016); sets the screen size in mm where the terminal has one (then
  // true).
  bool tkinit(double& screen_width, double& screen_height);
  // World coordinates become millimetres on the sheet.
  void tkrset(TekTransform& t);
  // Sheet fit: the factor that puts a sheet of width x height mm on the
  // screen (the transformation is reset first). The corner ticks are drawn
  // by the caller through the device switch (corner_ticks).
  void tktick(TekTransform& t, int width, int height, double screen_width, double screen_height);
  // One pen move: 3 moves, any other value draws.
  void tkconv(double x, double y, int pen, const TekTransform& t);
  void tkpack(int code);
  void tkwrit();
  // End of a drawing: the last record ends with CR and US.
  void end_drawing();
  void set_area_offset(double x_mm, double y_mm) {
    area_offset_x_ = x_mm;
    area_offset_y_ = y_mm;
  }

  [[nodiscard]] int count() const { return count_; }

 private:
  TerminalModel model_;
  int resolution_ = 128;
  double points_per_mm_ = 11.111111111111;
  int last_[5] = {-1, -1, -1, -1, -1};  // high-Y, extra, low-Y, high-X, low-X
  int extra_ = 0;
  bool reenter_ = true;
  std::string buffer_ = std::string(3, '\0');
  int count_ = 3;
  std::string prefix_ = std::string(3, '\0');
  double area_offset_x_ = 0, area_offset_y_ = 0;
  double screen_width_ = 0, screen_height_ = 0;
};

}  // namespace plotlib
