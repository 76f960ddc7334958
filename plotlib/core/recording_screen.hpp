#pragma once
// A screen that draws nothing and writes each call it gets as one line of
// text (see trace_text.hpp) to a message sink: the tests' screen, and the
// screen of the pltscript tool's trace.

#include "plotfiles/message_sink.hpp"
#include "plotlib/core/screen.hpp"

namespace plotlib {

class RecordingScreen final : public Screen {
 public:
  explicit RecordingScreen(plotfiles::MessageSink& log) : log_(log) {}
  void prcors(const ScreenArea& area) override;
  void prline(double x1, double y1, double x2, double y2) override;
  void prtext(float x, float y, float height, double angle, std::string_view text) override;
  void prenvr(int pen_code, int ink) override;
  void predra() override;

 private:
  plotfiles::MessageSink& log_;
};

}  // namespace plotlib
