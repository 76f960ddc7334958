// What pdtool says of a set the reader did not find, against a header that
// changes under its name.

#include "tools/pdtool/no_set.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "plotfiles/fields.hpp"
#include "plotfiles/tests/first_look.hpp"
#include "plotfiles/tests/test_program.hpp"

namespace {

// The header is swapped for a pipe as soon as the program has looked at it
// (the trace names it): what is said is what that look found.
TEST(NoSet, WhatIsSaidOfTheHeaderIsWhatItsOneOpenFound) {
  plotfiles_testing::Program p(plotfiles::BuildProfile::PlotDriver);
  ASSERT_EQ(p.init("", 1), plotfiles::OskaioStatus::Done);
  ASSERT_EQ(p.io.set_plot(plotfiles::format_a("PLOTKPTEST", 24)), plotfiles::OskaioStatus::Done);
  p.dir.write("plots/KPTEST.HDR", "");
  const std::string header = p.dir.file("plots/KPTEST.HDR");
  plotfiles_testing::OnFirstLook swap("KPTEST.HDR", [&] {
    std::filesystem::remove(header);
    ASSERT_EQ(::mkfifo(header.c_str(), 0600), 0);
  });
  p.io.set_trace(true);
  p.io.set_console(swap);
  const std::string why = pdtool::why_no_set(p.io, "PLOTKPTEST");
  EXPECT_TRUE(why.starts_with("PLOT-FILE SET NOT READ: ITS HEADER ")) << why;
  EXPECT_TRUE(why.ends_with("KPTEST.HDR IS EMPTY")) << why;
}

}  // namespace
