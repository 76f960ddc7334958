// A steering path picked in a drawing through the CAD link, from Kurvomnu's
// main window: the pick's job is run by the engine from the installation and
// the swept path it draws is merged back into the drawing, which ezdxf reads.
// The CAD system is the session file that KURVO_CAD_SESSION names.

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "frontend/main/cad/dxf_drawing.hpp"
#include "frontend/main/cad/session_cad.hpp"
#include "tests/e2e/installation.hpp"

namespace e2e {
namespace {

std::size_t entities_on(const fecad::DxfDrawing& drawing, const std::string& layer) {
  std::size_t n = 0;
  for (const fecad::DxfEntity& e : drawing.entities()) n += e.layer() == layer ? 1u : 0u;
  return n;
}

TEST(EndToEnd, ASteeringPathPickedInADrawingIsRunAndItsSweptPathMergedBack) {
  Installation i(OSKAPLOT_SCRIPTED);
  const testing_support::CapturedRun first = i.first_start();
  ASSERT_EQ(first.exit_code, 0) << first.output;

  // The CAD system has the site drawing open; its user will pick the kerb line.
  fs::create_directories(i.dir.file("cad"));
  fs::copy_file(KURVO_SOURCE_DIR "/frontend/main/cad/tests/data/site.dxf", i.dir.file("cad/site.dxf"));
  i.dir.write("cad/session.ini",
              "[Application]\nVersion=15.0\nCaption=CAD - site.dxf\n[Document]\nDrawing=site.dxf\n[Picks]\n"
              "1=0.2,0.1,0\n");
  const fecad::DxfDrawing before = fecad::DxfDrawing::parse(i.dir.read("cad/site.dxf"));
  ::setenv(fecad::kCadSessionVariable, i.dir.file("cad/session.ini").c_str(), 1);

  KurvomnuWindow kurvomnu(i);
  femain::MainWindow& window = kurvomnu.window;
  fecore::ScriptedMessageUi& ui = kurvomnu.ui;

  // The pick's details: a WB-15 on the path, its swept path on the layer Kerb.
  bool accepted = false;
  on_next_modal([&accepted](QWidget& shown) {
    auto* vehicle = shown.findChild<QComboBox*>("cboVName");
    auto* layer = shown.findChild<QComboBox*>("cboACADLayer");
    auto* ok = shown.findChild<QPushButton*>("cmdOK");
    if (vehicle == nullptr || layer == nullptr || ok == nullptr) {
      shown.close();
      return;
    }
    vehicle->setCurrentIndex(vehicle->findText("WB-15"));
    layer->setCurrentIndex(layer->findText("Kerb"));
    ok->click();
    accepted = true;
  });
  window.findChild<QAction*>("ACADSelectSPath")->trigger();
  ASSERT_TRUE(accepted);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;

  // The engine ran in the window on the pick's job file.
  EXPECT_TRUE(fs::exists(i.data("KurvoInt"))) << window.output_area()->toPlainText().toStdString();
  EXPECT_TRUE(window.output_area()->toPlainText().contains("WB-15"))
      << window.output_area()->toPlainText().toStdString();

  // The swept path is in the drawing, on the chosen layer, and the CAD system is let go.
  const fecad::DxfDrawing after = fecad::DxfDrawing::parse(i.dir.read("cad/site.dxf"));
  const std::size_t added = after.entities().size() - before.entities().size();
  EXPECT_GT(after.entities().size(), before.entities().size());
  EXPECT_GE(added, 2u);
  EXPECT_EQ(entities_on(after, "Kerb") - entities_on(before, "Kerb"), added);  // all of it on the chosen layer
  EXPECT_EQ(i.dir.read("cad/session.ini").find(fecad::kSelectionSetName), std::string::npos);
  // The window names the drawing it changed, by its whole name, after the
  // files the run wrote, and says so in its status line.
  const std::string shown = window.output_area()->toPlainText().toStdString();
  const std::string changed = "Drawing changed, the swept path merged in:\n  " + i.dir.file("cad/site.dxf") + "\n";
  EXPECT_NE(shown.find(changed), std::string::npos) << shown;
  EXPECT_GT(shown.find(changed), shown.find("Files written:\n  the listing ")) << shown;
  EXPECT_EQ(window.status_label()->fullText().toStdString(),
            "Drawing changed, the swept path merged in: " + i.dir.file("cad/site.dxf"));
  fs::copy_file(i.dir.file("cad/site.dxf"), artefact("site-with-swept-path.dxf"),
                fs::copy_options::overwrite_existing);

  i.dir.write("audit.py",
              "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "a = doc.audit()\n"
              "print(len(a.errors), len(doc.modelspace().query('*[layer==\"Kerb\"]')))\n");
  EXPECT_EQ(testing_support::run_program({"/usr/bin/python3", i.dir.file("audit.py"), i.dir.file("cad/site.dxf")},
                                         i.out("audit.txt"), i.out("audit.err")),
            0)
      << TempDir::read_file(i.out("audit.err"));
  EXPECT_EQ(TempDir::read_file(i.out("audit.txt")), "0 " + std::to_string(entities_on(after, "Kerb")) + "\n");
  window.commands().Job().SetDataChanged(false);
}

}  // namespace
}  // namespace e2e
