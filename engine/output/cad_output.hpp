#pragma once
// The outputs for CAD systems: a DXF file, an AutoCAD script, an AutoLISP
// program and MOSS GENIO input. They share one text file, the layer, the
// drawing counter, the current colour and the site offset.

#include <string>
#include <string_view>
#include <vector>

#include "engine/listing.hpp"
#include "engine/output/held_lines.hpp"
#include "engine/output/output.hpp"
#include "plotfiles/dxf_groups.hpp"
#include "platform/files/record_file.hpp"

namespace engine {

// POPEN's message for a CAD file that cannot be opened (the path follows).
inline constexpr std::string_view kOpenFailed = " POPEN: UNABLE TO OPEN OUTPUT FILE ";
// The message for a CAD file that cannot be written or closed in full.
inline constexpr std::string_view kWriteFailed = " UNABLE TO WRITE OUTPUT FILE ";

// The default layer, whose last two characters take the drawing counter.
inline constexpr std::string_view kDefaultLayer = "KURVO";

class CadOutput : public Output {
 public:
  CadOutput(OutputKind kind, OutputHost& host, OutputSetup setup);

  [[nodiscard]] bool open() override;
  void close() override;
  void drop_drawing() override;

  [[nodiscard]] const std::string& layer() const { return layer_; }
  [[nodiscard]] int colour() const { return colour_; }
  [[nodiscard]] const std::string& path() const { return setup_.path; }
  // errno of a failed open.
  [[nodiscard]] int open_error() const { return open_error_; }

 protected:
  virtual void heading() = 0;
  virtual void trailer() = 0;
  // What a drawing start writes once the layer is set.
  virtual void layer_started(const DrawingStart& /*start*/) {}
  // What a colour change writes once the current colour is set.
  virtual void colour_changed() {}
  // The site offset of a drawing.
  virtual Point site_for(const DrawingStart& start) const { return {start.STARTX, start.STARTY}; }

  void start_drawing(const DrawingStart& start) override;
  void end_area() override { flush_drawing(); }
  void set_colour(int pen, int colour, int line_style) override;

  // One line of the file (held back while a drawing is open, so that a
  // refused drawing leaves nothing); a failed write ends the run.
  void put(std::string_view line);
  // COPYHF: copies the heading ('H') or trailer ('F') template of a script or
  // AutoLISP output, putting `base` in place of the first "%SUB%" of each line
  // when it is not blank.
  void COPYHF(char which, std::string_view base);

  [[nodiscard]] const OutputSetup& setup() const { return setup_; }
  [[nodiscard]] int drawings() const { return drawings_; }

 private:
  // Says that writing the file failed (the error number), drops it and ends the run.
  [[noreturn]] void write_failed(int error_number);
  void write_line(std::string_view line);
  // The held lines of the open drawing to the file.
  void flush_drawing();

  OutputSetup setup_;
  platform::RecordFile file_;
  int open_error_ = 0;
  std::string layer_;
  bool default_layer_ = false;
  int drawings_ = 0;
  int colour_ = 1;
  // The drawing being written: its lines, and what it changed, to be put
  // back when it is dropped.
  bool drawing_open_ = false;
  HeldLines pending_;
  struct Before {
    std::string layer;
    int drawings = 0;
    int colour = 1;
    Point site_offset;
  } before_;
};

class DxfOutput final : public CadOutput {
 public:
  DxfOutput(OutputHost& host, OutputSetup setup) : CadOutput(OutputKind::Dxf, host, std::move(setup)) {}

 protected:
  void heading() override;
  void trailer() override;
  void layer_started(const DrawingStart& start) override;
  void line(Point a, Point b) override;
  void arc(Point start, Point end, Point centre, double radius, int direction) override;
  void text_line(const TextLine& line) override;
  void polyline_piece(Point a, Point b, std::string_view label, bool starts) override;
  void polyline_end() override;
  void arc_polyline_element(const ArcElement& e, bool starts) override;
  void arc_polyline_end() override { polyline_end(); }

 private:
  // The lines of the file as DXF groups.
  [[nodiscard]] plotfiles::DxfGroups groups();
  void entity(const plotfiles::DxfGroups& g, std::string_view name);
  void vertex(const plotfiles::DxfGroups& g, Point p);
  void begin_polyline(const plotfiles::DxfGroups& g, Point start);
};

// An AutoCAD script: one answer to a prompt per line.
class ScriptOutput : public CadOutput {
 public:
  ScriptOutput(OutputHost& host, OutputSetup setup) : ScriptOutput(OutputKind::Script, host, std::move(setup)) {}

 protected:
  ScriptOutput(OutputKind kind, OutputHost& host, OutputSetup setup)
      : CadOutput(kind, host, std::move(setup)) {}

  void heading() override;
  void trailer() override;
  void layer_started(const DrawingStart& start) override;
  void colour_changed() override;
  void line(Point a, Point b) override;
  void arc(Point start, Point end, Point centre, double radius, int direction) override;
  void text_line(const TextLine& line) override;
  void polyline_piece(Point a, Point b, std::string_view label, bool starts) override;
  void label_end(Point drawing_origin) override;
  void polyline_end() override { enter(); }
  void arc_polyline_element(const ArcElement& e, bool starts) override;
  void arc_polyline_end() override { enter(); }

  // The base name that the heading template's "%SUB%" takes (none for a script).
  virtual std::string heading_base() const { return {}; }
  // The pieces a command is written with.
  virtual void command(std::string_view name) { put(name); }
  virtual void word(std::string_view text) { put(text); }
  virtual void xy(Point p);
  virtual void number(double value);
  // The text of a TEXT command, its last answer.
  virtual void text_answer(std::string_view text) { put(text); }
  // Ends a command that waits for more input.
  virtual void enter() { put(""); }
  // Ends a command that ends by itself.
  virtual void end_call() {}

 private:
  char mode_ = 'L';  // the open polyline's mode: 'L' lines, 'A' arcs
};

// An AutoLISP program: the same commands written as calls of `command`.
class LispOutput final : public ScriptOutput {
 public:
  LispOutput(OutputHost& host, OutputSetup setup) : ScriptOutput(OutputKind::Lisp, host, std::move(setup)) {}

 protected:
  void layer_started(const DrawingStart& start) override;
  void colour_changed() override;
  std::string heading_base() const override;
  void command(std::string_view name) override;
  void word(std::string_view text) override;
  void xy(Point p) override;
  void number(double value) override;
  void enter() override { put("\"\")"); }
  void end_call() override { put(")"); }
  void text_answer(std::string_view text) override;
};

// A text as an AutoLISP string: between double quotes, with every backslash
// doubled and every double quote turned into a single quote, since the CAD
// program loads the file as code.
[[nodiscard]] std::string lisp_string(std::string_view text);

class MossOutput final : public CadOutput {
 public:
  MossOutput(OutputHost& host, OutputSetup setup) : CadOutput(OutputKind::Moss, host, std::move(setup)) {}
  [[nodiscard]] std::string_view file_word() const override { return "MOSS FILE"; }

 protected:
  void heading() override;
  void trailer() override;
  Point site_for(const DrawingStart& start) const override;
  void set_colour(int, int, int) override {}
  void line(Point a, Point b) override;
  void arc(Point start, Point end, Point centre, double radius, int direction) override;
  void text_line(const TextLine& line) override;
  void label_start() override;
  void label_end(Point drawing_origin) override;
  void polyline_piece(Point a, Point b, std::string_view label, bool starts) override;
  void polyline_end() override;
  void arc_polyline_element(const ArcElement& e, bool starts) override;
  void arc_polyline_end() override;

 private:
  void xy(Point p);
  void point_string(Point p);
  void element_record(Point p, double length, double bearing, double radius, std::string_view code);

  // The element string of the open polyline with arcs.
  int element_ = 0;
  double length_ = 0;
  int last_kind_ = 0;  // 0 tangent, 1 or -1 the direction of an arc
  double last_bearing_ = 0;
  double last_radius_ = 0;
  Point last_end_{};
};

// BASENAME: the part of a path after its last "/" (the whole path when it has none).
[[nodiscard]] std::string BASENAME(std::string_view path);

}  // namespace engine
