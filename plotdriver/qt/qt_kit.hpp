#pragma once
// QtKit: the window kit on Qt 6 Widgets and PrintSupport. A main window with
// a canvas backed by an image, a status bar and the run-mode menu; dialogs
// built from the dialog tables (each widget's object name is "f" + its field
// identifier); printing through QPrinter.
//
// The windows never call the program: every user action is queued as a
// message, and wmessage runs a nested event loop until one is there. The
// window's close button queues a close request and leaves the window open.
// Without a display (the offscreen or minimal platform) or with
// KURVO_NONINTERACTIVE=1, message boxes are not shown: their text goes to
// standard error and they count as answered with OK.
//
// A QApplication must exist before a QtKit is made.

#include <QImage>
#include <QLineF>
#include <QPointer>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/pdf_file.hpp"
#include "plotdriver/kit/graphics_frame.hpp"
#include "plotdriver/kit/kit.hpp"
#include "plotdriver/kit/palette.hpp"

class QEventLoop;
class QFont;
class QLabel;
class QMainWindow;
class QPainter;
class QPrinter;
class QWidget;

namespace platform {
class ElidedLabel;
}  // namespace platform

namespace plotdriver::qt {

class Canvas;
class KitDialog;
class MainWindow;

class QtKit : public kit::Kit {
 public:
  QtKit();
  ~QtKit() override;
  QtKit(const QtKit&) = delete;
  QtKit& operator=(const QtKit&) = delete;

  // --- for the program and its tests ---------------------------------------------
  // Printing goes to this PDF file, without the printer set-up dialog.
  void print_to_pdf(const std::string& path) { pdf_path_ = path; }
  [[nodiscard]] bool interactive() const { return interactive_; }
  [[nodiscard]] QMainWindow* main_window() const;
  [[nodiscard]] QWidget* canvas() const;
  // The canvas takes this size with the window left unshown, for a drawing
  // made only to be saved: no window is painted, and nothing is held for
  // showing one.
  void size_canvas_unshown(int width, int height);
  // The canvas image with everything drawn so far: lines the kit still
  // holds are drawn first, so read it afresh after drawing more.
  [[nodiscard]] const QImage& image() const;
  // The dialog loaded under `dialog`; nullptr when it is not loaded.
  [[nodiscard]] QWidget* dialog(int dialog) const;

  // --- used by the windows ----------------------------------------------------------
  void queue(const kit::Message& message);
  void canvas_resized(int width, int height);
  [[nodiscard]] const kit::GraphicsFrame& frame() const { return frame_; }
  // The canvas image is about to be shown or replaced: the drawing into it
  // ends (the next line begins it again), and a later line asks for a
  // repaint again.
  void canvas_painted();
  void set_exit_button(int button) { exit_button_ = button; }

  // --- Kit ------------------------------------------------------------------------------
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
  int winfowindow(kit::WindowInfo what) override;

  kit::Message wmessage() override;
  kit::Message wmessagepeek() override;
  void wmessageenable(kit::MessageKind kind, bool on) override;
  void wmessagetimer(int milliseconds) override;
  void wmenufloating(int menu, int x, int y) override;
  void wmessagebox(kit::BoxButtons buttons, kit::BoxIcon icon, int default_button, std::string_view text,
                   std::string_view title) override;
  int winfodialog(kit::InfoDialog what) override;

  void wdialogload(int dialog) override;
  void wdialogselect(int dialog) override;
  void wdialogshow(int x, int y, int focus_field, kit::DialogMode mode) override;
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
  void wdialogfieldstate(int field, kit::FieldState state) override;
  void wdialogclearfield(int field) override;
  // In the number form of Qt's default locale.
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
  double infographics(kit::GraphicsInfo what) override;
  int infogrscreen(int what) override;
  int winfoscreen(kit::WindowInfo what) override;
  void wcursorshape(int shape) override;

  std::string igrsaveimage(std::string_view path) override;
  void igrloadimage(std::string_view path) override;
  void igrkeepscreen() override;
  void igrrestorescreen() override;
  void wbitmapdestroy(int bitmap) override;

  void whardcopyoptions() override;
  void igrhardcopyoptions(int option, int value) override;
  double infogrhardcopy(int option) override;
  // A print into a file (a PDF) goes to a temporary file beside it, which
  // takes the file's name only when the hard copy is finished: a print that
  // fails leaves the file as it was.
  void igrhardcopy(std::string_view action) override;
  [[nodiscard]] std::string hardcopy_failure() const override { return hardcopy_failure_; }
  void igrendpage(std::string_view action) override;

 private:
  // A painter on the current target (the canvas image, or the printer's
  // page), set up with the current colour, width and plot mode; nullptr
  // when the target cannot be drawn on now.
  QPainter* begin_painting();
  void set_pen(QPainter& painter);
  // The colour, width, plot mode, palette or target changes: the canvas
  // painter's pen is set again before the next drawing.
  void pen_changes();
  // Ends the painter on the canvas image, so that the image may be copied,
  // replaced or painted by another painter.
  void finish_drawing() const;
  // Draws the lines held for the canvas painter.
  void flush_lines() const;
  void print_characters(QPainter& painter, const QString& text);
  void end_painting();
  [[nodiscard]] QPointF device_point(double x, double y) const;
  // The frame changed: device points are worked out afresh.
  void frame_changed() { mapping_.ready = false; }
  [[nodiscard]] bool on_paper() const { return to_printer_; }
  void use_target_size();
  [[nodiscard]] KitDialog* selected() const;

  MainWindow* window_ = nullptr;  // owned by Qt once made
  Canvas* canvas_ = nullptr;
  std::vector<platform::ElidedLabel*> status_parts_;
  std::deque<kit::Message> queue_;
  std::map<kit::MessageKind, bool> enabled_;
  QEventLoop* waiting_ = nullptr;
  std::map<int, std::unique_ptr<KitDialog>> dialogs_;
  int selected_dialog_ = 0;
  int exit_button_ = 0;
  bool interactive_ = true;

  kit::GraphicsFrame frame_;
  // The frame's mapping from world units to the canvas's pixels, taken from
  // the frame at the first point after it changed, and the last point
  // mapped, which a line from where the last one ended starts from.
  struct Mapping {
    bool ready = false;
    double unit_x1 = 0, unit_dx = 0, pixel_x1 = 0, pixel_dx = 0;
    double unit_y1 = 0, unit_dy = 0, pixel_y1 = 0, pixel_dy = 0;
    double width = 1, height = 1;
    bool last = false;
    double last_x = 0, last_y = 0;
    QPointF last_point;
  };
  mutable Mapping mapping_;
  std::array<kit::Rgb, kit::kColours> palette_;
  int colour_ = 223;
  int line_pixels_ = 1;
  int line_width_ = 5;  // tenths of a point, on paper
  bool exclusive_or_ = false;
  double pen_x_ = 0, pen_y_ = 0;
  double char_x_ = 0, char_y_ = 0, char_degrees_ = 0;
  char justify_ = 'L';
  // The face of the screen's characters at the last size and stretch drawn.
  std::unique_ptr<QFont> screen_font_;
  int screen_font_size_ = 0;
  int screen_font_stretch_ = 0;

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> page_painter_;
  // The canvas image's painter, kept from one drawing call to the next, and
  // whether its pen is the current one; mutable so that reading the image
  // can end it.
  mutable std::unique_ptr<QPainter> screen_painter_;
  mutable bool screen_pen_set_ = false;
  // Lines and dots of the screen painter's pen not drawn yet, at most
  // kPendingLines together.
  static constexpr std::size_t kPendingLines = 4096;
  mutable std::vector<QLineF> pending_lines_;
  mutable std::vector<QPointF> pending_points_;
  bool update_posted_ = false;  // a repaint of the canvas is pending
  // A print into a file: its replacement opened (false when it cannot be),
  // and put in place or dropped.
  [[nodiscard]] bool start_print_file();
  void finish_print_file(bool printed);
  // What the pages are painted on: the print file's writer, or the printer.
  [[nodiscard]] QPagedPaintDevice* page_device();

  // The picture of the window that igrkeepscreen keeps.
  QImage kept_screen_;
  std::string pdf_path_;
  // The file a print into a file is for, its pages until they are placed,
  // and why the last hard copy failed.
  std::string print_file_;
  platform::PdfFile print_pdf_;
  std::string hardcopy_failure_;
  bool to_printer_ = false;
  bool page_pending_ = false;  // a page ended; the next start opens a new one
  std::map<int, int> hardcopy_options_;
};

}  // namespace plotdriver::qt
