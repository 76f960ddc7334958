#pragma once
// What the output set-up and the run decide for the device file: the
// options of the output dialog, the header record the PostScript title
// strip shows, the pen-change setting and the DOGS style table's outcome.
// The page hooks of the writers read them.

#include <string>

#include "plotlib/devices/dogs_style_table.hpp"

namespace plotlib {

struct OutputOptions {
  int copies = 1;              // copies below 1 count as 1
  bool landscape = false;      // PostScript: landscape; HP-GL/2: rotate the drawing
  bool a3 = false;             // PostScript: A3 paper
  bool dogs_set_scale = false; // DOGS: set the scale in the macro
  char pen_change = 'A';       // settings file: "A" automatic, "M" by hand, "I" ignored
  // The plot-file set's header record with the drawing number, date and
  // time put in (the PostScript title strip).
  std::string header = std::string(80, ' ');
  // DOGS version word: "3.2   " without the line-style table, "4.3   " with it.
  std::string dogs_version = "3.2   ";
  // DOGS line styles read from DOGLINE.CFG (used while the DOGS line-style
  // flag of the plotter state is set).
  DogsStyleTable dogs_styles;
};

}  // namespace plotlib
