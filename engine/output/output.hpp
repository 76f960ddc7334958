#pragma once
// The one output of a run: an OSKA plot-file set or a file for a CAD system.
// Every drawing goes through the primitives of `Output`, which check, turn and
// place each point once and then hand it to the kind that writes it. The base
// class carries generic fallbacks (a polyline as single lines, a polyline arc
// as a plain arc) that serve the plot-file set; each CAD kind overrides what it
// writes natively.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

enum class OutputKind { Oska, Dxf, Script, Lisp, Moss };

// What an output needs from the run around it: the listing and the screen,
// the error count, and the way out of a run that cannot go on.
class OutputHost {
 public:
  virtual ~OutputHost() = default;
  // Reserves lines on the listing page (page control).
  virtual void newlines(int lines) = 0;
  virtual void to_listing(std::string_view record) = 0;
  virtual void to_screen(std::string_view record) = 0;
  // One more rejected command.
  virtual void count_error() = 0;
  // Ends the run as abandoned, with the message for the exit-status file.
  [[noreturn]] void abandon(std::string_view message) {
    end_run(message);
    std::abort();  // end_run never comes back
  }

 protected:
  virtual void end_run(std::string_view message) = 0;
};

struct Point {
  double x = 0;
  double y = 0;
};

// The arguments of a drawing start.
struct DrawingStart {
  int STCODE = 0;      // stationery code
  double DRWX = 0;     // sheet width, mm
  double DRWY = 0;     // sheet height, mm
  double ORGX = 0;     // drawing origin in path metres
  double ORGY = 0;
  double SCALE = 1;    // N of 1:N
  double STARTX = 0;   // START/POSITION: site coordinates of the path origin
  double STARTY = 0;
};

// One line of text of the label block, already placed in site metres.
struct TextLine {
  std::string_view text;
  double x = 0;        // left end of the baseline
  double y = 0;
  double baseline = 0; // length of the baseline (plot-file set): its right end is
                       // written as nint(10000 x) + nint(10000 baseline)
  double height = 0;   // text height in metres
  std::string_view word;  // the operation word of a failed plot-file write
};

// The message of a drawing refused for a value too large for its field in
// the output: " ERROR: " + the field and value + " TOO LARGE FOR THE PLOT
// FILE - NOT DRAWN" (for MOSS input "MOSS FILE").
inline constexpr std::string_view kTooLargeFor = " TOO LARGE FOR THE ";
inline constexpr std::string_view kNotDrawn = " - NOT DRAWN";

// The most bytes one drawing may add to its file. A drawing is held until its
// area ends, so one that would add more is refused whole and nothing of it is
// written: the bound on the steps of a computation keeps the drawings of
// usual vehicles far inside it, and this one keeps a vehicle of many units
// with every point path drawn from writing hundreds of megabytes.
inline constexpr std::size_t kMostDrawingBytes = 40000000;

// Thrown by a primitive once the open drawing has passed its bound.
class DrawingTooLarge : public std::runtime_error {
 public:
  explicit DrawingTooLarge(std::size_t limit);
  [[nodiscard]] std::size_t limit() const { return limit_; }

 private:
  std::size_t limit_;
};

// The refusal of such a drawing: " ERROR: DRAWING > 40000000 BYTES - NOT DRAWN".
[[nodiscard]] std::string drawing_too_large_record(std::size_t limit);

// The longest text one text record of a plot-file set holds, and one of
// MOSS input (eleven words of four characters).
inline constexpr std::size_t kMostOskaText = 80;
inline constexpr std::size_t kMostMossText = 44;

// A path-frame length below which two coordinates count as the same.
inline constexpr double kSamePoint = 1.0e-4;
// The last point of a polyline when none is open.
inline constexpr double kNoPoint = -999999.0;

class Output {
 public:
  Output(OutputKind kind, OutputHost& host) : kind_(kind), host_(host) {}
  virtual ~Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  [[nodiscard]] OutputKind kind() const { return kind_; }

  // Opens the file or set and writes the heading. False when a CAD file could
  // not be opened (the caller reports it); a plot-file set reports its own
  // failures and ends the run.
  [[nodiscard]] virtual bool open() = 0;
  // Writes the trailer and closes; a failure ends the run.
  virtual void close() = 0;

  // Drops the drawing being written: nothing of it reaches the file, and the
  // next drawing is written as if it had not been started. Called when a
  // value of the drawing does not fit its field in the file
  // (plotfiles::FieldTooWide from a primitive).
  virtual void drop_drawing();
  // The most bytes a drawing may add (kMostDrawingBytes unless set).
  void set_drawing_limit(std::size_t bytes) { drawing_limit_ = bytes; }
  // How messages name the output file ("PLOT FILE" for a plot-file set).
  [[nodiscard]] virtual std::string_view file_word() const { return "OUTPUT FILE"; }

  // Every point of every primitive is turned by this angle about the path origin.
  void set_rotation(double radians) { rotation_ = radians; }
  [[nodiscard]] double rotation() const { return rotation_; }

  void PSTART(const DrawingStart& start) {
    held_ = 0;
    start_drawing(start);
  }
  void PENDA() { end_area(); }
  void PCOLOR(int pen, int colour, int line_style) { set_colour(pen, colour, line_style); }
  void PSEG(double x1, double y1, double x2, double y2);
  // One piece of a polyline, or its end when the code is 'E'.
  void PPOLY(char code, double x1, double y1, double x2, double y2, std::string_view label);
  // One element of a polyline with arcs: code 'A' an arc turning through
  // `angle` radians (direction 1 anticlockwise, -1 clockwise), 'E' the end,
  // anything else a straight element.
  void PPOLYA(char code, double x1, double y1, double x2, double y2, double xc, double yc,
              double radius, int direction, double angle);
  // Direction 2 a full circle about the centre, 1 anticlockwise, -1 clockwise.
  void PARC(double x1, double y1, double x2, double y2, double xc, double yc, double radius,
            int direction);
  // One line of the label block.
  void TEXTLN(const TextLine& line) { text_line(line); }
  // What a label block writes before its first line (the text style of a
  // plot-file set, the text format of MOSS) and after its last (a script's
  // empty comment, MOSS's point at the drawing origin, in path metres).
  virtual void label_start() {}
  virtual void label_end(Point /*drawing_origin*/) {}

  // The path point as written: turned by the drawing rotation about the path
  // origin, then moved by the site offset.
  [[nodiscard]] Point place(double x, double y) const;

 protected:
  // A polyline arc element with its points placed.
  struct ArcElement {
    bool arc = false;
    Point start, end, centre;
    double radius = 0;
    int direction = 1;
    double angle = 0;
  };

  virtual void start_drawing(const DrawingStart& start) = 0;
  virtual void end_area() {}
  virtual void set_colour(int pen, int colour, int line_style) = 0;
  virtual void line(Point a, Point b) = 0;
  virtual void arc(Point start, Point end, Point centre, double radius, int direction) = 0;
  virtual void text_line(const TextLine& line) = 0;

  // Generic polylines: every piece a line of its own, nothing at the end.
  virtual void polyline_piece(Point a, Point b, std::string_view /*label*/, bool /*starts*/) { line(a, b); }
  virtual void polyline_end() {}
  virtual void arc_polyline_element(const ArcElement& e, bool /*starts*/) {
    if (e.arc) arc(e.start, e.end, e.centre, e.radius, e.direction);
    else line(e.start, e.end);
  }
  virtual void arc_polyline_end() {}

  OutputHost& host() { return host_; }
  // Counts `bytes` more held for the open drawing: DrawingTooLarge once they
  // pass the limit.
  void hold(std::size_t bytes);

 private:
  // One element of less than a full turn, in path-frame points.
  void arc_polyline_piece(bool is_arc, Point p1, Point p2, Point centre, double radius, int direction,
                          double angle);

 protected:
  Point site_offset_{};

 private:
  OutputKind kind_;
  OutputHost& host_;
  double rotation_ = 0;
  std::size_t drawing_limit_ = kMostDrawingBytes;
  std::size_t held_ = 0;  // bytes of the open drawing
  Point last_piece_{kNoPoint, kNoPoint};
  Point last_element_{kNoPoint, kNoPoint};
};

// Settings an output is opened with.
struct OutputSetup {
  std::string name;          // the PLOT/FILE name, trimmed
  std::string path;          // the CAD file, or empty for a plot-file set
  std::string layer;         // layer or model text; empty for the default layer
  std::string data_folder;   // where the script and AutoLISP templates are
  std::string run_date;      // dd/mm/yyyy
  std::string run_time;      // hh:mm:ss
  std::string title;         // the job title
};

// ANGNORM: an angle brought into 0 to 2 pi.
[[nodiscard]] double ANGNORM(double radians);

}  // namespace engine
