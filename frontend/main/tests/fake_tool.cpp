// Stands in for the engine, the launcher and the text editor in the main
// window's tests. What it does is chosen through the environment:
//   FAKE_TOOL_LOG=<file>    appends "program=", "cwd=", "stdin=" and one
//                           "arg=" line per argument, then "end"
//   FAKE_TOOL_LINES=<n>     prints n numbered lines of 40 characters
//   FAKE_TOOL_WAIT=<fifo>   then, printing nothing, waits until a line can
//                           be read from the named pipe (a minute at most),
//                           and prints "let go: " and the line
//   FAKE_TOOL_WRITE=<file>  writes a short file of that name, or, with
//   FAKE_TOOL_WRITE_FROM=<file>, a copy of that file
//   FAKE_TOOL_EXIT=<n>      ends with exit code n (else 0)
// The log is written last, so that a test that sees "end" sees everything.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string link_target(const char* link) {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink(link, buf, sizeof buf - 1);
  return n < 0 ? std::string("?") : std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* lines = std::getenv("FAKE_TOOL_LINES")) {
    const long n = std::atol(lines);
    for (long i = 1; i <= n; ++i) std::printf("line %6ld of the stand-in's output .....\n", i);
    std::fflush(stdout);
  }
  if (const char* fifo = std::getenv("FAKE_TOOL_WAIT")) {
    // Open for reading and writing, the pipe's opening waits for nobody;
    // the test's writer finds a reader there.
    const int fd = ::open(fifo, O_RDWR | O_CLOEXEC);
    std::string line;
    pollfd in{fd, POLLIN, 0};
    char c = 0;
    while (fd >= 0 && ::poll(&in, 1, 60000) == 1 && ::read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
    std::printf("let go: %s\n", line.c_str());
    std::fflush(stdout);
  }
  if (const char* file = std::getenv("FAKE_TOOL_WRITE")) {
    if (FILE* f = std::fopen(file, "w")) {
      if (const char* from = std::getenv("FAKE_TOOL_WRITE_FROM")) {
        if (FILE* in = std::fopen(from, "r")) {
          char buf[4096];
          for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) std::fwrite(buf, 1, n, f);
          std::fclose(in);
        }
      } else {
        std::fputs("written by the stand-in\n", f);
      }
      std::fclose(f);
    }
  }
  if (const char* log = std::getenv("FAKE_TOOL_LOG")) {
    std::string text = "program=" + std::string(argv[0]) + "\n";
    char cwd[PATH_MAX];
    text += "cwd=" + std::string(::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "?") + "\n";
    text += "stdin=" + link_target("/proc/self/fd/0") + "\n";
    for (int i = 1; i < argc; ++i) text += "arg=" + std::string(argv[i]) + "\n";
    text += "end\n";
    if (FILE* f = std::fopen(log, "a")) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
  }
  if (const char* code = std::getenv("FAKE_TOOL_EXIT")) return std::atoi(code);
  return 0;
}
