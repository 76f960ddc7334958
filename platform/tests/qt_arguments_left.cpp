// Writes to standard output the arguments QApplication leaves of its
// command line, each followed by a NUL: what Qt 6 itself takes as its own
// options, for the tests that compare platform::split_command_line with it.

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  for (int i = 1; i < argc; ++i) {
    std::fputs(argv[i], stdout);
    std::fputc('\0', stdout);
  }
  return 0;
}
