// The kurvo program itself, run as the front end runs it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/tests/engine_support.hpp"
#include "engine/tests/output_test_host.hpp"

using namespace engine_test;
namespace fs = std::filesystem;

namespace {

// Bounds of a run that must not go on without end: a run still going after
// `seconds` is killed, a file growing past `file_blocks` blocks of 512 bytes
// ends it (0: no bound).
struct Bounds {
  int seconds = 0;
  long file_blocks = 0;
};

// Runs kurvo in `dir` with a shell line of arguments and typed input; the
// screen goes to screen.txt. Returns the exit code, -1 for a run ended by a
// signal.
int run_program(const TempDir& dir, const std::string& arguments, const std::string& typed = "",
                Bounds bounds = {}) {
  dir.write("typed.txt", typed);
  const std::string file_limit =
      bounds.file_blocks > 0 ? "ulimit -f " + std::to_string(bounds.file_blocks) + " && " : std::string();
  const std::string time_limit =
      bounds.seconds > 0 ? "timeout -s KILL " + std::to_string(bounds.seconds) + " " : std::string();
  const std::string line = "cd '" + dir.path() + "' && " + file_limit + "KURVO_APPS_DIR='" + dir.path() +
                           "fixed-folder' " + time_limit + "'" KURVO_BIN_DIR "/kurvo' " + arguments +
                           " <typed.txt >screen.txt 2>&1";
  const int status = std::system(line.c_str());
  return WIFEXITED(status) && !(bounds.seconds > 0 && WEXITSTATUS(status) == 128 + SIGKILL) ? WEXITSTATUS(status)
                                                                                            : -1;
}

}  // namespace

// The engine installed in a folder of its own (install/), started by hand
// from another folder (run/) with the fixed program folder apps/.
struct Installed {
  TempDir dir;
  Installed() {
    for (const char* folder : {"install", "run", "apps"}) {
      fs::create_directory(dir.file(folder));
      ::chmod(dir.file(folder).c_str(), 0755);
    }
    // A hard link keeps the test cheap; /proc/self/exe then names the link.
    std::error_code ec;
    fs::create_hard_link(KURVO_BIN_DIR "/kurvo", dir.file("install/kurvo"), ec);
    if (ec) fs::copy_file(KURVO_BIN_DIR "/kurvo", dir.file("install/kurvo"));
    prepare(dir);  // the work folder and the vehicles the settings name
    fs::remove(dir.file("KURVO.INI"));
    dir.write("run/j.dat", "$END\n");
  }
  [[nodiscard]] int run(const std::string& arguments) const {
    const std::string line = "cd '" + dir.file("run") + "' && KURVO_APPS_DIR='" + dir.file("apps") + "' '" +
                             dir.file("install/kurvo") + "' " + arguments + " </dev/null >screen.txt 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// KURVO.INI is looked for in the current folder, then the program folder,
// which follows the front end's rule: the engine's own installation folder,
// or the fixed folder when that holds a file use_c_apps or others could
// write to it; none when others could write to the fixed folder too. A
// settings file that is not the one to use is left empty, which would
// abandon the run; where no program folder may be used, both hold settings
// that would serve, and neither is read.
TEST(KurvoProgram, StartedFromAnotherFolderItFindsKurvoIniInTheProgramFolder) {
  struct Case {
    const char* name;
    const char* good;   // the folder whose KURVO.INI must be read; empty: none
    const char* empty;  // a folder with an empty KURVO.INI
    mode_t install_mode;
    mode_t apps_mode;
    bool marker;
  } cases[] = {
      {"installation", "install", "apps", 0755, 0755, false},
      {"use_c_apps", "apps", "install", 0755, 0755, true},
      {"others can write to the installation", "apps", "install", 0775, 0755, false},
      {"others can write to both", "", "", 0777, 0777, false},
      {"the current folder first", "run", "install", 0755, 0755, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Installed i;
    for (const char* folder : {c.good, c.empty}) {
      if (*folder != '\0') i.dir.write(std::string(folder) + "/KURVO.INI", folder == c.good ? kurvo_ini(i.dir) : "");
    }
    if (*c.good == '\0') {
      for (const char* folder : {"install", "apps"}) i.dir.write(std::string(folder) + "/KURVO.INI", kurvo_ini(i.dir));
    }
    if (c.marker) i.dir.write("install/use_c_apps", "");
    ::chmod(i.dir.file("install").c_str(), c.install_mode);
    ::chmod(i.dir.file("apps").c_str(), c.apps_mode);
    if (*c.good == '\0') {
      EXPECT_EQ(i.run("-Ij.dat -Ol.out -Xs.end"), 255) << i.dir.read("run/screen.txt");
      EXPECT_EQ(i.dir.read("run/s.end"), "  -1\nKPINIT: UNABLE TO OPEN INITIALISATION FILE KURVO.INI IN " +
                                             fs::canonical(i.dir.file("run")).string() + "/\n");
    } else {
      EXPECT_EQ(i.run("-Ij.dat -Ol.out -Xs.end"), 0) << i.dir.read("run/screen.txt");
      EXPECT_EQ(i.dir.read("run/s.end"), "   0\nKURVO: END OF RUN\n");
    }
  }
}

TEST(KurvoProgram, WithoutKurvoIniTheRunIsAbandonedNamingTheFileAndItsFolders) {
  Installed i;
  EXPECT_EQ(i.run("-Ij.dat -Ol.out -Xs.end"), 255);
  const std::string message = "KPINIT: UNABLE TO OPEN INITIALISATION FILE KURVO.INI IN " +
                              fs::canonical(i.dir.file("run")).string() + "/ OR " +
                              fs::canonical(i.dir.file("install")).string() + "/";
  EXPECT_NE(i.dir.read("run/screen.txt").find(message + "\nRUN ABANDONED\n"), std::string::npos)
      << i.dir.read("run/screen.txt");
  EXPECT_EQ(i.dir.read("run/s.end"), "  -1\n" + message + "\n");
}

TEST(KurvoProgram, RunControlFileRunWritesListingAndStatusAndRemovesTheWorkFile) {
  TempDir dir;
  prepare(dir);
  dir.write("KPRUN.DAT", "");
  EXPECT_EQ(run_program(dir, ""), 0);
  EXPECT_TRUE(dir.exists("KPOUT"));
  EXPECT_EQ(dir.read("KPOUT").rfind("DATE ", 0), 0u);
  EXPECT_EQ(dir.read("KPSTATUS.END"), "   0\nKURVO: END OF RUN\n");
  EXPECT_FALSE(dir.exists("work/KURVO.WRK"));
}

// The listing and the status file are written beside a temporary file of
// their own; names up to the folder's limit of 255 bytes are still written.
TEST(KurvoProgram, ListingAndStatusFileOfTheLongestNamesAreWritten) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "$END\n");
  const std::string listing(255, 'l');
  const std::string status = std::string(242, 's') + ".END";
  EXPECT_EQ(run_program(dir, "-Ij.dat -O" + listing + " -X" + status), 0) << dir.read("screen.txt");
  EXPECT_EQ(dir.read(listing).rfind("DATE ", 0), 0u);
  EXPECT_EQ(dir.read(status), "   0\nKURVO: END OF RUN\n");
}

TEST(KurvoProgram, CommandModeReadsTypedCommandsAndShowsHelp) {
  TempDir dir;
  prepare(dir);
  dir.write("HELP.TXT", "* engine help\nSCALE n   drawing scale 1:n\n");
  EXPECT_EQ(run_program(dir, "-K -Ol.out", "SCALE 500\nH\n$END\n"), 0);
  const std::string screen = dir.read("screen.txt");
  EXPECT_NE(screen.find("ZELVO is in COMMAND mode"), std::string::npos) << screen;
  EXPECT_NE(screen.find("ENTER CMD: "), std::string::npos);
  EXPECT_NE(screen.find("\nSCALE n   drawing scale 1:n\n"), std::string::npos);
  EXPECT_NE(dir.read("l.out").find("***** SCALE 500"), std::string::npos);
}

TEST(KurvoProgram, ListingOnAFullDiskEndsTheRunAsAbandoned) {
  // /dev/full takes the open and refuses every write, as a full disk does.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "$JOB Full disk\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\nPRINT\n$END\n");
  EXPECT_EQ(run_program(dir, "-Ij.dat -O/dev/full -Xs.end"), 255);
  const std::string message = "UNABLE TO WRITE OUTPUT FILE /dev/full: No space left on device";
  EXPECT_NE(dir.read("screen.txt").find(message + "\nRUN ABANDONED\n"), std::string::npos) << dir.read("screen.txt");
  EXPECT_EQ(dir.read("s.end"), "  -1\n" + message + "\n");
}

// A bearing of any size is brought within one turn at once: a CAD drawing of
// a path started at a far bearing is written, and the run ends. (A run takes
// well under a second; the bound only keeps a hang from holding the suite.)
TEST(KurvoProgram, ACadDrawingAtAFarBearingIsWritten) {
  TempDir dir;
  prepare(dir);
  for (const std::string bearing : {"1000000000000", "10000000000000000"}) {
    for (const std::string file : {"FAR.DXF", "FAR.SCR", "FAR.LSP", "FAR.CRD"}) {
      SCOPED_TRACE(file + " at " + bearing);
      dir.write("far.job", "$JOB Far bearing\nPLOT/FILE " + file + "\nSTART/POSITION 0 0 " + bearing +
                               "\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\n"
                               "PLOT/SWEPT/PATH\n$END\n");
      fs::remove(dir.file(file));
      EXPECT_EQ(run_program(dir, "-Ifar.job -Ofar.out -Xfar.end", "", {.seconds = 300}), 0) << dir.read("screen.txt");
      EXPECT_TRUE(dir.exists(file));
    }
  }
}

// Only the work one command asks for is bounded, never the road. Radii and
// tangents of real roads are computed and drawn to the end: the two point
// paths of each turn are polylines of a vertex a step, the start included
// (an arc of radius R through E radians in round(R E) steps of about a
// metre, the tangent in steps of a metre; a template's tangents are three
// lengths of the vehicle, 27 steps). A path or template of more than 50000
// steps is refused, counted, before anything is computed, and the run
// writes next to nothing. No file of any run may grow past the bound given
// (512-byte blocks); the bytes each run leaves are shown.
TEST(KurvoProgram, RoadsOfAnySizeAreDrawnAndOnlyARunawayComputationIsRefused) {
  const struct {
    const char* what;
    const char* commands;
    const char* point_paths;  // how the polyline vertex counts of a job that runs end
    const char* refusal;      // the listing line of a refused job
    long file_blocks;
  } cases[] = {
      {"radius 1500 m over 10 degrees", "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 1500 10 0\nPLOT/SWEPT/PATH\n",
       " 263, 263]\n", nullptr, 80000},
      {"a 15 m curve with a 5000 m tangent", "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 5000\nPLOT/SWEPT/PATH\n",
       " 5025, 5025]\n", nullptr, 80000},
      {"radius 5000 m over 20 degrees", "STEERING/PATH 1 L 0.6\nSTEERING/SEGMENT -5000 20 0\nPLOT/SWEPT/PATH\n",
       " 1746, 1746]\n", nullptr, 80000},
      {"template of radius 1200 m", "TEMPLATE 1200 0.6\n",
       " 656, 1284, 1912, 2540, 3169, 3797, 656, 1284, 1912, 2540, 3169, 3797]\n", nullptr, 80000},
      {"radius 1e8 m", "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 100000000 90 10\nPLOT/SWEPT/PATH\n", nullptr,
       "ERROR: PATH OF 157079636 STEPS > 50000", 128},
      {"a tangent of 1e7 m", "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10000000\nPLOT/SWEPT/PATH\n", nullptr,
       "ERROR: PATH OF 10000024 STEPS > 50000", 128},
      {"template of radius 1e22 m", "TEMPLATE 10000000000000000000000 0.6\n", nullptr,
       "ERROR: TEMPLATE OF MORE THAN 1000000000000 STEPS > 50000", 128},
      {"radius 3e38 m, whose arc is longer than a number",
       "STEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 300000000000000000000000000000000000000 90 10\nPLOT/SWEPT/PATH\n",
       nullptr, "ERROR: PATH OF MORE THAN 1000000000000 STEPS > 50000", 128},

  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    prepare(dir);
    dir.write("road.job", std::string("$JOB Road\nPLOT/FILE ROAD.DXF\nSTANDARD/VEHICLE SU\n") + c.commands + "$END\n");
    const int rejected = c.refusal != nullptr ? 1 : 0;
    EXPECT_EQ(run_program(dir, "-Iroad.job -Oroad.out -Xroad.end", "", {.seconds = 600, .file_blocks = c.file_blocks}),
              rejected)
        << dir.read("screen.txt");
    EXPECT_EQ(dir.read("road.end"), "   " + std::to_string(rejected) + "\nKURVO: END OF RUN\n");
    std::size_t bytes = 0;
    for (const auto& [name, content] : TempDir::files_in(dir.path()))
      if (name != "road.job" && name != "typed.txt" && name != "KURVO.INI" && name != "VEHICLES.STD")
        bytes += content.size();
    std::cout << c.what << ": " << bytes << " bytes written\n";
    if (c.refusal != nullptr) {
      EXPECT_NE(dir.read("road.out").find(std::string("\n") + c.refusal + "\n"), std::string::npos)
          << dir.read("road.out");
      EXPECT_EQ(dir.read("screen.txt").find("VEHICLE PROCESSED"), std::string::npos);
      EXPECT_LT(bytes, 16384u);
      continue;
    }
    EXPECT_NE(dir.read("screen.txt").find("VEHICLE PROCESSED"), std::string::npos) << dir.read("screen.txt");
    if (!testing_support::ezdxf_available()) continue;
    const std::string summary = testing_support::dxf_summary(dir, dir.file("ROAD.DXF"));
    EXPECT_EQ(summary.rfind("AC1009 0 [", 0), 0u) << summary;
    EXPECT_TRUE(summary.ends_with(c.point_paths)) << summary;
  }
}

// The engine splits its command line at blanks. An argument holding a blank
// would become two items, its second part run as the job; it is refused, the
// run abandoned before any job is read.
TEST(KurvoProgram, AnArgumentHoldingABlankIsRefusedAndNoJobRuns) {
  TempDir dir;
  prepare(dir);
  dir.write("my job.job", "$JOB MINE\n$END\n");
  dir.write("job.job", "$JOB OTHER\n$END\n");
  for (const std::string argument : {"-Imy job.job", "my job.job", "-SRoad job.job", "-Ob.out job.job"}) {
    SCOPED_TRACE(argument);
    dir.write("b.end", "   0\nKURVO: END OF RUN\n");  // an earlier run's
    EXPECT_EQ(run_program(dir, "-Ob.out '" + argument + "' -Xb.end"), 255) << dir.read("screen.txt");
    const std::string message =
        "KPINIT: BLANK IN COMMAND LINE ITEM \"" + argument + "\": write ? for each blank";
    EXPECT_NE(dir.read("screen.txt").find(message + "\nRUN ABANDONED\n"), std::string::npos) << dir.read("screen.txt");
    EXPECT_EQ(dir.read("b.end"), "  -1\n" + message + "\n");
    EXPECT_FALSE(dir.exists("b.out"));
  }
}

// A job written with CR line ends (or mixed ones), from a file or typed at
// the console, runs as the same job written with LF line ends.
TEST(KurvoProgram, EveryLineEndEndsARecord) {
  const std::vector<std::string> lines = {"$JOB Line ends",        "PLOT/FILE ENDS.DXF",         "SCALE 250",
                                          "STANDARD/VEHICLE SU",   "STEERING/PATH 1 R 0.6",      "STEERING/SEGMENT 15 90 10",
                                          "PRINT",                 "PLOT/SWEPT/PATH",            "$END"};
  const auto job_with = [&lines](const std::vector<std::string>& ends) {
    std::string job;
    for (std::size_t i = 0; i < lines.size(); ++i) job += lines[i] + ends[i % ends.size()];
    return job;
  };
  TempDir dir;
  prepare(dir);
  dir.write("lf.job", job_with({"\n"}));
  ASSERT_EQ(run_program(dir, "-Ilf.job -Olf.out -Xlf.end"), 0) << dir.read("screen.txt");
  const std::string drawing = dir.read("ENDS.DXF");
  ASSERT_FALSE(drawing.empty());
  const struct {
    const char* what;
    std::vector<std::string> ends;
  } cases[] = {{"CR", {"\r"}}, {"CR LF", {"\r\n"}}, {"mixed", {"\r", "\n", "\r\n", "\r"}}};
  for (const auto& c : cases) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (typed ? " typed" : " in a file"));
      fs::remove(dir.file("ENDS.DXF"));
      dir.write("ends.job", job_with(c.ends));
      const int code = typed ? run_program(dir, "-K -Oends.out -Xends.end", job_with(c.ends))
                             : run_program(dir, "-Iends.job -Oends.out -Xends.end");
      EXPECT_EQ(code, 0) << dir.read("screen.txt");
      EXPECT_EQ(dir.read("ends.end"), "   0\nKURVO: END OF RUN\n");
      EXPECT_TRUE(dir.read("ENDS.DXF") == drawing) << "not the drawing of the job with LF line ends";
    }
  }
}

// A listing that cannot be opened abandons the run, the reason after its name.
TEST(KurvoProgram, AListingThatCannotBeOpenedIsNamedWithTheReason) {
  TempDir dir;
  prepare(dir);
  dir.write("j.dat", "$END\n");
  fs::create_directory(dir.file("folder"));
  const struct {
    const char* listing;
    const char* reason;
  } cases[] = {{"folder", "Is a directory"}, {"nofolder/l.out", "No such file or directory"}};
  for (const auto& c : cases) {
    EXPECT_EQ(run_program(dir, std::string("-Ij.dat -O") + c.listing + " -Xs.end"), 255) << c.listing;
    EXPECT_EQ(dir.read("s.end"),
              std::string("  -1\nKPINIT: UNABLE TO OPEN OUTPUT FILE ") + c.listing + ": " + c.reason + "\n");
  }
}

// Wrong input in a job, a vehicle file or KURVO.INI, run as the front end
// runs it: refused (counted, or the run abandoned) or warned, naming what is
// wrong, with the exit code that counts it.
TEST(KurvoProgram, WrongInputIsSaidWithTheExitCodeThatCountsIt) {
  const std::string car = "CAR\nVEHICLE/IDENT C\nVEHICLE/TYPE 1 0.8 0.1\n";
  const std::string unit = "VEHICLE/UNIT 0.9 1.05 0.9 4.9 0 3.4 0 0 0 9000 0 0 0 900 0 0 0 60\n";
  const struct {
    const char* what;
    std::string vehicles;  // my.cus
    std::string job;
    int exit_code;
    std::string said;  // on the screen, and in the listing unless the run ends at start-up
    const char* scale = "250";  // the default scale of KURVO.INI
  } cases[] = {
      {"a sheet of negative size", "", "STATIONERY 1 -840 -594 0 0 0 250 4 2 25 1\n$END\n", 1,
       "ERROR: SHEET SIZE (MM) <= 0: -840 X -594"},
      {"a default scale of -5", "", "$END\n", 255, "DEFAULT PLOT SCALE -5 < 0.01 (I13)", "-5"},
      {"a one-unit vehicle followed by a trailer's unit", car + unit + unit, "SV FILE my.cus\nSV CAR\n$END\n", 255,
       "THE VEHICLES FILE IS CORRUPT AT RECORD - LINE 5 OF my.cus, VEHICLE CAR: VEHICLE/TYPE GIVES 1 UNIT, A FURTHER "
       "VEHICLE/UNIT FOLLOWS"},
      {"a negative front overhang", car + "VEHICLE/UNIT -0.9 1.05 0.9 4.9 0 3.4 0 0 0 9000 0 0 0 900 0 0 0 60\n",
       "SV FILE my.cus\nSV CAR\n$END\n", 0, "WARNING: PARAMETER FO < 0 - LINE 4 OF my.cus, VEHICLE CAR, UNIT 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    prepare(dir);
    std::string ini = kurvo_ini(dir);
    ini.replace(ini.find("Scale = 250"), 11, std::string("Scale = ") + c.scale);
    dir.write("KURVO.INI", ini);
    dir.write("my.cus", c.vehicles);
    dir.write("j.dat", c.job);
    EXPECT_EQ(run_program(dir, "-Ij.dat -Ol.out -Xs.end"), c.exit_code);
    EXPECT_NE(dir.read("screen.txt").find(c.said), std::string::npos) << dir.read("screen.txt");
    if (dir.exists("l.out")) {
      EXPECT_NE(dir.read("l.out").find(c.said), std::string::npos);
    } else {
      EXPECT_NE(dir.read("s.end").find(c.said), std::string::npos);
    }
  }
}
