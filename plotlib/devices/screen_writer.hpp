#pragma once
// The screen family: pen-down moves become lines on the screen (the
// preview or the printer page) through the screen interface.

#include "plotlib/core/device_writer.hpp"

namespace plotlib {

class ScreenWriter : public DeviceWriter {
 public:
  // A draw becomes one `prline` from the last world point, also a draw to
  // that point itself; a move draws nothing.
  void pen_move(PlotContext& ctx, double x, double y, int pen) override;
  [[nodiscard]] bool draws_pixels() const override { return true; }
  // The sheet size as the drawing start gives it.
  void start_drawing(PlotContext& ctx, const DrawingStart& drawing) override;
  // The area's coordinates on the screen.
  void start_area(PlotContext& ctx, const AreaStart& area) override;
  void change_pen(const PlotContext& ctx, int pen_code, int ink) override;
  void end_drawing(const PlotContext& ctx) override;
  // The area's coordinates again, with the scales and window as they stand.
  void scales_changed(const PlotContext& ctx) override;
  // Texts as given, "&" marks included (the screen makes its own case
  // shift); on paper the text is moved half its height across the baseline.
  void text(PlotContext& ctx, const TextRun& run) override;
};

}  // namespace plotlib
