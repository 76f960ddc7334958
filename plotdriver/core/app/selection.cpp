/*
 * Runs the modeless selection dialog, which picks a plot-file set, one drawing and its areas for
 * the current overlay slot, and the modal dialog that deletes a whole set. oz_file lists the sets.
 * oz_set_plot_file opens the chosen set, rebuilds the used table through oz_query and labels the
 * drawing boxes. oz_set_areas and oz_unset_areas then label or blank the area boxes as the current
 * drawing box changes. Every box label is mirrored in the session's label arrays, so a later click
 * can tell a blank box from a real one. On OK the ticked areas are written into the current slot
 * of Session::selection.
 */
#include "plotdriver/core/app/selection.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/paths.hpp"
#include "plotdriver/core/message_box.hpp"
#include "plotdriver/core/plot_reader.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/plot_file_set.hpp"

namespace plotdriver::app {

namespace {

using kit::MessageKind;

// Uppercases only the ASCII letters a to z, byte by byte, and leaves every other byte as it is.
std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A drawing or area number as a box label: right-justified in two characters.
std::string label_of(int number) { return plotfiles::format_i_wide(number, 2); }

// Unticks the box, sets its label and mirrors that label. Boxes 100 to 200 go to drawing_labels at
// index box minus 100, and boxes 201 to 210 go to area_labels at indexes 1 to 10. The all-areas
// box 211 and every other field are mirrored nowhere.
void put_box(Session& s, int box, const std::string& label) {
  s.kit.wdialogputcheckbox(box, false);
  s.kit.wdialogputstring(box, label);
  if (box >= kBoxAllDrawings && box <= kBoxAllDrawings + kDrawings)
    s.drawing_labels[static_cast<std::size_t>(box - kBoxAllDrawings)] = label;
  else if (box >= kFirstAreaBox && box < kBoxAllAreas)
    s.area_labels[static_cast<std::size_t>(box - kFirstAreaBox + 1)] = label;
}

// Reads the mirrored label, not the dialog, and checks no range, so the caller must pass a box
// from 100 to 200.
std::string drawing_label(const Session& s, int box) {
  return s.drawing_labels[static_cast<std::size_t>(box - kBoxAllDrawings)];
}
std::string area_label(const Session& s, int box) {
  return s.area_labels[static_cast<std::size_t>(box - kFirstAreaBox + 1)];
}
// Also true for an empty label, because find_first_not_of then finds nothing.
bool blank(const std::string& label) { return label.find_first_not_of(' ') == std::string::npos; }

// The identifier of a listed set.
std::string identifier_of(const std::string& name) { return plotfiles::format_a("PLOT" + upper(name), 12); }

// Drawing d of the current slot: ticks its box and fills its areas.
void preselect_drawing(Session& s, int drawing) {
  // Drawing d has box 100 + d, so drawing 7 is box 107. Keeping it as current_box lets a later
  // click on another drawing box blank this drawing's areas first.
  const int box = kBoxAllDrawings + drawing;
  s.kit.wdialogputcheckbox(box, true);
  s.selection.current_box = box;
  oz_set_areas(s, box);
  s.status(kSelectOrChangeArea);
}

}  // namespace

// Sets drawing_refused so that a command-line run ends non-zero. The message joins the trimmed
// plot folder, the set name and ".HDR".
bool open_set(Session& s, std::string_view identifier) {
  if (open_plot_set(s.driver, {s.io, s.messages}, identifier) != ReaderStatus::Done) {
    oz_message(s.kit, std::string(kPlotFileNotFound) + ": " + trimmed(s.io.folders().plot_folder) +
                          set_name(identifier) + ".HDR");
    s.drawing_refused = true;
    return false;
  }
  return true;
}

// Starts with room for one name and multiplies the room by four as long as the kit fills every
// place, because a full buffer cannot show whether names were left out. With 3 sets, room 1 is
// full, room 4 then holds 3, and the list is cut to 3. A negative count gives an empty list.
std::vector<std::string> list_sets(Session& s) {
  // The listing holds as many names as the folder has header files.
  std::vector<std::string> names(1);
  for (;;) {
    const int n = s.kit.iosdirlist(s.io.folders().plot_folder, "*.HDR", names);
    if (n < static_cast<int>(names.size())) {
      names.resize(static_cast<std::size_t>(std::max(n, 0)));
      break;
    }
    names.resize(names.size() * 4);
  }
  // Cuts each name at its first dot, so "JOB.HDR" becomes "JOB". A name without a dot stays whole.
  for (std::string& name : names) name = name.substr(0, name.find('.'));
  return names;
}

// Rebuilds the used table from record 5 of each drawing from 1 to 100 and skips any drawing whose
// record does not read. An area counts as used when the buffer's text at that area, position 1, is
// "USED".
void oz_query(Session& s) {
  UsedTable& t = s.used;
  t = UsedTable{};
  const ReaderIo io{s.io, s.messages};
  int used_drawings = 0;
  for (int d = 1; d <= kDrawings; ++d) {
    RecordBuffer buffer;
    ReaderPosition position{d, 0, 0};
    if (plotrd(s.driver.reader, io, position, buffer, 5) != ReaderStatus::Done) continue;
    // The first drawing whose record reads sets only_drawing, and any later one sets it back to 0.
    // A drawing with a readable record but no used area also counts here.
    t.only_drawing = used_drawings++ == 0 ? d : 0;
    int found = 0;
    for (int a = 1; a <= kAreas; ++a) {
      if (buffer.text(a, 1) != "USED") continue;
      t.used[static_cast<std::size_t>(d)][static_cast<std::size_t>(a)] = true;
      // The same rule applies within one drawing: only_area holds an area only when exactly one
      // area of that drawing is used.
      t.only_area[static_cast<std::size_t>(d)] = found++ == 0 ? a : 0;
    }
  }
}

// Blanks every area box and labels a drawing box only when its drawing has a used area. The
// all-drawings box gets the label "0" only for PostScript and HP devices, or for the screen when
// pman.print is non-zero.
void oz_set_drawings(Session& s) {
  for (int box = kFirstAreaBox; box <= kBoxAllAreas; ++box) put_box(s, box, "");
  for (int d = 1; d <= kDrawings; ++d)
    put_box(s, kBoxAllDrawings + d, s.used.any(d) ? label_of(d) : std::string());
  using plotlib::DeviceFamily;
  const DeviceFamily family = s.ctx.family();
  const bool all = family == DeviceFamily::PostScript || family == DeviceFamily::Hp ||
                   (family == DeviceFamily::Screen && s.ctx.pman.print != 0);
  put_box(s, kBoxAllDrawings, all ? "0" : "");
}

// For one drawing box, fills area boxes from 201 upward with that drawing's used areas in order,
// so areas 2 and 5 land on boxes 201 and 202. For the all-drawings box, each drawing starts again
// at box 201 and writes over the labels before it.
void oz_set_areas(Session& s, int box) {
  for (int k = kFirstAreaBox; k < kBoxAllAreas; ++k) put_box(s, k, "");
  const int first = box == kBoxAllDrawings ? 1 : box - kBoxAllDrawings;
  const int last = box == kBoxAllDrawings ? kDrawings : box - kBoxAllDrawings;
  for (int d = std::max(first, 1); d <= std::min(last, kDrawings); ++d) {
    int k = kFirstAreaBox;
    for (int a = 1; a <= kAreas; ++a)
      if (s.used.used[static_cast<std::size_t>(d)][static_cast<std::size_t>(a)]) put_box(s, k++, label_of(a));
  }
  put_box(s, kBoxAllAreas, "0");
}

// Blanks only as many area boxes as oz_set_areas could have filled: the drawing's own count, or
// for all drawings the largest count of any drawing.
void oz_unset_areas(Session& s, int box) {
  int filled = 0;
  if (box == kBoxAllDrawings) {
    for (int d = 1; d <= kDrawings; ++d) filled = std::max(filled, s.used.count(d));
  } else {
    filled = s.used.count(box - kBoxAllDrawings);
  }
  for (int k = kFirstAreaBox; k < kFirstAreaBox + filled; ++k) put_box(s, k, "");
  put_box(s, kBoxAllAreas, "");
}

// When the set does not open, returns with the dialog left as it was; open_set has already shown
// the message.
void oz_set_plot_file(Session& s) {
  Selection& sel = s.selection;
  if (!open_set(s, sel.current().identifier)) return;
  RecordBuffer buffer;
  s.driver.info1 = {};
  (void)plotrd(s.driver.reader, {s.io, s.messages}, s.driver.info1, buffer, 2);
  // The head line is the header record's text from its ninth character on, formatted to 80
  // characters.
  s.driver.screen.head = plotfiles::format_a(std::string(buffer.text(1, kHeaderWords)).substr(8), 80);
  s.ctx.store.unit_factor = 1.0F;
  // Asks the interpreter for a new output file when the device is PostScript, spoolable or
  // HP-GL/2.
  if (s.ctx.family() == plotlib::DeviceFamily::PostScript || s.ctx.dev_flags.spoolable != 0 ||
      s.ctx.dev_flags.hpgl2 != 0)
    sel.newfile = 1;
  oz_query(s);
  oz_set_drawings(s);
  s.status(kSelectDrawing);
  // Remembers the list position so that the next dialog opens on the same set.
  sel.remembered = s.kit.wdialoggetmenu1(kFieldSets);
  // Nothing of it can be chosen: said at once, not at OK.
  if (s.used.no_drawing()) oz_message(s.kit, kSetHoldsNoDrawing);
}

int oz_file(Session& s) {
  kit::Kit& kit = s.kit;
  Selection& sel = s.selection;
  s.status(kSelectPlotFile);
  kit.wdialogselect(kSelectDialog);
  s.set_names = list_sets(s);
  const std::vector<std::string>& names = s.set_names;
  // With only one set, that set is preselected whatever was remembered.
  if (names.size() == 1) sel.remembered = 1;
  int position = sel.remembered;
  // A set named on the command line is found by comparing uppercased names. When none matches,
  // position stays the remembered one and the slot count goes back to 1.
  if (sel.named) {
    const std::string wanted = set_name(sel.overlays[0].identifier);
    for (std::size_t k = 0; k < names.size(); ++k)
      if (upper(names[k]) == wanted) position = static_cast<int>(k) + 1;
    kit.wdialogputcheckbox(kBoxClearScreen, true);
    sel.filled = 1;
  } else {
    // A position out of range, including 0 on the first run, falls back to the first set.
    if (position < 1 || position > static_cast<int>(names.size())) position = 1;
    // An overlay moves on to the next slot (filled + 1) and drops the drawing and areas given on
    // the command line; otherwise slot one is used again.
    if (sel.overlay) {
      kit.wdialogputcheckbox(kBoxClearScreen, false);
      sel.drawing_given = false;
      sel.area_list_given = false;
      ++sel.filled;
    } else {
      kit.wdialogputcheckbox(kBoxClearScreen, true);
      sel.filled = 1;
    }
    // With no sets, position 1 is past the empty list, so no identifier is written and the menu
    // shows nothing selected.
    if (position <= static_cast<int>(names.size()))
      sel.current().identifier = identifier_of(names[static_cast<std::size_t>(position - 1)]);
    sel.named = true;
  }
  kit.wdialogputmenu1(kFieldSets, names, position <= static_cast<int>(names.size()) ? position : 0);
  sel.clear_screen = kit.wdialoggetcheckbox(kBoxClearScreen);
  // Blanks every drawing and area box before showing, so labels left from an earlier set cannot be
  // ticked.
  for (int box = kBoxAllDrawings; box <= kBoxAllAreas; ++box) put_box(s, box, "");
  kit.wdialogshow(kit::kCentred, kit::kCentred, 0, kit::DialogMode::Modeless);

  sel.current_box = -1;
  // named is cleared after this, so only the first dialog after the command line opens its set
  // without being asked.
  if (sel.named) oz_set_plot_file(s);
  sel.named = false;
  // A set with exactly one readable drawing is handled as if that drawing had been given.
  if (s.used.only_drawing != 0) sel.drawing_given = true;
  if (sel.drawing_given) {
    int drawing = -1;
    if (s.used.only_drawing != 0) {
      drawing = s.used.only_drawing;
      sel.current().drawing = plotfiles::format_i_wide(drawing, 3);
    } else {
      // The given drawing must parse completely after trimming: from_chars has to use the whole
      // text, so "7x" selects nothing.
      const std::string text = trimmed(sel.overlays[0].drawing);
      int d = -1;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
      if (ec == std::errc() && end == text.data() + text.size()) drawing = d;
    }
    // A drawing that is no number of the grid, or whose box is not
    // labelled (a drawing the set does not hold), ticks nothing.
    if (drawing >= 0 && drawing <= kDrawings && !blank(drawing_label(s, kBoxAllDrawings + drawing))) {
      preselect_drawing(s, drawing);
      put_box(s, kBoxAllAreas, "0");
      kit.wdialogputcheckbox(kBoxAllAreas, true);
      // Puts the focus on OK so the user can confirm at once.
      kit.wdialogsetfield(kButtonOk);
    }
    sel.drawing_given = false;
  }

  for (;;) {
    const kit::Message m = kit.wmessage();
    // Repaints behind the dialog: the front page is cleared, and otherwise a kept screen picture
    // is restored.
    if (m.kind == MessageKind::Expose || m.kind == MessageKind::Resize) {
      s.store_window_size();
      if (s.front_page) {
        kit.igrarea(0, 0, 1, 1);
        kit.igrareaclear();
      } else {
        if (s.screen_kept) kit.igrrestorescreen();
      }
      continue;
    }
    if (m.kind == MessageKind::PushButton && m.value1 == kButtonOk) {
      kit.wdialogselect(kSelectDialog);
      sel.clear_screen = kit.wdialoggetcheckbox(kBoxClearScreen);
      std::string areas;
      // The all-areas box gives "0". Otherwise the labels of the ticked area boxes are joined in
      // box order, each one formatted to three characters.
      if (kit.wdialoggetcheckbox(kBoxAllAreas)) {
        areas = "0";
      } else {
        for (int box = kFirstAreaBox; box < kBoxAllAreas; ++box)
          if (kit.wdialoggetcheckbox(box)) areas += plotfiles::format_a(area_label(s, box), 3);
      }
      sel.current().areas = plotfiles::format_a(areas, 33);
      // Clearing the screen during an overlay drops the earlier slots: the current slot becomes
      // slot one and a redraw is requested.
      if (sel.overlay && sel.clear_screen) {
        sel.overlays[0] = sel.current();
        sel.filled = 1;
        sel.overlay = false;
        s.ctx.pman.redraw = 1;
      }
      kit.wdialoghide();
      return 0;
    }
    if (m.kind == MessageKind::PushButton && m.value1 == kButtonCancel) {
      kit.wdialogselect(kSelectDialog);
      kit.wdialoghide();
      // Gives back the slot taken when the dialog opened. filled can fall to 0 here, and current()
      // then clamps it to slot one.
      --sel.filled;
      sel.named = false;
      return 1;
    }
    if (m.kind != MessageKind::FieldChanged) continue;
    kit.wdialogselect(kSelectDialog);
    const int field = m.value1;
    // The box handlers below act only when both values of the message are equal. The set list and
    // the clear-screen box act on any change.
    const bool focused = m.value1 == m.value2;
    if (field == kFieldSets) {
      const int chosen = kit.wdialoggetmenu1(kFieldSets);
      // A choice outside the list is ignored.
      if (chosen < 1 || chosen > static_cast<int>(names.size())) continue;
      sel.current().identifier = identifier_of(names[static_cast<std::size_t>(chosen - 1)]);
      oz_set_plot_file(s);
      // A set with exactly one drawing gets that drawing ticked. When the drawing has only one
      // area, box 201 is ticked as well, because oz_set_areas puts that area there.
      if (s.used.only_drawing != 0) {
        const int d = s.used.only_drawing;
        sel.current().drawing = plotfiles::format_i_wide(d, 3);
        preselect_drawing(s, d);
        if (s.used.only_area[static_cast<std::size_t>(d)] != 0) {
          kit.wdialogputcheckbox(kFirstAreaBox, true);
          s.status(kReadyToDraw);
        }
      }
      kit.wdialogsetfield(kButtonOk);
    } else if (field >= kBoxAllDrawings && field <= kBoxAllDrawings + kDrawings && focused) {
      s.status(kSelectAreaOrChange);
      const std::string label = drawing_label(s, field);
      // An unlabelled drawing box is a drawing the set does not hold, so its tick is taken back.
      if (blank(label)) {
        kit.wdialogputcheckbox(field, false);
        s.status(kNoSuchDrawing);
        continue;
      }
      // Moving to another drawing blanks the old drawing's areas and unticks its box before the
      // new areas are shown.
      if (sel.current_box != -1 && sel.current_box != field) {
        oz_unset_areas(s, sel.current_box);
        kit.wdialogputcheckbox(sel.current_box, false);
      }
      // Areas are shown only when the click left the box ticked, but current_box is set to the box
      // either way.
      if (kit.wdialoggetcheckbox(field)) oz_set_areas(s, field);
      sel.current().drawing = plotfiles::format_a(label, 3);
      sel.current_box = field;
      // Skipped for the all-drawings box, whose only_area entry at index 0 is never set.
      if (field > kBoxAllDrawings && s.used.only_area[static_cast<std::size_t>(field - kBoxAllDrawings)] != 0) {
        kit.wdialogputcheckbox(kFirstAreaBox, true);
        s.status(kReadyToDraw);
      }
    } else if (field == kBoxAllAreas && focused) {
      // Ticking all areas with no drawing chosen is undone. When a drawing is chosen, its area
      // boxes are built again.
      if (!kit.wdialoggetcheckbox(kBoxAllAreas)) {
        s.status(kSelectAreas);
      } else if (sel.current_box == -1) {
        // No drawing chosen yet: there are no areas to take.
        kit.wdialogputcheckbox(kBoxAllAreas, false);
        s.status(kSelectDrawing);
      } else {
        oz_unset_areas(s, sel.current_box);
        oz_set_areas(s, sel.current_box);
        kit.wdialogputcheckbox(kBoxAllAreas, true);
        s.status(kReadyToProcess);
      }
    } else if (field >= kFirstAreaBox && field < kBoxAllAreas && focused) {
      // An unlabelled area box is unticked. Ticking a labelled one unticks all-areas, so OK never
      // mixes the two kinds of choice.
      if (blank(area_label(s, field))) {
        kit.wdialogputcheckbox(field, false);
        s.status(kNoSuchArea);
        continue;
      }
      kit.wdialogputcheckbox(kBoxAllAreas, false);
      s.status(kit.wdialoggetcheckbox(field) ? kReadyToProcess : kSelectAreas);
    } else if (field == kBoxClearScreen) {
      sel.clear_screen = kit.wdialoggetcheckbox(kBoxClearScreen);
    }
  }
}

// Walks drawings and then areas in order, so the names come grouped by drawing. Drawing 100 gives
// "00" and area 10 gives "0".
std::vector<std::string> area_file_names(const std::string& prefix, const UsedTable& used) {
  std::vector<std::string> out;
  for (int d = 1; d <= kDrawings; ++d)
    for (int a = 1; a <= kAreas; ++a)
      if (used.used[static_cast<std::size_t>(d)][static_cast<std::size_t>(a)])
        out.push_back(prefix + plotfiles::format_i(d % 100, 2, 2) + plotfiles::format_i(a % 10, 1));
  return out;
}

void oz_delete_file(Session& s) {
  kit::Kit& kit = s.kit;
  s.status(kSelectForDeletion);
  kit.wdialogselect(kDeleteDialog);
  const std::vector<std::string> names = list_sets(s);
  kit.wdialogputmenu1(kFieldSets, names, names.empty() ? 0 : 1);
  kit.wdialogshow(kit::kCentred, kit::kCentred, 0, kit::DialogMode::Modal);
  // Any answer other than OK leaves every file in place.
  if (kit.winfodialog(kit::InfoDialog::ExitButton) != kButtonOk) return;
  kit.wdialogselect(kDeleteDialog);
  const int chosen = kit.wdialoggetmenu1(kFieldSets);
  if (chosen < 1 || chosen > static_cast<int>(names.size())) return;
  const std::string identifier = identifier_of(names[static_cast<std::size_t>(chosen - 1)]);
  // Opening the set and running oz_query only find out which area files to remove, but they
  // overwrite the session's used table.
  if (!open_set(s, identifier)) return;
  RecordBuffer buffer;
  s.driver.info1 = {};
  (void)plotrd(s.driver.reader, {s.io, s.messages}, s.driver.info1, buffer, 2);
  oz_query(s);
  std::vector<std::string> files = area_file_names(s.io.plot_prefix(), s.used);
  files.push_back(s.io.plot_prefix() + "HDR");
  files.push_back(s.io.plot_prefix() + "IDX");
  // No writer puts its files in place while the set goes, and its lock file
  // goes last, still held.
  const std::string lock_file = s.io.plot_prefix() + plotfiles::kSetLockExtension;
  // Another run that holds the set is waited for a while; a set it still
  // holds is not deleted. The lock file is locked and then removed through
  // one handle, so that this run's own lock is never taken for another's.
  platform::FileHandle lock;
  // A lock file that is missing, or that fails to lock for any other reason, does not stop the
  // deletion. Only a lock still held after kSetLockWait stops it.
  platform::FileResult locked = platform::look_up(lock_file, platform::kFollowLast | platform::kRegularFile, lock);
  if (locked) locked = lock.lock(platform::LockMode::Exclusive, kSetLockWait);
  if (!locked && locked.number == platform::kLockNotFreed) {
    oz_message(kit, std::string(kSetLockHeld) + lock_file + (lock.holder().empty() ? "" : " (" + lock.holder() + ")"));
    return;
  }
  // A file that is not there is passed over; one that is there but cannot
  // be removed is reported, so a set is never taken as deleted when it is not.
  for (const std::string& file : files) {
    // Files are found regardless of letter case.
    const auto path = platform::find_existing_nocase(file);
    if (!path) continue;
    if (!platform::remove_file(*path)) oz_message(kit, std::string(kCannotDelete) + *path);
  }
  // The lock file goes last, still held.
  if (locked && !lock.remove()) oz_message(kit, std::string(kCannotDelete) + lock_file);
  // Marks the reader's set as closed, since its files are gone.
  s.driver.set_open = false;
  // A set that is gone is no longer named in the title.
  if (!s.titled_set.empty() && set_name(identifier) == s.titled_set &&
      !platform::find_existing_nocase(s.io.plot_prefix() + "HDR")) {
    s.titled_set.clear();
    kit.windowtitle(std::string(kTitleText) + " FILE - ");
  }
}

}  // namespace plotdriver::app
