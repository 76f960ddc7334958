#pragma once
// The OSKA plot-file set output: the engine's own text plot records, written
// through the set writer; drawing n of the run is drawing n of the set, each
// with the single area 1.

#include <string>
#include <string_view>
#include <vector>

#include "engine/output/held_lines.hpp"
#include "engine/output/output.hpp"
#include "platform/processes/clock.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/oskaio.hpp"
#include "plotfiles/plotwr.hpp"

namespace engine {

inline constexpr std::string_view kPlotwrError = " PLOTWR ERROR: ";

// The screen line of a set written into the current folder, for want of a
// path table, before that folder.
inline constexpr std::string_view kSetInCurrentFolder = "NO PATH TABLE: THE PLOT FILE SET GOES INTO ";

class OskaOutput final : public Output {
 public:
  // `folder` is where the path table is found; `clock` dates the set's header.
  OskaOutput(OutputHost& host, OutputSetup setup, const std::string& folder, const platform::Clock& clock);

  [[nodiscard]] bool open() override;
  void close() override;
  void drop_drawing() override;
  [[nodiscard]] std::string_view file_word() const override { return "PLOT FILE"; }

  // "PLOTKP" and the set name in six columns.
  [[nodiscard]] const std::string& identifier() const { return identifier_; }

 protected:
  void start_drawing(const DrawingStart& start) override;
  void end_area() override;
  void set_colour(int pen, int colour, int line_style) override;
  void line(Point a, Point b) override;
  void arc(Point start, Point end, Point centre, double radius, int direction) override;
  void text_line(const TextLine& line) override;
  void label_start() override;

 private:
  // The set writer's console lines go to the engine's screen.
  class ScreenSink final : public plotfiles::MessageSink {
   public:
    explicit ScreenSink(OutputHost& host) : host_(host) {}
    void message(std::string_view line) override;

   private:
    OutputHost& host_;
  };

  // One record to the set, held back while a drawing is open; a failure
  // ends the run with the operation's word.
  void write(const std::string& record, std::string_view word);
  // The held records of the open drawing to the set.
  void flush_drawing();
  // PLOTERR: reports a failed set-writer call, closes the set when asked and
  // ends the run. A set whose files could not be written (a full disk) is not
  // closed: its new files are dropped and the previous set stays whole.
  [[noreturn]] void PLOTERR(plotfiles::PlotwrStatus status, std::string_view word, bool close_set = true);

  OutputSetup setup_;
  std::string folder_;  // where the path table is looked for
  ScreenSink sink_;
  plotfiles::Oskaio io_;
  plotfiles::PlotWriter writer_;
  std::string identifier_;
  int drawing_ = 0;
  // The records of the drawing being written, each after its operation word.
  bool drawing_open_ = false;
  HeldLines pending_;
};

}  // namespace engine
