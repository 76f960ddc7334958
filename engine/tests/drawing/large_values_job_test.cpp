// Values at the edges of what a job may ask, run as jobs into every output
// kind: what the listing, the screen and each output file then hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"

using namespace engine_test;

namespace {

struct Kind {
  const char* name;      // the PLOT/FILE name
  const char* file;      // the file the label is looked for in (under plots/ for a set)
};

const Kind kKinds[] = {{"BIG.DXF", "BIG.DXF"},
                       {"BIG.SCR", "BIG.SCR"},
                       {"BIG.LSP", "BIG.LSP"},
                       {"BIG.CRD", "BIG.CRD"},
                       {"BIG", "plots/KPBIG.011"}};

std::string run_into(const TempDir& dir, const Kind& kind, const std::string& commands, Ran& ran) {
  prepare(dir);
  for (const char* f : {"plots", "sys"}) std::filesystem::create_directory(dir.file(f));
  dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
  dir.write("JOB.DAT", std::string("$JOB Big\nPLOT/FILE ") + kind.name + "\n" + commands + "$END\n");
  engine::EngineServices services;
  ran = run_kurvo(dir, {"-I" + dir.file("JOB.DAT"), "-O" + dir.file("JOB.LST"), "-X" + dir.file("STATUS")}, {},
                  &services);
  return dir.exists(kind.file) ? dir.read(kind.file) : std::string();
}

}  // namespace

// Each value against the listing's lines and the drawing label of every
// output kind: a radius or tangent past any computation is refused with the
// way under the bound and nothing is drawn; numbers too wide for their
// fields are written whole after a blank; a turn that steers the front
// wheels through 90 degrees or more is warned of (not counted). No output
// holds a field of asterisks.
TEST(LargeValues, ListingAndEveryOutputKindHoldTheValuesWhole) {
  const struct {
    const char* what;
    const char* commands;
    std::vector<std::string> listing;  // lines the listing holds, in order
    const char* label;                 // the segment's label line (MOSS apart); nullptr: nothing drawn
    const char* moss_label;
    int exit_code;
  } cases[] = {
      {"radius 3e38", "STANDARD/VEHICLE WB-15\nSTEERING/PATH 1 R 0.6\n"
                      "STEERING/SEGMENT 300000000000000000000000000000000000000 90 10\nPRINT\nPLOT/SWEPT/PATH\n",
       {"ERROR: PATH OF MORE THAN 1000000000000 STEPS > 50000",
        "A COARSER INTERVAL (UP TO 4 4) OR SHORTER ARCS AND TANGENTS BRING IT UNDER"},
       nullptr, nullptr, 2},

      // Scales at which the drawing fits the plotter of a plot-file set.
      {"left radius 10 km", "SCALE 2500\nSTANDARD/VEHICLE WB-15\nSTEERING/PATH 1 L 0.6\nSTEERING/SEGMENT -10000 5 20\nPRINT\n"
                            "PLOT/SWEPT/PATH\n",
       {"RADIUS =  -10000.00    ANGLE OF TURN =   5.0    EXIT TANGENT =   20.00    COEFFICIENT OF FRICTION = 0.60"},
       " -10000.0         5.0           20.00            0.60        1:2500",
       " -10000.0       5.0           20.00     0.60", 0},
      {"right radius 100 km", "SCALE 5000\nSTANDARD/VEHICLE P\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 100000 1 0\nPRINT\n"
                              "PLOT/SWEPT/PATH\n",
       {"RADIUS =  100000.00    ANGLE OF TURN =   1.0    EXIT TANGENT =    0.00    COEFFICIENT OF FRICTION = 0.60"},
       " 100000.0         1.0            0.00            0.60        1:5000",
       " 100000.0       1.0            0.00     0.60", 0},
      {"exit tangent 10 km", "SCALE 20000\nSTANDARD/VEHICLE P\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10000\nPRINT\n"
                             "PLOT/SWEPT/PATH\n",
       {"RADIUS =    15.00    ANGLE OF TURN =  90.0    EXIT TANGENT =  10000.00    COEFFICIENT OF FRICTION = 0.60",
        " 9999.0    0.000  -0.15 10023.46   1.80 10019.16 "},
       "   15.0        90.0        10000.00            0.60        1: 20000",
       "   15.0        90.0        10000.00     0.60", 0},
      {"scale 1:10000", "SCALE 10000\nSTANDARD/VEHICLE P\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 10\n"
                        "PLOT/SWEPT/PATH\n",
       {}, "   15.0        90.0           10.00            0.60        1: 10000",
       "   15.0        90.0           10.00     0.60", 0},
      {"SU on radius 4 through 180 degrees", "STANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 4 180 10\n"
                                             "PRINT\nPLOT/SWEPT/PATH\n",
       {"MAXIMUM STEERING ANGLES FOR PRIME MOVER:95.13DEG OUTSIDE,  112.66DEG INSIDE, AT POSITION 180.0DEG AROUND "
        "STEERING PATH",
        "WARNING: STEERING ANGLE >= 90 DEG IN SEGMENT  1; THE VEHICLE CANNOT TURN SO"},
       "    4.0       180.0           10.00            0.60        1: 250",
       "    4.0       180.0           10.00     0.60", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Kind& kind : kKinds) {
      SCOPED_TRACE(kind.name);
      TempDir dir;
      Ran ran;
      const std::string out = run_into(dir, kind, c.commands, ran);
      EXPECT_EQ(ran.result.exit_code, c.exit_code) << ran.screen;
      std::size_t from = 0;
      for (const std::string& line : c.listing) {
        const std::size_t at = ran.listing.find("\n" + line + "\n", from);
        EXPECT_NE(at, std::string::npos) << line << "\n" << ran.listing;
        if (at != std::string::npos) from = at + 1;
        // What the listing says of a refusal or a warning, the screen says too.
        if (line.starts_with("ERROR") || line.starts_with("WARNING")) {
          EXPECT_NE(ran.screen.find(line), std::string::npos) << ran.screen;
        }
      }
      std::string listing = ran.listing;
      // The listing's own marks: a command's echo and the stationery line, and the end of the run.
      for (const std::string mark : {"\n***** ", "***  PROGRAM  ZELVO: END OF RUN  ***"})
        for (std::size_t at; (at = listing.find(mark)) != std::string::npos;) listing.erase(at, mark.size());
      EXPECT_EQ(listing.find("**"), std::string::npos) << listing;
      if (c.label == nullptr) {
        EXPECT_EQ(out.find("RADIUS"), std::string::npos) << out;
        continue;
      }
      const std::string label = std::string(kind.name) == "BIG.CRD" ? c.moss_label : c.label;
      EXPECT_NE(out.find(label), std::string::npos) << label << "\n" << out.substr(0, 4000);
      EXPECT_EQ(out.find("**"), std::string::npos);
    }
  }
}
