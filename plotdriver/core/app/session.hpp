#pragma once
// Session: everything one run of the plot driver program works with, passed
// by reference to its routines: the kit, the logical-file service, the
// plotting state, the shared blocks of the reader and interpreter, the
// selection table, the settings and the state of the preview tools.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "plotdriver/core/driver_state.hpp"
#include "plotdriver/core/kit_screen.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/kit/kit.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/oskaio.hpp"
#include "plotlib/core/plot_context.hpp"

namespace plotdriver::app {

inline constexpr int kSlots = 10;
inline constexpr int kDrawings = 100;
inline constexpr int kAreas = 10;

inline constexpr std::string_view kTitleText = "PLOT DRIVER: VERSION 5.03 - Feb. 2002";
inline constexpr std::string_view kPlotFileNotFound = "PLOT FILE NOT FOUND";
// A set whose index marks no drawing as used (a run that drew nothing).
inline constexpr std::string_view kSetHoldsNoDrawing = "NO DRAWING IN THIS PLOT FILE";

// One overlay slot of the selection table.
struct Slot {
  std::string identifier = std::string(12, ' ');  // "PLOT" + type code + job name
  std::string drawing = std::string(3, ' ');
  std::string areas = std::string(33, ' ');      // "0": every area
};

// The selection table and the command-line flags.
struct Selection {
  std::array<Slot, kSlots> overlays;
  std::string output_line = std::string(120, ' ');
  bool named = false;            // a plot-file set is named (flag 1)
  bool drawing_given = false;    // flag 2
  int newfile = 0;               // flag 3: the interpreter opens a new output file
  bool area_list_given = false;  // flag 4
  int filled = 1;                // filled overlay slots; the current slot is the last filled one
  bool overlay = false;          // an overlay is requested
  bool skip_pass = false;        // the next drawing pass is skipped
  bool clear_screen = true;
  int remembered = 0;            // list position of the set chosen last
  int current_box = -1;          // the current drawing box of the selection dialog

  [[nodiscard]] Slot& current() { return overlays[static_cast<std::size_t>(std::clamp(filled, 1, kSlots) - 1)]; }
};

// The settings read from "oskadata".
struct Settings {
  std::string path_table = "plpthnam.ini";
  int palette = 0;
  std::string plotter_setup = "tz.hp";
  char hardware_characters = 'Y';
  char mode_letter = 'A';
  std::vector<std::string> descriptions;
  int zoom_step = 2;
  std::vector<PenWidth> pens;
};

// The used drawings and areas of the open set.
struct UsedTable {
  std::array<std::array<bool, kAreas + 1>, kDrawings + 1> used{};
  int only_drawing = 0;                       // the drawing when exactly one is used
  std::array<int, kDrawings + 1> only_area{};  // per drawing: the area when exactly one is used

  [[nodiscard]] bool any(int drawing) const;
  [[nodiscard]] bool no_drawing() const;
  [[nodiscard]] int count(int drawing) const;
};

// The zoom flags besides the screen's own (zoomed view, zoom changed).
struct ZoomFlags {
  bool step_made = false;    // flag 3
  bool window_mode = false;  // flag 4
};

// The view on the screen and every zoom flag, kept while a bitmap of the
// whole drawing is drawn and saved, and put back after it.
struct KeptView {
  bool zoomed_view = false;
  bool zoom_changed = false;
  bool shows_zoom = false;
  ZoomFlags zoom;
};

struct Session {
  Session(kit::Kit& window_kit, plotfiles::Oskaio& files, plotfiles::MessageSink& sink, plotlib::PlotContext& plot,
          DriverState& state, KitScreen& kit_screen)
      : kit(window_kit), io(files), messages(sink), ctx(plot), driver(state), screen(kit_screen) {}

  kit::Kit& kit;
  plotfiles::Oskaio& io;
  plotfiles::MessageSink& messages;
  plotlib::PlotContext& ctx;
  DriverState& driver;
  KitScreen& screen;

  Settings settings;
  Selection selection;
  UsedTable used;
  ZoomFlags zoom;
  bool measuring = false;    // measuring is active in the run
  // A drawing of the run was refused (its set missing or damaged, its
  // device file missing): a run of the command line then ends non-zero.
  bool drawing_refused = false;
  bool front_page = true;    // only the front picture is on the screen
  bool screen_kept = false;  // the kit keeps a picture of the screen
  // A bitmap of the whole drawing asked for while a zoomed view was on the
  // screen: saved under this name once the whole drawing is drawn again,
  // and the view of `before_whole_bitmap` then drawn again.
  std::string whole_bitmap;
  KeptView before_whole_bitmap;
  // The set the window's title names ("" when it names none).
  std::string titled_set;
  int window_width = 800, window_height = 600;
  std::array<std::string, kAreas + 1> area_labels{};           // boxes 201..210 (index 1..10)
  std::array<std::string, kDrawings + 1> drawing_labels{};     // boxes 100..200 (index 0..100)
  std::vector<std::string> set_names;                          // the sets of the plot folder

  [[nodiscard]] PlotRun plot_run(SnapStore* snap = nullptr) { return PlotRun{driver, ctx, io, messages, &kit, snap}; }
  // Stores the window's size in pixels.
  void store_window_size();
  // The status line's second part: what the program asks of the user now.
  void status(std::string_view text);
  // The status line's first part: what the last action did, or what to mind
  // while the user answers; empty clears it.
  void notice(std::string_view text);
  // Tells in the first part that the file `name` was written ("… written: "), by its
  // whole name, relative names taken from the program's current folder,
  // where they were written. It stays until the user chooses again.
  void wrote(std::string_view what, const std::string& name);
};

// While it lives, the waits of the file module (a set's lock file that
// another run holds, a pipe that no program reads yet) are said in the
// status line, which is shown at once: which file, and whose process holds
// it. When a lock's wait is over the line says again what it said before.
// Without it they go to standard error, where no window user looks.
class WaitsInStatusLine {
 public:
  explicit WaitsInStatusLine(Session& s);
  ~WaitsInStatusLine();
  WaitsInStatusLine(const WaitsInStatusLine&) = delete;
  WaitsInStatusLine& operator=(const WaitsInStatusLine&) = delete;

 private:
  bool waiting_ = false;
  std::string before_;  // the status line before the wait
};

// Characters 5 to 12 of an identifier, trimmed: the set's name.
[[nodiscard]] std::string set_name(std::string_view identifier);
// The set's name when it can stand in a file name (no "/", "\" or NUL), else empty.
[[nodiscard]] std::string file_safe_set_name(std::string_view identifier);
[[nodiscard]] std::string trimmed(std::string_view text);

}  // namespace plotdriver::app
