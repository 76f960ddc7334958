/*
 * Tests CadLink and the free functions beside it against a session file that describes the running
 * CAD system, its document, the picks and the selection sets. The calls CadLink makes are read
 * back from calls.log and searched for their exact text. Scene builds the drawing, session and
 * folders, and RecordingHost counts window raises and activations and supplies the plot file kind.
 * A pick fills link.settings(), which ImportResultIntoAutoCAD and ReleaseAutoCAD then use. The
 * last test uses a connector whose document throws on send_command, to check that system variables
 * are restored.
 */
#include "frontend/main/cad/cad_link.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/cad/dxf_drawing.hpp"
#include "frontend/main/cad/session_cad.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"

namespace fecad {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

class RecordingHost : public CadHost {
 public:
  explicit RecordingHost(const TempDir& dir) : dir_(dir) {}
  void bring_to_front() override { ++raised; }
  void activate_main_window() override { ++activated; }
  std::string data_dir() override { return dir_.path() + "data"; }
  std::string plot_dir() override { return dir_.path() + "plot"; }
  // Returned as set. GetPlotFileExt upper-cases it for version 15.0, so the default "dxf" becomes
  // "DXF".
  std::string plot_file_ext_setting() override { return ext; }
  int raised = 0;
  int activated = 0;
  std::string ext = "dxf";

 private:
  const TempDir& dir_;
};

// A scratch folder with the site drawing, a session pointing at it and the
// data and plot folders of the front end.
struct Scene {
  // The session text follows the [Document] section. A test's own key, such as UcsOrigin,
  // therefore lands in [Document], while a test that needs other sections writes their headers
  // itself.
  explicit Scene(const std::string& session) {
    fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/frontend/main/cad/tests/data/site.dxf", dir.file("site.dxf"));
    dir.write("session.ini", "[Document]\nDrawing=site.dxf\n" + session);
    fs::create_directories(dir.file("data"));
    fs::create_directories(dir.file("plot"));
  }
  std::string log() const { return dir.read("calls.log"); }
  DxfDrawing drawing() const { return DxfDrawing::parse(dir.read("site.dxf")); }
  TempDir dir;
  RecordingHost host{dir};
  fecore::ScriptedMessageUi ui;
  SessionConnector connector{dir.file("session.ini")};
  CadLink link{connector, host, ui};
};

// Both a missing session file and an empty path count as no CAD system running, and the version is
// then "".
TEST(CadLink, WithoutASessionNoCadSystemRuns) {
  TempDir dir;
  SessionConnector none(dir.file("missing.ini"));
  EXPECT_FALSE(IsAutoCADRunning(none));
  EXPECT_EQ(GetAutoCADVersion(none), "");
  SessionConnector unset("");
  EXPECT_FALSE(IsAutoCADRunning(unset));

  Scene s("[Application]\nVersion=14.0 (R14)\n");
  EXPECT_TRUE(IsAutoCADRunning(s.connector));
  EXPECT_EQ(GetAutoCADVersion(s.connector), "14.0 (R14)");
  // Version 14.0 takes DXF whatever the setting; 15.0 keeps the setting, upper-cased, so "lsp"
  // gives "LSP".
  EXPECT_EQ(GetPlotFileExt("14.0 (R14)", "lsp"), "DXF");
  EXPECT_EQ(GetPlotFileExt("15.0", "lsp"), "LSP");
}

TEST(CadLink, APickNearAnEndOfThePolylineStartsThePathThere) {
  struct Case {
    std::string session;
    PathDirection direction;
  };
  // A pick at 0.2,0.1 is near the polyline's first vertex and runs Forward; one at 30.1,34 is near
  // its last vertex and runs Reversed.
  const Case cases[] = {
      {"[Picks]\n1=0.2,0.1,0\n", PathDirection::Forward},
      {"[Picks]\n1=30.1,34,0\n", PathDirection::Reversed},
      // The user coordinate system is moved; the pick still finds the polyline.
      {"UcsOrigin=100,0,0\n[Picks]\n1=0.2,0.1,0\n", PathDirection::Forward},
  };
  for (const Case& c : cases) {
    Scene s(c.session);
    ASSERT_TRUE(s.link.PickSteeringPath()) << c.session;
    EXPECT_EQ(s.link.settings().direction, c.direction);
    EXPECT_EQ(s.link.settings().picked->entity_type(), kLwPolyline);
    EXPECT_TRUE(s.ui.shown.empty());
    EXPECT_NE(s.log().find("GetPoint \"Select Steering Path \"\n"), std::string::npos);
    // The active layer is the drawing's $CLAYER. Its three layers are "0", "Kerb" and "Road Edge",
    // so index 1 is Kerb.
    EXPECT_EQ(s.link.ActiveLayerName(), "Road Edge");
    EXPECT_EQ(s.link.LayerCount(), 3);
    EXPECT_EQ(s.link.LayerName(1), "Kerb");
    // Release resets the direction to Forward and deletes the selection set the pick created.
    s.link.ReleaseAutoCAD();
    EXPECT_EQ(s.link.settings().direction, PathDirection::Forward);
    EXPECT_NE(s.log().find("DeleteSelectionSet KurvoSS1"), std::string::npos);
  }
}

TEST(CadLink, PicksThatFindNothingOrAreCancelled) {
  {
    // Two picks: the first misses every entity and shows the invalid-path message, and the second
    // is cancelled at the prompt.
    Scene s("[Picks]\n1=200,200,0\n2=cancel\n");
    EXPECT_FALSE(s.link.PickSteeringPath());
    ASSERT_EQ(s.ui.shown.size(), 1u);
    EXPECT_EQ(s.ui.shown[0].text,
            "Steering Path selected is not a valid path. A steering path is one 2-D polyline (LWPOLYLINE) of lines and "
              "arcs, with at least one arc: click on it near the end where the vehicle starts.");
    s.link.ReleaseAutoCAD();
    EXPECT_FALSE(s.link.PickSteeringPath());  // cancelled at the prompt: no message
    EXPECT_EQ(s.ui.shown.size(), 1u);
    // Each pick raises the CAD window, so two picks give at least two raises.
    EXPECT_GE(s.host.raised, 2);
  }
  {
    Scene s("[Picks]\n1=10,10,0\n");  // on no line
    EXPECT_FALSE(s.link.PickTemplateLine());
    ASSERT_EQ(s.ui.shown.size(), 1u);
    EXPECT_EQ(s.ui.shown[0].text, "Selection is not valid");
  }
  {
    TempDir dir;
    RecordingHost host(dir);
    fecore::ScriptedMessageUi ui;
    // Without a session file the pick fails inside the link, and the error dialog's text starts
    // with an error-number line.
    SessionConnector none(dir.file("missing.ini"));
    CadLink link(none, host, ui);
    EXPECT_FALSE(link.PickSteeringPath());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Error Selecting Steering Path");
    EXPECT_EQ(ui.shown[0].text.rfind(" Error Number: 429\r Description: ", 0), 0u) << ui.shown[0].text;
    EXPECT_FALSE(link.PickTemplateLine());
    EXPECT_EQ(ui.shown.back().text, "Error Selecting Turning Template");
  }
}

TEST(CadLink, ATemplatePickTurnsTheLineInTheDrawingAndOutlivesALeftoverSelectionSet) {
  // A selection set of the same name is left over from before; the pick must still succeed.
  Scene s("[Picks]\n1=69,0.1,0\n[SelectionSets]\nNames=KurvoSS1\n");
  ASSERT_TRUE(s.link.PickTemplateLine());
  EXPECT_EQ(s.host.activated, 1);
  // Entity 2 is the LINE, which runs to x 70. The pick at 69 is nearest that end, so the line is
  // turned in the file to run from 70 to 50.
  const std::optional<LineEnds> line = line_ends(s.drawing().entities()[2]);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->x1, 70.0);
  EXPECT_EQ(line->x2, 50.0);
  EXPECT_NE(s.log().find("GetPoint \"Select a line\"\n"), std::string::npos);
  s.link.ReleaseAutoCAD();
  EXPECT_EQ(s.dir.read("session.ini").find("KurvoSS1"), std::string::npos);
}

// The engine's result of that kind (its golden output) as the pick's result file.
std::string write_result(const Scene& s, const std::string& ext) {
  // copy_file without overwrite throws if the file exists, so each Scene writes a result at most
  // once per kind.
  const std::string path = s.dir.file("plot/KurvoInt." + ext);
  fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/engine/tests/golden/outputs/sequence." + ext, path);
  return path;
}

TEST(CadLink, TheResultGoesIntoTheDrawingByTheRouteItsKindAndVersionTake) {
  {
    Scene s("[Application]\nVersion=15.0\n[Picks]\n1=0.2,0.1,0\n");
    ASSERT_TRUE(s.link.PickSteeringPath());
    const std::string path = write_result(s, "DXF");
    const std::size_t before = s.drawing().entities().size();
    ASSERT_TRUE(s.link.ImportResultIntoAutoCAD(std::nullopt));
    EXPECT_GT(s.drawing().entities().size(), before);
    // The variables are set, the insert command is sent with the path quoted after "*", and then
    // the variables are restored. Backslashes are doubled because the log writes the command as a
    // quoted string.
    EXPECT_NE(s.log().find("SetVariable PLINETYPE 2\nSetVariable CMDECHO 0\nSendCommand \"-insert\\r\\\"*" + path +
                           "\\\"\\r0,0,0\\r1\\r0\\r\"\nSetVariable PLINETYPE 2\nSetVariable CMDECHO 1\n"),
              std::string::npos)
        << s.log();
    s.link.ReleaseAutoCAD();
    if (testing_support::run_program({"/usr/bin/python3", "-c", "import ezdxf"}, "/dev/null") == 0) {
      s.dir.write("audit.py",
                  "import sys, ezdxf\n"
                  "doc = ezdxf.readfile(sys.argv[1])\n"
                  "a = doc.audit()\n"
                  "print(len(a.errors), len(a.fixes), 'KURVO01' in doc.layers, len(doc.modelspace()))\n");
      // Expects no errors, no fixes, the KURVO01 layer declared, and a model space count equal to
      // what DxfDrawing parses.
      const std::string expected = "0 0 True " + std::to_string(s.drawing().entities().size()) + "\n";
      ASSERT_EQ(testing_support::run_program({"/usr/bin/python3", s.dir.file("audit.py"), s.dir.file("site.dxf")},
                                             s.dir.file("audit.out")),
                0);
      EXPECT_EQ(s.dir.read("audit.out"), expected);
    }
  }
  {
    Scene s("[Application]\nVersion=15.0\n[Picks]\n1=0.2,0.1,0\n");
    s.host.ext = "lsp";
    ASSERT_TRUE(s.link.PickSteeringPath());
    const std::string path = write_result(s, "LSP");
    const std::size_t before = s.drawing().entities().size();
    ASSERT_TRUE(s.link.ImportResultIntoAutoCAD(std::nullopt));
    EXPECT_NE(s.log().find("SendCommand \"(load \\\"" + path + "\\\")\\r\"\n"), std::string::npos) << s.log();
    EXPECT_EQ(s.drawing().entities().size(), before + 8);  // the AutoLISP file's drawing is carried out
  }
  {
    Scene s("[Application]\nVersion=14.0\n[Picks]\n1=0.2,0.1,0\n");
    // With version 14 the DXF is brought in by Import at the origin with scale 1, and no command
    // is sent.
    s.host.ext = "scr";  // a version 14 always takes DXF
    ASSERT_TRUE(s.link.PickSteeringPath());
    const std::string path = write_result(s, "DXF");
    ASSERT_TRUE(s.link.ImportResultIntoAutoCAD(std::nullopt));
    EXPECT_NE(s.log().find("Import \"" + path + "\" 0.0,0.0,0.0 1.0\n"), std::string::npos) << s.log();
    EXPECT_EQ(s.log().find("SendCommand"), std::string::npos);
  }
}

TEST(CadLink, AStaleOrUnsendableResultIsNotImported) {
  Scene s("[Application]\nVersion=15.0\n[Picks]\n1=0.2,0.1,0\n");
  ASSERT_TRUE(s.link.PickSteeringPath());
  // No result file exists yet, so the import fails and shows the first message.
  EXPECT_FALSE(s.link.ImportResultIntoAutoCAD(std::nullopt));  // none written
  write_result(s, "DXF");
  // The file's time after writing. Passing it back means the run did not rewrite the file, so this
  // second import fails as well.
  const auto old = s.link.ResultFileTime();
  ASSERT_TRUE(old);
  EXPECT_FALSE(s.link.ImportResultIntoAutoCAD(old));  // the run did not write it again
  ASSERT_EQ(s.ui.shown.size(), 2u);
  EXPECT_EQ(s.ui.shown[1].text, "The result file was not created: " + s.dir.file("plot/KurvoInt.DXF"));
  EXPECT_EQ(s.log().find("SendCommand"), std::string::npos);
}

// A document whose command line fails: the system variables still go back.
class FailingDocument : public Document {
 public:
  std::string name() const override { return "x.dxf"; }
  std::string full_name() const override { return "/nowhere/x.dxf"; }
  std::vector<std::shared_ptr<SelectionSet>> selection_sets() override { return {}; }
  std::shared_ptr<SelectionSet> add_selection_set(const std::string&) override { return nullptr; }
  Point3 get_point(const std::string&) override { return {}; }
  Point3 translate_coordinates(const Point3& p, CoordinateSystem, CoordinateSystem) override { return p; }
  void import_file(const std::string&, const Point3&, double) override {}
  // PLINETYPE reads 1 and every other variable reads 7, so the restored values differ from the 2
  // and 0 that are set.
  std::int16_t get_variable(const std::string& n) override { return n == "PLINETYPE" ? 1 : 7; }
  void set_variable(const std::string& n, std::int16_t v) override { sets.push_back(n + "=" + std::to_string(v)); }
  // Every command fails, so the import must restore the variables on its way out.
  void send_command(const std::string&) override { throw CadError(kServerException, "Command refused"); }
  int layer_count() override { return 0; }
  std::string layer_name(int) override { return {}; }
  std::string active_layer_name() override { return {}; }
  std::vector<std::string> sets;
};

// Serves as both connector and application. attach_running returns a shared_ptr with an empty
// deleter, because the object lives on the test's stack.
class FailingConnector : public Connector, public Application {
 public:
  std::shared_ptr<Application> attach_running() override { return std::shared_ptr<Application>(this, [](auto*) {}); }
  std::string version() override { return "16.2"; }
  std::string caption() override { return "CAD"; }
  std::shared_ptr<Document> active_document() override { return doc; }
  void activate_window() override {}
  std::shared_ptr<FailingDocument> doc = std::make_shared<FailingDocument>();
};

TEST(CadLink, SystemVariablesGoBackWhenTheCommandFails) {
  TempDir dir;
  fs::create_directories(dir.file("plot"));
  RecordingHost host(dir);
  host.ext = "SCR";
  fecore::ScriptedMessageUi ui;
  FailingConnector cad;
  CadLink link(cad, host, ui);
  // The settings are filled by hand instead of by a pick, giving the import a document to work on.
  link.settings().application = cad.attach_running();
  link.settings().document = cad.doc;
  dir.write("plot/KurvoInt.SCR", "line 0,0 1,1\n");
  EXPECT_THROW(link.ImportResultIntoAutoCAD(std::nullopt), CadError);
  // Three variables are set, then restored in the same order to the values read before.
  EXPECT_EQ(cad.doc->sets, (std::vector<std::string>{"PLINETYPE=2", "CMDECHO=0", "FILEDIA=0", "PLINETYPE=1",
                                                    "CMDECHO=7", "FILEDIA=7"}));
  // A folder whose name would end the quoted path is refused before anything is sent.
  fs::create_directories(dir.file("plot\"x"));
  class QuotedHost : public RecordingHost {
   public:
    using RecordingHost::RecordingHost;
    std::string plot_dir() override { return RecordingHost::plot_dir() + "\"x"; }
  } quoted(dir);
  quoted.ext = "SCR";
  CadLink other(cad, quoted, ui);
  other.settings().application = cad.attach_running();
  other.settings().document = cad.doc;
  cad.doc->sets.clear();
  // The import returns false, and no variable is set, since the check comes before anything is
  // sent.
  EXPECT_FALSE(other.ImportResultIntoAutoCAD(std::nullopt));
  EXPECT_TRUE(cad.doc->sets.empty());
}

}  // namespace
}  // namespace fecad
