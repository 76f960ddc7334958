#pragma once
// The device families: where the device switch sends a pen move. A family
// is decided once, when the device file names it (PlotContext::set_family):
// the family table below turns the five-character name into the family and
// makes its writer, and everything a family does differently from another
// is its writer's (DeviceWriter). Adding a device is one writer class and
// one line of the table.

#include <memory>
#include <string_view>

namespace plotlib {

class DeviceWriter;

enum class DeviceFamily {
  Hp,          // HP-GL pen plotters and the HP-GL/2 devices
  Alpha,       // HP-GL plotters of a lower standard
  T4663,       // Tektronix 4663 plotter
  Hi,          // Houston Instrument plotters
  Dogs,        // DOGS parametric symbol macros
  Dxf,         // DXF drawing file
  PostScript,  // PostScript, colour or monochrome
  Screen,      // screen preview and printing
  Xview,       // no device; lines go nowhere
  Tektronix,   // the Tektronix terminals, and any name the table does not know
};

// Which Tektronix terminal: the three the table names, and a terminal of
// any other name, which has no screen size of its own.
enum class TerminalModel { T4010, T4014, T4016, Other };

// What the family table makes of a name.
struct FamilyChoice {
  DeviceFamily family = DeviceFamily::Tektronix;
  TerminalModel terminal = TerminalModel::Other;
  friend bool operator==(const FamilyChoice&, const FamilyChoice&) = default;
};

// The family of a five-character name (a shorter name counts as filled
// with blanks, a longer one is cut); any other name is a Tektronix terminal.
[[nodiscard]] FamilyChoice choose_family(std::string_view name);
[[nodiscard]] DeviceFamily device_family(std::string_view name);

// The writer of a family.
[[nodiscard]] std::unique_ptr<DeviceWriter> make_device_writer(const FamilyChoice& choice);

}  // namespace plotlib
