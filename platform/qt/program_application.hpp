#pragma once
// The Qt application of a program that opens windows, set up as every
// program sets up its own on X11 (the server's colour map, windows fitted to
// the screen), and the program's arguments read from what Qt leaves of the
// command line once it has taken its own options ("-platform xcb").

#include <QApplication>

#include <string>
#include <vector>

namespace platform {

class ProgramApplication {
 public:
  // `argc` and `argv` are main's: Qt keeps them for the application's life.
  ProgramApplication(int& argc, char** argv);
  ProgramApplication(const ProgramApplication&) = delete;
  ProgramApplication& operator=(const ProgramApplication&) = delete;

  [[nodiscard]] QApplication& app() { return app_; }
  // The program's own arguments, its name left out.
  [[nodiscard]] const std::vector<std::string>& arguments() const { return arguments_; }

 private:
  QApplication app_;
  std::vector<std::string> arguments_;
};

}  // namespace platform
