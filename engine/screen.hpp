#pragma once
// The console screen as the engine writes it: records that begin with a
// carriage-control character (blank: new line, "1": new page, which on the
// screen is a new line, "+": continue the current line), text placed at a row
// and column with ANSI sequences, the cleared screen, the bell and the title
// screen. Standard output is flushed after every record so that a pipe shows
// the run as it happens.

#include <string>
#include <string_view>

#include "engine/console.hpp"

namespace engine {

class Screen {
 public:
  explicit Screen(Console& console) : console_(console) {}

  // One record; its first character is the carriage control.
  void record(std::string_view record);
  // A record that starts on a new line: `text` from column 1.
  void line(std::string_view text);

  // Text at a screen row and column (rows below 50), or on the current line
  // (row 50 or more); length 0 only moves the cursor (or, from row 50, starts
  // a new line). Highlighted in reverse video when `flag` is 'H'.
  void SCRNAT(int row, int column, int length, std::string_view text, char flag = ' ');
  // ESC "[2J", without moving to a new line.
  void CLRSCR();
  // The bell character on a new line.
  void BEEP();
  // The console title screen with the version and site.
  void TITLESCR(std::string_view version, std::string_view site);

  // Ends the line in progress, once the run is over.
  void finish();

  Console& console() { return console_; }

 private:
  void put(std::string_view bytes);
  Console& console_;
  bool line_open_ = false;
};

}  // namespace engine
