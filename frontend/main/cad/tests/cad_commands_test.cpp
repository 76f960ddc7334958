/*
 * Drives CadCommands' two commands, SelectSteeringPath and TurningTemplateFromAutoCAD, through a
 * CadLink whose session file supplies the picks. Each test checks the order of host calls, the
 * status lines, the messages and the drawing file afterwards. Window and Job implement the two
 * host interfaces and push the calls they receive into one shared steps vector, so a single list
 * shows how window and job calls interleave. CommandScene builds the scratch folder and wires
 * connector, link and commands together. EngineJob replaces the scripted run with a spawn of the
 * built engine, so the last test goes from the pick to a merged drawing.
 */
#include "frontend/main/cad/cad_commands.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/cad/dxf_drawing.hpp"
#include "frontend/main/cad/session_cad.hpp"
#include "platform/processes/process.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"

namespace fecad {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Only bring_to_front is recorded, as "front". The data and plot folders lie under the temp
// folder, and the plot file kind is fixed to DXF.
class Window : public CadHost {
 public:
  explicit Window(const TempDir& dir) : dir_(dir) {}
  void bring_to_front() override { steps.push_back("front"); }
  void activate_main_window() override {}
  std::string data_dir() override { return dir_.path() + "data"; }
  std::string plot_dir() override { return dir_.path() + "plot"; }
  std::string plot_file_ext_setting() override { return "DXF"; }
  std::vector<std::string> steps;

 private:
  // Held by reference, so the TempDir must outlive the host; CommandScene ensures this by
  // declaring dir before window.
  const TempDir& dir_;
};

// The main window's job side, scripted: the engine run writes the result file.
class Job : public CadJobHost {
 public:
  // steps is the Window's vector, so job and window calls land in one list in the order they
  // happen.
  Job(const TempDir& dir, std::vector<std::string>& steps) : dir_(dir), steps_(steps) {}
  bool job_changed() override { return changed; }
  bool save_job() override {
    steps_.push_back("save");
    return save_ok;
  }
  void reset_job() override { steps_.push_back("reset"); }
  void load_job_file(const std::string& path) override {
    steps_.push_back("load");
    loaded = path;
  }
  // Records "run", then, unless engine_writes is off, puts plot/KurvoInt.DXF in place. An empty
  // result copies the engine's golden DXF output; any other result text is written as it stands.
  // overwrite_existing lets the copy replace a file already in the plot folder.
  void run_engine() override {
    steps_.push_back("run");
    if (!engine_writes) return;
    if (result.empty())
      fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/engine/tests/golden/outputs/sequence.DXF",
                    dir_.file("plot/KurvoInt.DXF"), fs::copy_options::overwrite_existing);
    else
      dir_.write("plot/KurvoInt.DXF", result);
  }
  void set_status(std::string_view text) override { status.emplace_back(text); }
  void tell(const std::string& lines) override { told += lines; }
  // Records "dialog" and fills the settings a user would choose: vehicle, friction and layer. The
  // Kerb layer is what the end-to-end test finds the swept path on. Returning false ends the
  // command after the dialog, with no load or run.
  bool show_path_details(CadLink& link) override {
    steps_.push_back("dialog");
    link.settings().vehicle_name = "WB-15";
    link.settings().coefficient_of_friction = 0.3;
    link.settings().layer_name = "Kerb";
    return accept;
  }
  // Both commands share this dialog, so each records "dialog" and gets the same settings.
  bool show_template_details(CadLink& link) override { return show_path_details(link); }

  // Set by a test before the command runs. changed makes the command ask about saving, save_ok is
  // what save_job returns, accept is the dialog's answer, and engine_writes decides whether
  // run_engine leaves a result file.
  bool changed = false;
  bool save_ok = true;
  bool accept = true;
  bool engine_writes = true;
  std::string result;  // what the engine writes; empty: a swept path's drawing
  std::string loaded;
  std::vector<std::string> status;
  std::string told;  // under the engine's output

 private:
  const TempDir& dir_;
  std::vector<std::string>& steps_;
};

// All members are constructed before the body writes site.dxf and session.ini, each from the
// members declared above it. The connector only takes the file's path, and the files are in place
// before any command runs.
struct CommandScene {
  explicit CommandScene(const std::string& picks) {
    fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/frontend/main/cad/tests/data/site.dxf", dir.file("site.dxf"));
    // The [Picks] text is appended last, one numbered entry per prompt. Version 15.0 sends a DXF
    // result through the insert command rather than Import.
    dir.write("session.ini", "[Application]\nVersion=15.0\n[Document]\nDrawing=site.dxf\n[Picks]\n" + picks);
    fs::create_directories(dir.file("data"));
    fs::create_directories(dir.file("plot"));
  }
  // Parses site.dxf afresh on each call, so a count taken before and after a command shows whether
  // the merge wrote entities into the file.
  std::size_t entities() const { return DxfDrawing::parse(dir.read("site.dxf")).entities().size(); }
  TempDir dir;
  Window window{dir};
  Job job{dir, window.steps};
  fecore::ScriptedMessageUi ui;
  SessionConnector connector{dir.file("session.ini")};
  CadLink link{connector, window, ui};
  CadCommands commands{link, job, window, ui};
};

// job.changed is false, so no save question is asked and the job is reset at once, with no "save"
// step.
TEST(CadCommands, ASteeringPathIsPickedWrittenRunAndBroughtBack) {
  CommandScene s("1=0.2,0.1,0\n");
  const std::size_t before = s.entities();
  s.commands.SelectSteeringPath();
  // The pick raises the window between reset and dialog, and the merge raises it again after the
  // run.
  EXPECT_EQ(s.window.steps, (std::vector<std::string>{"reset", "front", "dialog", "load", "run", "front"}));
  EXPECT_EQ(s.job.loaded, s.dir.file("data/KurvoInt"));
  // data/KurvoInt is the job file built from the pick and the dialog's settings and passed to
  // load_job_file. The search checks that a steering segment taken from the picked polyline is
  // written into it.
  EXPECT_NE(s.dir.read("data/KurvoInt").find("steering/segment -20.000000 90.000000 15.000000\n"), std::string::npos);
  EXPECT_GT(s.entities(), before);
  EXPECT_EQ(s.job.status, (std::vector<std::string>{"Select a steering path from the AutoCAD Window.",
                                                    "Steering Path successfully selected.",
                                                    "Generating the data file ...",
                                                    "Processing the selected steering path ...",
                                                    "Importing the Swept path ...",
                                                    "Drawing changed, the swept path merged in: " +
                                                        s.dir.file("site.dxf")}));
  EXPECT_EQ(s.job.told, "Drawing changed, the swept path merged in:\n  " + s.dir.file("site.dxf") + "\n");
  EXPECT_TRUE(s.ui.shown.empty());
  EXPECT_EQ(s.dir.read("session.ini").find("KurvoSS1"), std::string::npos);  // the set is released
}

// The drawing is named as changed, by its whole name, only when the import
// changed it: after a result the CAD system cannot take, or a run that wrote
// no result, the status line is cleared and nothing is told.
TEST(CadCommands, TheDrawingIsNamedAsChangedOnlyWhenTheImportChangedIt) {
  // Three outcomes for each command: a drawing merged in, a result file that does not parse as a
  // drawing, and no result file at all.
  const struct {
    const char* what;
    bool engine_writes;
    const char* result;  // "" a swept path's drawing
    bool changed;
  } cases[] = {
      {"a swept path merged in", true, "", true},
      {"a result that is no drawing", true, "written by the stand-in\n", false},
      {"no result written", false, "", false},
  };
  // The path command picks near the polyline's start at 0.2,0.1; the template command picks the
  // line at 51,0.
  for (const bool path : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(path ? "steering path, " : "turning template, ") + c.what);
      CommandScene s(path ? "1=0.2,0.1,0\n" : "1=51,0,0\n");
      s.job.engine_writes = c.engine_writes;
      s.job.result = c.result;
      const std::string before = s.dir.read("site.dxf");
      // The conditional runs exactly one of the two void commands.
      path ? s.commands.SelectSteeringPath() : s.commands.TurningTemplateFromAutoCAD();
      // Asserted first, because status.back() below needs at least one line.
      ASSERT_FALSE(s.job.status.empty());
      const std::string told = std::string("Drawing changed, the ") + (path ? "swept path" : "turning template") +
                               " merged in:";
      if (c.changed) {
        EXPECT_NE(s.dir.read("site.dxf"), before);
        EXPECT_EQ(s.job.status.back(), told + " " + s.dir.file("site.dxf"));
        EXPECT_EQ(s.job.told, told + "\n  " + s.dir.file("site.dxf") + "\n");
      } else {
        EXPECT_EQ(s.job.status.back(), "");
        EXPECT_EQ(s.job.told, "");
      }
    }
  }
}

TEST(CadCommands, TheSaveQuestionCanStopTheCommand) {
  struct Case {
    fecore::Answer answer;
    bool save_ok;
    std::vector<std::string> path_steps;
    std::vector<std::string> template_steps;
  };
  // Cancel stops both commands, with the path command still raising the window. A failed save
  // stops both right after "save". No goes on without saving and, since accept is false, stops
  // after the dialog.
  const Case cases[] = {
      {fecore::Answer::Cancel, true, {"front"}, {}},
      {fecore::Answer::Yes, false, {"save", "front"}, {"save"}},
      {fecore::Answer::No, true, {"reset", "front", "dialog", "front"}, {"reset", "front", "dialog"}},
  };
  for (const Case& c : cases) {
    // Two picks, one for each command run in the loop body.
    CommandScene s("1=0.2,0.1,0\n2=51,0,0\n");
    s.job.changed = true;
    s.job.save_ok = c.save_ok;
    s.job.accept = false;
    // One answer for each command's save question.
    s.ui.answers = {c.answer, c.answer};
    s.commands.SelectSteeringPath();
    EXPECT_EQ(s.window.steps, c.path_steps);
    EXPECT_EQ(s.ui.shown.at(0).title, " Warning ");
    s.window.steps.clear();
    s.commands.TurningTemplateFromAutoCAD();
    EXPECT_EQ(s.window.steps, c.template_steps);
  }
}

TEST(CadCommands, APathWithoutAnArcIsNotRunAndAnErrorStillReleases) {
  // The pick at 55,0.1 lands on the kerb line that the next step turns into a polyline.
  CommandScene s("1=55,0.1,0\n");
  // Make the kerb line a one-segment straight polyline: valid, but with no arc.
  std::string dxf = s.dir.read("site.dxf");
  // Everything from the first LINE to the end of the file is replaced by a two-vertex POLYLINE on
  // Kerb, and the section and file are closed again.
  s.dir.write("site.dxf", dxf.replace(dxf.find("  0\nLINE"), std::string::npos,
                                      "  0\nPOLYLINE\n  8\nKerb\n 66\n1\n  0\nVERTEX\n 10\n50.0\n 20\n0.0\n"
                                      "  0\nVERTEX\n 10\n70.0\n 20\n0.0\n  0\nSEQEND\n  0\nENDSEC\n  0\nEOF\n"));
  // A result already lying in the plot folder must not be merged, because no run happens.
  fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/engine/tests/golden/outputs/sequence.DXF",
                s.dir.file("plot/KurvoInt.DXF"));  // an old result
  const std::size_t before = s.entities();
  s.commands.SelectSteeringPath();
  // The invalid path stops the command after the dialog: no load or run follows, and only the
  // error message is shown.
  EXPECT_EQ(s.window.steps, (std::vector<std::string>{"reset", "front", "dialog", "front"}));
  ASSERT_EQ(s.ui.shown.size(), 1u);
  EXPECT_EQ(s.ui.shown[0].text,
            "Steering Path selected is not a valid path. A steering path is one 2-D polyline (LWPOLYLINE) of lines and "
              "arcs, with at least one arc: click on it near the end where the vehicle starts.");
  EXPECT_EQ(s.entities(), before);

  // The engine writes nothing: the old result is not brought in.
  CommandScene t("1=0.2,0.1,0\n");
  t.job.engine_writes = false;
  fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/engine/tests/golden/outputs/sequence.DXF",
                t.dir.file("plot/KurvoInt.DXF"));
  // The old result is backdated by an hour. With no engine write it keeps that time, and the
  // command reports it as not created instead of merging it.
  fs::last_write_time(t.dir.file("plot/KurvoInt.DXF"), fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::size_t old = t.entities();
  t.commands.SelectSteeringPath();
  EXPECT_EQ(t.entities(), old);
  ASSERT_EQ(t.ui.shown.size(), 1u);
  // rfind with position 0 is a starts-with test; the path after the prefix depends on the temp
  // folder.
  EXPECT_EQ(t.ui.shown[0].text.rfind("The result file was not created: ", 0), 0u);
  EXPECT_EQ(t.dir.read("session.ini").find("KurvoSS1"), std::string::npos);
}

}  // namespace
}  // namespace fecad

namespace fecad {
namespace {

// The real engine run in a folder of its own, with a KURVO.INI pointing into it.
class EngineJob : public Job {
 public:
  // Keeps its own reference to the folder, because Job's is private.
  EngineJob(const TempDir& dir, std::vector<std::string>& steps) : Job(dir, steps), dir_(dir) {}
  // Still records "load" through Job, and keeps the path to pass to the engine as -I.
  void load_job_file(const std::string& path) override {
    Job::load_job_file(path);
    job_file = path;
  }
  void run_engine() override {
    const std::string top = KURVO_SOURCE_DIR;
    const std::string d = dir_.path();
    fs::create_directories(d + "work");
    // Points the engine's data, output and work folders into the scratch folder, and its vehicle
    // and help files into the build and source trees.
    dir_.write("KURVO.INI", "* engine settings of the test\nq\nf\n" + d + "data/\nn\n" + d + "work/kpout.out\nn\n" + d +
                                "work/\n" + std::string(KURVO_BIN_DIR) + "/VEHICLES.STD\n" + top +
                                "/engine/data/kurvo-help.txt\n" + d + "data/\n" + d + "data/\n" + d +
                                "data/\nDefault X Dimension of plotter = 840  Default Y dimension = 594\n"
                                "Default plot Scale = 250\nRED BLACK\n");
    platform::SpawnOptions options;
    options.quiet = true;
    options.working_folder = d;
    // The engine reads the job file given by -I and writes its output to work/KurvoInt.out and
    // work/KurvoInt.end.
    const platform::Spawned run = platform::spawn_program(
        {std::string(KURVO_BIN_DIR) + "/kurvo", "-I" + job_file, "-O" + d + "work/KurvoInt.out",
         "-X" + d + "work/KurvoInt.end"},
        options);
    // An ASSERT in a void function returns only from run_engine. exit_status then stays -1, and
    // the test's check on it fails.
    ASSERT_TRUE(run);
    // Waits for the engine to exit, so its result exists before the command imports it.
    exit_status = platform::wait_for_exit(run.pid);
  }
  std::string job_file;
  int exit_status = -1;

 private:
  const TempDir& dir_;
};

TEST(CadCommands, EndToEndThePickedPathIsRunByTheEngineAndItsSweptPathMergedIntoTheDrawing) {
  // Skipped rather than failed when the engine binary has not been built.
  if (!fs::exists(std::string(KURVO_BIN_DIR) + "/kurvo")) GTEST_SKIP() << "the engine is not built";
  TempDir dir;
  fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/frontend/main/cad/tests/data/site.dxf", dir.file("site.dxf"));
  dir.write("session.ini", "[Application]\nVersion=15.0\n[Document]\nDrawing=site.dxf\n[Picks]\n1=0.2,0.1,0\n");
  fs::create_directories(dir.file("data"));
  fs::create_directories(dir.file("plot"));
  Window window(dir);
  EngineJob job(dir, window.steps);
  fecore::ScriptedMessageUi ui;
  SessionConnector connector(dir.file("session.ini"));
  CadLink link(connector, window, ui);
  const std::size_t before = DxfDrawing::parse(dir.read("site.dxf")).entities().size();

  CadCommands(link, job, window, ui).SelectSteeringPath();

  // On failure, prints the engine's output file to show why it stopped.
  EXPECT_EQ(job.exit_status, 0) << dir.read("work/KurvoInt.out");
  // The streamed text is only evaluated when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
  const DxfDrawing after = DxfDrawing::parse(dir.read("site.dxf"));
  EXPECT_GT(after.entities().size(), before);
  std::size_t on_layer = 0;
  for (const DxfEntity& e : after.entities()) on_layer += e.layer() == "Kerb" ? 1u : 0u;
  EXPECT_GT(on_layer, 1u);  // the swept path joins the kerb line on the layer chosen in the dialog
  EXPECT_EQ(dir.read("session.ini").find("KurvoSS1"), std::string::npos);
  // The audit runs only when python3 can import ezdxf; otherwise this part is left out without
  // failing.
  if (testing_support::run_program({"/usr/bin/python3", "-c", "import ezdxf"}, "/dev/null") == 0) {
    dir.write("audit.py",
              "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "a = doc.audit()\n"
              "print(len(a.errors), len(a.fixes))\n");
    ASSERT_EQ(testing_support::run_program({"/usr/bin/python3", dir.file("audit.py"), dir.file("site.dxf")},
                                           dir.file("audit.out")),
              0);
    // Zero errors and zero fixes from the ezdxf audit.
    EXPECT_EQ(dir.read("audit.out"), "0 0\n");
  }
  // Keeps the merged drawing as an artifact; overwrite_existing lets repeated runs replace it.
  fs::create_directories(KURVO_ARTIFACTS_DIR);
  fs::copy_file(dir.file("site.dxf"), std::string(KURVO_ARTIFACTS_DIR) + "/site-with-swept-path.dxf",
                fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace fecad
