#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "tools/dwgdump/dwgdump.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kStandardFile = std::string(KURVO_SOURCE_DIR) + "/engine/data/VEHICLES.STD";

struct Outcome {
  int status;
  std::string out;
};

// Runs the command through the shell, standard error with standard output.
Outcome run(const std::string& command) {
  Outcome r{-1, {}};
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The named number attributes of every element of the SVG text that starts
// with `start`.
std::vector<std::vector<double>> elements(const std::string& svg, const std::string& start,
                                          const std::vector<std::string>& names) {
  std::vector<std::vector<double>> out;
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    const std::string element = svg.substr(at, svg.find('>', at) - at);
    std::vector<double> values;
    for (const std::string& n : names) {
      const std::size_t v = element.find(" " + n + "=\"");
      values.push_back(v == std::string::npos ? NAN : std::strtod(element.c_str() + v + n.size() + 3, nullptr));
    }
    out.push_back(values);
  }
  return out;
}


std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

TEST(Dwgdump, PrintsUnitTypesReferenceDistancesEdgesAndBoardCalls) {
  const Outcome r = run(std::string(DWGDUMP_PROGRAM) +
                    " --vehicle 'DKP=0.9,DT=0.35;FO=1.2,w=1.25,Tr=1.25,LR=6,LT=0.5,LA=3.5;"
                    "FO=1,w=1.25,Tr=1.25,LR=9,LT=0.8,LA=6,DA1=1.5;FO=1,w=1.25,Tr=1.25,LR=12,LT=0,LA=9'");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(lines_starting(r.out, "TYPE "),
            (std::vector<std::string>{"TYPE 1 2 SemiTruck", "TYPE 2 4 BCoupler", "TYPE 3 5 SemiTrailer"}));
  EXPECT_EQ(lines_starting(r.out, "REF "), (std::vector<std::string>{"REF 1 3.5000", "REF 2 6.7500", "REF 3 9.0000"}));
  EXPECT_EQ(lines_starting(r.out, "BOARD "),
            (std::vector<std::string>{
                "BOARD unit 1 DrgBrdInitialize MarkDragPoints=1 DrawingData ShowWholeDrawing DimensionDwg RefreshDrawingBoard",
                "BOARD unit 2 DrgBrdInitialize MarkDragPoints=1 DrawingData ShowWholeDrawing DimensionDwg RefreshDrawingBoard",
                "BOARD unit 3 DrgBrdInitialize MarkDragPoints=1 DrawingData ShowWholeDrawing DimensionDwg RefreshDrawingBoard",
                "BOARD vehicle MarkDragPoints=0 DrawingData RefreshDrawingBoard"}));
  // Unit 1's front wheel is the first arc of its outline list.
  const std::string outline = r.out.substr(r.out.find("LIST 1 1 UnitOutlineEdges\n"));
  EXPECT_EQ(lines_starting(outline, "ARC ").at(0), "ARC 0.0000 0.0000 0.6000 6.2832 0.0000");
  // The vehicle board has one untagged dimension: the overall length.
  const std::string vehicle_board = r.out.substr(r.out.find("BOARD vehicle"));
  EXPECT_EQ(lines_starting(vehicle_board, "DIM - "),
            (std::vector<std::string>{"DIM - -6.2000 -7.0500 8.3000 -7.0500 1.0500 -7.0500 14.500 1 0 0"}));
}

TEST(Dwgdump, DimensionTextsFollowTheUsersNumberFormat) {
  const std::string command = std::string(DWGDUMP_PROGRAM) +
                              " --vehicle 'DKP=0.9,DT=0.35;FO=1.5,w=1.25,Tr=1.25,LA=5,LR=8,LT=6.5'";
  const std::string length_line = "DIM - -1.5000 -2.0500 8.0000 -2.0500 3.2500 -2.0500 ";
  EXPECT_NE(run("LC_ALL=de_DE.UTF-8 " + command).out.find(length_line + "9,500 1 0 0"), std::string::npos);
  EXPECT_NE(run("LC_ALL=C " + command).out.find(length_line + "9.500 1 0 0"), std::string::npos);
}

TEST(Dwgdump, RefusesWhatItCannotDraw) {
  const std::string program = DWGDUMP_PROGRAM;
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"--vehicle ';FO=1,XX=2'", 2, "unknown unit value: XX=2"},
      {"--vehicle 'FO=1;LA=5'", 2, "unknown vehicle value: FO=1"},
      {"--vehicle ';LA=five'", 2, "not a number: LA=five"},
      {"--cus " + quoted(kStandardFile) + " --name NO-SUCH", 1, "no vehicle \"NO-SUCH\""},
      {"--cus " + quoted(kStandardFile), 2, "usage:"},
      {"--vehicle ';LA=5' --cus " + quoted(kStandardFile) + " --name P", 2, "usage:"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(program + " " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

// Every standard vehicle drawn as the vehicle board shows it, kept as a
// picture: the wheels stand where the file puts the axles, in the side view
// and again in the plan view below it.
TEST(Dwgdump, SvgOfEveryStandardVehicle) {
  fecore::VehicleListObject list;
  fecore::StderrMessageUi ui;
  fecore::StderrStatusLine status;
  bool unexpected = false;
  fecore::LoadVehicleFile(kStandardFile, list, fecore::kStandardList, unexpected, ui, status);
  ASSERT_GE(list.NoOfStdVehicles(), 7);
  const fs::path dir = fs::path(KURVO_ARTIFACTS_DIR);
  fs::create_directories(dir);

  std::string pictures;
  for (int v = 1; v <= list.NoOfStdVehicles(); ++v) {
    const fecore::VehicleObject& vehicle = *list.StdVehicle(v);
    const std::string name = vehicle.VehicleName();
    const fs::path out = dir / (name + ".svg");
    const Outcome r = run(std::string(DWGDUMP_PROGRAM) + " --cus " + quoted(kStandardFile) + " --name " + quoted(name) +
                      " --svg " + quoted(out.string()));
    ASSERT_EQ(r.status, 0) << name << "\n" << r.out;
    pictures += ' ';
    pictures += quoted(out.string());

    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string svg = ss.str();

    // Where the file puts the axles: unit 1 from its steer axle, each later
    // unit from the towing point of the unit ahead; the side view from x = -5.
    std::vector<double> axles;
    double offset = -5.0;
    for (int u = 1; u <= vehicle.NoofVehicleUnits(); ++u) {
      const fecore::VehicleUnitObject& unit = *vehicle.VehicleUnit(u);
      if (u == 1) axles.push_back(offset);
      double x = offset + unit.LA();
      axles.push_back(x);
      for (double da : {unit.DA1(), unit.DA2(), unit.DA3()}) {
        x += da;
        if (da > 0) axles.push_back(x);
      }
      offset += unit.LT();
    }

    std::vector<std::vector<double>> segments = elements(svg, "<line class=\"edge\"", {"x1", "y1", "x2", "y2"});
    std::vector<double> wheels;
    for (const auto& c : elements(svg, "<circle class=\"edge\"", {"cx", "cy", "r"})) {
      wheels.push_back(c[0]);
      EXPECT_EQ(c[1], 0.0) << name;  // on the side view's axle line
      EXPECT_EQ(c[2], 0.6) << name;
    }
    ASSERT_EQ(wheels.size(), axles.size()) << name;
    for (std::size_t i = 0; i < axles.size(); ++i) {
      EXPECT_NEAR(wheels[i], axles[i], 1e-4) << name << " axle " << i + 1;
      // A tyre in the plan view, its front edge 0.6 ahead of the axle, below
      // the side view's ground line (SVG y grows downwards).
      bool tyre = false;
      for (const auto& s : segments) {
        if (std::abs(s[0] - (axles[i] - 0.6)) < 1e-4 && s[2] == s[0] && s[1] > 2.0) tyre = true;
      }
      EXPECT_TRUE(tyre) << name << " axle " << i + 1;
    }
  }
  // Every picture is well-formed XML to an independent reader.
  const Outcome xml = run(
      "python3 -c 'import sys, xml.etree.ElementTree as E\nfor f in sys.argv[1:]: E.parse(f)'" + pictures);
  EXPECT_EQ(xml.status, 0) << xml.out;
}

}  // namespace
