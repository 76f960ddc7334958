#pragma once
// ScriptedKit: the window kit for tests, with no display. A test writes a
// script of what the user does (messages, and "user" steps that change a
// dialog field before their field-change message); the kit plays it to the
// program, keeps every dialog field in a store the program puts and gets,
// and logs every call, the graphics as a display list in world units.
//
// A wait with nothing left in the script throws ScriptExhausted, so a test
// whose program waits for more than the script holds fails at once instead
// of hanging.

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "plotdriver/kit/graphics_frame.hpp"
#include "plotdriver/kit/kit.hpp"

namespace plotdriver::kit {

class ScriptExhausted : public std::runtime_error {
 public:
  explicit ScriptExhausted(const std::string& where)
      : std::runtime_error(where + ": the program waits for a message the script does not hold") {}
};

// One dialog field as the program and the script's user see it.
struct ScriptedField {
  std::string text;
  bool checked = false;
  std::vector<std::string> items;  // a list's names
  int selected = 0;                // a list's position, 1-based, 0 none
  bool enabled = true;
};

// One drawn item, in world units at the time it was drawn.
struct DisplayItem {
  enum class Kind { Line, Rectangle, Marker, Text, Clear, Image };
  Kind kind = Kind::Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 0;
  bool exclusive_or = false;
  int shape = 0;  // a marker's shape
  std::string text;

  friend bool operator==(const DisplayItem&, const DisplayItem&) = default;
};

class ScriptedKit final : public Kit {
 public:
  ScriptedKit();

  // --- the script: what the user does, in order ------------------------------
  void queue(const Message& message);
  // A message already waiting when the program next looks (wmessagepeek finds it).
  void queue_pending(const Message& message);
  void key(int code) { queue({MessageKind::KeyDown, code}); }
  void menu(int item) { queue({MessageKind::MenuSelect, item}); }
  void click(int button, double x, double y) { queue({MessageKind::MouseButtonDown, button, 0, x, y}); }
  void close_request() { queue({MessageKind::CloseRequest}); }
  // The window takes a new size, then a Resize message.
  void resize(int width, int height);
  // The user changes a field of dialog `dialog`; in a modeless dialog the
  // change then comes as FieldChanged(field, field) while such messages are on.
  void user_types(int dialog, int field, std::string text);
  void user_ticks(int dialog, int field, bool checked);
  void user_selects(int dialog, int field, int position);  // a list position, or a radio button (position unused)
  // The user presses a button of a dialog: a PushButton message when the
  // dialog is modeless, the end of wdialogshow when it is modal.
  void user_presses(int dialog, int button);
  // Something outside the kit happens while the program waits for its next
  // message (it may throw, as the end of the program does); no message
  // comes of it.
  void happens(std::function<void()> event);
  // How the next message box and printer set-up are answered (default 1, OK, and accepted).
  void answer_box(int button) { box_answers_.push_back(button); }
  void answer_printer_setup(bool accept) { printer_answers_.push_back(accept); }
  // The next hard copy does not reach its file: its end reports `why`.
  void hardcopy_fails(std::string why) { next_hardcopy_failure_ = std::move(why); }
  [[nodiscard]] bool script_done() const { return script_.empty(); }
  // The user's number form (none: the ASCII form), for shown_number.
  std::function<std::string(std::string_view)> number_form;

  // --- what the program did -----------------------------------------------------
  std::vector<std::string> calls;         // one line per call: name and arguments
  std::vector<DisplayItem> display;       // the graphics
  std::vector<std::string> boxes;         // message box texts, in order
  std::map<int, std::string> status_bar;  // part -> text
  std::string title;
  [[nodiscard]] ScriptedField& field(int dialog, int field) { return fields_[{dialog, field}]; }
  [[nodiscard]] const GraphicsFrame& frame() const { return frame_; }
  [[nodiscard]] int colour() const { return colour_; }
  [[nodiscard]] bool printing() const { return printing_; }
  [[nodiscard]] int pages() const { return pages_; }
  [[nodiscard]] bool enabled(MessageKind kind) const;

  // --- Kit --------------------------------------------------------------------------
  void winitialise() override;
  void windowopen1(std::string_view title, int menu) override;
  void windowtitle(std::string_view title) override;
  void windowstatusbarparts(const std::vector<int>& widths) override;
  void windowoutstatusbar(int part, std::string_view text) override;
  [[nodiscard]] std::string windowstatustext(int part) const override;
  void windowshownow() override;
  void windowfont() override;
  void windowtagchar(char tag) override;
  void windowbell(std::string_view state) override;
  void windowclose() override;
  int winfowindow(WindowInfo what) override;

  Message wmessage() override;
  Message wmessagepeek() override;
  void wmessageenable(MessageKind kind, bool on) override;
  void wmessagetimer(int milliseconds) override;
  void wmenufloating(int menu, int x, int y) override;
  void wmessagebox(BoxButtons buttons, BoxIcon icon, int default_button, std::string_view text,
                   std::string_view title) override;
  int winfodialog(InfoDialog what) override;

  void wdialogload(int dialog) override;
  void wdialogselect(int dialog) override;
  void wdialogshow(int x, int y, int focus_field, DialogMode mode) override;
  void wdialoghide() override;
  void wdialogunload() override;
  void wdialogputstring(int field, std::string_view text) override;
  std::string wdialoggetstring(int field) override;
  void wdialogputcheckbox(int field, bool checked) override;
  bool wdialoggetcheckbox(int field) override;
  void wdialogputradiobutton(int field) override;
  int wdialoggetradiobutton(int field) override;
  float wdialoggetreal(int field) override;
  double wdialoggetdouble(int field) override;
  int wdialoggetinteger(int field) override;
  void wdialogputmenu1(int field, const std::vector<std::string>& names, int selected) override;
  int wdialoggetmenu1(int field) override;
  void wdialogsetfield(int field) override;
  void wdialogfieldstate(int field, FieldState state) override;
  void wdialogclearfield(int field) override;
  // The ASCII form, or what `number_form` makes of it.
  std::string shown_number(std::string_view ascii) const override;

  void igrinit(std::string_view device) override;
  void igrarea(double x1, double y1, double x2, double y2) override;
  void igrareaclear() override;
  void igrviewport(double x1, double y1, double x2, double y2) override;
  void igrunits(double left, double bottom, double right, double top) override;
  void igrmoveto(double x, double y) override;
  void igrlineto(double x, double y) override;
  void igrjoin(double x1, double y1, double x2, double y2) override;
  void igrrectangle(double x1, double y1, double x2, double y2) override;
  void igrmarkerrel(double dx, double dy, int shape) override;
  void igrplotmode(char mode) override;
  void igrcolourn(int colour) override;
  void igrcolour(std::string_view name) override;
  void igrlinewidth(int pixels, int width) override;
  void igrpalettergb(int colour, int red, int green, int blue) override;
  void igrpaletteinit() override;
  void igrcharsize(double x, double y) override;
  void igrcharrotate(double degrees) override;
  void igrcharjustify(char justify) override;
  void igrcharout(double x, double y, std::string_view text) override;
  void igrunitstopixels(double x, double y, int& pixel_x, int& pixel_y) override;
  double infographics(GraphicsInfo what) override;
  int infogrscreen(int what) override;
  int winfoscreen(WindowInfo what) override;
  void wcursorshape(int shape) override;

  std::string igrsaveimage(std::string_view path) override;
  void igrloadimage(std::string_view path) override;
  void igrkeepscreen() override;
  void igrrestorescreen() override;
  void wbitmapdestroy(int bitmap) override;

  void whardcopyoptions() override;
  void igrhardcopyoptions(int option, int value) override;
  double infogrhardcopy(int option) override;
  void igrhardcopy(std::string_view action) override;
  [[nodiscard]] std::string hardcopy_failure() const override { return hardcopy_failure_; }
  void igrendpage(std::string_view action) override;

 private:
  struct Step {
    Message message;
    std::function<void()> change;  // a user's change applied before the message
    bool pending = false;
    bool delivered = true;  // false: the step is its change alone
  };

  void log(std::string line) { calls.push_back(std::move(line)); }
  void add(DisplayItem item);
  // The group of radio buttons that `field` of the selected dialog belongs to, in order.
  [[nodiscard]] std::vector<int> radio_group(int field) const;
  [[nodiscard]] bool deliverable(const Message& m) const;

  std::deque<Step> script_;
  std::map<std::pair<int, int>, ScriptedField> fields_;
  std::map<MessageKind, bool> enabled_;
  std::deque<int> box_answers_;
  std::deque<bool> printer_answers_;
  std::string next_hardcopy_failure_;
  std::string hardcopy_failure_;
  std::map<int, int> hardcopy_options_;
  int selected_dialog_ = 0;
  int exit_button_ = 0;
  int colour_ = 0;
  bool exclusive_or_ = false;
  bool printing_ = false;
  bool page_open_ = false;
  int pages_ = 0;
  double pen_x_ = 0, pen_y_ = 0;
  GraphicsFrame frame_;
};

}  // namespace plotdriver::kit
