// Spooling a device file: the program and its arguments reach the program
// as a list, whatever characters they hold, and a failure is reported.

#include "plotlib/devices/spool.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/temp_dir.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/oskaio.hpp"

namespace {

using plotfiles::OskaioStatus;

struct Spooler {
  plotfiles::CapturingSink sink;
  plotfiles::Oskaio io{plotfiles::BuildProfile::PlotDriver, sink};
  testing_support::TempDir dir;
};

TEST(Spooling, EachTextIsOneArgumentAndNoShellReadsIt) {
  for (const auto spool : {&plotlib::hp_spool, &plotlib::pspool}) {
    Spooler s;
    // A name a shell would split at its blank and cut at its semicolon.
    const std::string name = s.dir.file("PLOT 1;touch shell-ran");
    ASSERT_EQ(spool(s.io, "  touch ", "  " + name + "   ", ""), OskaioStatus::Done) << s.sink.text();
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(s.dir.file("PLOT")));
    EXPECT_TRUE(s.sink.lines.empty());
  }
}

TEST(Spooling, AProgramThatFailsOrIsMissingIsReported) {
  const struct {
    const char* program;
    const char* line;
  } cases[] = {
      {"false", "OSKAIO: I/O ERROR MODE=13 UNITNO=  0 FILNAM=false IOSTAT=     1"},
      {"no-such-spooler",
       "OSKAIO: I/O ERROR MODE=13 UNITNO=  0 FILNAM=no-such-spooler IOSTAT=     2 No such file or directory"},
  };
  for (const auto& c : cases) {
    Spooler s;
    EXPECT_EQ(plotlib::hp_spool(s.io, c.program, "a", "b"), OskaioStatus::Failed) << c.program;
    EXPECT_EQ(s.sink.lines, std::vector<std::string>{c.line});
  }
  Spooler s;
  EXPECT_EQ(plotlib::pspool(s.io, "   ", "touch", s.dir.file("x")), OskaioStatus::Failed);
  EXPECT_FALSE(std::filesystem::exists(s.dir.file("x")));
}

}  // namespace
