#pragma once
// The device families: where the device switch sends a pen move, chosen by
// the five-character family name of the drawing state.

#include <string_view>

namespace plotlib {

enum class DeviceFamily {
  Hp,          // "HP   ": HP-GL pen plotters and the HP-GL/2 devices
  Alpha,       // "ALPHA": HP-GL plotters of a lower standard
  T4663,       // "T4663": Tektronix 4663 plotter
  Hi,          // "HI   ": Houston Instrument plotters
  Dogs,        // "DOGS ": DOGS parametric symbol macros
  Dxf,         // "DXF  ": DXF drawing file
  PostScript,  // "PSCRI"
  Screen,      // "GKS  ": screen preview and printing
  Xview,       // "XVIEW": no device; lines go nowhere
  Tektronix,   // any other name: the Tektronix terminals
};

// The family of a five-character name (a shorter name counts as filled
// with blanks).
[[nodiscard]] DeviceFamily device_family(std::string_view name);

// The families whose moves go out as HP-GL-like plotter commands.
[[nodiscard]] bool hp_like(DeviceFamily family);

// True for the families whose straight lines are cut to the area window by
// the library ("ALPHA", "HI   ", the Tektronix terminals "T4010", "T4014",
// "T4016", "DOGS ", "DXF  ", "PSCRI", "GKS  ", "XVIEW"); the others clip at
// their own window. The test is on the name: a Tektronix family of another
// name is not cut.
[[nodiscard]] bool library_clips_lines(std::string_view name);

}  // namespace plotlib
