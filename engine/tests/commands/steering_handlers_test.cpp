// The path and plot command handlers on an engine of their own: what they
// report, what they change in the job state, and the order in which they call
// the computation and the drawing steps, recorded by a test double.

#include "engine/commands/command_handlers.hpp"

#include "engine/engine.hpp"
#include "engine/drawing/plot_report.hpp"
#include "engine/commands/steering_commands.hpp"
#include "engine/tests/engine_support.hpp"
#include "engine/tests/recording_services.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using engine_test::Calls;
using engine_test::RecordingServices;
using engine_test::shown;

// Command numbers of the command table.
constexpr int kPSP = 29, kSP = 30, kSS = 31, kTP = 32, kPP = 34, kInterval = 16;

// One engine with its listing and screen in memory, fed command by command
// as the command loop would feed it.
struct Bench {
  engine::EngineOptions options;
  engine::MemoryConsole console;
  engine::Listing listing{engine::Listing::InMemory{}};
  platform::FixedClock clock{engine_test::kRunMoment};
  RecordingServices services;
  engine::Engine run{options, console, listing, clock, services};

  Bench() {
    EXPECT_TRUE(listing.open("l.out"));
    run.job.PLOTX = 840;
    run.job.PLOTY = 594;
    run.job.SCALN = 250;
    run.job.SCFAC = 4;
  }

  void command(int no, void (*handler)(engine::Engine&)) {
    run.cmd.PREVNO = run.cmd.CMDNO;
    run.cmd.CMDNO = no;
    handler(run);
  }
  void command(int no, void (*handler)(engine::Engine&), std::initializer_list<float> numbers) {
    run.cmd.PREVNO = run.cmd.CMDNO;
    run.cmd.CMDNO = no;
    std::size_t i = 0;
    for (const float n : numbers) run.cmd.RPAR[i++] = n;
    handler(run);
  }
  void command(int no, void (*handler)(engine::Engine&), std::initializer_list<const char*> words) {
    run.cmd.PREVNO = run.cmd.CMDNO;
    run.cmd.CMDNO = no;
    std::size_t i = 0;
    for (const char* w : words) run.cmd.APAR[i++] = w;
    handler(run);
  }
  void complete_path() {
    command(kSP, engine::steering_path_command, {"1", "R", "0.6"});
    command(kSS, engine::steering_segment_command, {20.0f, 90.0f, 10.0f});
    ASSERT_TRUE(run.job.path.PATHOK);
  }
  void open_plot_file() { run.job.PLTOPN = true; }
  const std::string& screen() const { return console.screen(); }
  // The listing's lines: each record without its carriage-control character.
  std::vector<std::string> listed() const { return engine_test::lines_of(listing.captured()); }
};

// A record as a listing or screen line shows it, without its carriage control.
const Calls kDrawing = {"PSTART", "DRAWPATH", "OUTLINES", "PCOLOR 25 3 1", "PLABEL", "PTCODES",
                        "PLTPTS", "PENDA"};

Calls joined(std::initializer_list<Calls> parts) {
  Calls all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(PathHandlers, PlotSweptPathComputesWhenNeededThenDrawsInOrder) {
  Bench b;
  b.complete_path();
  b.open_plot_file();
  b.command(kPSP, engine::plot_swept_path_command);
  EXPECT_EQ(b.services.calls,
            joined({{"SWPATH untabulated", "AUTOSHEET 0", "DEFPENS"}, kDrawing}));
  EXPECT_EQ(b.run.job.NERR, 0);

  // Computed already: drawn again without computing.
  b.services.calls.clear();
  b.command(kPSP, engine::plot_swept_path_command);
  EXPECT_EQ(b.services.calls, joined({{"AUTOSHEET 0", "DEFPENS"}, kDrawing}));
}

TEST(PathHandlers, DefaultStationeryIsListedAsAStationeryCommand) {
  Bench b;
  b.complete_path();
  b.open_plot_file();
  b.command(kPSP, engine::plot_swept_path_command);
  // Origin on the sheet: (0 - -10) x 4 mm and (0 - -5) x 4 mm.
  EXPECT_EQ(b.listed(),
            (std::vector<std::string>{"", shown(engine::kNoStationery),
                                      shown(engine::default_stationery_record(400, 300, 40, 20, 0, 250))}));
  EXPECT_EQ(b.screen().find("STATIONERY"), std::string::npos);

  Bench cad;
  cad.services.sheet_is_default_stationery = false;
  cad.complete_path();
  cad.open_plot_file();
  cad.command(kPSP, engine::plot_swept_path_command);
  EXPECT_EQ(cad.listing.captured().find("STATIONERY"), std::string::npos);
  EXPECT_EQ(cad.services.calls.back(), "PENDA");

  // A CAD drawing is not held against the plotter.
  Bench large;
  large.services.sheet_is_default_stationery = false;
  large.services.sheet_x = 2000;
  large.complete_path();
  large.open_plot_file();
  large.command(kPSP, engine::plot_swept_path_command);
  EXPECT_EQ(large.run.job.NERR, 0);
  EXPECT_EQ(large.services.calls.back(), "PENDA");
}

TEST(PathHandlers, DefaultSheetLargerThanThePlotterIsRefusedAndNothingDrawn) {
  for (const auto& [x, y] : {std::pair{841.0f, 300.0f}, std::pair{400.0f, 595.0f}}) {
    Bench b;
    b.services.sheet_x = x;
    b.services.sheet_y = y;
    b.complete_path();
    b.open_plot_file();
    b.command(kPSP, engine::plot_swept_path_command);
    EXPECT_EQ(b.services.calls, (Calls{"SWPATH untabulated", "AUTOSHEET 0", "DEFPENS"}));
    EXPECT_EQ(b.run.job.NERR, 1);
    const std::string refusal = engine::drawing_will_not_fit_record(x, y, 840, 594);
    const std::vector<std::string> listed = b.listed();
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[listed.size() - 2], "");
    EXPECT_EQ(listed.back(), shown(refusal));
    EXPECT_EQ(b.screen(), "\n" + shown(refusal));
  }
}

TEST(PathHandlers, StationeryInForceIsDrawnOnAsItStands) {
  Bench b;
  b.complete_path();
  b.open_plot_file();
  b.run.job.STATON = true;
  b.run.job.DRWX = 1000;  // the user's sheet is theirs to choose
  b.run.job.PEN2 = 7;
  b.run.job.INK2 = 2;
  b.command(kPSP, engine::plot_swept_path_command);
  EXPECT_EQ(b.services.calls, (Calls{"SWPATH untabulated", "PSTART", "DRAWPATH", "OUTLINES",
                                     "PCOLOR 7 2 1", "PLABEL", "PTCODES", "PLTPTS", "PENDA"}));
  EXPECT_EQ(b.listing.captured().find("STATIONERY"), std::string::npos);
}

TEST(PathHandlers, UnreadableWorkFileStopsTheDrawingAfterTheOutlinesReportIt) {
  Bench b;
  b.services.work_file_unreadable = true;
  b.complete_path();
  b.open_plot_file();
  b.command(kPSP, engine::plot_swept_path_command);
  EXPECT_EQ(b.services.calls, (Calls{"SWPATH untabulated", "AUTOSHEET 0", "DEFPENS", "PSTART",
                                     "DRAWPATH", "OUTLINES", "PENDA"}));
  EXPECT_EQ(b.run.job.NERR, 1);
}

TEST(PathHandlers, PlotPointsDrawsTheCodesGivenWithoutChoosingThem) {
  Bench b;
  b.run.job.vehicle.NUNITS = 2;
  b.complete_path();
  b.open_plot_file();
  b.command(kPP, engine::plot_points_command, {"l", "R", "both", "N", "x", "B"});
  EXPECT_EQ(b.services.calls,
            (Calls{"SWPATH untabulated", "AUTOSHEET 0", "DEFPENS", "PSTART", "DRAWPATH",
                   "OUTLINES", "PCOLOR 25 3 1", "PLABEL", "PLTPTS l R both N x B", "PENDA"}));
}

TEST(PathHandlers, PlotCommandsNeedAnOpenPlotFile) {
  Bench b;
  b.complete_path();
  b.command(kPSP, engine::plot_swept_path_command);
  b.command(kPP, engine::plot_points_command);
  b.command(kTP, engine::template_command, {15.0f, 0.5f});
  EXPECT_TRUE(b.services.calls.empty());
  EXPECT_EQ(b.run.job.NERR, 3);
  EXPECT_EQ(b.listed(), std::vector<std::string>(3, shown(engine::kPlotFileNotOpened)));
  EXPECT_TRUE(b.run.job.path.SPOK == false && b.run.job.path.RAD[1] == 20.0f);
}

TEST(PathHandlers, NothingIsDrawnWhenTheComputationFails) {
  Bench b;
  b.open_plot_file();
  b.command(kPSP, engine::plot_swept_path_command);  // no path: the computation refuses
  EXPECT_EQ(b.services.calls, Calls{"SWPATH untabulated"});
}

TEST(PathHandlers, TemplateComputesItsTurnsOnceAndDrawsThem) {
  Bench b;
  b.open_plot_file();
  b.run.job.vehicle.VEHLEN = 12;
  b.command(kTP, engine::template_command, {15.0f, 0.5f});
  EXPECT_EQ(b.services.calls,
            joined({{"SWPATH untabulated template", "AUTOSHEET 15", "DEFPENS"}, kDrawing}));
  EXPECT_TRUE(b.run.job.DONE);
  EXPECT_TRUE(b.run.job.path.TMPL);
  EXPECT_FALSE(b.run.job.path.PATHOK);

  // The same template again, and a plot of it, are drawn without computing.
  b.services.calls.clear();
  b.command(kTP, engine::template_command, {15.0005f, 0.5005f});
  b.command(kPSP, engine::plot_swept_path_command);
  EXPECT_EQ(b.services.calls, joined({{"AUTOSHEET 15", "DEFPENS"}, kDrawing,
                                      {"AUTOSHEET 15", "DEFPENS"}, kDrawing}));

  // Another friction is another template.
  b.services.calls.clear();
  b.command(kTP, engine::template_command, {15.0f, 0.4f});
  EXPECT_EQ(b.services.calls.front(), "SWPATH untabulated template");
  EXPECT_EQ(b.run.job.NERR, 0);
}

TEST(PathHandlers, RefusedOrFailedTemplateDrawsNothing) {
  Bench b;
  b.open_plot_file();
  b.command(kTP, engine::template_command, {15.0f, 0.01f});
  EXPECT_EQ(b.listed(), std::vector<std::string>{shown(engine::kFrictionNotPositive)});
  EXPECT_EQ(b.run.job.NERR, 1);
  EXPECT_TRUE(b.services.calls.empty());

  b.services.computation_fails = true;
  b.command(kTP, engine::template_command, {15.0f, 0.5f});
  EXPECT_EQ(b.services.calls, Calls{"SWPATH untabulated template"});
  EXPECT_FALSE(b.run.job.DONE);
  EXPECT_FALSE(b.run.job.path.PATHOK);
}

TEST(PathHandlers, RefusedTemplateLeavesTheTemplateBeforeItToBeRedrawnAsATemplate) {
  Bench b;
  b.open_plot_file();
  b.run.job.vehicle.VEHLEN = 12;
  b.command(kTP, engine::template_command, {15.0f, 0.5f});
  ASSERT_TRUE(b.run.job.path.TMPL);

  // Refused for its friction: the template computed before stays what is drawn.
  b.services.calls.clear();
  b.command(kTP, engine::template_command, {20.0f, 0.0f});
  EXPECT_EQ(b.run.job.NERR, 1);
  EXPECT_TRUE(b.run.job.path.TMPL);
  EXPECT_FALSE(b.run.job.path.PATHOK);
  b.command(kPSP, engine::plot_swept_path_command);
  EXPECT_EQ(b.services.calls, joined({{"AUTOSHEET 15", "DEFPENS"}, kDrawing}));
}

TEST(PathHandlers, CompletionIsShownOnTheScreenOnlyAtTheKeyboard) {
  for (const bool keyboard : {true, false}) {
    Bench b;
    b.run.job.CMDMOD = keyboard;
    b.command(kSP, engine::steering_path_command, {"2", "R", "0.6"});
    b.command(kSS, engine::steering_segment_command, {20.0f, 90.0f, 10.0f});
    EXPECT_EQ(b.screen().find(shown(engine::kPathDefinitionComplete)), std::string::npos);
    b.command(kSS, engine::steering_segment_command, {-20.0f, 90.0f, 10.0f});
    const auto at = b.screen().find(shown(engine::kPathDefinitionComplete));
    EXPECT_EQ(at != std::string::npos, keyboard);
    EXPECT_EQ(b.listing.captured().find(shown(engine::kPathDefinitionComplete)), std::string::npos);
    EXPECT_EQ(b.run.job.NERR, 0);
  }
}

TEST(PathHandlers, PathCommandsUndoTheComputationAndSteeringPathTheTolerances) {
  Bench b;
  b.complete_path();
  b.run.job.DONE = true;
  b.run.job.tol.TOL1 = 0.5f;
  b.run.job.tol.TOL7 = false;
  b.command(kSP, engine::steering_path_command, {"0", "R", "0.6"});  // refused
  EXPECT_FALSE(b.run.job.DONE);
  EXPECT_EQ(b.run.job.tol.TOL1, engine::Tolerances{}.TOL1);
  EXPECT_TRUE(b.run.job.tol.TOL7);
  EXPECT_EQ(b.run.job.NERR, 1);

  for (auto handler : {engine::steering_segment_command, engine::interval_command}) {
    b.run.job.DONE = true;
    b.command(handler == engine::interval_command ? kInterval : kSS, handler, {1.0f, 1.0f, 1.0f});
    EXPECT_FALSE(b.run.job.DONE);
  }
}

}  // namespace
