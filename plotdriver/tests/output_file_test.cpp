#include "plotdriver/core/output_file.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/tests/temp_dir.hpp"

namespace {

using plotdriver::OutputFile;
using testing_support::TempDir;

// What a folder holds after the steps: each file with its bytes.
std::map<std::string, std::string> after(const TempDir& dir) { return TempDir::files_in(dir.path()); }

TEST(OutputFile, TheFileTakesTheDrawingsOnlyWhenTheyAreComplete) {
  TempDir dir;
  const std::string name = dir.file("KPTEST.PS");
  dir.write("KPTEST.PS", "OLD\n");
  OutputFile out;
  std::string why;
  ASSERT_TRUE(out.open(name, why)) << why;
  out.stream() << "PAGE 1\n";
  out.stream().flush();
  EXPECT_EQ(TempDir::read_file(name), "OLD\n");  // still the old file while the drawing goes on
  ASSERT_TRUE(out.complete(why)) << why;
  EXPECT_EQ(after(dir), (std::map<std::string, std::string>{{"KPTEST.PS", "PAGE 1\n"}}));
}

// A later drawing into a complete file adds to it when it is complete in its
// turn; dropped, it leaves the file as the earlier drawings left it. Either
// way no temporary file is left.
TEST(OutputFile, LaterDrawingsAddToTheCompleteFileOrLeaveIt) {
  const struct {
    bool complete;
    const char* file;
  } cases[] = {{true, "PAGE 1\nPAGE 2\n"}, {false, "PAGE 1\n"}};
  for (const auto& c : cases) {
    TempDir dir;
    const std::string name = dir.file("KPTEST.PS");
    OutputFile out;
    std::string why;
    ASSERT_TRUE(out.open(name, why)) << why;
    out.stream() << "PAGE 1\n";
    ASSERT_TRUE(out.complete(why)) << why;
    ASSERT_TRUE(out.resume(why)) << why;
    out.stream() << "PAGE 2\n";
    if (c.complete) {
      ASSERT_TRUE(out.close(why)) << why;
    } else {
      out.abandon();
      EXPECT_FALSE(out.is_open());
    }
    EXPECT_EQ(after(dir), (std::map<std::string, std::string>{{"KPTEST.PS", c.file}})) << c.complete;
  }
}

TEST(OutputFile, AnAbandonedFileLeavesTheOldOneAndNoTemporaryFile) {
  TempDir dir;
  dir.write("KPTEST.DXF", "OLD\n");
  OutputFile out;
  std::string why;
  ASSERT_TRUE(out.open(dir.file("KPTEST.DXF"), why)) << why;
  out.stream() << std::string(100000, 'x');
  out.abandon();
  EXPECT_EQ(after(dir), (std::map<std::string, std::string>{{"KPTEST.DXF", "OLD\n"}}));
  // The stream takes nothing once the file is closed.
  out.stream() << "more";
  EXPECT_FALSE(out.stream().good());
}

TEST(OutputFile, AFolderOrAMissingFolderCannotBeOpenedAndSaysWhy) {
  TempDir dir;
  OutputFile out;
  std::string why;
  EXPECT_FALSE(out.open(dir.path(), why));
  EXPECT_EQ(why, "Is a directory");
  EXPECT_FALSE(out.open(dir.file("missing/KPTEST.PS"), why));
  EXPECT_EQ(why, "No such file or directory");
  EXPECT_FALSE(out.is_open());
}

// A device takes what is written as it goes; a write it refuses is reported
// with the system's reason.
TEST(OutputFile, ADeviceIsWrittenAsItGoesAndItsFailureSaysWhy) {
  OutputFile out;
  std::string why;
  ASSERT_TRUE(out.open("/dev/full", why)) << why;
  out.stream() << "PAGE 1\n";
  EXPECT_FALSE(out.complete(why));
  EXPECT_EQ(why, "No space left on device");
  EXPECT_FALSE(out.is_open());
}

// Whether an output is written as it goes (a device, a pipe, one of the
// caller's streams) or put in place when complete is told by what the name
// opened, not by a look at the name before: /dev/stdout, which the caller
// pointed at a file, takes every drawing as it comes, however the name
// looks.
TEST(OutputFile, WhatTheNameOpenedDecidesHowItIsWritten) {
  TempDir dir;
  const int saved = ::dup(1);
  ASSERT_GE(saved, 0);
  const int file = ::open(dir.file("screen.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::dup2(file, 1), 1);
  ::close(file);
  bool done = false;
  std::string why;
  {
    OutputFile out;
    done = out.open("/dev/stdout", why) && (out.stream() << "PAGE 1\n", out.complete(why)) && out.resume(why) &&
           (out.stream() << "PAGE 2\n", out.close(why));
  }
  ::dup2(saved, 1);
  ::close(saved);
  EXPECT_TRUE(done) << why;
  EXPECT_EQ(dir.read("screen.out"), "PAGE 1\nPAGE 2\n");
}

}  // namespace
