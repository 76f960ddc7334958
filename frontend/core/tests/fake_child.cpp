// Writes numbered lines for the program runner's tests:
//   fecore_fake_child [--lines N] [--width W] [--stderr] [--crlf] [--exit CODE]
// Line i (from 1) is "L<i>" padded with "x" to W characters.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  long lines = 0;
  long width = 10;
  int code = 0;
  FILE* out = stdout;
  const char* end = "\n";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc) lines = std::atol(argv[++i]);
    else if (std::strcmp(argv[i], "--width") == 0 && i + 1 < argc) width = std::atol(argv[++i]);
    else if (std::strcmp(argv[i], "--exit") == 0 && i + 1 < argc) code = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--stderr") == 0) out = stderr;
    else if (std::strcmp(argv[i], "--crlf") == 0) end = "\r\n";
  }
  for (long i = 1; i <= lines; ++i) {
    std::string line(1, 'L');
    line += std::to_string(i);
    if (static_cast<long>(line.size()) < width) line.append(static_cast<std::size_t>(width) - line.size(), 'x');
    std::fputs(line.c_str(), out);
    std::fputs(end, out);
  }
  return code;
}
