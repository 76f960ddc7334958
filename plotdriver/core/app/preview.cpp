/*
 * Carries out the preview menu's choices and its screen tools through the kit. oz_preview turns
 * the item from pr_main_menu into a PreviewAction, calling oska_zoom, oska_window, oska_bitmap or
 * pr_measure on the way. The zoom and window tools end in zoom_about, which rebuilds the screen's
 * zoomed limits from a pixel view through zoomed_limits. The tools share the ScreenState flags
 * (zoomed_view, zoom_changed, shows_zoom, put_back) and the session's zoom record, which the run
 * reads to decide what it draws next. A whole-drawing bitmap takes two calls: oska_bitmap keeps
 * the name and oz_preview keeps the current view. save_whole_bitmap is then called after the
 * redraw; it saves the image and puts that view back.
 */
#include "plotdriver/core/app/preview.hpp"

#include <algorithm>
#include <cmath>

#include "plotdriver/core/app/measuring.hpp"
#include "plotdriver/core/message_box.hpp"
#include "plotdriver/kit/dialog_tables.hpp"

namespace plotdriver::app {

namespace {

using kit::MessageKind;

// Bitmap dialog fields: the name, the radio group whose choice 1, 2 or 3 is read below, and the
// first of four consecutive corner fields read as x1, y1, x2, y2.
constexpr int kFieldBitmapName = 52;
constexpr int kRadioScreen = 50;
constexpr int kFieldCornerX = 53;
constexpr int kBitmapOk = 1;

bool is_expose_or_resize(const kit::Message& m) {
  return m.kind == MessageKind::Expose || m.kind == MessageKind::Resize;
}

void world_limits(kit::Kit& kit, double& x1, double& y1, double& x2, double& y2) {
  x1 = kit.infographics(kit::GraphicsInfo::LeftX);
  y1 = kit.infographics(kit::GraphicsInfo::BottomY);
  x2 = kit.infographics(kit::GraphicsInfo::RightX);
  y2 = kit.infographics(kit::GraphicsInfo::TopY);
}

// One zoom step: the view of W / f by H / f pixels about pixel (cx, cy)
// becomes the whole window at the next redraw.
void zoom_about(Session& s, double cx, double cy, double f) {
  ScreenState& sc = s.driver.screen;
  const double w = s.window_width, h = s.window_height;
  // Example: a window of 800 by 600 with f = 2 about (400, 300) gives a0 = 200, a1 = 600, b0 = 150
  // and b1 = 450, a view of half the size.
  const double a0 = cx - (w / f) * 0.5, a1 = cx + (w / f) * 0.5;
  const double b0 = cy - (h / f) * 0.5, b1 = cy + (h / f) * 0.5;
  s.zoom.step_made = true;
  sc.zoomed = zoomed_limits(sc.limits, a0, a1, b0, b1, s.window_width, s.window_height);
  // The zoomed sheet extents scale the sheet by the last set-up's zoomed width over its unzoomed
  // width, so f = 2 halves them. With no set-ups they keep their old values.
  if (!sc.limits.empty()) {
    const Limits& last = sc.limits.back();
    const Limits& z = sc.zoomed.back();
    sc.zoomed_sheet_x = (z.right - z.left) / (last.right - last.left) * sc.sheet_extent_x;
    sc.zoomed_sheet_y = (z.top - z.bottom) / (last.top - last.bottom) * sc.sheet_extent_y;
  }
  sc.zoomed_view = true;
}

// Esc in a zoom tool: a zoomed view is kept for a later print, and the
// next drawing is a whole redraw.
void leave_zoom(Session& s) {
  if (s.driver.screen.zoomed_view) s.driver.screen.zoom_changed = true;
  s.ctx.pman.redraw = 1;
  s.driver.screen.zoomed_view = false;
}

}  // namespace

// Each set-up is cut by the same pixel fractions, and the output has the same order and length.
// Example: left 0, right 1000, w = 800, a0 = 200, a1 = 600 gives left 250 and right 750.
std::vector<Limits> zoomed_limits(const std::vector<Limits>& limits, double a0, double a1, double b0, double b1,
                                  int w, int h) {
  std::vector<Limits> out;
  out.reserve(limits.size());
  for (const Limits& l : limits) {
    const double dx = l.right - l.left, dy = l.top - l.bottom;
    Limits z;
    z.left = l.left + (a0 / w) * dx;
    z.right = z.left + ((a1 - a0) / w) * dx;
    z.bottom = l.bottom + (b0 / h) * dy;
    z.top = z.bottom + ((b1 - b0) / h) * dy;
    out.push_back(z);
  }
  return out;
}

// Example: a rectangle of 200 by 100 pixels in an 800 by 600 window gives min(4, 6) = 4. A side of
// zero length leaves only the other axis to fit.
double window_fit(int x1, int y1, int x2, int y2, int w, int h) {
  const int pw = std::abs(x2 - x1), ph = std::abs(y2 - y1);
  if (pw == 0 && ph == 0) return 0;
  if (pw == 0) return static_cast<double>(h) / ph;
  if (ph == 0) return static_cast<double>(w) / pw;
  return std::min(static_cast<double>(w) / pw, static_cast<double>(h) / ph);
}

// A menu choice returns its offset from kPreviewMenu. An expose or resize stores the new size and
// returns 4, the whole redraw. Any other message returns 8, which oz_preview's default case ends
// on.
int pr_main_menu(Session& s) {
  s.status(kSelectMenuItem);
  s.kit.wmenufloating(kit::kPreviewMenu, 5000, 5000);
  const kit::Message m = s.kit.wmessage();
  if (m.kind == MessageKind::MenuSelect) return m.value1 - kit::kPreviewMenu;
  if (is_expose_or_resize(m)) {
    s.store_window_size();
    return 4;
  }
  return 8;
}

PreviewAction oz_preview(Session& s) {
  ScreenState& sc = s.driver.screen;
  auto clear_zoom = [&] {
    sc.zoomed_view = false;
    sc.zoom_changed = false;
    s.zoom.window_mode = false;
  };
  const int item = pr_main_menu(s);
  // What the last action wrote is told until the user chooses again.
  s.notice({});
  switch (item) {
    case 1:
      clear_zoom();
      s.zoom.step_made = false;
      return PreviewAction::Overlay;
    case 2:
      // On success the whole area is cleared, and both flags mark the zoomed limits as the ones
      // the redraw uses.
      if (oska_zoom(s) != 0) return PreviewAction::Nothing;
      s.kit.igrarea(0, 0, 1, 1);
      s.kit.igrareaclear();
      sc.zoomed_view = true;
      sc.zoom_changed = true;
      return PreviewAction::Redraw;
    case 3:
      if (oska_window(s) != 0) return PreviewAction::Nothing;
      s.kit.igrarea(0, 0, 1, 1);
      s.kit.igrareaclear();
      sc.zoomed_view = true;
      sc.zoom_changed = true;
      s.zoom.window_mode = true;
      return PreviewAction::Redraw;
    case 4:
      s.kit.igrareaclear();
      clear_zoom();
      // The whole drawing is shown again: no zoom step is left for the
      // measuring that may follow to take up (its clicks would be read in
      // one view and snapped in another).
      s.zoom.step_made = false;
      return PreviewAction::Redraw;
    case 5:
      return PreviewAction::Print;
    case 6: {
      int status = 1;
      if (s.selection.overlay) {
        s.kit.wmessagebox(kit::BoxButtons::OkCancel, kit::BoxIcon::Exclamation, 1, kMeasureOverlay, "");
        // The box's first button counts as measuring begun: the run redraws and calls pr_measure
        // after drawing.
        status = s.kit.winfodialog(kit::InfoDialog::ExitButton) == 1 ? 0 : 1;
      } else {
        status = pr_measure(s);
      }
      s.measuring = status == 0;
      return status == 0 ? PreviewAction::Redraw : PreviewAction::Nothing;
    }
    case 7:
      // When the tool is left, or saves with status 1, the menu comes back without a redraw.
      if (oska_bitmap(s) != 0) return PreviewAction::Again;
      s.kit.igrarea(0, 0, 1, 1);
      s.kit.igrareaclear();
      if (!s.whole_bitmap.empty()) {
        // The whole drawing is drawn again and saved, then the view before it.
        s.before_whole_bitmap = {sc.zoomed_view, sc.zoom_changed, sc.shows_zoom, s.zoom};
        clear_zoom();
        s.zoom.step_made = false;
      } else {
        // The rectangle's rubber band goes with the view drawn again.
        sc.put_back = true;
      }
      return PreviewAction::Redraw;
    // Item 8, or anything unknown, ends the run with the zoom state cleared.
    default:
      clear_zoom();
      s.zoom.step_made = false;
      return PreviewAction::End;
  }
}

int oska_zoom(Session& s) {
  kit::Kit& kit = s.kit;
  ScreenState& sc = s.driver.screen;
  s.status(kZoomPrompt);
  kit.wmessageenable(MessageKind::MouseButtonDown, true);
  for (;;) {
    const kit::Message m = kit.wmessage();
    double cx = 0, cy = 0;
    if (m.kind == MessageKind::KeyDown) {
      // Only Esc ends the tool; other keys are ignored.
      if (m.value1 != kit::kKeyEscape) continue;
      leave_zoom(s);
      kit.wmessageenable(MessageKind::MouseButtonDown, false);
      return 1;
    }
    if (m.kind == MessageKind::MouseButtonDown) {
      cx = m.x;
      cy = m.y;
      // Button 3 divides the running factor by the step; any other button multiplies it. The step
      // falls back to 2 when the setting is not positive. Example: from 1, two other clicks give
      // 4, then a button 3 click gives 2.
      const double step = s.settings.zoom_step > 0 ? s.settings.zoom_step : 2;
      sc.zoom_factor = m.value1 == 3 ? sc.zoom_factor / step : sc.zoom_factor * step;
    } else if (is_expose_or_resize(m)) {
      // An expose zooms about the centre of the current world limits at the unchanged factor.
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      world_limits(kit, x1, y1, x2, y2);
      cx = (x1 + x2) / 2;
      cy = (y1 + y2) / 2;
      s.store_window_size();
    } else {
      continue;
    }
    int px = 0, py = 0;
    // zoom_about works in pixels, so the world point is converted first.
    kit.igrunitstopixels(cx, cy, px, py);
    zoom_about(s, px, py, sc.zoom_factor);
    kit.wmessageenable(MessageKind::MouseButtonDown, false);
    return 0;
  }
}

bool pick_rectangle(Session& s, std::string_view opposite_prompt, double& x1, double& y1, double& x2, double& y2,
                    bool& whole) {
  kit::Kit& kit = s.kit;
  whole = false;
  bool first = true;
  bool shown = false;
  double lx = 0, ly = 0;
  // Each return goes through off, which puts back normal plotting and switches off the mouse
  // messages this function enabled.
  auto off = [&] {
    kit.igrplotmode(kit::kPlotNormal);
    kit.wmessageenable(MessageKind::MouseButtonDown, false);
    kit.wmessageenable(MessageKind::MouseMove, false);
  };
  for (;;) {
    const kit::Message m = kit.wmessage();
    if (m.kind == MessageKind::KeyDown && m.value1 == kit::kKeyEscape) {
      off();
      return false;
    }
    // Only before the first click does an expose count as the whole window. After the first click,
    // exposes are ignored.
    if (first && is_expose_or_resize(m)) {
      world_limits(kit, x1, y1, x2, y2);
      s.store_window_size();
      whole = true;
      off();
      return true;
    }
    if (m.kind == MessageKind::MouseButtonDown && first) {
      x1 = m.x;
      y1 = m.y;
      first = false;
      s.status(opposite_prompt);
      // In exclusive-or mode, drawing the same rectangle twice erases it. Each move erases the
      // last band before drawing the new one.
      kit.igrplotmode(kit::kPlotExclusiveOr);
      kit.wmessageenable(MessageKind::MouseMove, true);
    } else if (m.kind == MessageKind::MouseMove && !first) {
      if (shown) kit.igrrectangle(x1, y1, lx, ly);
      kit.igrrectangle(x1, y1, m.x, m.y);
      lx = m.x;
      ly = m.y;
      shown = true;
    } else if (m.kind == MessageKind::MouseButtonDown) {
      // The final rectangle is drawn once and stays on the screen.
      if (shown) kit.igrrectangle(x1, y1, lx, ly);
      kit.igrrectangle(x1, y1, m.x, m.y);
      x2 = m.x;
      y2 = m.y;
      off();
      return true;
    }
  }
}

int oska_window(Session& s) {
  kit::Kit& kit = s.kit;
  ScreenState& sc = s.driver.screen;
  // The screen colour is kept and put back on both exits, so the band's colour does not leak into
  // later drawing.
  const int colour = kit.infogrscreen(kit::kScreenColour);
  kit.igrcolourn(47);
  kit.wmessageenable(MessageKind::MouseButtonDown, true);
  s.status(kWindowCorner);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool whole = false;
  if (!pick_rectangle(s, kWindowOpposite, x1, y1, x2, y2, whole)) {
    leave_zoom(s);
    s.zoom.window_mode = false;
    kit.igrcolourn(colour);
    return 1;
  }
  kit.igrcolourn(colour);
  int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
  kit.igrunitstopixels(x1, y1, px1, py1);
  kit.igrunitstopixels(x2, y2, px2, py2);
  const double f = window_fit(px1, py1, px2, py2, s.window_width, s.window_height);
  // A rectangle of a single pixel shows nothing to zoom to.
  if (f <= 0) return 1;
  // zoom_about gets f alone, about the rectangle's rounded centre, while sc.zoom_factor gathers f
  // for later click zooms. Example: corners (100, 100) and (300, 200) in 800 by 600 give f = 4 and
  // a view of 200 by 150 about (200, 150).
  sc.zoom_factor *= f;
  zoom_about(s, std::round((px1 + px2) / 2.0), std::round((py1 + py2) / 2.0), f);
  s.zoom.window_mode = true;
  return 0;
}

int oska_bitmap(Session& s) {
  kit::Kit& kit = s.kit;
  // Status stays 1 unless a rectangle is picked by clicks or the whole drawing must be drawn
  // again.
  int status = 1;
  kit.wdialogselect(kBitmapDialog);
  std::string name = trimmed(s.io.folders().work_folder) + file_safe_set_name(s.selection.overlays[0].identifier) + ".bmp";
  kit.wdialogputstring(kFieldBitmapName, name);
  kit.wdialogputradiobutton(kRadioScreen);
  for (int f = kFieldCornerX; f < kFieldCornerX + 4; ++f) {
    kit.wdialogclearfield(f);
    kit.wdialogfieldstate(f, kit::FieldState::Disabled);
  }
  kit.wdialogshow(kit::kCentred, kit::kCentred, 0, kit::DialogMode::Modeless);
  s.status(kBitmapName);
  kit.wmessageenable(MessageKind::FieldChanged, true);
  int choice = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (;;) {
    const kit::Message m = kit.wmessage();
    // An expose under the dialog puts back the screen that save_screen kept, if any.
    if (is_expose_or_resize(m)) {
      if (s.screen_kept) kit.igrrestorescreen();
    } else if (m.kind == MessageKind::FieldChanged) {
      kit.wdialogselect(kBitmapDialog);
      // The corner fields are enabled only while the radio choice is 2.
      const auto state = kit.wdialoggetradiobutton(kRadioScreen) == 2 ? kit::FieldState::Enabled
                                                                         : kit::FieldState::Disabled;
      for (int f = kFieldCornerX; f < kFieldCornerX + 4; ++f) kit.wdialogfieldstate(f, state);
    } else if (m.kind == MessageKind::PushButton) {
      kit.wdialogselect(kBitmapDialog);
      kit.wdialoghide();
      if (s.screen_kept) kit.igrrestorescreen();
      // Any button but OK leaves choice 0, so nothing is saved and status 1 is returned.
      if (m.value1 == kBitmapOk) {
        // Taken whole: cut short the name would save the picture as another file.
        name = trimmed(kit.wdialoggetstring(kFieldBitmapName));
        choice = kit.wdialoggetradiobutton(kRadioScreen);
        if (choice == 2) {
          x1 = kit.wdialoggetdouble(kFieldCornerX);
          y1 = kit.wdialoggetdouble(kFieldCornerX + 1);
          x2 = kit.wdialoggetdouble(kFieldCornerX + 2);
          y2 = kit.wdialoggetdouble(kFieldCornerX + 3);
        }
      }
      break;
    }
  }
  kit.wmessageenable(MessageKind::FieldChanged, false);
  if (choice == 0) return status;
  if (choice == 1) {
    const int colour = kit.infogrscreen(kit::kScreenColour);
    kit.igrcolourn(111);
    kit.wmessageenable(MessageKind::MouseButtonDown, true);
    s.status(kBitmapCorner);
    bool whole = false;
    const bool picked = pick_rectangle(s, kWindowOpposite, x1, y1, x2, y2, whole);
    kit.igrcolourn(colour);
    if (!picked) return status;
    // A rectangle taken whole from an expose is saved but asks for no redraw.
    if (!whole) status = 0;
  }
  // Choice 3 without a zoomed view falls through and saves the screen as it is.
  if (choice == 3 && s.driver.screen.shows_zoom) {
    // A zoomed or windowed view shows part of the drawing: the whole of it
    // is saved once it is drawn again.
    s.whole_bitmap = name;
    return 0;
  }
  if (choice == 1 || choice == 2) {
    int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    kit.igrunitstopixels(x1, y1, px1, py1);
    kit.igrunitstopixels(x2, y2, px2, py2);
    // A rectangle without width or height holds no picture.
    if (px1 == px2 || py1 == py2) return 1;
    const double w = s.window_width, h = s.window_height;
    // min and max let the corners come in either order. Example: pixels (100, 150) and (500, 450)
    // in 800 by 600 give the viewport 0.125, 0.25, 0.625, 0.75.
    kit.igrviewport(std::min(px1, px2) / w, std::min(py1, py2) / h, std::max(px1, px2) / w, std::max(py1, py2) / h);
  }
  const std::string why_not = kit.igrsaveimage(name);
  // Choices 1 and 2 narrowed the viewport, so the whole area is put back.
  if (choice != 3) kit.igrarea(0, 0, 1, 1);
  if (!why_not.empty()) oz_message(kit, std::string(kCannotSaveBitmap) + name + ": " + why_not);
  else s.wrote("BITMAP", name);
  return status;
}

bool save_whole_bitmap(Session& s) {
  // The name is taken and cleared first, so the run's next Draw pass saves no second image.
  if (s.whole_bitmap.empty()) return false;
  const std::string name = std::move(s.whole_bitmap);
  s.whole_bitmap.clear();
  if (const std::string why_not = s.kit.igrsaveimage(name); !why_not.empty())
    oz_message(s.kit, std::string(kCannotSaveBitmap) + name + ": " + why_not);
  else s.wrote("BITMAP", name);
  ScreenState& sc = s.driver.screen;
  const KeptView& before = s.before_whole_bitmap;
  // The view stored by oz_preview before the whole redraw comes back. put_back makes the run draw
  // it and then go to the menu, and true makes oz_run loop back to draw.
  sc.zoomed_view = before.zoomed_view;
  sc.zoom_changed = before.zoom_changed;
  sc.shows_zoom = before.shows_zoom;
  s.zoom = before.zoom;
  sc.put_back = true;
  s.ctx.pman.redraw = 1;
  s.kit.igrarea(0, 0, 1, 1);
  s.kit.igrareaclear();
  return true;
}

}  // namespace plotdriver::app
