#pragma once
// The drawing state of the plotting library: the shared blocks that the
// device configuration, the record interpreter and every library routine
// read and write, held by one PlotContext that is passed by reference.
// Each block keeps its fields in their order and with their initial values;
// work values that no routine carries from one call to the next live in the
// routines that use them.

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plotfiles/message_sink.hpp"
#include "plotlib/core/device_family.hpp"
#include "plotlib/core/output_options.hpp"
#include "plotlib/geometry/point.hpp"

namespace plotlib {

class Screen;
class DeviceWriter;

// Pen codes of every pen move.
inline constexpr int kPenDown = 2;
inline constexpr int kPenUp = 3;

// The last world point after an area start: far away, so that the first
// segment of the area starts its line-type pattern afresh.
inline constexpr double kFarAway = -999.0;

// HPLCOM: plotter integer state. (The output unit is the writer's, given
// by PlotContext::set_device_output.)
struct Hplcom {
  int plotter_offset_x = 0;        // plotter units subtracted after scaling
  int plotter_offset_y = 0;
  int shift_x = 0;                 // plotter units added before the plotter-unit factor
  int shift_y = 0;
  int last_plotter_x = 0;          // last position sent to an HP-GL-like device
  int last_plotter_y = 0;
  int window_width = 0;            // P2x - P1x of the plotter window
  int window_height = 0;           // P2y - P1y
  int dogs_line_styles = 0;        // 1 while the DOGS writer draws the line types itself
};

// HPLCCM: case shift of hardware text. (The device family is the
// context's own, decided once by set_family.)
struct Hplccm {
  char case_shift = 'U';
};

// DEV_FLAGS.
struct DevFlags {
  int a3_plotter = 0;    // HP7475
  int spoolable = 0;     // HPS
  int hpgl2 = 0;         // HPM or HPC
  int monochrome = 0;    // HPM
};

// Line-type tables and the pattern state of the line-type routines.
struct Tool {
  // Start of each line type's pattern in `patterns` (1-based, as the list).
  static constexpr std::array<int, 24> kStarts = {1,  4,  11, 16, 19, 22, 25, 28, 31, 34, 37, 40,
                                                  43, 46, 49, 54, 59, 64, 67, 70, 73, 78, 83, 86};
  // Ascending dash boundaries in mm at a length factor of 1, each run closed
  // by -1; the last two values are the tooth spacings of types 25 and 26.
  static constexpr std::array<double, 90> kPatterns = {
      10000, 10000, -1,                          // 1 solid
      20, 21.7, 22.3, 23.7, 24.3, 26, -1,        // 2
      14, 15.7, 16.3, 18, -1,                    // 3
      8, 10, -1,                                 // 4
      17, 20, -1,                                // 5
      3, 5, -1,                                  // 6
      37, 40, -1,                                // 7
      7, 10, -1,                                 // 8
      5, 8, -1,                                  // 9
      10, 15, -1,                                // 10
      2, 3, -1,                                  // 11
      1, 2, -1,                                  // 12
      5, 7, -1,                                  // 13
      16, 20, -1,                                // 14
      10, 10.7, 11.3, 12, -1,                    // 15
      10, 11.7, 12.3, 14, -1,                    // 16
      6, 7.2, 7.8, 9, -1,                        // 17
      3, 4, -1,                                  // 18
      4, 6, -1,                                  // 19
      7, 10, -1,                                 // 20
      17, 18, 19, 20, -1,                        // 21
      27, 28, 29, 30, -1,                        // 22
      0.5, 1, -1,                                // 23
      0.5, 2, -1,                                // 24
      12, 20};                                   // tooth spacings
  // The value at a 1-based position of the list.
  [[nodiscard]] static double pattern(int position) { return kPatterns[static_cast<std::size_t>(position - 1)]; }

  double position = 0;        // how far into its pattern the last segment ended
  double length_factor = 0;   // the length factor in force for the pattern
  int last_line_type = 0;     // effective line type of the last segment
  int pen = 0;                // 2 in a dash, 3 in a gap; also the pen of every move
  int pattern_index = 0;      // position in the list of the next dash boundary
};

// The text laid along lines while the annotated-line switch is on; lengths
// in world units.
struct TextLine {
  static constexpr int kMaxCount = 12;
  double height = 0;       // character cell size h
  double distance = 0;     // plain line still to draw before the next text
  int count = 0;           // characters of the text, 0 to 12
  std::string text = std::string(kMaxCount, ' ');
  double spacing = 0;      // plain line between two texts
};

// STORE: drawing transformation and drawing settings.
struct Store {
  float unit_factor = 1.0F;        // plotter-unit factor
  double scale_x = 0;              // N of 1:N along X
  double scale_y = 0;
  double window_xmin = 0;          // X origin of the area
  double window_xmax = 0;
  double window_ymin = 0;          // Y origin of the area
  double window_ymax = 0;
  double area_value = 0;
  double length_factor = 1.0;      // line-type length factor
  double symbol_factor = 1.0;
  int line_type = 1;
  TextLine text_line;               // text-along-line values
  int annotated_line = 0;          // 1: segments go to the annotated-line routine
  double text_height = 3.0;
  float char_width = 0;
  float char_height = 0;
  float slant = 0;                 // radians
  double reference_x = 0;
  double reference_y = 0;
  double reference_value = 0;
  int reference_flag = 0;

  // The area's scales as the geometry routines take them.
  [[nodiscard]] geometry::Scales area_scales() const { return {scale_x, scale_y}; }
};

// TXTINF.
struct Txtinf {
  int font = 0;
  int second_font = 0;
  int reserved = 0;
  int text_length = 0;
};

// TEKFAC: T4663 character-size factors and relative hardware character sizes.
struct Tekfac {
  std::array<float, 4> factors{};
};

// WORKA1: the last world point passed to the device switch and work points.
struct Worka1 {
  double last_x = 0;
  double last_y = 0;
  // The segment being drawn by the line-type routines: start and end.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double centre_x = 0, centre_y = 0;  // centre of the arc being drawn
};

// WORKA2: work values of the arc, curve, hatching, grid and cross routines.
struct Worka2 {
  std::array<double, 6> values{};  // 3 first label value, 4 label step, 5 cross size, 6 spacing
  int decimals = 0;
  double char_step_x = 0;          // world units per label character
  double char_step_y = 0;
};

// SYMWK: symbol placement.
struct Symwk {
  double sin_angle = 0;
  double cos_angle = 0;
  double x = 0;
  double y = 0;
  int code = 0;
};

// INFO1: sheet size and the plot driver's selection state.
struct Info1 {
  float sheet_x = 0;
  float sheet_y = 0;
  int drawing = 0;
};

// PMAN: the plot driver's run mode.
struct Pman {
  int print = 0;
  int redraw = 0;
  int print_page = 0;
};

// WIN_SAVE: the current area's preview placement.
struct WinSave {
  float sheet_x = 0;
  float sheet_y = 0;
  int offset_x = 0;
  int offset_y = 0;
  int area = 0;
};

// PLCHAR: a message line and the ten area markers.
struct Plchar {
  std::string message = std::string(80, ' ');
  std::array<std::string, 10> area_markers = {"    ", "    ", "    ", "    ", "    ",
                                              "    ", "    ", "    ", "    ", "    "};
};

// CFGCOM: from the device file.
struct Cfgcom {
  std::string init = std::string(80, ' ');
  char escape = ' ';
  char terminator = ' ';
};

// COLFAC: colour table of the device file.
struct Colfac {
  std::array<float, 20> red{};
  std::array<float, 20> green{};
  std::array<float, 20> blue{};
  int count = 0;
};

// BUFCOM: the HP-GL/2 encoding. With a base of 32 or 64 the HP-GL/2
// plotters get their moves as encoded polylines; nothing in the plot driver
// sets it, so they get plain moves.
struct Bufcom {
  int encoding_base = 0;
};

// Text settings set aside while text is drawn in other characters: by
// switching text along lines on (all 0 until the first switch-on), and by a
// labelled grid.
struct TextSettings {
  float text_height = 0;
  float char_height = 0;
  float char_width = 0;
  float slant = 0;
  int font = 0;
  int second_font = 0;
};

// The polyline that the annotated-line routine holds until a text fits
// along it, and where it is in the text being laid.
struct AnnotatedLine {
  struct Point {
    double x = 0;
    double y = 0;
  };
  std::vector<Point> points;    // P(1) ... P(N+1); empty when nothing is held
  std::vector<double> lengths;  // L(1) ... L(N), as the caller gave them
  int character = 0;            // text position of the last character drawn
  int drawn = 0;                // characters of the current text drawn so far
  double needed_chord = 0;      // squared distance from P(1) at which a text fits
  bool failed = false;          // the last text met error 1
};

class PlotContext {
 public:
  // `messages` receives the library's message lines (the standard output
  // unit of the programs); `screen` draws the screen family and may be
  // absent when that family is never chosen.
  explicit PlotContext(plotfiles::MessageSink& messages, Screen* screen = nullptr);
  ~PlotContext();
  PlotContext(const PlotContext&) = delete;
  PlotContext& operator=(const PlotContext&) = delete;

  // The device family named by a device file (five characters: shorter
  // names are filled with blanks, longer ones cut). Its writer is made
  // afresh when the family changes. Until a family is set the name is
  // blank, which the family table takes as a terminal.
  void set_family(std::string_view name);
  [[nodiscard]] DeviceFamily family() const { return family_.family; }

  // The writer of the current family.
  [[nodiscard]] DeviceWriter& writer() { return *writer_; }
  [[nodiscard]] const DeviceWriter& writer() const { return *writer_; }

  // The device output file's stream, handed to the writer (and to the
  // writer of a family set later); none: nothing is written.
  void set_device_output(std::ostream* out);
  [[nodiscard]] std::ostream* device_output() const { return device_output_; }

  plotfiles::MessageSink& messages;
  Screen* screen;
  // When set, every call of the device switch is written to it as a line.
  plotfiles::MessageSink* trace = nullptr;

  Hplcom hplcom;
  Hplccm hplccm;
  DevFlags dev_flags;
  Store store;
  int softch = 1;  // 1: stroke text, 0: the device's hardware characters
  Txtinf txtinf;
  TextSettings text_line_save;
  AnnotatedLine text_along_line;
  Tekfac tekfac;
  Worka1 worka1;
  Worka2 worka2;
  Tool tool;
  Symwk symwk;
  Info1 info1;
  Pman pman;
  WinSave win_save;
  Plchar plchar;
  Cfgcom cfgcom;
  Colfac colfac;
  Bufcom bufcom;
  // Options of the output set-up that the writers' page hooks read.
  OutputOptions output;
  // PostScript pages written since the program started, whatever writer
  // wrote them: the number of the last "%%Page:".
  int postscript_pages = 0;

  // The point that the pen-path routine remembers between its calls.
  double path_x = 0;
  double path_y = 0;

 private:
  FamilyChoice family_;
  std::unique_ptr<DeviceWriter> writer_;
  std::ostream* device_output_ = nullptr;
};

}  // namespace plotlib
