#pragma once
// The window kit: every operation the plot driver draws and talks to the
// user with. The plot driver's code calls only this interface; QtKit
// (plotdriver/qt) puts it on the screen and the printer, ScriptedKit
// (scripted_kit.hpp) plays a script for tests.
//
// Conventions shared by every kit:
// - Messages: the program waits for the next one (wmessage); windows never
//   call the program, they only queue messages.
// - Graphics: a drawing area (igrarea) is a part of the window in normalised
//   units 0..1, and a viewport (igrviewport) a part of the area, both with
//   Y running up; igrunits maps world limits onto the viewport, so world Y
//   runs up too. Pixel positions (igrunitstopixels) count from the window's
//   bottom-left corner, Y up.
// - Colours are numbers 0 to 255 of the kit's palette.
// - Dialogs are known by number (dialog_tables.hpp) and their fields by the
//   field identifiers of those tables; field operations act on the dialog
//   chosen by wdialogselect.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plotdriver/kit/graphics_frame.hpp"

namespace plotdriver::kit {

enum class MessageKind : int {
  None = 0,          // wmessagepeek: nothing was waiting
  KeyDown,           // value1 the key code (Esc 27, Enter 13, ASCII)
  MenuSelect,        // value1 the menu item identifier
  PushButton,        // value1 the button's field identifier
  MouseButtonDown,   // value1 the button (1 left, 2 middle, 3 right); x, y world
  MouseMove,         // x, y world
  Expose,
  Resize,
  CloseRequest,
  FieldChanged,      // value1 the changed field, value2 the field that has the focus
  TimerExpired,
};

struct Message {
  MessageKind kind = MessageKind::None;
  int value1 = 0;
  int value2 = 0;
  double x = 0;
  double y = 0;
  int dialog = 0;  // the dialog of a push button or field change (0: the main window)

  friend bool operator==(const Message&, const Message&) = default;
};

inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyEnter = 13;

// Message boxes.
enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxIcon : int { None = 0, Information = 1, Question = 2, Exclamation = 3, Stop = 4 };
// winfodialog: what the last modal dialog, message box or printer set-up ended with.
enum class InfoDialog : int {
  ExitButton = 4,  // the field identifier of the button that closed the last modal dialog;
                   // for a message box 1 (OK or Yes) or 2 (Cancel or No); for the printer
                   // set-up 1 accepted, 2 cancelled
};

enum class DialogMode : int { Modal = 1, Modeless = 2 };
inline constexpr int kCentred = -1;  // wdialogshow position: centred on the main window

enum class FieldState : int { Disabled = 0, Enabled = 1 };

// Plot modes of igrplotmode.
inline constexpr char kPlotNormal = 'N';
inline constexpr char kPlotExclusiveOr = 'E';

// infographics options.
enum class GraphicsInfo : int { LeftX = 11, BottomY = 12, RightX = 13, TopY = 14 };
// infogrscreen option: the current colour.
inline constexpr int kScreenColour = 35;
// winfowindow and winfoscreen options.
enum class WindowInfo : int { Width = 1, Height = 2 };

class Kit {
 public:
  virtual ~Kit() = default;

  // --- start and window -----------------------------------------------------
  virtual void winitialise() = 0;
  // Opens the main window titled `title`, with menu `menu` (0: none).
  virtual void windowopen1(std::string_view title, int menu) = 0;
  virtual void windowtitle(std::string_view title) = 0;
  // Status-bar parts, their widths in thousandths of the window width.
  virtual void windowstatusbarparts(const std::vector<int>& widths) = 0;
  virtual void windowoutstatusbar(int part, std::string_view text) = 0;
  // What a status-bar part was last told (empty for a part there is not).
  [[nodiscard]] virtual std::string windowstatustext(int part) const = 0;
  // Shows at once what the window was last told (the status line), while
  // the program goes on without looking for messages, as during a wait.
  virtual void windowshownow() {}
  virtual void windowfont() = 0;
  virtual void windowtagchar(char tag) = 0;
  virtual void windowbell(std::string_view state) = 0;
  virtual void windowclose() = 0;
  // The drawing surface of the main window in pixels.
  [[nodiscard]] virtual int winfowindow(WindowInfo what) = 0;

  // --- messages -------------------------------------------------------------
  // Waits for the next message.
  virtual Message wmessage() = 0;
  // The next message when one is waiting, else kind None; never waits.
  virtual Message wmessagepeek() = 0;
  // Mouse-button, mouse-move and field-change messages are queued only while
  // switched on (all off at start); the other kinds always.
  virtual void wmessageenable(MessageKind kind, bool on) = 0;
  // A TimerExpired message after `milliseconds`.
  virtual void wmessagetimer(int milliseconds) = 0;
  // Pops menu `menu` up at (x, y) in thousandths of the window (5000 is the
  // middle): a choice queues MenuSelect, a dismissal queues the Esc key.
  virtual void wmenufloating(int menu, int x, int y) = 0;
  // A modal message box; winfodialog(ExitButton) gives the button afterwards.
  virtual void wmessagebox(BoxButtons buttons, BoxIcon icon, int default_button, std::string_view text,
                           std::string_view title) = 0;
  [[nodiscard]] virtual int winfodialog(InfoDialog what) = 0;

  // --- dialogs --------------------------------------------------------------
  virtual void wdialogload(int dialog) = 0;
  virtual void wdialogselect(int dialog) = 0;
  // Shows the selected dialog at (x, y) pixels of the screen, or centred for
  // kCentred. Modeless: its buttons and field changes come as messages.
  // Modal: returns when one of its buttons closes it (Esc or the title-bar
  // close count as its cancel button); winfodialog(ExitButton) tells which.
  virtual void wdialogshow(int x, int y, int focus_field, DialogMode mode) = 0;
  virtual void wdialoghide() = 0;
  virtual void wdialogunload() = 0;
  // Field access on the selected dialog. A program's put never queues a
  // field change; only the user's changes do.
  virtual void wdialogputstring(int field, std::string_view text) = 0;
  [[nodiscard]] virtual std::string wdialoggetstring(int field) = 0;
  virtual void wdialogputcheckbox(int field, bool checked) = 0;
  [[nodiscard]] virtual bool wdialoggetcheckbox(int field) = 0;
  // Radio buttons: put checks `field`; get gives the position (1-based) of
  // the checked button in the group that `field` belongs to, 0 for none.
  virtual void wdialogputradiobutton(int field) = 0;
  [[nodiscard]] virtual int wdialoggetradiobutton(int field) = 0;
  // Numbers are read and shown with a point, whatever the locale.
  [[nodiscard]] virtual float wdialoggetreal(int field) = 0;
  [[nodiscard]] virtual double wdialoggetdouble(int field) = 0;
  [[nodiscard]] virtual int wdialoggetinteger(int field) = 0;
  // A list: its names and the selected position (1-based, 0 for none).
  virtual void wdialogputmenu1(int field, const std::vector<std::string>& names, int selected) = 0;
  [[nodiscard]] virtual int wdialoggetmenu1(int field) = 0;
  virtual void wdialogsetfield(int field) = 0;
  virtual void wdialogfieldstate(int field, FieldState state) = 0;
  virtual void wdialogclearfield(int field) = 0;
  // A number the program wrote in the ASCII form (plotfiles::format_f,
  // format_i) as the windows show numbers to the user: in the user's number
  // form, its places and padding kept. Every number the program puts into
  // a window's text goes through it.
  [[nodiscard]] virtual std::string shown_number(std::string_view ascii) const = 0;

  // --- graphics -------------------------------------------------------------
  // Graphics go to the screen, or to the printer after igrinit("HP") while a
  // hard copy is open (igrhardcopy); igrinit with any other device the screen.
  virtual void igrinit(std::string_view device) = 0;
  virtual void igrarea(double x1, double y1, double x2, double y2) = 0;
  virtual void igrareaclear() = 0;
  virtual void igrviewport(double x1, double y1, double x2, double y2) = 0;
  virtual void igrunits(double left, double bottom, double right, double top) = 0;
  virtual void igrmoveto(double x, double y) = 0;
  virtual void igrlineto(double x, double y) = 0;
  virtual void igrjoin(double x1, double y1, double x2, double y2) = 0;
  virtual void igrrectangle(double x1, double y1, double x2, double y2) = 0;
  // A marker of shape `shape` (2 a plus) at the current position moved by (dx, dy).
  virtual void igrmarkerrel(double dx, double dy, int shape) = 0;
  virtual void igrplotmode(char mode) = 0;
  virtual void igrcolourn(int colour) = 0;
  // A colour by name ("Yellow", "Red", "White" ...).
  virtual void igrcolour(std::string_view name) = 0;
  // Line width: `pixels` on the screen, `width` tenths of a point on paper.
  virtual void igrlinewidth(int pixels, int width) = 0;
  virtual void igrpalettergb(int colour, int red, int green, int blue) = 0;
  virtual void igrpaletteinit() = 0;
  // Character size factors. On the screen the height in world units of the
  // Y axis is `y` and the width follows `x` (x = 1.25 y is the font's own
  // shape). On a printer page they are millimetres of paper: characters `y`
  // high, each in a cell x / 1.25 wide, the point given at the middle of
  // their height.
  virtual void igrcharsize(double x, double y) = 0;
  virtual void igrcharrotate(double degrees) = 0;
  // "L" left, "C" centre, "R" right.
  virtual void igrcharjustify(char justify) = 0;
  virtual void igrcharout(double x, double y, std::string_view text) = 0;
  virtual void igrunitstopixels(double x, double y, int& pixel_x, int& pixel_y) = 0;
  [[nodiscard]] virtual double infographics(GraphicsInfo what) = 0;
  [[nodiscard]] virtual int infogrscreen(int what) = 0;
  [[nodiscard]] virtual int winfoscreen(WindowInfo what) = 0;
  // 0 the arrow, 3 the cross hair.
  virtual void wcursorshape(int shape) = 0;

  // --- images ---------------------------------------------------------------
  // The current viewport of the screen to an image file (BMP unless the name
  // ends in ".png"): empty when written, else why it could not be ("No
  // space left on device").
  [[nodiscard]] virtual std::string igrsaveimage(std::string_view path) = 0;
  // An image file painted into the window from its top-left corner.
  virtual void igrloadimage(std::string_view path) = 0;
  // The whole window's picture kept in memory (in place of the one kept
  // before), to be painted back with igrrestorescreen after a dialog or a
  // rubber band has drawn over it. No file is written.
  virtual void igrkeepscreen() = 0;
  // The kept picture painted into the window from its top-left corner;
  // nothing when none is kept.
  virtual void igrrestorescreen() = 0;
  virtual void wbitmapdestroy(int bitmap) = 0;

  // --- printing -------------------------------------------------------------
  // The printer set-up; winfodialog(ExitButton) is 2 when it was cancelled.
  virtual void whardcopyoptions() = 0;
  // Option 1 the page width, 2 the page height, in points; 3, 4, 5 and 14
  // are kept and otherwise unused.
  virtual void igrhardcopyoptions(int option, int value) = 0;
  [[nodiscard]] virtual double infogrhardcopy(int option) = 0;
  // " " starts a page (the first opens the printer output), "S" finishes the
  // hard copy.
  virtual void igrhardcopy(std::string_view action) = 0;
  // Why the last hard copy did not reach its file or printer, as the file's
  // name and the system's reason; empty when it did.
  [[nodiscard]] virtual std::string hardcopy_failure() const { return {}; }
  virtual void igrendpage(std::string_view action) = 0;

  // --- files and text -------------------------------------------------------
  // The names of the files of `folder` matching `pattern` ("*" and "?",
  // letter case ignored), sorted without regard to case; at most
  // names.size() of them are stored. Returns how many were stored.
  virtual int iosdirlist(std::string_view folder, std::string_view pattern, std::vector<std::string>& names);
  virtual void iosdeletefile(std::string_view path);
  virtual void iuppercase(std::string& text);
  virtual void ilowercase(std::string& text);
};

// Hard-copy values the print set-up reads (infogrhardcopy): the kit's
// character scale on paper, its resolution, and the fifth option's value.
inline constexpr double kHardCopyCharacterScale = 133.333;
inline constexpr double kHardCopyResolution = 600;

// What every kit answers to infographics: the world limits of the frame.
[[nodiscard]] double world_limit(const GraphicsFrame& frame, GraphicsInfo what);
// What every kit answers to infogrhardcopy: its fixed values 101 to 105, else
// the option as the program set it (0 when never set).
[[nodiscard]] double hardcopy_value(int option, const std::map<int, int>& options);

}  // namespace plotdriver::kit
