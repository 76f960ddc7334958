#include "plotdriver/core/app/plot_driver.hpp"

#include <array>

#include "plotdriver/core/app/measuring.hpp"
#include "plotdriver/core/app/preview.hpp"
#include "plotdriver/core/app/selection.hpp"
#include "plotdriver/core/app/settings.hpp"
#include "plotdriver/core/device_config.hpp"
#include "plotdriver/core/message_box.hpp"
#include "plotdriver/core/output_setup.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/kit/dialog_tables.hpp"
#include "plotfiles/fields.hpp"
#include "plotlib/core/record_codes.hpp"

namespace plotdriver::app {

namespace {

using kit::MessageKind;

struct Rgb {
  int red, green, blue;
};
constexpr std::array<Rgb, 7> kPaletteChoices{{
    {0, 0, 0}, {255, 25, 25}, {255, 255, 0}, {25, 255, 25}, {0, 255, 255}, {50, 50, 230}, {255, 0, 255}}};
constexpr int kDrawingColour = 208;

bool is_expose(const kit::Message& m) { return m.kind == MessageKind::Expose || m.kind == MessageKind::Resize; }

void clear_window(kit::Kit& kit) {
  kit.igrarea(0, 0, 1, 1);
  kit.igrareaclear();
}

// Draws the filled overlays from `first`; false when the run must end.
bool draw_slots(Session& s, int first) {
  Selection& sel = s.selection;
  PlotRun run = s.plot_run();
  for (int k = first; k <= sel.filled; ++k) {
    Slot& slot = sel.overlays[static_cast<std::size_t>(k - 1)];
    if (!open_set(s, slot.identifier)) {
      // Drawn from the command line, nothing is left to show: the run ends.
      if (sel.area_list_given) return false;
      break;
    }
    s.driver.screen.reset_area = -1;
    int status = 0;
    oz_plot(run, sel.output_line, slot.drawing + " " + slot.areas, sel.newfile, status);
    if (s.driver.screen.quit) break;
    if (status != 0) {
      s.drawing_refused = true;
      return false;
    }
  }
  return true;
}

// Whether the slot names a drawing and at least one area, as the record
// interpreter takes them.
bool selection_is_drawable(const Slot& slot) {
  std::string text = slot.drawing + " " + slot.areas;
  text.resize(40, ' ');
  return plotlib::hpctoi(text).count >= 2;
}

// The screen as it is now, kept in memory for putting back after a dialog:
// the folders hold only the files the user asks for.
void save_screen(Session& s) {
  s.screen_kept = false;
  if (file_safe_set_name(s.selection.overlays[0].identifier).empty()) return;
  s.kit.igrkeepscreen();
  s.screen_kept = true;
  s.front_page = false;
}

}  // namespace

std::string_view device_of(int item) {
  static constexpr std::array<std::string_view, 7> kDevices{"PREV ", "DXF  ", "HPC  ", "HPM  ",
                                                            "PSC  ", "PSM  ", "DOGS "};
  if (item == kItemPlot) item = kItemPreview;
  const int k = item - 40000;
  return k >= 1 && k <= 7 ? kDevices[static_cast<std::size_t>(k - 1)] : std::string_view();
}

void oz_change_colour(Session& s) {
  const int c = s.settings.palette;
  if (c < 0 || c >= static_cast<int>(kPaletteChoices.size())) return;
  const Rgb& rgb = kPaletteChoices[static_cast<std::size_t>(c)];
  s.kit.igrpalettergb(kDrawingColour, rgb.red, rgb.green, rgb.blue);
  if (c == 0)
    for (int colour = kDrawingColour; colour <= 223; ++colour) s.kit.igrpalettergb(colour, 255, 255, 255);
}

void oz_initialise(Session& s) {
  s.kit.windowfont();
  oz_change_colour(s);
  s.store_window_size();
  s.kit.windowtagchar('%');
}

void reset_run_state(Session& s) {
  s.ctx.pman = {};
  s.ctx.pman.redraw = 1;
  ScreenState& sc = s.driver.screen;
  sc.zoomed_view = false;
  sc.zoom_changed = false;
  sc.shows_zoom = false;
  sc.put_back = false;
  sc.zoom_factor = 1.0;
  sc.overlay = false;
  s.zoom = {};
  s.measuring = false;
  s.selection.overlay = false;
  s.selection.skip_pass = false;
  s.selection.filled = 1;
  s.ctx.dev_flags = {};
  s.ctx.hplcom.dogs_line_styles = 0;
}

void oz_run(Session& s, int item) {
  kit::Kit& kit = s.kit;
  Selection& sel = s.selection;
  ScreenState& sc = s.driver.screen;
  plotlib::Pman& pman = s.ctx.pman;
  PreviewAction action = PreviewAction::End;
  bool print_run = false;
  if (item == kItemPlot) {
    pman.print = 1;
    print_run = true;
  }
  s.notice({});
  PlotRun run = s.plot_run();
  int status = 0;
  std::string outline(120, ' ');
  oz_plot_config(run, device_of(item), outline, status);
  if (status != 0) {
    pman.print = 0;
    s.drawing_refused = true;
    return;
  }
  sel.output_line = outline;
  const bool screen_family = s.ctx.family() == plotlib::DeviceFamily::Screen;

  enum class Step { Select, Draw, Preview } step = Step::Select;
  for (;;) {
    if (step == Step::Select) {
      kit.wmessageenable(MessageKind::FieldChanged, true);
      status = 0;
      if (!sel.area_list_given) {
        // Whether to clear the screen for a new plot is asked while an
        // overlay is chosen, and only then.
        const bool overlaying = sel.overlay;
        if (overlaying) s.notice(kSetClear);
        status = oz_file(s);
        // The selection's prompts go with its dialog.
        s.status({});
        if (overlaying) s.notice({});
        s.titled_set = set_name(sel.current().identifier);
        kit.windowtitle(std::string(kTitleText) + " file - " + s.titled_set);
      }
      kit.wmessageenable(MessageKind::FieldChanged, false);
      // A selection without a drawing, or a drawing without an area, is
      // refused, and the dialog comes back for the user to tick them.
      if (status == 0 && !sel.area_list_given && !selection_is_drawable(sel.current())) {
        oz_message(kit, kIllegalDrawingOrArea);
        if (sel.overlay) --sel.filled;
        continue;
      }
      if (status != 0) {
        if (!sel.overlay) {
          clear_window(kit);
          pman.print = 0;
          pman.print_page = 0;
          return;
        }
        sel.skip_pass = true;
        if (sel.filled <= 1) sel.overlay = false;
      }
      step = Step::Draw;
      continue;
    }

    if (step == Step::Draw) {
      if (sel.skip_pass) {
        sel.skip_pass = false;
        step = Step::Preview;
        continue;
      }
      if (sel.clear_screen && !s.measuring) clear_window(kit);
      const bool printing = pman.print != 0;
      const int first = action == PreviewAction::Redraw || printing ? 1 : sel.filled;
      sc.overlay = sel.overlay;
      // The page set-ups must not take the place of the screen's tables,
      // which the zoom and measuring tools work on after the print.
      const std::vector<Limits> screen_limits = sc.limits;
      // A view put back (after BITMAP) is drawn, then the menu follows.
      const bool putting_back = sc.put_back;
      if (!s.measuring && !draw_slots(s, first)) return;
      save_screen(s);
      if (save_whole_bitmap(s)) continue;
      if (putting_back) {
        pman.redraw = 1;
        step = Step::Preview;
        continue;
      }
      if (!screen_family) {
        if (!s.driver.cancelled && !s.driver.output.name().empty())
          s.wrote(trimmed(device_of(item)) + " file", s.driver.output.name());
        return;
      }
      kit.windowbell("ON");
      pman.redraw = 1;
      if (!printing && !sc.zoomed_view && !s.measuring) {
        (void)kit.wmessagepeek();
        s.status(kHitAnyKey);
        const kit::Message m = kit.wmessage();
        if (is_expose(m)) {
          sc.zoomed_view = false;
          sc.zoom_changed = false;
          s.zoom.window_mode = false;
          s.store_window_size();
          continue;
        }
      }
      if (printing) {
        if (!sc.quit) {
          s.status(kSentToPlotter);
          kit.wdialogload(kPlotsSentDialog);
          kit.wdialogselect(kPlotsSentDialog);
          kit.wdialogshow(kit::kCentred, kit::kCentred, 0, kit::DialogMode::Modeless);
          kit.wmessagetimer(5000);
          (void)kit.wmessage();
          kit.wdialogselect(kPlotsSentDialog);
          kit.wdialogunload();
          kit.igrhardcopy("S");
          if (const std::string failure = kit.hardcopy_failure(); !failure.empty())
            s.messages.message(std::string(kCanNotWrite) + failure);
          kit.igrinit("");
        }
        oz_change_colour(s);
        sc.zoom_changed = false;
        sc.quit = false;
        pman.redraw = 1;
        pman.print_page = 0;
        sc.limits = screen_limits;
        kit.igrunits(sc.save_units.left, sc.save_units.bottom, sc.save_units.right, sc.save_units.top);
        if (print_run) {
          pman.print = 0;
          return;
        }
        pman.print = 0;
      } else if (s.measuring) {
        if (pr_measure(s) == 0) continue;
        s.measuring = false;
        s.zoom.step_made = false;
      } else if (sc.zoomed_view) {
        if ((s.zoom.window_mode ? oska_window(s) : oska_zoom(s)) == 0) {
          sel.clear_screen = true;
          continue;
        }
      }
      step = Step::Preview;
      continue;
    }

    // The preview menu.
    if (!screen_family) return;
    action = oz_preview(s);
    switch (action) {
      case PreviewAction::Overlay:
        // The selection table has ten overlays.
        if (sel.filled >= kSlots) {
          oz_message(kit, kNoMoreOverlays);
          continue;
        }
        sel.clear_screen = false;
        sel.overlay = true;
        pman.redraw = 0;
        step = Step::Select;
        break;
      case PreviewAction::Redraw:
        step = Step::Draw;
        break;
      case PreviewAction::Nothing:
        s.zoom.step_made = false;
        break;
      case PreviewAction::Again:
        break;
      case PreviewAction::Print:
        pman.print = 1;
        sel.clear_screen = false;
        pman.redraw = 1;
        step = Step::Draw;
        break;
      case PreviewAction::End:
        return;
    }
  }
}

namespace {

// The run-mode menu until EXIT (or, for a plot named with its areas on the
// command line, the one preview).
void run_modes(Session& s, bool menu) {
  kit::Kit& kit = s.kit;
  Selection& sel = s.selection;
  for (;;) {
    clear_window(kit);
    oz_change_colour(s);
    if (menu) {
      kit.wdialogselect(kFrontDialog);
      kit.wdialogshow(kit::kCentred, kit::kCentred, 0, kit::DialogMode::Modeless);
    }
    s.front_page = true;
    kit.igrinit("");
    reset_run_state(s);
    if (sel.named) {
      if (menu) {
        kit.wdialogselect(kFrontDialog);
        kit.wdialoghide();
      }
      oz_run(s, kItemPreview);
      sel.named = false;
      if (!menu) break;
      continue;
    }
    s.status(kSelectRunmode);
    const kit::Message m = kit.wmessage();
    if (m.kind == MessageKind::CloseRequest) break;
    if (is_expose(m)) {
      clear_window(kit);
      s.store_window_size();
      continue;
    }
    if (m.kind != MessageKind::MenuSelect) continue;
    // What the last run wrote is told until the user chooses again.
    s.notice({});
    if (m.value1 == kItemExit) break;
    if (m.value1 == kItemDelete) {
      oz_delete_file(s);
      continue;
    }
    if (device_of(m.value1).empty()) continue;
    kit.wdialogselect(kFrontDialog);
    kit.wdialoghide();
    clear_window(kit);
    oz_change_colour(s);
    oz_run(s, m.value1);
  }
}

}  // namespace

bool read_default_device(Session& s) {
  // Opened once: whether the file is there is what the open found, so that
  // the file decided on is the file read.
  int unit = 91;
  const plotfiles::OskaioStatus opened = s.io.open_if_there("CONFIGPLTDRV", unit);
  if (opened == plotfiles::OskaioStatus::Missing) return true;
  if (opened != plotfiles::OskaioStatus::Done) {
    oz_message(s.kit, kCannotOpenDefaultDevice);
    return false;
  }
  (void)s.io.close(unit, "KEEP");
  return true;
}

int run_plot_driver(kit::Kit& kit, const std::vector<std::string>& arguments, const std::string& folder) {
  MessageBoxSink sink(kit);
  plotfiles::Oskaio io(plotfiles::BuildProfile::PlotDriver, sink);
  io.set_current_folder(folder);
  plotlib::PlotContext ctx(sink);
  DriverState driver;

  kit.winitialise();
  std::string settings_not_read;
  const Settings settings = oz_configure(folder, &settings_not_read);
  // The defaults are taken; the user is told which file was passed over and why.
  if (!settings_not_read.empty()) oz_message(kit, settings_not_read + "; the default settings are used");
  KitScreen screen(kit, ctx, driver.screen, settings.pens);
  ctx.screen = &screen;
  Session s(kit, io, sink, ctx, driver, screen);
  const WaitsInStatusLine waits(s);
  s.settings = settings;
  driver.settings.hardware_characters = settings.hardware_characters;
  driver.settings.pen_change = settings.mode_letter;
  read_command_line(arguments, s.selection);
  reset_run_state(s);

  std::string name(6, ' ');
  if (io.init(1, name) != plotfiles::OskaioStatus::Done) {
    oz_message(kit, kInitialisationError);
    return 1;
  }
  oz_initialise(s);
  if (!read_default_device(s)) return 1;

  Selection& sel = s.selection;
  const bool menu = !sel.area_list_given;
  s.titled_set = set_name(sel.overlays[0].identifier);
  kit.windowopen1(std::string(kTitleText) + " FILE - " + s.titled_set, menu ? kit::kRunModeMenu : 0);
  oz_initialise(s);
  if (menu) kit.wdialogload(kFrontDialog);
  for (int dialog = 101; dialog <= 110; ++dialog) kit.wdialogload(dialog);
  kit.windowstatusbarparts({3000, 7000});

  try {
    run_modes(s, menu);
  } catch (const plotfiles::ServiceStop&) {
    // The logical-file service ended the program: a transfer under way
    // keeps only its complete drawings, and the program ends as EXIT does.
    PlotRun stopped = s.plot_run();
    abandon_output(stopped);
  }

  PlotRun run = s.plot_run();
  // An output still open is put in place now; one that cannot be has been
  // told of, and the program does not end as a success.
  const bool closed = close_output(run);
  kit.windowclose();
  // A drawing the command line asked for and did not get (its message, shown,
  // names the file) ends the run as a failure; from the menu the user saw it
  // and chose again.
  if (!menu && s.drawing_refused) return 1;
  return closed ? 0 : 1;
}

}  // namespace plotdriver::app
