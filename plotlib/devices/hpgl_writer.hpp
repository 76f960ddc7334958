#pragma once
// The HP-GL-like families "HP   ", "ALPHA", "T4663" and "HI   ": each pen
// move goes out in plotter units as one command line of the family.

#include "plotlib/device_writer.hpp"

namespace plotlib {

class HpglWriter : public DeviceWriter {
 public:
  explicit HpglWriter(DeviceFamily family) : family_(family) {}
  // A pen-down move is always written; a pen-up move only when it goes
  // somewhere else than the last plotter position.
  void pen_move(PlotContext& ctx, double x, double y, int pen) override;

 private:
  DeviceFamily family_;
};

}  // namespace plotlib
