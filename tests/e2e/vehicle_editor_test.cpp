// A vehicle made in the vehicle library editor, opened from Kurvomnu's main
// window: kept in the custom vehicle file when the editor closes, then named
// by a job that Kurvomnu saves and runs, and used by the engine.

#include <QAction>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

#include "frontend/editor/operations/tests/scripted_dialogs.hpp"
#include "frontend/editor/window/vehicle_editor.hpp"
#include "tests/e2e/installation.hpp"

namespace e2e {
namespace {

// Replaces only the first occurrence of `from`, and returns the text unchanged if `from` is
// absent, so a template line that has been edited leaves the job as it was.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(EndToEnd, AVehicleMadeInTheEditorIsKeptInTheCustomFileAndUsedByTheNextRun) {
  Installation i(OSKAPLOT_SCRIPTED);
  const testing_support::CapturedRun first = i.first_start();
  ASSERT_EQ(first.exit_code, 0) << first.output;

  KurvomnuWindow kurvomnu(i);
  femain::MainWindow& window = kurvomnu.window;
  fecore::ScriptedMessageUi& ui = kurvomnu.ui;
  const std::string custom = kurvomnu.settings.GetCustomVehFile();
  ASSERT_EQ(TempDir::read_file(custom).find("MY-WB-20D"), std::string::npos);

  // Vehicles ...: the WB-20D copied as MY-WB-20D, and the editor closed.
  feeditor::testing::ScriptedNameDialog names;
  names.answers.push_back({feeditor::NameDialogEnd::Ok, "MY-WB-20D", "Our own WB-20D"});
  std::unique_ptr<feeditor::VehicleEditor> editor;
  bool copied = false;
  kurvomnu.desktop.vehicle_editor = [&](fecore::VehicleListObject& list) {
    feeditor::VehicleEditor::Parts parts(ui);
    // The file name is read from the settings each time it is asked for, not fixed when the editor
    // is built.
    parts.custom_vehicle_file = [&] { return kurvomnu.settings.GetCustomVehFile(); };
    parts.formats_folder = i.dir.file("config");
    parts.names = &names;
    editor = std::make_unique<feeditor::VehicleEditor>(std::move(parts), &window);
    // The zero-delay timer queues these steps on the event loop, so they run once Edit(list) below
    // has shown the form, not before.
    QTimer::singleShot(0, &editor->form(), [&] {
      feeditor::VehicleEditorForm& f = editor->form();
      QTreeWidgetItem* node = f.vehicleListTree()->findItems("WB-20D", Qt::MatchExactly | Qt::MatchRecursive).value(0);
      QAction* copy = action(f, "Copy Vehicle");
      // If the tree has no WB-20D or the form has no copy action, `copied` stays false, but the
      // form is still closed so that Edit returns.
      if (node != nullptr && copy != nullptr) {
        emit f.vehicleListTree()->itemClicked(node, 0);
        // Copying asks `names` for the new name, which answers Ok with "MY-WB-20D".
        copy->trigger();
        copied = true;
      }
      f.close();
    });
    editor->Edit(list);
  };
  // The action calls the `vehicle_editor` hook above, which builds the editor and runs it before
  // this call returns.
  action(window, "&Vehicles ...")->trigger();
  ASSERT_TRUE(copied);
  EXPECT_NE(TempDir::read_file(custom).find("MY-WB-20D"), std::string::npos);

  // A job naming the new vehicle, loaded, saved by Kurvomnu and run through its command line.
  i.dir.write("jobs/mine.job", replaced(replaced(TempDir::read_file(KURVO_SOURCE_DIR "/examples/demo-plot.job"),
                                                 "STANDARD/VEHICLE WB-15", "STANDARD/VEHICLE MY-WB-20D"),
                                        "PLOT/FILE DEMO", "PLOT/FILE MINE"));
  kurvomnu.desktop.open_answers.push_back(i.dir.file("jobs/mine.job"));
  action(window, "FileLoad")->trigger();
  // "MINE" shows that the edited job was loaded, not demo-plot.job.
  ASSERT_EQ(window.commands().Job().PlotFileName(), "MINE");
  const std::string job = i.dir.file("jobs/saved.job");
  kurvomnu.desktop.save_answers.push_back(job);
  action(window, "Save &As ...")->trigger();
  const std::string saved = i.dir.read("jobs/saved.job");
  EXPECT_NE(saved.find("STANDARD/VEHICLE FILE " + custom), std::string::npos) << saved;
  EXPECT_NE(saved.find("STANDARD/VEHICLE MY-WB-20D"), std::string::npos) << saved;
  // Kurvomnu showed no message box while loading or saving.
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;

  const testing_support::CapturedRun run =
      i.kurvomnu({"-I" + job, "-O" + i.data("WORK/mine.out"), "-X" + i.data("WORK/mine.end")});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  const std::string listing = TempDir::read_file(i.data("WORK/mine.out"));
  EXPECT_NE(listing.find("MY-WB-20D"), std::string::npos) << listing;
  // The header of the plot-file set is named after the job's PLOT/FILE MINE.
  EXPECT_TRUE(fs::exists(i.data("PLOT/KPMINE.HDR"))) << listing;
  // The editor is destroyed here, while the window and `ui` it was built on still live.
  editor.reset();
}

}  // namespace
}  // namespace e2e
