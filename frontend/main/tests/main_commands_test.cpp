// The main window's commands, driven without a display through scripted
// answers, with the stand-in program as engine, launcher and editor.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/main/cad/session_cad.hpp"
#include "frontend/main/main_commands.hpp"
#include "frontend/main/tests/test_bench.hpp"
#include "platform/tests/file_locks.hpp"

namespace femain {
namespace {

namespace fs = std::filesystem;
using fecore::Answer;
using fecore::Buttons;
using testing::Bench;
using testing::FakeOpener;
using testing_support::TempDir;

const std::string kStandardVehicles = std::string(KURVO_SOURCE_DIR) + "/engine/data/VEHICLES.STD";

// A file the test cannot make unwritable for root is taken from /proc.
std::string unwritable_file(const TempDir& dir) {
  if (::geteuid() == 0) return "/proc/sys/kernel/ostype";
  dir.write("locked.cus", "");
  ::chmod(dir.file("locked.cus").c_str(), 0444);
  return dir.file("locked.cus");
}
std::string unwritable_folder(const TempDir& dir) {
  if (::geteuid() == 0) return "/proc";
  fs::create_directories(dir.file("locked"));
  ::chmod(dir.file("locked").c_str(), 0555);
  return dir.file("locked");
}

// Opens the window's commands on a job loaded from `jobs/<name>`.
// The vehicle editor as a user closes it after adding a custom vehicle.
std::function<void(fecore::VehicleListObject&)> adding_vehicle(std::string name) {
  return [name](fecore::VehicleListObject& list) {
    list.AddCustomVehicle();
    fecore::VehicleObject& v = *list.CustomVehicle(list.NoOfCustomVehicles());
    v.SetVehicleName(name);
    v.SetVehicleIdentifier("Truck " + name);
    v.AddVehicleUnit();
    v.VehicleUnit(1)->SetLR(6.1);
  };
}

void load(Bench& b, MainCommands& m, const std::string& name, const std::string& plot = "SITE1") {
  fs::create_directories(b.dir.file("jobs"));
  b.dir.write("jobs/" + name, "plot " + plot + "\n");
  b.desktop.open_answers.push_back(b.dir.file("jobs/" + name));
  m.LoadJob();
}

TEST(Opening, RemovesTheLastRunsFilesAndLoadsTheVehicles) {
  Bench b;
  fs::copy_file(kStandardVehicles, b.settings.current.standard_vehicle_file, fs::copy_options::overwrite_existing);
  b.dir.write("Kurvo/WORK/kpout.out", "old listing");
  b.dir.write("Kurvo/WORK/status.log", "   0");
  b.dir.write("Kurvo/WORK/job.out", "listing of a named job");
  MainCommands m(b.services());
  m.Open();
  EXPECT_FALSE(fs::exists(b.work("kpout.out")));
  EXPECT_FALSE(fs::exists(b.work("status.log")));
  EXPECT_TRUE(fs::exists(b.work("job.out")));
  EXPECT_GT(m.GetVehicleList().NoOfStdVehicles(), 0);
  EXPECT_FALSE(m.GetVehicleList().DataChanged());
  EXPECT_EQ(b.status.texts.back(), " Welcome to Kurvo ");
  EXPECT_EQ(b.output.text(), "Welcome to Zelvo Way");
  EXPECT_EQ(m.Caption(), "Kurvo");
  EXPECT_TRUE(b.ui.shown.empty());
}

TEST(Opening, AnUnwritableCustomFileIsReportedAndNotLoaded) {
  Bench b;
  fs::copy_file(kStandardVehicles, b.settings.current.standard_vehicle_file, fs::copy_options::overwrite_existing);
  b.settings.current.custom_vehicle_file = unwritable_file(b.dir);
  MainCommands m(b.services());
  m.Open();
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text, "Unable to access : " + b.settings.current.custom_vehicle_file);
  EXPECT_EQ(b.ui.shown[0].title, "File Access Error");
  EXPECT_GT(m.GetVehicleList().NoOfStdVehicles(), 0);
  EXPECT_EQ(m.GetVehicleList().NoOfCustomVehicles(), 0);
}

TEST(Opening, WithoutAStandardFileNameTheWindowStillOpens) {
  Bench b;
  b.settings.current.standard_vehicle_file.clear();
  b.settings.current.user_work_folder = b.dir.file("missing/WORK");
  MainCommands m(b.services());
  m.Open();
  ASSERT_GE(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text,
            "No standard vehicles loaded. File containing standard vehicles has not been specified.");
  EXPECT_EQ(b.ui.shown[0].title, "Standard vehicle file not specified");
  EXPECT_EQ(b.output.text(), "Welcome to Zelvo Way");
}

TEST(RunKurvo, WithoutACommandFileNothingStarts) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  m.RunKurvo();
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text,
            "        No data filename has been supplied for input.           \r\n"
            "Open a job with File / Load, or make one with File / New and Edit / Kurvo data, then run it.");
  EXPECT_EQ(b.ui.shown[0].title, "Kurvo");
  EXPECT_FALSE(fs::exists(b.log()));
}

TEST(RunKurvo, StartsTheEngineInItsFolderAndKeepsTheEndOfALongOutput) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  load(b, m, "Street 1.dat");
  ::setenv("FAKE_TOOL_LINES", "2000", 1);
  m.RunKurvo();
  EXPECT_EQ(TempDir::read_file(b.log()),
            "program=" + b.dir.file("apps/kurvo") + "\ncwd=" + fs::canonical(b.dir.file("apps")).string() +
                "\nstdin=/dev/null\narg=-O" + b.work("Street?1.out") + "\narg=-X" + b.work("status.log") +
                "\narg=-I" + b.work("00000.tmp") + "\nend\n");
  const std::string& shown = b.output.text();
  EXPECT_LE(shown.size(), 50000u);
  EXPECT_GT(shown.size(), 49500u);
  const std::string last = "line   2000 of the stand-in's output .....\n";
  ASSERT_GE(shown.size(), last.size());
  EXPECT_EQ(shown.substr(shown.size() - last.size()), last);
  EXPECT_EQ(shown.rfind("line", 0), 0u) << "the cut leaves whole lines";

  ::setenv("FAKE_TOOL_LINES", "1", 1);
  m.RunKurvo();
  EXPECT_EQ(b.output.text().substr(b.output.length() - 2 * last.size()),
            last + "line      1 of the stand-in's output .....\n")
      << "a second run is added to what is shown";
}

// A run the engine did not end cleanly is told under its own output and in
// the status line; a clean run adds nothing.
TEST(RunKurvo, ARunThatRejectedCommandsOrWasAbandonedSaysSoAtItsEnd) {
  const struct {
    const char* exit_code;
    std::string status_file;
    std::string told;
  } cases[] = {
      {"5", "   5\nKURVO: END OF RUN\n", "The run ended with 5 rejected commands: see the listing."},
      {"255", "  -1\nKURVO.WRK: UNABLE TO OPEN WORK FILE\n", "The run was abandoned: KURVO.WRK: UNABLE TO OPEN WORK FILE"},
      {"0", "   0\nKURVO: END OF RUN\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exit_code);
    Bench b;
    MainCommands m(b.services());
    m.Open();
    load(b, m, "job.dat");
    b.dir.write("Kurvo/WORK/status.log", c.status_file);  // as the stand-in's run leaves it
    ::setenv("FAKE_TOOL_LINES", "2", 1);
    ::setenv("FAKE_TOOL_EXIT", c.exit_code, 1);
    const std::size_t before = b.output.text().size();
    m.RunKurvo();
    ::unsetenv("FAKE_TOOL_EXIT");
    const std::string engine = "line      1 of the stand-in's output .....\nline      2 of the stand-in's output .....\n";
    EXPECT_EQ(b.output.text().substr(before), engine + c.told + (c.told.empty() ? "" : "\n"));
    ASSERT_FALSE(b.status.texts.empty());
    EXPECT_EQ(b.status.texts.back(), c.told);
    EXPECT_TRUE(b.ui.shown.empty()) << b.ui.shown[0].text;
  }
}

// The end of a run names the whole file of each file it wrote: the job's
// CAD file in the data folder, its plot-file set in the plot folder; a file
// the run left as it was is not named.
TEST(RunKurvo, TheEndOfARunNamesTheWholeFileOfEachFileItWrote) {
  const struct {
    const char* plot;
    const char* what;
    const char* written;  // by the stand-in, in the scratch folder
  } cases[] = {
      {"BUSL12.DXF", "the DXF file", "Kurvo/BUSL12.DXF"},
      {"turn", "the plot-file set", "Kurvo/PLOT/KPTURN.HDR"},
      {"SITE.SCR", "the AutoCAD script", "Kurvo/SITE.SCR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plot);
    Bench b;
    MainCommands m(b.services());
    m.Open();
    load(b, m, "job.dat", c.plot);
    b.dir.write("Kurvo/WORK/status.log", "   0\nKURVO: END OF RUN\n");  // left as it was
    ::setenv("FAKE_TOOL_LINES", "1", 1);
    ::setenv("FAKE_TOOL_WRITE", b.dir.file(c.written).c_str(), 1);
    m.RunKurvo();
    ::unsetenv("FAKE_TOOL_WRITE");
    EXPECT_TRUE(b.output.text().ends_with("line      1 of the stand-in's output .....\nFiles written:\n  " +
                                          std::string(c.what) + " " + b.dir.file(c.written) + "\n"))
        << b.output.text();
  }
}

// A pipe put in place of the status file in a shared work folder is not
// waited on after the run: the end of the run says it was not read.
TEST(RunKurvo, APipeInPlaceOfTheStatusFileIsRefusedAtOnce) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  load(b, m, "job.dat");
  ASSERT_EQ(::mkfifo(b.work("status.log").c_str(), 0666), 0);
  ::setenv("FAKE_TOOL_LINES", "1", 1);
  m.RunKurvo();
  ASSERT_FALSE(b.status.texts.empty());
  EXPECT_NE(b.status.texts.back().find(b.work("status.log") + ": Is a pipe (FIFO): it is not read"), std::string::npos)
      << b.status.texts.back();
}

// The program folder is judged when the engine is to run, on the folder
// it is then run from: one that has gone, or that others came to be able to
// write, runs nothing, and the user reads why.
TEST(RunKurvo, AProgramFolderMissingOrThatOthersCanWriteIsReported) {
  const struct {
    const char* folder;
    mode_t mode;  // 0: not made
    const char* told;
  } cases[] = {
      {"gone", 0, "The program folder cannot be found: "},
      {"open", 0777, "The programs cannot run from "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    Bench b;
    const std::string folder = b.dir.file(c.folder);
    if (c.mode != 0) {
      fs::create_directory(folder);
      ::chmod(folder.c_str(), c.mode);
      fs::create_symlink(FAKE_TOOL, folder + "/kurvo");
    }
    b.settings.current.program_folder = folder;
    MainCommands m(b.services());
    m.Open();
    load(b, m, "job.dat");
    m.RunKurvo();
    ASSERT_EQ(b.ui.shown.size(), 1u);
    EXPECT_EQ(b.ui.shown[0].text.rfind("Error in RunKurvo\r\n" + std::string(c.told) + folder, 0), 0u)
        << b.ui.shown[0].text;
    EXPECT_EQ(b.ui.shown[0].icon, fecore::Icon::Stop);
    EXPECT_FALSE(fs::exists(b.log()));
  }
}

// Without a program folder (none could be made that is the user's own) the
// window still opens, but neither the engine nor the plot system starts, not
// even from the folder Kurvomnu was started in; the run says why.
TEST(RunKurvo, WithoutAProgramFolderNothingStarts) {
  Bench b;
  const std::string none = "There is no program folder: /nonexistent/.local/share/kurvo cannot be made.";
  b.settings.current.program_folder.clear();
  b.settings.current.plot_system_folder.clear();
  b.settings.current.no_program_folder = none;
  for (const char* program : {"kurvo", "OskaLaunch"}) fs::create_symlink(FAKE_TOOL, b.dir.file(program));
  const testing_support::InFolder started(b.dir.path());
  MainCommands m(b.services());
  m.Open();
  load(b, m, "job.dat");
  b.dir.write("Kurvo/PLOT/KPSITE1.HDR", "header");
  m.RunKurvo();
  m.PreviewPlot();
  ASSERT_EQ(b.ui.shown.size(), 2u);
  EXPECT_EQ(b.ui.shown[0].text, "Error in RunKurvo\r\n" + none);
  EXPECT_EQ(b.ui.shown[1].text, kNoPlotProgram);
  EXPECT_FALSE(fs::exists(b.log()));
}

TEST(Viewers, OpenTheListingInTheEditorWithItsNameAsOneArgument) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  m.ViewOutputFile();
  m.ViewStatusFile();
  ASSERT_EQ(b.ui.shown.size(), 2u);
  EXPECT_EQ(b.ui.shown[0].text, " No output file has been created to be viewed. ");
  EXPECT_EQ(b.ui.shown[1].text, " No status file has been created to be viewed. ");
  EXPECT_EQ(b.ui.shown[1].title, " Warning ");

  load(b, m, "Street 1.dat");
  b.dir.write("Kurvo/WORK/Street 1.out", "listing");
  m.ViewOutputFile();
  const std::string log = b.wait_for_log();
  EXPECT_NE(log.find("arg=--wait\narg=" + b.work("Street 1.out") + "\nend\n"), std::string::npos) << log;
  EXPECT_EQ(b.ui.shown.size(), 2u);
}

// What the status line says after the reason when the program's own
// viewer shows the file `name`.
std::string own_viewer(const std::string& name) { return ": " + name + " is shown in Kurvo's own viewer."; }
// And how to set a program for the kind of file, when the desktop's opener ran.
std::string how_to_set(const std::string& mime) { return "\nTo set a program: xdg-mime default <program>.desktop " + mime; }

// When the text editor does not show the file, the program's own viewer
// does, and the status line says why; no message box waits for an answer.
TEST(Viewers, AnEditorThatCannotStartOrFailsLeavesTheFileToTheOwnViewer) {
  struct Case {
    std::string editor;
    std::string reason;  // before own_viewer(); empty: the editor showed it
  };
  const TempDir dir;
  const std::vector<Case> cases = {
      {dir.file("no-such-editor"),
       "The text editor " + dir.file("no-such-editor") + " cannot be started (No such file or directory)"},
      {"sh -c \"exit 4\"", "The text editor sh -c \"exit 4\" ended with exit code 4"},
      {"sh -c \"kill -TERM $$\"", "The text editor sh -c \"kill -TERM $$\" was stopped by signal 15"},
      {"sh -c \"exit 0\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    Bench b;
    b.settings.current.text_editor = c.editor;
    MainCommands m(b.services());
    m.Open();
    b.dir.write("Kurvo/WORK/status.log", "   0\r\nRUN ENDED \xC3\xBC");
    m.ViewStatusFile();
    EXPECT_TRUE(b.ui.shown.empty());
    if (c.reason.empty()) {
      EXPECT_TRUE(b.desktop.viewed.empty());
      EXPECT_EQ(b.status.texts.back(), kWelcomeStatus);
      continue;
    }
    ASSERT_EQ(b.desktop.viewed.size(), 1u);
    EXPECT_EQ(b.desktop.viewed[0].path, b.work("status.log"));
    EXPECT_EQ(b.desktop.viewed[0].text, "   0\nRUN ENDED \xC3\xBC\n");
    EXPECT_EQ(b.desktop.viewed[0].kind, ViewedAs::Text);
    EXPECT_EQ(b.status.texts.back(), c.reason + own_viewer("status.log"));
  }
}

// The listing and the status file handed to the default editor, the
// desktop's opener, on a computer where it finds no program for them (a
// window manager and no desktop): the program's own viewer shows the file,
// and the status line says that no program is set up and how to set one.
TEST(Viewers, WithoutAProgramForTextFilesTheOwnViewerShowsTheFileAndTheStatusLineSaysHowToSetOne) {
  struct Case {
    bool listing;        // View Output File, else View status file
    int code;            // the opener's exit code
    std::string reason;  // before own_viewer()
  };
  const std::vector<Case> cases = {
      {true, 3, "No program is set up for text files"},
      {true, 4, "No program could be started for text files"},
      {false, 4, "No program could be started for text files"},
      {true, 1, "The text editor xdg-open did not understand its command line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.listing ? " listing" : " status file"));
    Bench b;
    b.settings.current.text_editor = "xdg-open";
    FakeOpener opener(c.code);
    MainCommands m(b.services());
    m.Open();
    const std::string name = c.listing ? "kpout.out" : "status.log";
    b.dir.write("Kurvo/WORK/" + name, "\f ZELVO\n   0");
    c.listing ? m.ViewOutputFile() : m.ViewStatusFile();
    EXPECT_EQ(opener.opened(), b.work(name) + "\n");
    EXPECT_TRUE(b.ui.shown.empty());
    ASSERT_EQ(b.desktop.viewed.size(), 1u);
    EXPECT_EQ(b.desktop.viewed[0].path, b.work(name));
    EXPECT_EQ(b.desktop.viewed[0].text, "\f ZELVO\n   0\n");
    EXPECT_EQ(b.desktop.viewed[0].kind, ViewedAs::Text);
    EXPECT_EQ(b.status.texts.back(), c.reason + own_viewer(name) + how_to_set("text/plain"));
  }
}

// A file gone by the time the opener gave up is told in a message: neither
// a program nor the own viewer can show it.
TEST(Viewers, AFileGoneWhenNoProgramOpenedItIsToldInAMessage) {
  Bench b;
  b.settings.current.text_editor = "xdg-open";
  FakeOpener opener(3, true);
  MainCommands m(b.services());
  m.Open();
  b.dir.write("Kurvo/WORK/kpout.out", "listing");
  m.ViewOutputFile();
  EXPECT_TRUE(b.desktop.viewed.empty());
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text, b.work("kpout.out") +
                                    " cannot be opened.\r\nNo program is set up for text files.\r\n"
                                    "Kurvo cannot read it either: No such file or directory.");
  EXPECT_EQ(b.ui.shown[0].icon, fecore::Icon::Exclamation);
}

TEST(Help, OpensTheHelpFileWithTheDesktopsOpenerOrShowsItInTheOwnViewer) {
  struct Case {
    int code;            // the opener's exit code
    std::string reason;  // before own_viewer(); empty: the opener showed it
  };
  const std::vector<Case> cases = {
      {0, ""},
      {3, "No program is set up for HTML files"},
      {4, "No program could be started for HTML files"},
      {9, "xdg-open ended with exit code 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Bench b;
    b.dir.write("install/kurvo.html", "<html><h1>Kurvo</h1></html>");
    FakeOpener opener(c.code);
    MainCommands m(b.services());
    m.Open();
    m.ShowHelpContents();
    EXPECT_EQ(opener.opened(), b.settings.current.help_file + "\n");
    EXPECT_TRUE(b.ui.shown.empty());
    if (c.reason.empty()) {
      EXPECT_TRUE(b.desktop.viewed.empty());
      continue;
    }
    ASSERT_EQ(b.desktop.viewed.size(), 1u);
    EXPECT_EQ(b.desktop.viewed[0].path, b.settings.current.help_file);
    EXPECT_EQ(b.desktop.viewed[0].text, "<html><h1>Kurvo</h1></html>\n");
    EXPECT_EQ(b.desktop.viewed[0].kind, ViewedAs::Html);
    EXPECT_EQ(b.status.texts.back(), c.reason + own_viewer("kurvo.html") + how_to_set("text/html"));
  }
}

// The vehicle editor's help opens at the vehicle library: the opener gets
// the page's address with that part, the own viewer the part to show.
TEST(Help, APartOfTheHelpIsOpenedAtThatPart) {
  for (const int code : {0, 3}) {
    SCOPED_TRACE(code);
    Bench b;
    b.dir.write("install/kurvo.html", "<html><h2 id=\"vehicles\">The vehicle library</h2></html>");
    FakeOpener opener(code);
    MainCommands m(b.services());
    m.Open();
    m.ShowHelpContents("vehicles");
    EXPECT_EQ(opener.opened(), "file://" + b.settings.current.help_file + "#vehicles\n");
    if (code == 0) {
      EXPECT_TRUE(b.desktop.viewed.empty());
      continue;
    }
    ASSERT_EQ(b.desktop.viewed.size(), 1u);
    EXPECT_EQ(b.desktop.viewed[0].anchor, "vehicles");
  }
}

TEST(Help, AMissingHelpFileIsNamedInAMessageAndWithoutAnOpenerTheOwnViewerShowsIt) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  m.ShowHelpContents();  // no help file installed
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text, b.settings.current.help_file + " cannot be opened.\r\nThe help file does not exist.");
  EXPECT_TRUE(b.desktop.viewed.empty());

  b.dir.write("install/kurvo.html", "<html></html>");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", b.dir.file("nowhere").c_str(), 1);  // no opener to be found
  m.ShowHelpContents();
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(b.ui.shown.size(), 1u);
  ASSERT_EQ(b.desktop.viewed.size(), 1u);
  EXPECT_EQ(b.desktop.viewed[0].kind, ViewedAs::Html);
  EXPECT_EQ(b.status.texts.back(), "xdg-open cannot be started (No such file or directory)" + own_viewer("kurvo.html"));
}

TEST(PreviewPlot, StartsTheLauncherWithThePlotNameInThePlotSystemFolder) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  load(b, m, "job.dat");
  m.Job().SetPlotFileName(" SITE1 ");
  b.dir.write("Kurvo/PLOT/KPSITE1.HDR", "header");
  m.PreviewPlot();
  EXPECT_TRUE(b.ui.shown.empty());
  EXPECT_EQ(b.wait_for_log(), "program=" + b.dir.file("apps/OSKA/OskaLaunch") + "\ncwd=" +
                                  fs::canonical(b.dir.file("apps/OSKA")).string() +
                                  "\nstdin=" + std::string(fs::read_symlink("/proc/self/fd/0")) +
                                  "\narg=kpSITE1\narg=1\nend\n");
}

// A run whose only path was refused writes a set with no drawing in its
// index: the plot driver is not started on it, and the message says why.
TEST(PreviewPlot, ASetWithoutADrawingIsToldAndNothingStarts) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  const std::string no_drawing(100, '0');
  std::string index;
  for (int line = 0; line < 11; ++line) index += no_drawing + "\n";
  b.dir.write("Kurvo/PLOT/KPLIM.HDR", "header");
  b.dir.write("Kurvo/PLOT/KPLIM.IDX", index);
  m.Job().SetPlotFileName("lim");
  m.PreviewPlot();
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text, "The plot file KPLIM" + std::string(kSetHoldsNoDrawing));
  EXPECT_EQ(b.ui.shown[0].title, " Warning ");
  EXPECT_FALSE(fs::exists(b.log()));

  // Drawing 1 used: the plot driver is started.
  b.dir.write("Kurvo/PLOT/KPLIM.IDX", "1" + index.substr(1));
  m.PreviewPlot();
  EXPECT_EQ(b.ui.shown.size(), 1u);
  EXPECT_NE(b.wait_for_log().find("arg=kplim\narg=1\n"), std::string::npos);
}

// A pipe put among a set's files in a shared plot folder in place of its
// index is not waited on in the window's thread: the plot driver is started
// and tells of it.
TEST(PreviewPlot, APipeInPlaceOfTheIndexIsNotWaitedOn) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  b.dir.write("Kurvo/PLOT/KPLIM.HDR", "header");
  ASSERT_EQ(::mkfifo(b.dir.file("Kurvo/PLOT/KPLIM.IDX").c_str(), 0666), 0);
  m.Job().SetPlotFileName("lim");
  m.PreviewPlot();
  EXPECT_TRUE(b.ui.shown.empty());
  EXPECT_NE(b.wait_for_log().find("arg=kplim\narg=1\n"), std::string::npos);
}

TEST(PreviewPlot, WithoutHeaderOrLauncherNothingStarts) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  b.dir.write("Kurvo/PLOT/KPSITE1.HDR", "header");
  const struct {
    std::string plot;
    bool launcher;
    std::string message;
  } cases[] = {
      {"SITE2", true, " Plot files cannot be found. "},
      {"site.DXF", true, " Plot files cannot be found. "},
      {"../PLOT/SITE1", true, " Plot files cannot be found. "},
      {"SITE1", false, " Oska plot program cannot be found. "},
  };
  for (const auto& c : cases) {
    if (!c.launcher) fs::remove(b.dir.file("apps/OSKA/OskaLaunch"));
    m.Job().SetPlotFileName(c.plot);
    b.ui.shown.clear();
    m.PreviewPlot();
    ASSERT_EQ(b.ui.shown.size(), 1u) << c.plot;
    EXPECT_EQ(b.ui.shown[0].text, c.message) << c.plot;
  }
  EXPECT_EQ(b.ui.shown[0].title, " Warning ");
  EXPECT_FALSE(fs::exists(b.log()));
}

TEST(PreviewPlot, TheMenuItemFollowsThePlotFileKindAndTheButtonAlwaysRuns) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  m.Job().SetPlotFileName("x.DXF");
  EXPECT_FALSE(m.PreviewPlotEnabled());
  m.ToolbarButton("OptionsPreviewPlot");
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].title, " File not found ");
  EXPECT_EQ(b.ui.shown[0].buttons, Buttons::OkCancel);
  m.Job().SetPlotFileName("SITE1");
  EXPECT_TRUE(m.PreviewPlotEnabled());
  EXPECT_FALSE(m.AutoCadEnabled());
  m.ToolbarButton("ACADSelectSPath");
  EXPECT_EQ(b.ui.shown.back().text, " AutoCAD cannot be found.\r\nthis window has no CAD link.");
}

TEST(JobCommands, ALoadedJobIsUnchangedAndWrittenAsTheCommandFile) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  load(b, m, "job.dat");
  EXPECT_EQ(m.Caption(), "Kurvo - " + b.dir.file("jobs/job.dat"));
  EXPECT_EQ(b.desktop.captions.back(), m.Caption());
  EXPECT_FALSE(m.Job().DataChanged());
  EXPECT_EQ(m.TempCommandFileName(), b.work("00000.tmp"));
  EXPECT_EQ(TempDir::read_file(b.work("00000.tmp")), "plot SITE1\n");
  ASSERT_EQ(b.desktop.opened.size(), 1u);
  const FileDialogRequest& r = b.desktop.opened[0];
  EXPECT_EQ(r.title, "Load Kurvo File");
  ASSERT_EQ(r.filters.size(), 2u);
  EXPECT_EQ(r.filters[1].name, "Kurvo Files(*.*)");
  EXPECT_EQ(r.selected_filter, 1);
  EXPECT_EQ(r.start_folder, b.settings.current.user_data_folder);
  EXPECT_TRUE(r.must_exist);
  EXPECT_TRUE(m.Close()) << "nothing to ask after a load";
  EXPECT_TRUE(b.ui.shown.empty());
  EXPECT_FALSE(fs::exists(b.work("00000.tmp")));
}

TEST(JobCommands, ARejectedLoadLeavesNoCommandFile) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  load(b, m, "good.dat");
  fs::create_directories(b.dir.file("jobs"));
  b.dir.write("jobs/bad.dat", "not a job\n");
  b.desktop.open_answers.push_back(b.dir.file("jobs/bad.dat"));
  m.LoadJob();
  EXPECT_EQ(m.Caption(), "Kurvo");
  EXPECT_EQ(m.JobFile(), "");
  EXPECT_EQ(m.TempCommandFileName(), "");
  EXPECT_TRUE(fs::is_empty(b.dir.file("Kurvo/WORK")));
  m.RunKurvo();
  EXPECT_TRUE(b.ui.shown.back().text.starts_with(kNoDataFile)) << b.ui.shown.back().text;
}

TEST(JobCommands, NewAsksAboutAChangedJob) {
  const struct {
    std::deque<Answer> answers;
    bool save_as_chosen;
    bool reset;
  } cases[] = {
      {{Answer::Cancel}, false, false},
      {{Answer::Yes}, false, false},  // Save As cancelled
      {{Answer::Yes}, true, true},
      {{Answer::No}, false, true},
  };
  for (const auto& c : cases) {
    Bench b;
    MainCommands m(b.services());
    m.Open();
    m.Job().SetPlotFileName("SITE3");  // a new job, changed
    b.ui.answers = c.answers;
    if (c.save_as_chosen) {
      fs::create_directories(b.dir.file("jobs"));
      b.desktop.save_answers.push_back(b.dir.file("jobs/saved.dat"));
    }
    m.NewJob();
    ASSERT_EQ(b.ui.shown.size(), 1u);
    EXPECT_EQ(b.ui.shown[0].text, " File has been changed. Do you want to save the changes ");
    EXPECT_EQ(b.ui.shown[0].title, " Warning ");
    EXPECT_EQ(b.ui.shown[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(b.dialogs.opened, c.reset ? 1 : 0);
    EXPECT_EQ(m.JobFile(), "");
    EXPECT_EQ(m.Job().PlotFileName(), c.reset ? "" : "SITE3");
    if (c.reset) {
      EXPECT_EQ(m.Caption(), "Kurvo");
      EXPECT_EQ(m.TempCommandFileName(), b.work("00000.tmp"));
      EXPECT_EQ(TempDir::read_file(b.work("00000.tmp")), "plot \n");
    }
    if (c.save_as_chosen) {
      EXPECT_EQ(TempDir::read_file(b.dir.file("jobs/saved.dat")), "plot SITE3\n");
    } else {
      EXPECT_FALSE(fs::exists(b.dir.file("jobs")));
    }
    EXPECT_EQ(b.status.texts.back(), "");
  }
}

TEST(JobCommands, AFailedSaveIsReportedAndTheJobStaysChanged) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  m.Job().SetPlotFileName("SITE1");
  b.desktop.save_answers.push_back(unwritable_folder(b.dir) + "/job.dat");
  EXPECT_FALSE(m.SaveJob());
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text.rfind("Error in SaveJob:\r\n", 0), 0u) << b.ui.shown[0].text;
  EXPECT_EQ(b.ui.shown[0].icon, fecore::Icon::Stop);
  EXPECT_TRUE(m.Job().DataChanged());
  ASSERT_EQ(b.desktop.saved.size(), 1u);
  EXPECT_EQ(b.desktop.saved[0].title, "Save Kurvo File");

  b.ui.answers = {Answer::Yes};  // save again: fails again, so the window stays
  EXPECT_FALSE(m.Close());
  EXPECT_EQ(b.ui.shown[1].text, std::string(kChangedPrompt));
  EXPECT_EQ(b.ui.shown[2].text.rfind("Error in SaveJob:", 0), 0u);
}

TEST(JobCommands, CloseWithAChangedJob) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  load(b, m, "job.dat");
  m.Job().SetPlotFileName("SITE2");
  b.ui.answers = {Answer::Cancel};
  EXPECT_FALSE(m.Close());
  EXPECT_TRUE(fs::exists(b.work("00000.tmp")));
  b.ui.answers = {Answer::No};
  EXPECT_TRUE(m.Close());
  EXPECT_FALSE(fs::exists(b.work("00000.tmp")));
  EXPECT_EQ(TempDir::read_file(b.dir.file("jobs/job.dat")), "plot SITE1\n") << "No saves nothing";
}

TEST(JobCommands, EditingWritesAFreshCommandFileEvenWhenCancelled) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  load(b, m, "job.dat");
  b.dialogs.edit = [](fecore::KurvoDataObject& job) { job.SetPlotFileName("EDITED"); };
  m.EditJobData();
  EXPECT_FALSE(fs::exists(b.work("00000.tmp")));
  EXPECT_EQ(TempDir::read_file(b.work("00001.tmp")), "plot EDITED\n");
  b.dialogs.edit = nullptr;
  m.EditJobData();
  EXPECT_EQ(m.TempCommandFileName(), b.work("00000.tmp"));
  EXPECT_FALSE(fs::exists(b.work("00001.tmp")));
  EXPECT_TRUE(m.Job().DataChanged());
}

TEST(DataFolder, ALongFolderAsksFirstAndAnEqualOneChangesNothing) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  const std::string longest = "/" + std::string(fecore::kDataFolderWarningLimit - 1, 'd');
  b.desktop.folder_answers = {longest, longest + "e", longest + "e", longest + "e", ""};
  b.ui.answers = {Answer::No, Answer::Yes};
  m.ChooseDataFolder();  // 237 characters: no question
  m.ChooseDataFolder();  // 238: asked, No
  m.ChooseDataFolder();  // 238: asked, Yes
  ASSERT_EQ(b.ui.shown.size(), 2u);
  EXPECT_EQ(b.ui.shown[0].title, "Kurvo: select data folder");
  EXPECT_EQ(b.ui.shown[0].text,
            "The selected path is longer than the recommended maximum (237).\r\nYou may encounter some file "
            "handling issues with Kurvo plot files.....\r\nContinue with using this path?");
  EXPECT_EQ(b.settings.data_folder_changes, (std::vector<std::string>{longest, longest + "e"}));
  EXPECT_EQ(m.GetDataDir_AutoCAD(), longest + "e");
  m.ChooseDataFolder();  // the folder in use again
  m.ChooseDataFolder();  // cancelled
  EXPECT_EQ(b.settings.data_folder_changes.size(), 2u);
}

TEST(VehicleEditor, AChangedListIsSavedAndARefusedSaveIsTriedAgain) {
  Bench b;
  MainCommands m(b.services());
  m.Open();
  b.desktop.vehicle_editor = [](fecore::VehicleListObject& list) {
    list.AddCustomVehicle();
    list.CustomVehicle(list.NoOfCustomVehicles())->SetVehicleName("MY-TRUCK");
  };
  const std::string custom = b.settings.current.custom_vehicle_file;
  b.settings.current.custom_vehicle_file = unwritable_file(b.dir);
  m.LoadFolderSettings();
  m.EditVehicles();
  EXPECT_TRUE(m.GetVehicleList().DataChanged()) << "not saved, so kept as changed";
  b.settings.current.custom_vehicle_file = custom;
  m.LoadFolderSettings();
  b.desktop.vehicle_editor = nullptr;
  m.EditVehicles();
  EXPECT_FALSE(m.GetVehicleList().DataChanged());
  EXPECT_NE(TempDir::read_file(custom).find("MY-TRUCK"), std::string::npos);
}

TEST(VehicleEditor, ACustomFileNotReadWholeIsReplacedOnlyWhenTheUserAgrees) {
  Bench b;
  const std::string custom = b.settings.current.custom_vehicle_file;
  const std::string damaged = "BUS\nVEHICLE/IDENT One\nVEHICLE/TYPE 1 1 0 45\n"
                              "VEHICLE/UNIT 1 1 1 1O 0 6 0 0 0 0 0 0 0 0 0 0 0 60\nEND-OF-VEHICLES\n";
  std::ofstream(custom, std::ios::binary) << damaged;
  MainCommands m(b.services());
  m.Open();
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].title, "Syntax Error");
  b.desktop.vehicle_editor = adding_vehicle("MY-TRUCK");
  b.ui.answers = {Answer::No};
  m.EditVehicles();
  ASSERT_EQ(b.ui.shown.size(), 2u);
  EXPECT_EQ(b.ui.shown[1].text, std::string(kPartlyReadCustomFile) + "\r" + custom + "\r" +
                                    std::string(kReplacePartlyReadFile));
  EXPECT_EQ(b.ui.shown[1].buttons, Buttons::YesNo);
  EXPECT_EQ(TempDir::read_file(custom), damaged);
  EXPECT_TRUE(m.GetVehicleList().DataChanged()) << "not saved, so kept as changed";

  b.desktop.vehicle_editor = nullptr;
  b.ui.answers = {Answer::Yes};
  m.EditVehicles();
  EXPECT_NE(TempDir::read_file(custom).find("MY-TRUCK"), std::string::npos);
  EXPECT_FALSE(m.GetVehicleList().DataChanged());
  b.desktop.vehicle_editor = adding_vehicle("MY-VAN");
  m.EditVehicles();
  EXPECT_EQ(b.ui.shown.size(), 3u) << "a file written whole is not asked about again";
  EXPECT_NE(TempDir::read_file(custom).find("MY-VAN"), std::string::npos);
}

// Two main windows on one data folder (one home on two machines): the
// second to save its vehicles is asked, and keeps the first one's vehicle.
TEST(VehicleEditor, TwoWindowsOnOneDataFolderKeepEachOthersVehicles) {
  Bench b;
  const std::string custom = b.settings.current.custom_vehicle_file;
  fecore::CreateCustomVehicleFile(custom);
  MainCommands first(b.services());
  first.Open();
  MainCommands second(b.services());
  second.Open();
  b.desktop.vehicle_editor = adding_vehicle("A-VEH");
  first.EditVehicles();
  ASSERT_TRUE(b.ui.shown.empty()) << b.ui.shown[0].text;
  b.desktop.vehicle_editor = adding_vehicle("B-VEH");
  b.ui.answers = {Answer::Yes};
  second.EditVehicles();
  ASSERT_EQ(b.ui.shown.size(), 1u);
  EXPECT_EQ(b.ui.shown[0].text.rfind(std::string(fecore::kCustomFileChanged), 0), 0u) << b.ui.shown[0].text;
  const std::string saved = TempDir::read_file(custom);
  EXPECT_NE(saved.find("\nA-VEH\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\nB-VEH\n"), std::string::npos) << saved;
  EXPECT_EQ(second.GetVehicleList().NoOfCustomVehicles(), 2);
  EXPECT_FALSE(second.GetVehicleList().DataChanged());
}

// Two windows on one data folder: `first` saved DELTA; `second` made
// EPSILON and answered No when told that the file had been changed, so
// EPSILON is in its list only.
void LeaveAVehicleUnsaved(Bench& b, MainCommands& first, MainCommands& second) {
  fecore::CreateCustomVehicleFile(b.settings.current.custom_vehicle_file);
  first.Open();
  second.Open();
  b.desktop.vehicle_editor = adding_vehicle("DELTA");
  first.EditVehicles();
  b.desktop.vehicle_editor = adding_vehicle("EPSILON");
  b.ui.answers = {Answer::No};
  second.EditVehicles();
  ASSERT_EQ(b.ui.shown.size(), 1u);
  ASSERT_EQ(b.ui.shown[0].text.rfind(std::string(fecore::kCustomFileChanged), 0), 0u) << b.ui.shown[0].text;
  ASSERT_TRUE(second.GetVehicleList().DataChanged());
  b.desktop.vehicle_editor = nullptr;
  b.ui.shown.clear();
}

// Closing the window, or taking another data folder (which brings its own
// vehicle lists), with vehicles not saved asks as for a changed job. Yes
// saves them with the other window's (when the file is read in); a save that
// writes nothing, or Cancel, keeps the window and the folder, and the list
// stays changed.
TEST(VehiclesNotSaved, AreAskedAboutBeforeTheWindowClosesOrAnotherFolderIsTaken) {
  enum class Command { Exit, OtherFolder };
  struct Case {
    const char* what;
    Command command;
    std::deque<Answer> answers;
    bool goes_on;
    bool saved;
  };
  const Case cases[] = {
      {"exit: Yes, the other's vehicles read in", Command::Exit, {Answer::Yes, Answer::Yes}, true, true},
      {"exit: Yes, then nothing written", Command::Exit, {Answer::Yes, Answer::No}, false, false},
      {"exit: No", Command::Exit, {Answer::No}, true, false},
      {"exit: Cancel", Command::Exit, {Answer::Cancel}, false, false},
      {"other folder: Yes", Command::OtherFolder, {Answer::Yes, Answer::Yes}, true, true},
      {"other folder: No", Command::OtherFolder, {Answer::No}, true, false},
      {"other folder: Cancel", Command::OtherFolder, {Answer::Cancel}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    MainCommands first(b.services());
    MainCommands second(b.services());
    ASSERT_NO_FATAL_FAILURE(LeaveAVehicleUnsaved(b, first, second));
    b.ui.answers = c.answers;
    bool went_on = false;
    if (c.command == Command::Exit) {
      went_on = second.Close();
    } else {
      fs::create_directories(b.dir.file("Other"));
      b.desktop.folder_answers = {b.dir.file("Other")};
      second.ChooseDataFolder();
      went_on = b.settings.data_folder_changes.size() == 1;
    }
    EXPECT_EQ(went_on, c.goes_on);
    ASSERT_EQ(b.ui.shown.size(), c.answers.size());
    EXPECT_EQ(b.ui.shown[0].text, std::string(kVehiclesNotSavedPrompt) + "\r" +
                                      b.settings.current.custom_vehicle_file + "\r\r" +
                                      std::string(kSaveVehiclesQuestion));
    EXPECT_EQ(b.ui.shown[0].title, " Warning ");
    EXPECT_EQ(b.ui.shown[0].buttons, Buttons::YesNoCancel);
    const std::string saved = TempDir::read_file(b.settings.current.custom_vehicle_file);
    EXPECT_NE(saved.find("\nDELTA\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("\nEPSILON\n") != std::string::npos, c.saved) << saved;
    if (!c.goes_on) {
      EXPECT_TRUE(second.GetVehicleList().DataChanged()) << "kept, to be saved later";
    }
  }
}

// Another program holds the custom vehicle file all through the window's
// opening: the window shows that it waits, says that the custom vehicles
// could not be read yet, and reads them before the next command that needs
// the vehicles, so that the command sees them and a save asks nothing.
TEST(VehicleEditor, ACustomFileHeldAtOpeningIsReadWhenTheVehiclesAreNextNeeded) {
  struct Case {
    const char* name;
    std::function<void(Bench&, MainCommands&)> command;
  };
  const Case cases[] = {
      {"Edit / Vehicles", [](Bench&, MainCommands& m) { m.EditVehicles(); }},
      {"File / Load", [](Bench& b, MainCommands& m) { load(b, m, "site.job"); }},
      {"Edit / Kurvo data", [](Bench&, MainCommands& m) { m.EditJobData(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    const std::string custom = b.settings.current.custom_vehicle_file;
    fecore::VehicleListObject home;
    adding_vehicle("HOME-TRUCK")(home);
    b.dir.write("Kurvo/VEHICLES.CUS", fecore::VehicleFileText(home, fecore::kCustomList));
    auto other = std::make_unique<testing_support::LockHoldingProcess>(custom);
    ASSERT_TRUE(other->held());
    MainCommands::Services services = b.services();
    services.custom_file_patience = std::chrono::milliseconds(100);
    MainCommands m(services);
    m.Open();
    ASSERT_EQ(b.ui.shown.size(), 1u);
    // Whose process holds the file is named while waiting and at the end.
    const std::string holder = " (" + other->holder() + ")";
    EXPECT_EQ(b.ui.shown[0].text, std::string(fecore::kCustomFileInUse) + "\r" + custom + holder + "\r\r" +
                                      std::string(fecore::kCustomFileNotReadYet));
    EXPECT_EQ(m.GetVehicleList().NoOfCustomVehicles(), 0);
    EXPECT_EQ(b.desktop.busy, (std::vector<bool>{true, false}));
    EXPECT_GT(b.desktop.shown_now, 0);
    const auto waiting =
        std::find(b.status.texts.begin(), b.status.texts.end(), std::string(kWaitingForCustomFile) + holder);
    EXPECT_NE(waiting, b.status.texts.end());
    EXPECT_TRUE(std::any_of(waiting, b.status.texts.end(), [](const std::string& t) { return t.empty(); }))
        << "the waiting text is taken away";

    other.reset();
    int seen_by_editor = -1;
    b.desktop.vehicle_editor = [&](fecore::VehicleListObject& list) {
      seen_by_editor = list.NoOfCustomVehicles();
      adding_vehicle("MINE")(list);
    };
    c.command(b, m);
    EXPECT_EQ(b.ui.shown.size(), 1u) << b.ui.shown.back().text;
    ASSERT_EQ(m.GetVehicleList().NoOfCustomVehicles(), b.desktop.vehicle_edits + 1);
    EXPECT_EQ(m.GetVehicleList().CustomVehicle(1)->VehicleName(), "HOME-TRUCK");
    if (b.desktop.vehicle_edits == 0) continue;
    EXPECT_EQ(seen_by_editor, 1) << "the editor shows the vehicles read now";
    const std::string saved = TempDir::read_file(custom);
    EXPECT_NE(saved.find("\nHOME-TRUCK\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nMINE\n"), std::string::npos) << saved;
  }
}

TEST(Properties, SettingsReachTheDesktop) {
  Bench b;
  b.settings.report.user_data_folder = "/home/u/My Data";
  MainCommands m(b.services());
  m.Open();
  m.ShowSettings();
  ASSERT_EQ(b.desktop.settings_texts.size(), 1u);
  EXPECT_NE(b.desktop.settings_texts[0].find("\nUser data folder:      /home/u/My Data\n"), std::string::npos);
  EXPECT_EQ(m.GetPlotFileExt(), "DXF");
}

}  // namespace
}  // namespace femain

namespace femain {
namespace {

// The pick dialogs answered by the test, and the window's place recorded.
class ScriptedCadWindow final : public CadWindow {
 public:
  bool show_path_details(fecad::CadLink& link, fecore::VehicleListObject&) override {
    link.settings().vehicle_name = "WB-15";
    link.settings().coefficient_of_friction = 0.3;
    link.settings().layer_name = "Road Edge";
    return true;
  }
  bool show_template_details(fecad::CadLink& link, fecore::VehicleListObject& list) override {
    return show_path_details(link, list);
  }
  void bring_to_front() override { ++raised; }
  void activate() override {}
  int raised = 0;
};

TEST(CadCommands, WithoutACadSystemTheCommandsAreOffAndTheButtonSaysSo) {
  Bench b;
  MainCommands m(b.services());
  m.LoadFolderSettings();
  EXPECT_FALSE(m.AutoCadEnabled());
  fecad::SessionConnector none("");
  ScriptedCadWindow window;
  m.SetCad(&none, &window);
  EXPECT_FALSE(m.AutoCadEnabled());
  m.ToolbarButton("ACADSelectSPath");
  ASSERT_EQ(b.ui.shown.size(), 1u);
  // The box says how a CAD session is set up, or what of it is missing.
  EXPECT_EQ(b.ui.shown[0].text,
            " AutoCAD cannot be found.\r\nno CAD session is set up: KURVO_CAD_SESSION names its session file (see "
            "docs/programs.md).");
  fecad::SessionConnector missing(b.dir.file("cad/session.ini"));
  m.SetCad(&missing, &window);
  EXPECT_EQ(m.AutoCadDisabledReason(),
            "the CAD session file " + b.dir.file("cad/session.ini") + " (KURVO_CAD_SESSION) does not exist");
  EXPECT_EQ(m.GetPlotFileExt(), "DXF");  // the setting, upper-cased
}

TEST(CadCommands, APickedPathBecomesTheJobKurvoIntAndIsRun) {
  Bench b;
  testing::ReaderJobFiles files;
  MainCommands::Services services = b.services();
  MainCommands m(MainCommands::Services{services.ui, services.status, services.output, services.desktop,
                                        services.dialogs, files, services.settings});
  b.settings.current.plot_file_ext = "dxf";
  b.settings.current.standard_vehicle_file = kStandardVehicles;
  m.Open();
  fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/frontend/main/cad/tests/data/site.dxf", b.dir.file("site.dxf"));
  b.dir.write("session.ini", "[Application]\nVersion=15.0\n[Document]\nDrawing=site.dxf\n[Picks]\n1=0.2,0.1,0\n");
  fecad::SessionConnector cad(b.dir.file("session.ini"));
  ScriptedCadWindow window;
  m.SetCad(&cad, &window);
  EXPECT_TRUE(m.AutoCadEnabled());
  ::setenv("FAKE_TOOL_WRITE", b.dir.file("Kurvo/PLOT/KurvoInt.DXF").c_str(), 1);

  m.ToolbarButton("ACADSelectSPath");

  const std::string job = b.dir.file("Kurvo/KurvoInt");
  EXPECT_EQ(m.JobFile(), job);
  EXPECT_EQ(m.Caption(), "Kurvo - " + job);
  EXPECT_NE(TempDir::read_file(job).find("steering/segment -20.000000 90.000000 15.000000\n"), std::string::npos);
  EXPECT_FALSE(m.TempCommandFileName().empty());
  EXPECT_NE(b.wait_for_log().find(m.TempCommandFileName()), std::string::npos);  // the engine ran on it
  // The result went to the drawing by the insert command; the stand-in's file
  // is no drawing, so the drawing keeps what it had and the log says so.
  const std::string log = b.dir.read("calls.log");
  EXPECT_NE(log.find("SendCommand \"-insert\\r\\\"*" + b.dir.file("Kurvo/PLOT/KurvoInt.DXF")), std::string::npos) << log;
  EXPECT_NE(log.find("  failed: "), std::string::npos);
  // Nothing changed in the drawing: nothing is told of it.
  EXPECT_EQ(b.output.text().find("Drawing changed"), std::string::npos) << b.output.text();
  ASSERT_FALSE(b.status.texts.empty());
  EXPECT_EQ(b.status.texts.back(), "");
  EXPECT_TRUE(b.ui.shown.empty());
  EXPECT_EQ(b.dir.read("session.ini").find("KurvoSS1"), std::string::npos);
  EXPECT_EQ(window.raised, 2);  // after the pick, and at the end
  ::unsetenv("FAKE_TOOL_WRITE");
}

}  // namespace
}  // namespace femain
