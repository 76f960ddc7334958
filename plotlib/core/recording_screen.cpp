/*
 * Forwards each screen call to the log as one text line formatted by the trace_text helpers, and
 * draws nothing.
 */
#include "plotlib/core/recording_screen.hpp"

#include "plotlib/core/trace_text.hpp"

namespace plotlib {

void RecordingScreen::prcors(const ScreenArea& area) { log_.message(prcors_line(area)); }
void RecordingScreen::prline(double x1, double y1, double x2, double y2) {
  log_.message(prline_line(x1, y1, x2, y2));
}
void RecordingScreen::prtext(float x, float y, float height, double angle, std::string_view text) {
  log_.message(prtext_line(x, y, height, angle, text));
}
void RecordingScreen::prenvr(int pen_code, int ink) { log_.message(prenvr_line(pen_code, ink)); }
// The drawing end has no arguments, so its line is the bare name.
void RecordingScreen::predra() { log_.message("predra"); }

}  // namespace plotlib
