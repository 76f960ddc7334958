/*
 * Plays a test script in place of a screen: tests append steps, each an optional message with an
 * optional change to the kit's state, and wmessage, wmessagepeek and a modal wdialogshow take them
 * from the front, running each change before judging its message. Output calls add a line to the
 * log; drawing calls add display items stamped with the current colour and plot mode. Field
 * contents are kept per dialog and field, filled from the dialog tables by wdialogload, and field
 * calls act on the dialog chosen by wdialogselect.
 */
#include "plotdriver/kit/scripted_kit.hpp"

#include <utility>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "plotdriver/kit/dialog_tables.hpp"
#include "plotdriver/kit/palette.hpp"
#include "platform/files/paths.hpp"

namespace plotdriver::kit {

namespace {

// A number as text with a point, whatever the locale.
std::string num(double value) {
  char buffer[32];
  // to_chars gives the shortest text that reads back to the same double, so 0.1 logs as "0.1" and
  // 2.0 as "2".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string args(std::initializer_list<double> values) {
  std::string out;
  // Each value gets a leading space, so igrarea logs as "igrarea 0 0 1 1".
  for (double v : values) out += " " + num(v);
  return out;
}

template <typename T>
T parse(const std::string& text) {
  // Blank text reads as zero; otherwise the whole trimmed text must be a number, so " 3.5 " gives
  // 3.5 but "12abc", "+5" and, for int, "1e3" give zero.
  const std::string_view t = platform::trim_trailing_blanks(text);
  const std::size_t start = t.find_first_not_of(' ');
  if (start == std::string_view::npos) return T{};
  T value{};
  const auto r = std::from_chars(t.data() + start, t.data() + t.size(), value);
  return r.ec == std::errc() && r.ptr == t.data() + t.size() ? value : T{};
}

DisplayItem item_of(DisplayItem::Kind kind, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0) {
  DisplayItem item;
  item.kind = kind;
  item.x1 = x1;
  item.y1 = y1;
  item.x2 = x2;
  item.y2 = y2;
  return item;
}

// Null when the dialog is not in the tables or has no field with that identifier.
const FieldSpec* field_spec(int dialog, int field) {
  if (const DialogSpec* d = find_dialog(dialog))
    for (const FieldSpec& f : d->fields)
      if (f.id == field) return &f;
  return nullptr;
}

}  // namespace

ScriptedKit::ScriptedKit() = default;

// --- the script ------------------------------------------------------------------

void ScriptedKit::queue(const Message& message) { script_.push_back({message, {}, false}); }

// Pending steps are the only ones wmessagepeek may take; wmessage takes them like any other.
void ScriptedKit::queue_pending(const Message& message) { script_.push_back({message, {}, true}); }

void ScriptedKit::resize(int width, int height) {
  // The new size takes effect only when the step is reached, so winfowindow gives the old size
  // until then.
  script_.push_back({{MessageKind::Resize}, [this, width, height] { frame_.set_window(width, height); }, false});
}

void ScriptedKit::user_types(int dialog, int f, std::string text) {
  // The changed and the focused field are both f; the text is stored when the step is reached,
  // even when field-change messages are off and the message itself is dropped.
  script_.push_back({{MessageKind::FieldChanged, f, f, 0, 0, dialog},
                     [this, dialog, f, text = std::move(text)] { field(dialog, f).text = text; },
                     false});
}

// The event runs as the step's change when wmessage reaches it; wmessagepeek never takes this
// step.
void ScriptedKit::happens(std::function<void()> event) { script_.push_back({{}, std::move(event), false, false}); }

void ScriptedKit::user_ticks(int dialog, int f, bool checked) {
  // Only this field's tick changes; other radio buttons of its group keep theirs.
  script_.push_back({{MessageKind::FieldChanged, f, f, 0, 0, dialog},
                     [this, dialog, f, checked] { field(dialog, f).checked = checked; },
                     false});
}

void ScriptedKit::user_selects(int dialog, int f, int position) {
  script_.push_back({{MessageKind::FieldChanged, f, f, 0, 0, dialog},
                     [this, dialog, f, position] {
                       const FieldSpec* spec = field_spec(dialog, f);
                       // For a radio button the position is ignored and f becomes the only checked
                       // button of its group; for any other field, even one missing from the
                       // tables, position becomes the list's selection.
                       if (spec != nullptr && spec->kind == FieldKind::RadioButton) {
                         for (const FieldSpec& other : find_dialog(dialog)->fields)
                           if (other.kind == FieldKind::RadioButton && other.group == spec->group)
                             field(dialog, other.id).checked = other.id == f;
                       } else {
                         field(dialog, f).selected = position;
                       }
                     },
                     false});
}

void ScriptedKit::user_presses(int dialog, int button) {
  // No change is attached; a modal wdialogshow of the same dialog closes on it with this button as
  // its exit.
  queue({MessageKind::PushButton, button, 0, 0, 0, dialog});
}

bool ScriptedKit::enabled(MessageKind kind) const {
  const auto it = enabled_.find(kind);
  // A kind never switched counts as off.
  return it != enabled_.end() && it->second;
}

bool ScriptedKit::deliverable(const Message& m) const {
  switch (m.kind) {
    // Only these three kinds are gated; every other kind, None included, is always deliverable.
    case MessageKind::MouseButtonDown:
    case MessageKind::MouseMove:
    case MessageKind::FieldChanged:
      return enabled(m.kind);
    default:
      return true;
  }
}

// --- window ------------------------------------------------------------------------

void ScriptedKit::winitialise() { log("winitialise"); }

void ScriptedKit::windowopen1(std::string_view t, int menu) {
  title = t;
  log("windowopen1 " + std::string(t) + " menu " + std::to_string(menu));
}

void ScriptedKit::windowtitle(std::string_view t) {
  title = t;
  log("windowtitle " + std::string(t));
}

void ScriptedKit::windowstatusbarparts(const std::vector<int>& widths) {
  std::string line = "windowstatusbarparts";
  for (int w : widths) line += " " + std::to_string(w);
  log(line);
}

void ScriptedKit::windowoutstatusbar(int part, std::string_view text) {
  status_bar[part] = text;
  log("windowoutstatusbar " + std::to_string(part) + " " + std::string(text));
}

std::string ScriptedKit::windowstatustext(int part) const {
  const auto it = status_bar.find(part);
  return it != status_bar.end() ? it->second : std::string();
}

void ScriptedKit::windowshownow() { log("windowshownow"); }
void ScriptedKit::windowfont() { log("windowfont"); }
void ScriptedKit::windowtagchar(char tag) { log(std::string("windowtagchar ") + tag); }
void ScriptedKit::windowbell(std::string_view state) { log("windowbell " + std::string(state)); }
void ScriptedKit::windowclose() { log("windowclose"); }

int ScriptedKit::winfowindow(WindowInfo what) {
  // Any value other than Width gives the height.
  return what == WindowInfo::Width ? frame_.width() : frame_.height();
}

// --- messages ------------------------------------------------------------------------

Message ScriptedKit::wmessage() {
  // Steps are consumed whether or not they are delivered: a message of a kind switched off is
  // dropped for good, not held until it is switched on.
  while (!script_.empty()) {
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.change) step.change();
    if (step.delivered && deliverable(step.message)) return step.message;
  }
  // Running out means the program waited for more than the test scripted.
  throw ScriptExhausted("wmessage");
}

Message ScriptedKit::wmessagepeek() {
  // Stops at the first step that is not pending and leaves it in place, returning None; a pending
  // step of a kind switched off is consumed and skipped.
  while (!script_.empty() && script_.front().pending) {
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.change) step.change();
    if (step.delivered && deliverable(step.message)) return step.message;
  }
  return {};
}

void ScriptedKit::wmessageenable(MessageKind kind, bool on) {
  enabled_[kind] = on;
  log("wmessageenable " + std::to_string(static_cast<int>(kind)) + (on ? " on" : " off"));
}

void ScriptedKit::wmessagetimer(int milliseconds) { log("wmessagetimer " + std::to_string(milliseconds)); }

// Nothing is queued here; the test scripts the MenuSelect or Esc that follows.
void ScriptedKit::wmenufloating(int menu, int x, int y) {
  log("wmenufloating " + std::to_string(menu) + " " + std::to_string(x) + " " + std::to_string(y));
}

void ScriptedKit::wmessagebox(BoxButtons, BoxIcon icon, int, std::string_view text, std::string_view box_title) {
  boxes.emplace_back(text);
  log("wmessagebox " + std::to_string(static_cast<int>(icon)) + " " + std::string(box_title) + ": " +
      std::string(text));
  // Each box takes one answer; with none left it ends as OK or Yes.
  exit_button_ = 1;
  if (!box_answers_.empty()) {
    exit_button_ = box_answers_.front();
    box_answers_.pop_front();
  }
}

// The last exit set by a message box, a modal dialog or the printer set-up, whatever is asked.
int ScriptedKit::winfodialog(InfoDialog) { return exit_button_; }

// --- dialogs -------------------------------------------------------------------------

void ScriptedKit::wdialogload(int dialog) {
  log("wdialogload " + std::to_string(dialog));
  if (const DialogSpec* d = find_dialog(dialog)) {
    for (const FieldSpec& f : d->fields) {
      // Fields with identifier 0 keep no state.
      if (f.id == 0) continue;
      ScriptedField& sf = field(dialog, f.id);
      // Reloading resets every named field, discarding what was put or typed before.
      sf = ScriptedField{};
      sf.text = f.text;
      // A radio button whose identifier is its group's is the group's first and starts checked.
      sf.checked = f.checked || (f.kind == FieldKind::RadioButton && f.id == f.group);
    }
  }
}

void ScriptedKit::wdialogselect(int dialog) {
  selected_dialog_ = dialog;
  log("wdialogselect " + std::to_string(dialog));
}

void ScriptedKit::wdialogshow(int x, int y, int focus_field, DialogMode mode) {
  const int dialog = selected_dialog_;
  log("wdialogshow " + std::to_string(dialog) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
      std::to_string(focus_field) + (mode == DialogMode::Modal ? " modal" : " modeless"));
  // A modeless dialog's buttons and changes reach the program through wmessage instead.
  if (mode != DialogMode::Modal) return;
  // A modal dialog takes the script's steps until one of its buttons closes it.
  while (!script_.empty()) {
    Step step = std::move(script_.front());
    script_.pop_front();
    // The change runs before the message is judged, so text typed just before the closing button
    // is already stored, and it runs even when the step then throws.
    if (step.change) step.change();
    const Message& m = step.message;
    if (m.kind == MessageKind::PushButton && m.dialog == dialog) {
      exit_button_ = m.value1;
      return;
    }
    // Esc closes whichever dialog is shown, giving its cancel button from the tables, or 0 for a
    // dialog not in them.
    if (m.kind == MessageKind::KeyDown && m.value1 == kKeyEscape) {
      const DialogSpec* d = find_dialog(dialog);
      exit_button_ = d != nullptr ? d->cancel_button : 0;
      return;
    }
    // Other keys, Enter included, and this dialog's own field changes are skipped whether or not
    // field changes are switched on; any other step, even one from happens with kind None, throws.
    if (m.kind == MessageKind::KeyDown || (m.kind == MessageKind::FieldChanged && m.dialog == dialog)) continue;
    throw std::logic_error("script: a message for another window while modal dialog " + std::to_string(dialog) +
                           " waits for its buttons");
  }
  throw ScriptExhausted("wdialogshow " + std::to_string(dialog));
}

void ScriptedKit::wdialoghide() { log("wdialoghide " + std::to_string(selected_dialog_)); }
void ScriptedKit::wdialogunload() { log("wdialogunload " + std::to_string(selected_dialog_)); }

void ScriptedKit::wdialogputstring(int f, std::string_view text) {
  // Like every put, this queues no field change.
  field(selected_dialog_, f).text = text;
  log("wdialogputstring " + std::to_string(f) + " " + std::string(text));
}

std::string ScriptedKit::wdialoggetstring(int f) { return field(selected_dialog_, f).text; }

void ScriptedKit::wdialogputcheckbox(int f, bool checked) {
  field(selected_dialog_, f).checked = checked;
  log("wdialogputcheckbox " + std::to_string(f) + (checked ? " 1" : " 0"));
}

bool ScriptedKit::wdialoggetcheckbox(int f) { return field(selected_dialog_, f).checked; }

std::vector<int> ScriptedKit::radio_group(int f) const {
  // Identifiers in table order; empty when f is not a radio button of the selected dialog.
  std::vector<int> ids;
  const FieldSpec* spec = field_spec(selected_dialog_, f);
  if (spec == nullptr || spec->kind != FieldKind::RadioButton) return ids;
  for (const FieldSpec& other : find_dialog(selected_dialog_)->fields)
    if (other.kind == FieldKind::RadioButton && other.group == spec->group) ids.push_back(other.id);
  return ids;
}

void ScriptedKit::wdialogputradiobutton(int f) {
  for (int id : radio_group(f)) field(selected_dialog_, id).checked = id == f;
  log("wdialogputradiobutton " + std::to_string(f));
}

int ScriptedKit::wdialoggetradiobutton(int f) {
  const std::vector<int> ids = radio_group(f);
  // With the second of three buttons checked the answer is 2.
  for (std::size_t k = 0; k < ids.size(); ++k)
    if (field(selected_dialog_, ids[k]).checked) return static_cast<int>(k) + 1;
  return 0;
}

// Unreadable text gives 0, as parse does.
float ScriptedKit::wdialoggetreal(int f) { return static_cast<float>(parse<double>(field(selected_dialog_, f).text)); }
double ScriptedKit::wdialoggetdouble(int f) { return parse<double>(field(selected_dialog_, f).text); }
int ScriptedKit::wdialoggetinteger(int f) { return parse<int>(field(selected_dialog_, f).text); }

void ScriptedKit::wdialogputmenu1(int f, const std::vector<std::string>& names, int selected) {
  ScriptedField& sf = field(selected_dialog_, f);
  sf.items = names;
  // The selection is kept as given, not checked against the number of names.
  sf.selected = selected;
  log("wdialogputmenu1 " + std::to_string(f) + " " + std::to_string(names.size()) + " " + std::to_string(selected));
}

int ScriptedKit::wdialoggetmenu1(int f) { return field(selected_dialog_, f).selected; }

void ScriptedKit::wdialogsetfield(int f) { log("wdialogsetfield " + std::to_string(f)); }

void ScriptedKit::wdialogfieldstate(int f, FieldState state) {
  field(selected_dialog_, f).enabled = state == FieldState::Enabled;
  log("wdialogfieldstate " + std::to_string(f) + " " + std::to_string(static_cast<int>(state)));
}

std::string ScriptedKit::shown_number(std::string_view ascii) const {
  // Without a number_form hook the ASCII text is shown unchanged.
  return number_form ? number_form(ascii) : std::string(ascii);
}

void ScriptedKit::wdialogclearfield(int f) {
  ScriptedField& sf = field(selected_dialog_, f);
  // Clears text, list and selection; the check mark and enabled state stay.
  sf.text.clear();
  sf.items.clear();
  sf.selected = 0;
  log("wdialogclearfield " + std::to_string(f));
}

// --- graphics --------------------------------------------------------------------------

void ScriptedKit::add(DisplayItem item) {
  // Each item keeps the colour and mode current when drawn; later colour calls leave it unchanged.
  item.colour = colour_;
  item.exclusive_or = exclusive_or_;
  display.push_back(std::move(item));
}

void ScriptedKit::igrinit(std::string_view device) {
  // Only the exact device "HP" selects the printer.
  printing_ = device == "HP";
  log("igrinit " + std::string(device));
}

void ScriptedKit::igrarea(double x1, double y1, double x2, double y2) {
  // set_area also resets the viewport to the whole area.
  frame_.set_area({x1, y1, x2, y2});
  log("igrarea" + args({x1, y1, x2, y2}));
}

void ScriptedKit::igrareaclear() {
  const Box& a = frame_.area();
  // The cleared box is in the area's normalised units, not world units.
  add(item_of(DisplayItem::Kind::Clear, a.x1, a.y1, a.x2, a.y2));
  log("igrareaclear");
}

void ScriptedKit::igrviewport(double x1, double y1, double x2, double y2) {
  frame_.set_viewport({x1, y1, x2, y2});
  log("igrviewport" + args({x1, y1, x2, y2}));
}

void ScriptedKit::igrunits(double left, double bottom, double right, double top) {
  frame_.set_units({left, bottom, right, top});
  log("igrunits" + args({left, bottom, right, top}));
}

void ScriptedKit::igrmoveto(double x, double y) {
  pen_x_ = x;
  pen_y_ = y;
}

void ScriptedKit::igrlineto(double x, double y) {
  // The pen ends at the line's end, so successive calls draw a connected path.
  add(item_of(DisplayItem::Kind::Line, pen_x_, pen_y_, x, y));
  pen_x_ = x;
  pen_y_ = y;
}

void ScriptedKit::igrjoin(double x1, double y1, double x2, double y2) {
  add(item_of(DisplayItem::Kind::Line, x1, y1, x2, y2));
  pen_x_ = x2;
  pen_y_ = y2;
}

void ScriptedKit::igrrectangle(double x1, double y1, double x2, double y2) {
  add(item_of(DisplayItem::Kind::Rectangle, x1, y1, x2, y2));
}

void ScriptedKit::igrmarkerrel(double dx, double dy, int shape) {
  // Offsets add to the pen: from (1, 1), a marker at (0.5, 0) lands at (1.5, 1) and the next
  // offset starts there.
  pen_x_ += dx;
  pen_y_ += dy;
  DisplayItem item = item_of(DisplayItem::Kind::Marker, pen_x_, pen_y_, pen_x_, pen_y_);
  item.shape = shape;
  add(std::move(item));
}

void ScriptedKit::igrplotmode(char mode) {
  // Every mode other than 'E' draws normally.
  exclusive_or_ = mode == kPlotExclusiveOr;
  log(std::string("igrplotmode ") + mode);
}

void ScriptedKit::igrcolourn(int colour) {
  colour_ = colour;
  log("igrcolourn " + std::to_string(colour));
}

void ScriptedKit::igrcolour(std::string_view name) {
  colour_ = colour_number(name);
  log("igrcolour " + std::string(name));
}

// Line widths are only logged, never stored on items.
void ScriptedKit::igrlinewidth(int pixels, int width) {
  log("igrlinewidth " + std::to_string(pixels) + " " + std::to_string(width));
}

void ScriptedKit::igrpalettergb(int colour, int red, int green, int blue) {
  log("igrpalettergb " + std::to_string(colour) + " " + std::to_string(red) + " " + std::to_string(green) + " " +
      std::to_string(blue));
}

void ScriptedKit::igrpaletteinit() { log("igrpaletteinit"); }
void ScriptedKit::igrcharsize(double x, double y) { log("igrcharsize" + args({x, y})); }
void ScriptedKit::igrcharrotate(double degrees) { log("igrcharrotate" + args({degrees})); }
void ScriptedKit::igrcharjustify(char justify) { log(std::string("igrcharjustify ") + justify); }

void ScriptedKit::igrcharout(double x, double y, std::string_view text) {
  // Size, rotation and justification are not recorded, and the pen does not move.
  DisplayItem item = item_of(DisplayItem::Kind::Text, x, y, x, y);
  item.text = text;
  add(std::move(item));
}

void ScriptedKit::igrunitstopixels(double x, double y, int& pixel_x, int& pixel_y) {
  double px = 0, py = 0;
  frame_.to_pixels(x, y, px, py);
  // lround takes halves away from zero, so 399.5 becomes pixel 400; Y counts up from the bottom.
  pixel_x = static_cast<int>(std::lround(px));
  pixel_y = static_cast<int>(std::lround(py));
}

double ScriptedKit::infographics(GraphicsInfo what) { return world_limit(frame_, what); }

// Only the current-colour query is answered; every other option gives 0.
int ScriptedKit::infogrscreen(int what) { return what == kScreenColour ? colour_ : 0; }

// A fixed 1280 by 1024 screen, whatever the window size.
int ScriptedKit::winfoscreen(WindowInfo what) { return what == WindowInfo::Width ? 1280 : 1024; }

void ScriptedKit::wcursorshape(int shape) { log("wcursorshape " + std::to_string(shape)); }

// --- images and printing ------------------------------------------------------------------

std::string ScriptedKit::igrsaveimage(std::string_view path) {
  log("igrsaveimage " + std::string(path));
  return {};
}

void ScriptedKit::igrloadimage(std::string_view path) {
  DisplayItem item = item_of(DisplayItem::Kind::Image);
  item.text = path;
  add(std::move(item));
  log("igrloadimage " + std::string(path));
}

void ScriptedKit::igrkeepscreen() { log("igrkeepscreen"); }

void ScriptedKit::igrrestorescreen() {
  // The restored picture shows as an image item with empty text, where a loaded image carries its
  // path.
  add(item_of(DisplayItem::Kind::Image));
  log("igrrestorescreen");
}

void ScriptedKit::wbitmapdestroy(int bitmap) { log("wbitmapdestroy " + std::to_string(bitmap)); }

void ScriptedKit::whardcopyoptions() {
  // One canned answer per set-up; with none left it is accepted.
  bool accept = true;
  if (!printer_answers_.empty()) {
    accept = printer_answers_.front();
    printer_answers_.pop_front();
  }
  exit_button_ = accept ? 1 : 2;
  log(std::string("whardcopyoptions ") + (accept ? "accepted" : "cancelled"));
}

void ScriptedKit::igrhardcopyoptions(int option, int value) {
  // Kept so infogrhardcopy returns them, except options 101 to 105, whose values are fixed.
  hardcopy_options_[option] = value;
  log("igrhardcopyoptions " + std::to_string(option) + " " + std::to_string(value));
}

double ScriptedKit::infogrhardcopy(int option) { return hardcopy_value(option, hardcopy_options_); }

void ScriptedKit::igrhardcopy(std::string_view action) {
  log("igrhardcopy " + std::string(action));
  if (action == "S") {
    page_open_ = false;
    // The failure set for the next hard copy becomes this one's and is cleared, so it affects one
    // hard copy only.
    hardcopy_failure_ = std::exchange(next_hardcopy_failure_, std::string());
  } else if (!page_open_) {
    page_open_ = true;
    ++pages_;
  }
}

void ScriptedKit::igrendpage(std::string_view action) {
  page_open_ = false;
  log("igrendpage " + std::string(action));
}

}  // namespace plotdriver::kit
