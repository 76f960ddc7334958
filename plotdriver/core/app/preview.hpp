#pragma once
// The preview menu and its tools: zoom by clicks, zoom to a window picked
// with a rubber band, and a bitmap of the screen, of typed corners or of the
// whole drawing.

#include <string_view>
#include <vector>

#include "plotdriver/core/app/session.hpp"

namespace plotdriver::app {

inline constexpr int kBitmapDialog = 110;

inline constexpr std::string_view kSelectMenuItem = "Select a menu item";
inline constexpr std::string_view kZoomPrompt = "LEFT/RIGHT button ZOOMS IN/OUT , ,ESC  ends ZOOMING";
inline constexpr std::string_view kWindowCorner = "Click on corner of window - ESC ends WINDOWING";
inline constexpr std::string_view kWindowOpposite = "Click on opposite corner - ESC ends WINDOWING";
inline constexpr std::string_view kBitmapName = "Establish BITMAP file name and selection type";
inline constexpr std::string_view kBitmapCorner = "Click on corner of BITMAP required- ESC to abort";
inline constexpr std::string_view kMeasureOverlay = "MEASURING IS AVAILABLE ONLY ON THE OVERLAYED DRAWING";
inline constexpr std::string_view kCannotSaveBitmap = "CANNOT SAVE BITMAP ";

// Actions of the preview menu for the run. Again: the menu again, nothing
// drawn and the zoom as it was (a bitmap saved or not).
enum class PreviewAction : int { Overlay = 1, Redraw = 2, Nothing = 3, Print = 4, End = 5, Again = 6 };

// The new world limits of every set-up for a view of pixels a0..a1 by
// b0..b1 of a window of w by h pixels (pixels from the bottom-left).
[[nodiscard]] std::vector<Limits> zoomed_limits(const std::vector<Limits>& limits, double a0, double a1, double b0,
                                                double b1, int w, int h);

// The zoom factor that fits a rectangle of the given pixel corners into a
// window of w by h pixels; 0 when the rectangle has no width and no height.
[[nodiscard]] double window_fit(int x1, int y1, int x2, int y2, int w, int h);

// pr_main_menu: the item chosen in the floating menu, 1 to 8.
int pr_main_menu(Session& s);
// oz_preview: the menu's choice carried out as far as it goes here.
PreviewAction oz_preview(Session& s);
// The tools: 0 when the screen must be redrawn, 1 when left or nothing changed.
int oska_zoom(Session& s);
int oska_window(Session& s);
// BITMAP leaves the view as it found it. A rectangle picked on the screen is
// saved, and the screen then drawn again in the view it showed (status 0).
// WHOLE DRAWING while a zoomed or windowed view is shown asks for the whole
// drawing to be drawn again (status 0) and saved after it: the run calls
// save_whole_bitmap once the drawing is on the screen, which puts the view
// and the zoom back as they were and asks for them to be drawn again (true).
int oska_bitmap(Session& s);
bool save_whole_bitmap(Session& s);

// A rectangle picked by two clicks, drawn as a rubber band in the current
// colour. Returns false on Esc; true with both corners otherwise (an expose
// or resize before the first click gives the current world limits and sets
// `whole`).
bool pick_rectangle(Session& s, std::string_view opposite_prompt, double& x1, double& y1, double& x2, double& y2,
                    bool& whole);

}  // namespace plotdriver::app
