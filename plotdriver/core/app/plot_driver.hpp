#pragma once
// The plot driver program: start-up with its settings, the run-mode menu,
// and one run for each choice (preview, plot, transfer to a device file,
// delete a set, exit).

#include <string>
#include <string_view>
#include <vector>

#include "plotdriver/core/app/session.hpp"
#include "plotdriver/kit/kit.hpp"

namespace plotdriver::app {

inline constexpr std::string_view kInitialisationError = "ERROR IN INITIALISATION";
inline constexpr std::string_view kCannotOpenDefaultDevice = "CANNOT OPEN PLTDRV.CFG";
inline constexpr std::string_view kSelectRunmode = "Select Runmode to PREVIEW/PLOT -Exit to finish";
inline constexpr std::string_view kHitAnyKey = "Hit any key to continue";
inline constexpr std::string_view kSentToPlotter = "Plot file has been sent to plotter";
inline constexpr std::string_view kSetClear = "Set clear if new plot";
inline constexpr std::string_view kNoMoreOverlays = "NO MORE THAN 10 OVERLAYS";

inline constexpr int kItemPreview = 40001;
inline constexpr int kItemExit = 40008;
inline constexpr int kItemDelete = 40009;
inline constexpr int kItemPlot = 40010;
inline constexpr int kFrontDialog = 120;
inline constexpr int kPlotsSentDialog = 111;

// The plot driver program on `kit`, with the program's arguments; `folder`
// stands for its current folder ("" the process's own, else ending in "/").
// Returns the exit status.
int run_plot_driver(kit::Kit& kit, const std::vector<std::string>& arguments, const std::string& folder);

// The default-device file (CONFIGPLTDRV), read at start-up and otherwise
// unused: true when it was read or is not there; false, with the user told
// (kCannotOpenDefaultDevice), when something under its name cannot be read.
bool read_default_device(Session& s);

// oz_run: one item of the run-mode menu.
void oz_run(Session& s, int item);
// oz_change_colour: the palette choice of the settings into the kit's palette.
void oz_change_colour(Session& s);
// oz_initialise: window font, palette, window size, tag character.
void oz_initialise(Session& s);
// Back to the run state of a fresh run.
void reset_run_state(Session& s);

// The device name of a run-mode menu item (40001 to 40007, 40010).
[[nodiscard]] std::string_view device_of(int item);

}  // namespace plotdriver::app
