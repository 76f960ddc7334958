#pragma once
// One writer per device family. The device switch hands every pen move to
// the writer of the current family; the drawing steps call its page hooks;
// the drawing routines ask it where a device does something its own way
// (arcs, symbols, curves, text, line styles). A family overrides only what
// its device needs: a hook left alone does what most devices do.

#include <ostream>
#include <span>
#include <string_view>

#include "plotlib/core/device_family.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/geometry/point.hpp"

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

// A text as the hardware-text routine hands it over: `given` as the record
// holds it, "&" case marks included, and `shifted` with the marks applied.
struct TextRun {
  double x = 0, y = 0;
  double angle = 0;
  std::string_view given;
  std::string_view shifted;
};

class DeviceWriter {
 public:
  virtual ~DeviceWriter() = default;

  // The stream the device's file is written to, given when the file starts
  // (and to a writer made for a new family while a file is open). Nothing
  // is written while there is none.
  void bind(std::ostream* out) { out_ = out; }
  // Everything written so far has reached the stream: flushes it and tells
  // whether it is still good (true when there is none).
  [[nodiscard]] bool flush_output() const;

  // One pen move to the world point (x, y): pen 2 draws, any other moves.
  // The device switch keeps the last world point and pen afterwards.
  virtual void pen_move(PlotContext& ctx, double x, double y, int pen) = 0;

  // Page hooks, called after the shared state of the step is set.
  virtual void start_drawing(PlotContext& /*ctx*/, const DrawingStart& /*drawing*/) {}
  virtual void start_area(PlotContext& /*ctx*/, const AreaStart& /*area*/) {}
  virtual void change_pen(const PlotContext& /*ctx*/, int /*pen_code*/, int /*ink*/) {}
  virtual void end_drawing(const PlotContext& /*ctx*/) {}
  // Each plot-file set drawn, before its output set-up.
  virtual void start_plot(PlotContext& /*ctx*/) {}
  // The device's initialisation, once its output file is open.
  virtual void start_file(const PlotContext& /*ctx*/) {}
  // True when the device's file holds one drawing, so that it is closed at
  // the end of each; false when later drawings add pages to it.
  [[nodiscard]] virtual bool file_per_drawing() const { return false; }

  // True when what the device makes is pixels (the screen, the printer's
  // page), not a file of numbers: a point may then be reached by arithmetic
  // that differs from the written devices' in the last bits.
  [[nodiscard]] virtual bool draws_pixels() const { return false; }

  // True when the device cuts its straight lines at a window of its own;
  // the library then hands them over uncut.
  [[nodiscard]] virtual bool clips_own_lines() const { return false; }
  // True while the device draws the line types itself (the DOGS line
  // styles): lines and arcs then reach it as plain segments, and every pen
  // record reaches its pen change.
  [[nodiscard]] virtual bool draws_line_styles(const PlotContext& /*ctx*/) const { return false; }

  // An arc from (xs, ys) about (xc, yc) toward (xe, ye), direction 1, -1 or
  // 2 (a full circle), drawn by the device itself, which also sets the last
  // world point the arc leaves; false when the device leaves it to the
  // library, which then draws chords.
  virtual bool arc(PlotContext& /*ctx*/, double /*xs*/, double /*ys*/, double /*xc*/, double /*yc*/,
                   double /*xe*/, double /*ye*/, int /*direction*/) {
    return false;
  }
  // The area's scales or window changed for a while (a full circle is drawn
  // at one scale); called again when they are put back.
  virtual void scales_changed(const PlotContext& /*ctx*/) {}

  // True when the device places symbols as macros of its own, so that a
  // line of symbols leaves no gaps around them.
  [[nodiscard]] virtual bool symbols_as_macros() const { return false; }
  // A symbol of that two-letter name at (x, y), turned as the symbol
  // placement block says, as the device's own macro; false when the device
  // has no macro for it and the library draws its figure.
  virtual bool symbol_macro(PlotContext& /*ctx*/, std::string_view /*name*/, double /*x*/, double /*y*/) {
    return false;
  }

  // The points of one best-fit record for the device's own curve fit;
  // `first` is 1 on the first record of a curve; `pending` is set while the
  // fit stays open for the records that follow. False when the device has
  // no fit of its own and the library draws the curve.
  virtual bool best_fit(PlotContext& /*ctx*/, int /*first*/, std::span<const geometry::Point> /*points*/,
                        int& /*pending*/) {
    return false;
  }
  // A record other than a best-fit record follows a pending fit (or the
  // drawing ends): the curve the device is fitting is ended.
  virtual void end_curve(const PlotContext& /*ctx*/) {}

  // The character size and slant of new text defaults, for devices that
  // keep them (only while hardware characters are in use).
  virtual void text_defaults(PlotContext& /*ctx*/) {}
  // Hardware text as the text routine hands it over. Most devices write the
  // shifted characters as they stand; a device may cut the text to the
  // window first, or take the characters as given.
  virtual void text(PlotContext& ctx, const TextRun& run) {
    hardware_text(ctx, {run.x, run.y, run.angle, run.shifted});
  }
  // Hardware text as the device writes it; the pen moves a plotter needs
  // around a label are the writer's. A device without characters of its own
  // writes nothing.
  virtual void hardware_text(PlotContext& /*ctx*/, const HardwareText& /*text*/) {}

 protected:
  // One record (line) of the device file.
  void put(std::string_view record) const;

 private:
  std::ostream* out_ = nullptr;
};

}  // namespace plotlib
