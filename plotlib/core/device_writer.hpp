#pragma once
// One writer per device family. The device switch hands every pen move to
// the writer of the current family; the drawing steps call its page hooks.
// A family overrides only what its device needs: a hook left alone does
// nothing.

#include <memory>
#include <span>
#include <string_view>

#include "plotlib/core/device_family.hpp"
#include "plotlib/core/drawing_steps.hpp"

namespace plotlib {

class PlotContext;

// A text in the device's own characters: the characters to write (case
// marks already applied; for DXF and DOGS only the visible ones), the world
// point where the first starts and the angle of the baseline in radians.
// Sizes and slant come from the text state of the drawing state.
struct HardwareText {
  double x = 0, y = 0;
  double angle = 0;
  std::string_view text;
};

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
  // An arc from (xs, ys) about (xc, yc) toward (xe, ye), direction 1, -1 or
  // 2 (a full circle), drawn by the device itself; false when the device
  // leaves it to the library, which then draws chords.
  virtual bool arc(PlotContext& /*ctx*/, double /*xs*/, double /*ys*/, double /*xc*/, double /*yc*/,
                   double /*xe*/, double /*ye*/, int /*direction*/) {
    return false;
  }
  // A symbol placed as the device's own macro of that two-letter name at
  // (x, y), turned as the symbol placement block says.
  virtual void symbol_macro(PlotContext& /*ctx*/, std::string_view /*name*/, double /*x*/, double /*y*/) {}
  // The points of a best-fit curve in the device's own coordinates, for the
  // device's own curve fit; `first` is 1 on the first record of a curve.
  virtual void fit_curve(PlotContext& /*ctx*/, int /*first*/, std::span<const double> /*xy*/) {}

  // Each plot-file set drawn, before its output set-up.
  virtual void start_plot(PlotContext& /*ctx*/) {}
  // The device's initialisation, once its output file is open.
  virtual void start_file(PlotContext& /*ctx*/) {}
  // Hardware text as the device writes it; the pen moves a plotter needs
  // around a label are the writer's. A device without characters of its own
  // writes nothing.
  virtual void hardware_text(PlotContext& /*ctx*/, const HardwareText& /*text*/) {}
};

// The writer of a family.
[[nodiscard]] std::unique_ptr<DeviceWriter> make_device_writer(DeviceFamily family);

}  // namespace plotlib
