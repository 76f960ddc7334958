#pragma once
// oz_plot, the record interpreter: draws the chosen drawing (or, for the
// devices that take several, every drawing) of the open plot-file set, area
// by area, on the current device family of the plotting library. Each plot
// record is decoded from its fields and handed to the library routine of
// its code; the drawing start, area start, pen record and drawing end also
// reach the family's page hooks.

#include <span>
#include <string>
#include <string_view>

#include "plotdriver/core/driver_state.hpp"
#include "plotlib/core/plot_context.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/oskaio.hpp"

namespace plotdriver {

namespace kit {
class Kit;
}

inline constexpr std::string_view kNoPlotFileOpen = "NO PLOT FILE OPEN";
// A selection without a drawing and an area: in the selection dialog a set
// of several drawings starts with none of them ticked.
inline constexpr std::string_view kIllegalDrawingOrArea =
    "ILLEGAL DRAWING OR AREA: TICK A DRAWING AND ITS AREAS IN THE SELECTION DIALOG";
// Drawing 0 (every drawing) on a device that draws one drawing at a time.
inline constexpr std::string_view kInvalidCommand =
    "INVALID COMMAND 3.2: DRAWING 0 (EVERY DRAWING) ON A DEVICE THAT DRAWS ONE DRAWING AT A TIME: CHOOSE ONE DRAWING";
inline constexpr std::string_view kInputFileCorrupt = " INPUT FILE CORRUPT";

// What the values a drawn element offers the measuring tool are.
enum class SnapKind {
  Line = 1,        // line points: x, y, ...
  SymbolLine = 2,  // symbol-line points: x, y, symbol code, ...
  Arc = 3,         // the arc record's seven reals and its direction
  BestFit = 4,     // best-fit points: x, y, ...
  Parabola = 5,    // the parabola record's six reals
  Spiral = 6,      // the spiral record's ten values
  Symbol = 7,      // x, y, symbol code, angle
  Segment = 100,   // a drawn segment: x1, y1, x2, y2
};

// The measuring tool's store: while it is given, the drawn elements are
// collected instead of (or as well as) drawn.
class SnapStore {
 public:
  virtual ~SnapStore() = default;
  virtual void oz_snap_point(SnapKind kind, std::span<const double> values) = 0;
};

// Everything one call works with.
struct PlotRun {
  DriverState& driver;
  plotlib::PlotContext& ctx;
  plotfiles::Oskaio& io;
  plotfiles::MessageSink& messages;
  kit::Kit* kit = nullptr;        // the output dialogs; none: the proposed name is taken
  SnapStore* snap = nullptr;      // measuring: records go to the store
};

// outname: on entry the device file's output line, on return the output
// file name chosen. selection: the drawing number (3 characters), a blank
// and the area list. newfile: 1 when this call opens a new output file, 0
// afterwards. status: 0 done, 1 failed (a message was shown); unchanged when
// the user cancelled (the driver's cancel flag is then set).
void oz_plot(PlotRun& run, std::string& outname, std::string_view selection, int& newfile, int& status);

}  // namespace plotdriver
