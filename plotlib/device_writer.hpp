#pragma once
// One writer per device family. The device switch hands every pen move to
// the writer of the current family; the drawing steps call its page hooks.
// A family overrides only what its device needs: a hook left alone does
// nothing.

#include <memory>

#include "plotlib/device_family.hpp"
#include "plotlib/drawing_steps.hpp"

namespace plotlib {

class PlotContext;

class DeviceWriter {
 public:
  virtual ~DeviceWriter() = default;

  // One pen move to the world point (x, y): pen 2 draws, any other moves.
  // The device switch keeps the last world point and pen afterwards.
  virtual void pen_move(PlotContext& ctx, double x, double y, int pen) = 0;

  // Page hooks, called after the shared state of the step is set.
  virtual void start_drawing(PlotContext& /*ctx*/, const DrawingStart& /*drawing*/) {}
  virtual void start_area(PlotContext& /*ctx*/, const AreaStart& /*area*/) {}
  virtual void change_pen(PlotContext& /*ctx*/, int /*pen_code*/, int /*ink*/) {}
  virtual void end_drawing(PlotContext& /*ctx*/) {}
};

// The writer of a family.
[[nodiscard]] std::unique_ptr<DeviceWriter> make_device_writer(DeviceFamily family);

}  // namespace plotlib
