#pragma once
// The HP-GL-like families (HP-GL and HP-GL/2, the lower-standard HP-GL
// plotters, the 4663 and Houston Instrument): each pen move goes out in
// plotter units as one command line of the family.

#include <string>

#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/device_writer.hpp"

namespace plotlib {

class HpglWriter : public DeviceWriter {
 public:
  explicit HpglWriter(DeviceFamily family) : family_(family) {}
  // A pen-down move is always written; a pen-up move only when it goes
  // somewhere else than the last plotter position. Once a drawing has its
  // sheet, what lies more than the sheet's own size off it is cut away: a
  // move there is held back and a line is cut where it leaves that reach.
  void pen_move(PlotContext& ctx, double x, double y, int pen) override;

  // Page set-up: the HP-GL/2 initialisation and palette, the plotter window
  // and scaling at each drawing and area start, pen changes, the page end.
  void start_file(const PlotContext& ctx) override;
  void start_drawing(PlotContext& ctx, const DrawingStart& drawing) override;
  void start_area(PlotContext& ctx, const AreaStart& area) override;
  void change_pen(const PlotContext& ctx, int pen_code, int ink) override;
  void end_drawing(const PlotContext& ctx) override;
  // The HP-GL plotter draws arcs itself (one arc command); the others of
  // these families get chords.
  bool arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
           int direction) override;
  // The HP-GL plotter and the 4663 cut lines at their own window.
  [[nodiscard]] bool clips_own_lines() const override {
    return family_ == DeviceFamily::Hp || family_ == DeviceFamily::T4663;
  }
  // The character size and slant of the text defaults: a relative size
  // command on the HP-GL plotters, the 4663's size and slant commands.
  void text_defaults(PlotContext& ctx) override;
  // A label: " DR" and " LB" (HP-GL), the 4663's text commands or the
  // Houston Instrument symbol command, between two moves to its start.
  void hardware_text(PlotContext& ctx, const HardwareText& text) override;

 private:
  // The arc as one HP-GL arc command.
  void hpcurv(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye, int direction);
  // The flush point: nothing is held back, so it only passes the lines on.
  void hpflsh() const { static_cast<void>(flush_output()); }
  // The reach of the plotter's moves as a window to cut at, and whether a
  // point lies in it (every point does before the first drawing start).
  [[nodiscard]] Store reach() const;
  [[nodiscard]] bool within_reach(const PlotterPosition& p) const;
  // One move or draw command to a plotter point.
  void send(PlotContext& ctx, PlotterPoint p, bool down);

  DeviceFamily family_;
  // The plotter's scaling points P1 and P2 of the current drawing.
  PlotterPoint p1_, p2_;
  bool have_window_ = false;
};

// The operator's message of a pen change on a plotter without HP-GL/2 pens.
[[nodiscard]] std::string change_to_line(int pen_code, int ink);

}  // namespace plotlib
