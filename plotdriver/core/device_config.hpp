#pragma once
// The device file of an output device (HPC.CFG, PSC.CFG, DXF.CFG, ...), read
// when a run chooses the device: the output line, the escape and label
// terminator characters or the PostScript text, the initialisation string,
// the device family and, for the colour devices, the colour table.

#include <string>
#include <string_view>
#include <vector>

#include "plotdriver/core/record_interpreter.hpp"

namespace plotdriver {

// Followed by ": " and the device file looked for.
inline constexpr std::string_view kConfigMissing = "CONFIGURATION FILE DOES NOT EXIST";
inline constexpr std::string_view kConfigCannotOpen = "CAN NOT OPEN CONFIGURATION FILE";
inline constexpr std::string_view kPlotterNotAccessible = "PLOTTER CANNOT BE ACCESSED, PLEASE CHECK CONNECTION.";
inline constexpr int kMaxDeviceColours = 20;

struct DeviceFile {
  std::string output_line = std::string(120, ' ');
  char escape = ' ';
  char terminator = ' ';
  std::string postpr = std::string(40, ' ');  // kept; nothing uses it
  std::string init = std::string(80, ' ');
  std::string family;                          // five characters
  struct Colour {
    float red = 0, green = 0, blue = 0;
  };
  std::vector<Colour> colours;                 // at most kMaxDeviceColours
};

// The device file's lines read for device `device` (five characters).
[[nodiscard]] DeviceFile read_device_file(std::string_view device, const std::vector<std::string>& lines);

// True for the devices whose output goes to a file (the screen, DXF, DOGS,
// PostScript, the HP-GL/2 and spoolable plotters); any other device is a
// plotter or terminal connected directly, at the port of its output line.
[[nodiscard]] bool writes_to_file(std::string_view device);

// oz_plot_config: the device's flags, its device file into the plotting
// state, and the output line into `outline` (whole, blank-padded to 120
// characters). A directly connected device has its port opened as the
// output and its start written to it. Status 0, or 1 with the message shown.
void oz_plot_config(PlotRun& run, std::string_view device, std::string& outline, int& status);

}  // namespace plotdriver
