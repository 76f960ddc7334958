#pragma once
// A family whose moves go nowhere: "XVIEW", and every family whose device
// output is not written by the library.

#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/device_writer.hpp"

namespace plotlib {

class NullWriter : public DeviceWriter {
 public:
  void pen_move(PlotContext& /*ctx*/, double x, double /*y*/, int pen) override { xline(x, pen); }
};

}  // namespace plotlib
