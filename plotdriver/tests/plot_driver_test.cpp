#include "plotdriver/core/app/plot_driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "plotdriver/core/app/selection.hpp"
#include "plotdriver/core/device_config.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/tests/app_fixture.hpp"
#include "plotfiles/oskaio.hpp"
#include "plotfiles/tests/first_look.hpp"

namespace {

using namespace plotdriver::app;
using plotdriver::kit::ScriptedKit;
using plotdriver_testing::DriverFolder;

std::size_t count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// What part `part` of the status line said when the program made its first
// call that begins with `call` ("" when it had been told nothing).
std::string status_at(const std::vector<std::string>& calls, const std::string& call, int part) {
  const std::string told = "windowoutstatusbar " + std::to_string(part) + " ";
  std::string said;
  for (const std::string& c : calls) {
    if (c.starts_with(call)) return said;
    if (c.starts_with(told)) said = c.substr(told.size());
  }
  ADD_FAILURE() << "no call " << call;
  return said;
}

TEST(PlotDriverProgram, WithoutArgumentsTheMenuIsShownUntilExit) {
  DriverFolder folder;
  ScriptedKit kit;
  kit.menu(kItemExit);
  EXPECT_EQ(run_plot_driver(kit, {}, folder.dir.path()), 0);
  EXPECT_EQ(kit.title, "PLOT DRIVER: VERSION 5.03 - Feb. 2002 FILE - ");
  EXPECT_EQ(count(kit.calls, "windowopen1 PLOT DRIVER: VERSION 5.03 - Feb. 2002 FILE -  menu 30001"), 1U);
  EXPECT_EQ(kit.status_bar[2], kSelectRunmode);
  EXPECT_EQ(count(kit.calls, "windowclose"), 1U);
  EXPECT_TRUE(kit.boxes.empty());
}

// The logical-file service may end the program: it ends as EXIT ends it.
TEST(PlotDriverProgram, AStopOfTheFileServiceEndsTheProgramAsExitDoes) {
  DriverFolder folder;
  ScriptedKit kit;
  kit.happens([] { throw plotfiles::ServiceStop{}; });
  EXPECT_EQ(run_plot_driver(kit, {}, folder.dir.path()), 0);
  EXPECT_TRUE(kit.script_done());
  EXPECT_EQ(count(kit.calls, "windowclose"), 1U);
  EXPECT_TRUE(kit.boxes.empty());
}

// The message names the device file it looked for, with its whole path, also
// when the program runs in the folder it was started from.
TEST(PlotDriverProgram, WithoutTheScreenDeviceFilePreviewNamesItAndTheMenuComesBack) {
  for (const bool own_folder : {false, true}) {
    SCOPED_TRACE(own_folder ? "the folder it was started from" : "a folder given");
    DriverFolder folder;
    std::filesystem::remove(folder.dir.file("PREV.CFG"));
    if (own_folder) std::filesystem::current_path(folder.dir.path());
    ScriptedKit kit;
    kit.menu(kItemPreview);
    kit.close_request();
    EXPECT_EQ(run_plot_driver(kit, {}, own_folder ? std::string() : folder.dir.path()), 0);
    EXPECT_EQ(kit.boxes, std::vector<std::string>{std::string(plotdriver::kConfigMissing) + ": " +
                                                  folder.dir.file("PREV.CFG")});
    EXPECT_EQ(count(kit.calls, "windowoutstatusbar 2 " + std::string(kSelectRunmode)), 2U);
    std::filesystem::current_path("/");
  }
}

// The default-device file is swapped for a folder as soon as the program
// has looked at it (the trace names it): what is read is what that look
// found, and the start-up goes on.
TEST(PlotDriverProgram, TheDefaultDeviceFileReadIsTheOneItsOpenFound) {
  DriverFolder folder;
  plotdriver_testing::TestSession t(folder);
  ASSERT_TRUE(t.initialised);
  plotfiles_testing::OnFirstLook swap("PLTDRV.CFG", [&] {
    std::filesystem::remove(folder.dir.file("PLTDRV.CFG"));
    std::filesystem::create_directory(folder.dir.file("PLTDRV.CFG"));
  });
  t.io.set_trace(true);
  t.io.set_console(swap);
  EXPECT_TRUE(read_default_device(t.s));
  EXPECT_TRUE(std::filesystem::is_directory(folder.dir.file("PLTDRV.CFG"))) << "the program looked at the file";
  EXPECT_TRUE(t.kit.boxes.empty());
}

TEST(PlotDriverProgram, APlotNameOpensTheSelectionWithTheSetAndDrawingChosen) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  ScriptedKit kit;
  kit.user_presses(101, 24);  // cancel the selection: back to the menu
  kit.menu(kItemExit);
  EXPECT_EQ(run_plot_driver(kit, {"kpTEST", "1"}, folder.dir.path()), 0);
  EXPECT_EQ(kit.field(101, 22).selected, 1);
  EXPECT_TRUE(kit.field(101, 101).checked);
  EXPECT_EQ(count(kit.calls, "wdialogshow 101 -1 -1 0 modeless"), 1U);
  EXPECT_EQ(kit.title, "PLOT DRIVER: VERSION 5.03 - Feb. 2002 file - KPTEST");
}

TEST(PlotDriverProgram, AnAreaListDrawsAtOnceWithoutMenuOrDialogsAndEndsWithThePreview) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  ScriptedKit kit;
  kit.key(13);
  kit.menu(60008);
  EXPECT_EQ(run_plot_driver(kit, {"kpTEST", "1", "1"}, folder.dir.path()), 0);
  EXPECT_TRUE(kit.script_done());
  EXPECT_EQ(count(kit.calls, "windowopen1 PLOT DRIVER: VERSION 5.03 - Feb. 2002 FILE - KPTEST menu 0"), 1U);
  for (const std::string& call : kit.calls) EXPECT_FALSE(call.starts_with("wdialogshow")) << call;
  bool line = false;
  for (const auto& item : kit.display)
    line = line || (item.kind == plotdriver::kit::DisplayItem::Kind::Line && item.x1 == 0 && item.x2 == 420);
  EXPECT_TRUE(line);
  // The screen's picture is kept in memory: the work folder gets no file.
  EXPECT_TRUE(std::filesystem::is_empty(folder.dir.file("work")));
  for (const std::string& call : kit.calls) EXPECT_FALSE(call.starts_with("igrsaveimage")) << call;
}

TEST(PlotDriverProgram, APlotNameThatIsAPathIsAMissingSet) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  std::filesystem::create_directory(folder.dir.file("plots/x"));
  std::filesystem::copy_file(folder.plots() + "KPTEST.HDR", folder.plots() + "x/KP.HDR");
  ScriptedKit kit;
  // Asked for on the command line, the drawing not drawn ends the run as a failure.
  EXPECT_EQ(run_plot_driver(kit, {"x/KP", "1", "1"}, folder.dir.path()), 1);
  EXPECT_EQ(kit.boxes, std::vector<std::string>{std::string(kPlotFileNotFound) + ": " + folder.plots() + "X/KP.HDR"});
  EXPECT_TRUE(kit.script_done());
  for (const std::string& call : kit.calls) EXPECT_FALSE(call.starts_with("igrsaveimage")) << call;
}

// PLOT from the menu: the first set's drawing 3 with all its areas, the
// printer dialog confirmed, the "sent" dialog ended by its timer.
void script_plot_from_menu(ScriptedKit& kit) {
  kit.menu(kItemPlot);
  kit.user_ticks(101, 103, true);
  kit.user_ticks(101, 211, true);
  kit.user_presses(101, 23);
  kit.user_presses(102, 23);
  kit.queue({plotdriver::kit::MessageKind::TimerExpired});
}

TEST(PlotDriverProgram, PlotFromTheMenuPrintsAndEndsAfterTheSentDialog) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  ScriptedKit kit;
  script_plot_from_menu(kit);
  kit.menu(kItemExit);
  EXPECT_EQ(run_plot_driver(kit, {}, folder.dir.path()), 0);
  EXPECT_TRUE(kit.script_done());
  EXPECT_EQ(kit.pages(), 1);
  EXPECT_EQ(count(kit.calls, "wmessagetimer 5000"), 1U);
  EXPECT_EQ(count(kit.calls, "igrhardcopy S"), 1U);
  EXPECT_FALSE(kit.printing());
}

// The status line says the plot has gone to the print manager once the
// printer dialog has been left with Print, never while it is up, and not
// at all when it is cancelled.
TEST(PlotDriverProgram, ThePrintManagerIsNamedOnlyAfterPrintIsPressed) {
  const std::string sent = "windowoutstatusbar 2 Plot file sent to Print Manager - Please wait";
  for (const bool accepted : {true, false}) {
    SCOPED_TRACE(accepted ? "Print pressed" : "printer dialog cancelled");
    DriverFolder folder;
    ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
    ScriptedKit kit;
    kit.answer_printer_setup(accepted);
    kit.menu(kItemPlot);
    kit.user_ticks(101, 103, true);
    kit.user_ticks(101, 211, true);
    kit.user_presses(101, 23);
    kit.user_presses(102, 23);
    if (accepted) kit.queue({plotdriver::kit::MessageKind::TimerExpired});
    kit.menu(kItemExit);
    EXPECT_EQ(run_plot_driver(kit, {}, folder.dir.path()), 0);
    EXPECT_TRUE(kit.script_done());
    const auto printer = std::find(kit.calls.begin(), kit.calls.end(),
                                   std::string("whardcopyoptions ") + (accepted ? "accepted" : "cancelled"));
    ASSERT_NE(printer, kit.calls.end());
    EXPECT_EQ(std::count(kit.calls.begin(), printer, sent), 0) << "told before the printer dialog was left";
    EXPECT_EQ(std::count(printer, kit.calls.end(), sent), accepted ? 1 : 0);
  }
}

// A print into a file that could not be written says so when the hard copy
// ends (the file is then as it was).
TEST(PlotDriverProgram, APrintThatDoesNotReachItsFileSaysWhy) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  ScriptedKit kit;
  script_plot_from_menu(kit);
  kit.hardcopy_fails("/prints/KPTEST.pdf: No space left on device");
  kit.menu(kItemExit);
  EXPECT_EQ(run_plot_driver(kit, {}, folder.dir.path()), 0);
  EXPECT_TRUE(kit.script_done());
  EXPECT_EQ(kit.boxes, std::vector<std::string>{"CAN NOT WRITE /prints/KPTEST.pdf: No space left on device"});
}

// TRANSFER to DXF from the menu: the first set's drawing 1 with all its
// areas into `file`, then EXIT; first OK with nothing ticked when asked.
void script_dxf_transfer(ScriptedKit& kit, const std::string& file, bool ok_with_nothing_ticked = false) {
  kit.wdialogload(105);
  kit.menu(40002);  // DXF
  if (ok_with_nothing_ticked) kit.user_presses(101, 23);
  kit.user_ticks(101, 101, true);
  kit.user_ticks(101, 211, true);
  kit.user_presses(101, 23);
  kit.user_types(105, 11, file);
  kit.user_presses(105, 23);
  kit.menu(kItemExit);
}

// OK in the selection dialog with no drawing ticked says what to tick and
// brings the dialog back; with a drawing and its areas ticked there, the
// transfer goes on, and the status line names the whole file written.
TEST(PlotDriverProgram, ASelectionWithoutADrawingIsRefusedAndTheDialogComesBack) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  const std::string out = folder.dir.file("work/KPTEST.DXF");
  ScriptedKit kit;
  script_dxf_transfer(kit, out, true);
  EXPECT_EQ(run_plot_driver(kit, {}, folder.dir.path()), 0);
  EXPECT_TRUE(kit.script_done());
  EXPECT_EQ(kit.boxes, std::vector<std::string>{std::string(plotdriver::kIllegalDrawingOrArea)});
  EXPECT_EQ(count(kit.calls, "wdialogshow 101 -1 -1 0 modeless"), 2U);
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_EQ(count(kit.calls, "windowoutstatusbar 1 DXF file written: " + out), 1U);
}

TEST(PlotDriverProgram, TransferWritesTheChosenDrawingToADeviceFileAndEndsTheRun) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  const std::string out = folder.dir.file("work/KPTEST.DXF");
  ScriptedKit kit;
  script_dxf_transfer(kit, out);
  EXPECT_EQ(run_plot_driver(kit, {}, folder.dir.path()), 0);
  EXPECT_TRUE(kit.script_done());
  EXPECT_TRUE(kit.boxes.empty()) << kit.boxes.front();
  const std::string dxf = testing_support::TempDir::read_file(out);
  EXPECT_NE(dxf.find("LINE"), std::string::npos);
  EXPECT_TRUE(dxf.ends_with("EOF\n")) << dxf.substr(dxf.size() > 40 ? dxf.size() - 40 : 0);
}

// A transfer of a damaged drawing onto the file an earlier transfer wrote:
// the reader's message is shown and the file stays as it was, with no
// temporary file beside it.
TEST(PlotDriverProgram, ATransferOfADamagedDrawingLeavesTheEarlierFileAsItWas) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  // Drawing 1: a line whose coordinate is no number, after the others.
  std::string area = testing_support::TempDir::read_file(folder.dir.file("plots/KPTEST.011"));
  ASSERT_FALSE(area.empty());
  area.insert(area.rfind('\n', area.size() - 2) + 1, "   9 101   1       10000    12A40000\n");
  folder.dir.write("plots/KPTEST.011", area);
  folder.dir.write("work/KPTEST.DXF", "EARLIER TRANSFER\n");
  ScriptedKit kit;
  script_dxf_transfer(kit, folder.dir.file("work/KPTEST.DXF"));
  EXPECT_EQ(run_plot_driver(kit, {}, folder.dir.path()), 0);
  EXPECT_TRUE(kit.script_done());
  EXPECT_EQ(kit.boxes, std::vector<std::string>{std::string(plotdriver::kInputFileCorrupt) + ": " +
                                                folder.dir.file("plots/KPTEST.011") +
                                                ", RECORD 4 (CODE 101): FIELD \"    12A40000\" AT COLUMN 25 IS NOT A "
                                                "NUMBER"});
  EXPECT_EQ(testing_support::TempDir::files_in(folder.dir.file("work")),
            (std::map<std::string, std::string>{{"KPTEST.DXF", "EARLIER TRANSFER\n"}}));
}

// The selection's prompt goes with its dialog. What a transfer wrote is
// told beside the prompt, the file by its whole name, until the user
// chooses again: the DELETE dialog asks alone. Once the set is deleted the
// title no longer names it.
TEST(PlotDriverProgram, TheFileWrittenIsToldUntilTheNextChoiceAndADeletedSetLeavesTheTitle) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  const std::string out = folder.dir.file("work/KPTEST.DXF");
  ScriptedKit kit;
  std::map<int, std::string> after_transfer, after_delete;
  std::string title_before;
  kit.wdialogload(105);
  kit.menu(40002);  // DXF
  kit.user_ticks(101, 101, true);
  kit.user_ticks(101, 211, true);
  kit.user_presses(101, 23);
  kit.user_types(105, 11, out);
  kit.user_presses(105, 23);
  kit.happens([&] {
    after_transfer = kit.status_bar;
    title_before = kit.title;
  });
  kit.menu(kItemDelete);
  kit.user_presses(107, 23);
  kit.happens([&] { after_delete = kit.status_bar; });
  kit.menu(kItemExit);
  EXPECT_EQ(run_plot_driver(kit, {}, folder.dir.path()), 0);
  ASSERT_TRUE(kit.script_done());
  EXPECT_TRUE(kit.boxes.empty()) << kit.boxes.front();

  // While the output file is asked for, the selection's prompt is gone.
  EXPECT_EQ(status_at(kit.calls, "wdialogshow 105", 2), "");
  EXPECT_EQ(after_transfer[1], "DXF file written: " + out);
  EXPECT_EQ(after_transfer[2], kSelectRunmode);
  EXPECT_EQ(status_at(kit.calls, "wdialogshow 107", 1), "");
  EXPECT_EQ(status_at(kit.calls, "wdialogshow 107", 2), kSelectForDeletion);
  EXPECT_FALSE(std::filesystem::exists(folder.plots() + "KPTEST.HDR"));
  EXPECT_EQ(title_before, "PLOT DRIVER: VERSION 5.03 - Feb. 2002 file - KPTEST");
  EXPECT_EQ(kit.title, "PLOT DRIVER: VERSION 5.03 - Feb. 2002 FILE - ");
  EXPECT_EQ(after_delete[1], "");
  EXPECT_EQ(after_delete[2], kSelectRunmode);
}

// Deleting a set that the title does not name leaves the title as it was.
TEST(PlotDriverProgram, TheTitleKeepsASetThatIsNotTheOneDeleted) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  ASSERT_EQ(folder.write_sets("open PLOTKPALSO\nheader 7 \"ALSO\"\ndrawing 1 0 420 297\n"
                              "area 1 0 1000 1000 0 0 0 420 0 297\nline 0 0 1 1\nendarea 1\nclose\n"),
            "");
  ScriptedKit kit;
  kit.user_presses(101, 24);  // the named set's selection cancelled
  kit.menu(kItemDelete);
  kit.user_selects(107, 22, 1);  // KPALSO, first of the list
  kit.user_presses(107, 23);
  kit.menu(kItemExit);
  EXPECT_EQ(run_plot_driver(kit, {"kpTEST", "1"}, folder.dir.path()), 0);
  ASSERT_TRUE(kit.script_done());
  EXPECT_FALSE(std::filesystem::exists(folder.plots() + "KPALSO.HDR"));
  EXPECT_TRUE(std::filesystem::exists(folder.plots() + "KPTEST.HDR"));
  EXPECT_EQ(kit.title, "PLOT DRIVER: VERSION 5.03 - Feb. 2002 file - KPTEST");
}

// "Set clear if new plot" is said while the overlay's set is chosen, and
// goes with the selection dialog, whether it was left by OK or CANCEL.
TEST(PlotDriverProgram, SetClearIsSaidOnlyWhileTheOverlayIsChosen) {
  for (const int button : {23, 24}) {
    SCOPED_TRACE(button == 23 ? "OK" : "CANCEL");
    DriverFolder folder;
    ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
    ScriptedKit kit;
    std::string choosing, in_preview, at_menu;
    kit.user_presses(101, 23);
    kit.key(13);
    kit.menu(60001);  // OVERLAY
    kit.happens([&] { choosing = kit.status_bar[1]; });
    kit.user_ticks(101, 101, true);
    kit.user_ticks(101, 211, true);
    kit.user_presses(101, button);
    if (button == 23) kit.key(13);
    kit.happens([&] { in_preview = kit.status_bar[1]; });
    kit.menu(60008);  // QUIT
    kit.happens([&] { at_menu = kit.status_bar[1]; });
    kit.menu(kItemExit);
    EXPECT_EQ(run_plot_driver(kit, {"kpTEST", "1"}, folder.dir.path()), 0);
    ASSERT_TRUE(kit.script_done());
    EXPECT_EQ(choosing, kSetClear);
    EXPECT_EQ(in_preview, "");
    EXPECT_EQ(at_menu, "");
  }
}

TEST(PlotDriverProgram, TheEleventhOverlayIsRefused) {
  DriverFolder folder;
  ASSERT_EQ(folder.write_sets(plotdriver_testing::kTestSet), "");
  ScriptedKit kit;
  kit.user_presses(101, 23);
  kit.key(13);
  for (int k = 0; k < 9; ++k) {
    kit.menu(60001);
    kit.user_ticks(101, 101, true);
    kit.user_ticks(101, 211, true);
    kit.user_presses(101, 23);
    kit.key(13);
  }
  kit.menu(60001);
  kit.menu(60008);
  kit.menu(kItemExit);
  EXPECT_EQ(run_plot_driver(kit, {"kpTEST", "1"}, folder.dir.path()), 0);
  EXPECT_TRUE(kit.script_done());
  EXPECT_EQ(kit.boxes, std::vector<std::string>{std::string(kNoMoreOverlays)});
}

}  // namespace
