#pragma once
// DriverState: the plot driver's shared blocks as one plain struct, owned by
// the program and passed by reference to every routine that reads or writes
// them. It grows with the routines that use it.

#include <string>
#include <string_view>

#include "plotdriver/core/kit_screen.hpp"
#include "plotdriver/core/output_file.hpp"
#include "plotdriver/core/plot_reader.hpp"

namespace plotdriver {

// The settings-file values the interpreter reads.
struct PlotSettings {
  char hardware_characters = 'Y';  // "N": stroke text everywhere
  char pen_change = 'A';           // "A" automatic, "M" by hand, "I" pen records change nothing
};


struct DriverState {
  ReaderState reader;     // the plot-file reader's set, header and index (GRCMRD)
  ReaderPosition info1;   // INFO1: the interpreter's position in the set
  bool set_open = false;  // a set is open for the interpreter
  std::string identifier = std::string(12, ' ');  // plot identifier of the open set ("PLOT" + type + job)
  bool cancelled = false; // the run's cancel flag: the user cancelled an output or print dialog
  PlotSettings settings;
  OutputFile output;      // the device output file of the file families
  ScreenState screen;    // the screen family's tables and state
  double area_angle = 0;  // the measuring tool's area angle, radians
};

// Opens the set of `identifier` (a plot identifier, padded to 12) for the
// interpreter, after closing the open area file of a set open before. The
// driver keeps the set it had when the set cannot be opened.
[[nodiscard]] ReaderStatus open_plot_set(DriverState& driver, ReaderIo io, std::string_view identifier);

}  // namespace plotdriver
