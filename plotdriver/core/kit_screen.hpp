#pragma once
// The screen family on the window kit: the preview in the main window, or
// the printer page while the print flag is set. Each area set-up maps the
// area's window so that the whole sheet fits the window (screen) or the page
// at the drawing factor (printer); pen-down moves, hardware text, pen
// widths and ink colours go to the kit.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "plotdriver/kit/kit.hpp"
#include "plotlib/core/plot_context.hpp"
#include "plotlib/core/screen.hpp"

namespace plotdriver {

inline constexpr int kHardcopyDialog = 102;
inline constexpr int kFieldSizeMessage = 2;
inline constexpr int kFieldDrawingFactor = 11;
inline constexpr std::string_view kChangeSettings = "Change drawing settings - if required";
inline constexpr std::string_view kSentToPrintManager = "Plot file sent to Print Manager - Please wait";

// A pen of the settings' pen table: its code and line width (tenths of a point).
struct PenWidth {
  int pen = 0;
  double width = 0;
};

// World limits of one coordinate set-up.
struct Limits {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// EXTENTS and the other state of the screen routines.
struct ScreenState {
  // Per set-up since the drawing (or page) began; a set-up just as the one
  // before it (a full circle's in an area of equal scales) is kept once.
  std::vector<Limits> limits;
  std::vector<Limits> zoomed;         // the same after the last zoom step
  double sheet_extent_x = 0, sheet_extent_y = 0;
  double zoomed_sheet_x = 0, zoomed_sheet_y = 0;
  double drawing_factor = 0;          // 0 until the first print set it
  double zoom_factor = 1;
  bool zoomed_view = false;           // zoom flag 1
  bool zoom_changed = false;          // zoom flag 2
  bool shows_zoom = false;            // the drawing on the screen took the zoomed limits
  // The next redraw draws the view that the screen showed (zoomed or not,
  // as `shows_zoom` says), whatever the zoom flags say.
  bool put_back = false;
  bool overlay = false;               // several sets on one page
  Limits save_units;                  // SAVEUNITS
  int reset_area = -1;                // RESET_AREA
  bool quit = false;                  // QUIT_CORS
  double cur_x = 0, cur_y = 0;        // CURPOS
  std::string head = std::string(80, ' ');  // HEAD, the header text of a printed page
  // Kept between the set-ups of one drawing.
  double sheet_x = 0, sheet_y = 0, u = 1, v = 1;
  double page_x = 0, page_y = 0, xoff = 6, xratio = 0;
  plotlib::ScreenArea set_up_area;    // the area of the last set-up in `limits`

  // True when `area` is set up just as the last set-up in `limits` was;
  // otherwise it becomes the last set-up's area.
  bool same_set_up(const plotlib::ScreenArea& area);
};

// The sheet's share (U, V) of the window for a sheet of sx by sy mm in a
// window of w by h pixels.
struct SheetFit {
  double u = 1;
  double v = 1;
};
[[nodiscard]] SheetFit fit_sheet(double sx, double sy, int w, int h);

// The world limits of the whole window (or page) for one area, the sheet
// (sx by sy mm) filling u by v of it; the area's window is cut at the sheet
// edge first.
[[nodiscard]] Limits area_limits(const plotlib::ScreenArea& area, double sx, double sy, double u, double v);

// The kit colour of an ink number.
[[nodiscard]] int ink_colour(int ink);

class KitScreen final : public plotlib::Screen {
 public:
  // `measuring` (may be null) makes the screen collect instead of draw.
  KitScreen(kit::Kit& kit, plotlib::PlotContext& ctx, ScreenState& state, std::vector<PenWidth> pens)
      : kit_(kit), ctx_(ctx), state_(state), pens_(std::move(pens)) {}

  void prcors(const plotlib::ScreenArea& area) override;
  void prline(double x1, double y1, double x2, double y2) override;
  void prtext(float x, float y, float height, double angle, std::string_view text) override;
  void prenvr(int pen_code, int ink) override;
  void predra() override;
  [[nodiscard]] double world_per_pixel() const override { return segment ? 0 : world_per_pixel_; }

  // Store mode of the measuring tool: pen-down moves go to `segment`.
  std::function<void(double, double, double, double)> segment;

 private:
  void prpreview(const plotlib::ScreenArea& area);
  // Text through the kit: characters `height` high (millimetres on paper,
  // world units on the screen) in cells `cell` wide.
  void kit_text(double x, double y, double height, double cell, double angle, std::string shown);
  void prplot(plotlib::ScreenArea area);

  kit::Kit& kit_;
  plotlib::PlotContext& ctx_;
  ScreenState& state_;
  std::vector<PenWidth> pens_;
  double world_per_pixel_ = 0;
};

// The text a hardware text shows: letters between two "&" in lower case,
// each "&" dropped, "&&" one "&".
[[nodiscard]] std::string screen_text(std::string_view text);

// The size message of the print dialog, its numbers in the user's number form.
[[nodiscard]] std::string size_message(double width, double height, const kit::Kit& kit);

}  // namespace plotdriver
