#include "plotdriver/core/output_setup.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tests/text_lines.hpp"
#include "plotdriver/core/device_config.hpp"
#include "platform/tests/run_program.hpp"
#include "plotdriver/tests/device_run.hpp"
#include "plotfiles/tests/first_look.hpp"

namespace {

using plotdriver::DeviceFile;
using testing_support::TempDir;

const char* const kSet = R"(open PLOTKPTEST
header 7 "TEST SET"
drawing 1 0 420 297
area 1 0 1000 1000 0 0 0 200 0 297
pen 3 2 0 1 1
line 10 10 100 10 100 100
endarea 1
area 2 0 1000 1000 200 0 0 200 0 297
line 10 10 150 150
endarea 2
close
)";

const char* const kColours8 =
    "8\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 1 0\n1 0 1\n0 1 1\n0.5 0.5 0.5\n";

struct DeviceRun : plotdriver_testing::DeviceRun {
  DeviceRun() : plotdriver_testing::DeviceRun(kSet) {}
};

using testing_support::lines_of;

TEST(OutputSetUp, HpglTwoFileHasItsSetUpAreasInOrderAndItsCopies) {
  DeviceRun r;
  r.dir.write("HPC.CFG", std::string("out/\n27 3\n$%-12345X\nHP\nHPGL2\n") + kColours8);
  const std::string file = r.dir.file("KPTEST.HP");
  r.kit.user_types(104, plotdriver::kFieldFileName, file);
  r.kit.user_types(104, plotdriver::kFieldCopies, "3");
  r.kit.user_presses(104, plotdriver::kButtonOk);
  ASSERT_EQ(r.run("HPC", "1 0"), 0) << r.sink.text();
  EXPECT_EQ(r.kit.field(104, plotdriver::kFieldFileName).text, file);
  const std::string hp = TempDir::read_file(file);
  const auto lines = lines_of(hp);
  ASSERT_GE(lines.size(), 12U);
  EXPECT_EQ(lines[0], std::string(" \x1b%-12345X") + std::string(71, ' '));
  EXPECT_EQ(lines[1], std::string(" CT1;DT") + '\x03');
  EXPECT_EQ(lines[2], "NP8CR0,1,0,1,0,1");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("PC"); }), 8);
  auto at = [&](std::string_view start) {
    return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }) -
           lines.begin();
  };
  EXPECT_LT(at("PS"), at(" IP"));
  EXPECT_LT(at(" IP"), at(" SC"));
  // The two areas' windows in order.
  std::vector<std::size_t> windows;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].starts_with(" IW") && lines[k] != " IW;PU") windows.push_back(k);
  EXPECT_GE(windows.size(), 2U);
  EXPECT_TRUE(hp.ends_with("PUSP0PGRP2;\n")) << hp.substr(hp.size() > 80 ? hp.size() - 80 : 0);

  if (::access("/usr/bin/hp2xx", X_OK) != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "hp2xx is not installed";
    GTEST_SKIP() << "hp2xx is not installed (make deps)";
  }
  EXPECT_EQ(testing_support::run_program({"/usr/bin/hp2xx", "-q", "-m", "hpgl", "-f", r.dir.file("n.hp"), file},
                                         r.dir.file("hp2xx.out")),
            0);
  EXPECT_FALSE(TempDir::read_file(r.dir.file("n.hp")).empty());
}

TEST(OutputSetUp, TheDialogProposesTheOutputLineAndJobAndCancelWritesNothing) {
  DeviceRun r;
  r.dir.write("PSC.CFG", "/tmp/o/\nPOSTSCRIPT\n%!\nPSCRI\n0\n");
  r.kit.user_presses(103, plotdriver::kButtonCancel);
  int status = 5;
  plotdriver::oz_plot_config(r.plot_run, "PSC", r.outline, status);
  ASSERT_EQ(status, 0);
  status = 5;
  plotdriver::oz_plot(r.plot_run, r.outline, "1 0", r.newfile, status);
  EXPECT_EQ(status, 5);  // left as it was
  EXPECT_TRUE(r.driver.cancelled);
  EXPECT_EQ(r.kit.field(103, plotdriver::kFieldFileName).text, "/tmp/o/KPTEST.PS");
  EXPECT_FALSE(r.driver.output.is_open());
  EXPECT_EQ(r.sink.lines, std::vector<std::string>{});
}

// The device file is swapped for a folder as soon as the program has
// looked at it (the trace names it): the file read is the one that open
// found, never something else opened by the name afterwards.
TEST(OutputSetUp, TheDeviceFileReadIsTheOneItsOpenFound) {
  DeviceRun r;
  r.dir.write("PSC.CFG", "/tmp/o/\nPOSTSCRIPT\n%!\nPSCRI\n0\n");
  plotfiles_testing::OnFirstLook swap("PSC.CFG", [&] {
    std::filesystem::remove(r.dir.file("PSC.CFG"));
    std::filesystem::create_directory(r.dir.file("PSC.CFG"));
  });
  r.io.set_trace(true);
  r.io.set_console(swap);
  int status = 5;
  plotdriver::oz_plot_config(r.plot_run, "PSC", r.outline, status);
  EXPECT_EQ(status, 0) << r.sink.text();
  EXPECT_TRUE(r.outline.starts_with("/tmp/o/")) << r.outline;
  EXPECT_TRUE(std::filesystem::is_directory(r.dir.file("PSC.CFG"))) << "the program looked at the file";
  EXPECT_EQ(r.sink.lines, std::vector<std::string>{});
}

// A name of `length` characters in the test folder, its last part as long as it must be.
std::string name_of_length(const TempDir& dir, std::size_t length, std::string_view extension) {
  const std::string start = dir.file("");
  return start + std::string(length - start.size() - extension.size(), 'n') + std::string(extension);
}

// The typed output name is taken whole, also beyond the 120 characters of
// the old field: cut short it named another file, which the transfer then
// replaced. A name the system cannot open is refused with the reason.
TEST(OutputSetUp, TheOutputFileNameIsTakenWholeOrRefused) {
  // The refused name's last part is longer than any the system takes,
  // however long the scratch folder's name is.
  constexpr std::size_t kPastNameMax = 0;
  const struct {
    std::size_t length;
    bool written;
  } cases[] = {{119, true}, {120, true}, {121, true}, {200, true}, {kPastNameMax, false}};
  for (const auto& c : cases) {
    DeviceRun r;
    r.dir.write("PSC.CFG", "/tmp/o/\nPOSTSCRIPT\n%!\nPSCRI\n0\n");
    const std::size_t length = c.length == kPastNameMax ? r.dir.path().size() + NAME_MAX + 4 : c.length;
    const std::string name = name_of_length(r.dir, length, ".PS");
    ASSERT_EQ(name.size(), length);
    const std::string first_120 = name.substr(0, 120);
    if (length > 120) r.dir.write(first_120.substr(r.dir.path().size()), "the user's data\n");
    r.kit.user_types(103, plotdriver::kFieldFileName, name);
    r.kit.user_presses(103, plotdriver::kButtonOk);
    const int status = r.run("PSC", "1 0");
    if (length > 120) {
      EXPECT_EQ(TempDir::read_file(first_120), "the user's data\n") << length;
    }
    if (c.written) {
      EXPECT_EQ(status, 0) << length << ": " << r.sink.text();
      EXPECT_EQ(TempDir::read_file(name).rfind("%!", 0), 0u) << length;
      EXPECT_EQ(r.outline.substr(0, r.outline.find_last_not_of(' ') + 1), name) << length;
    } else {
      EXPECT_EQ(status, 1) << length;
      EXPECT_EQ(r.sink.text(), std::string(plotdriver::kCanNotOpen) + name.substr(0, 67) + ": File name too long\n");
    }
  }
}

// The device file's output line is the start of every proposed name: whole,
// however long, not its first 80 characters.
TEST(OutputSetUp, TheDialogProposesTheWholeOutputLine) {
  DeviceRun r;
  const std::string folder = "/plots/" + std::string(100, 'f') + "/";
  r.dir.write("PSC.CFG", folder + "\nPOSTSCRIPT\n%!\nPSCRI\n0\n");
  r.kit.user_presses(103, plotdriver::kButtonCancel);
  (void)r.run("PSC", "1 0");
  EXPECT_EQ(r.kit.field(103, plotdriver::kFieldFileName).text, folder + "KPTEST.PS");
}

// Each transfer configures its device afresh; the PostScript pages are
// still counted from the start of the program.
TEST(OutputSetUp, PostScriptPagesCountOnFromOneTransferToTheNext) {
  DeviceRun r;
  r.dir.write("PSC.CFG", "out/\nPOSTSCRIPT\n%!\nPSCRI\n0\n");
  const std::string first = r.dir.file("FIRST.PS"), second = r.dir.file("SECOND.PS");
  for (const std::string& file : {first, second}) {
    r.kit.user_types(103, plotdriver::kFieldFileName, file);
    r.kit.user_presses(103, plotdriver::kButtonOk);
    ASSERT_EQ(plotdriver::open_plot_set(r.driver, {r.io, r.sink}, "PLOTKPTEST"), plotdriver::ReaderStatus::Done);
    r.newfile = 1;
    ASSERT_EQ(r.run("PSC", "1 0"), 0) << r.sink.text();
  }
  const auto pages = [](const std::string& file) {
    std::vector<std::string> found;
    for (const std::string& line : lines_of(TempDir::read_file(file)))
      if (line.starts_with("%%Page:")) found.push_back(line);
    return found;
  };
  EXPECT_EQ(pages(first), std::vector<std::string>{"%%Page:   1"});
  EXPECT_EQ(pages(second), std::vector<std::string>{"%%Page:   2"});
}

TEST(OutputSetUp, DogsStyleFileOfCommentsOnlyGivesTheNewerVersion) {
  DeviceRun r;
  r.dir.write("DOGS.CFG", "out/\n0 59\n\nDOGS\n");
  r.dir.write("sys/DOGLINE.CFG", "* only a comment\n");
  const std::string file = r.dir.file("KPTEST.DOG");
  r.kit.user_types(106, plotdriver::kFieldFileName, file);
  r.kit.user_presses(106, plotdriver::kButtonOk);
  ASSERT_EQ(r.run("DOGS", "1 0"), 0) << r.sink.text();
  EXPECT_EQ(r.sink.lines, std::vector<std::string>{});
  EXPECT_NE(TempDir::read_file(file).find("4.3"), std::string::npos);
}

// A line-style file that is there but cannot be opened (here a folder of
// its name): the transfer stops, naming the file.
TEST(OutputSetUp, DogsStyleFileThatCannotBeOpenedIsNamed) {
  DeviceRun r;
  r.dir.write("DOGS.CFG", "out/\n0 59\n\nDOGS\n");
  std::filesystem::create_directory(r.dir.file("sys/DOGLINE.CFG"));
  const std::string file = r.dir.file("KPTEST.DOG");
  r.kit.user_types(106, plotdriver::kFieldFileName, file);
  r.kit.user_presses(106, plotdriver::kButtonOk);
  EXPECT_EQ(r.run("DOGS", "1 0"), 1);
  EXPECT_EQ(r.sink.lines, std::vector<std::string>{" INPUT FILE CORRUPT: THE DOGS LINE STYLE FILE " +
                                                   r.dir.file("sys/DOGLINE.CFG") + " CANNOT BE OPENED"});
}

TEST(DeviceFile, LinesGoWhereTheDeviceTakesThem) {
  std::vector<std::string> hpc{"C:/PLOTS/", "27 3", "$A$B C$D", "hp", "HPGL2 TEXT", "25"};
  for (int k = 0; k < 25; ++k) hpc.push_back("0.5 0.25 1");
  const DeviceFile f = plotdriver::read_device_file("HPC", hpc);
  EXPECT_EQ(f.output_line, "C:/PLOTS/" + std::string(111, ' '));
  EXPECT_EQ(f.escape, '\x1b');
  EXPECT_EQ(f.terminator, '\x03');
  EXPECT_EQ(f.init.substr(0, 8), "\x1b" "A\x1b" "B C$D");  // only before the first blank
  EXPECT_EQ(f.family, "HP   ");
  EXPECT_EQ(f.colours.size(), 20U);
  EXPECT_FLOAT_EQ(f.colours[19].green, 0.25F);
  // A count no whole number holds reads the whole table; a negative one none.
  hpc[5] = "1e300";
  EXPECT_EQ(plotdriver::read_device_file("HPC", hpc).colours.size(), 20U);
  hpc[5] = "-1e300";
  EXPECT_EQ(plotdriver::read_device_file("HPC", hpc).colours.size(), 0U);

  const DeviceFile bad_colour = plotdriver::read_device_file("PSC", {"o", "PS TEXT", "%!", "PSCRI", "3", "1 0 0",
                                                                     "0 X 0", "0 0 1"});
  EXPECT_EQ(bad_colour.colours.size(), 1U);
  const DeviceFile short_file = plotdriver::read_device_file("DXF", {"out", "0 59"});
  EXPECT_EQ(short_file.family, "DXF  ");
  EXPECT_EQ(short_file.init, std::string(80, ' '));
}

}  // namespace
