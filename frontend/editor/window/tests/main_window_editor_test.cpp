// The vehicle editor opened from the front end's main window, offscreen, in a
// scratch installation: a kept change reaches the custom vehicle file when
// the editor closes, and an opening without a change leaves the file alone.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frontend/editor/operations/tests/scripted_dialogs.hpp"
#include "frontend/editor/printing/qt_print_setup.hpp"
#include "frontend/main/dialogs/tests/qt_support.hpp"
#include "frontend/editor/window/vehicle_editor.hpp"
#include "frontend/main/qt/main_window.hpp"
#include "frontend/main/tests/test_bench.hpp"

namespace feeditor {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Returns the first action anywhere under `window` whose text matches exactly, including any '&'
// mnemonic, or nullptr when none does.
QAction* ActionNamed(QWidget* window, const QString& text) {
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

int CountOf(const std::string& text, const std::string& word) {
  int n = 0;
  // Each search restarts one character past the last hit, so overlapping hits count too: "aaa"
  // holds "aa" twice.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// The front end in a scratch installation with its vehicle editor; what the
// user does in the editor is `in_editor`, run once the editor is open.
struct FrontEnd {
  QApplication& app = fedialogs::testing::application();  // offscreen
  femain::testing::Installation i;
  testing::ScriptedNameDialog names;
  testing::ScriptedFilePicker picker;
  QtPrintSetup print{nullptr, QString::fromStdString(i.dir.file("print-%1.pdf"))};
  std::unique_ptr<VehicleEditor> editor;
  // Still null when the `edit` lambda is built; it is set right after the window exists, before
  // any command can run the lambda.
  femain::MainWindow* owner = nullptr;
  std::function<void(VehicleEditor&)> in_editor;
  std::unique_ptr<femain::MainWindow> window;

  FrontEnd() {
    auto edit = [this](fecore::VehicleListObject& list) {
      // The editor is built on the first command only and reused afterwards, so later openings
      // share the same form and parts.
      if (!editor) {
        VehicleEditor::Parts p(i.ui);
        p.custom_vehicle_file = [this] { return i.settings->GetCustomVehFile(); };
        p.formats_folder = i.dir.file("config");
        p.names = &names;
        p.picker = &picker;
        p.print_setup = &print;
        editor = std::make_unique<VehicleEditor>(std::move(p), owner);
      }
      // The zero-delay timer runs `in_editor` from the event loop once `Edit` is under way. Tying
      // it to the form drops the call if the form is destroyed first.
      QTimer::singleShot(0, &editor->form(), [this] { in_editor(*editor); });
      editor->Edit(list);
    };
    window = std::make_unique<femain::MainWindow>(
        femain::MainWindow::Parts{*i.source, *i.job_files, i.dialogs, " V3.0.3", &i.ui, nullptr, edit});
    owner = window.get();
    window->show();
    // Lets the window finish showing before any command is triggered.
    QApplication::processEvents();
  }
  ~FrontEnd() {
    // The editor is released before the window it was created with as owner.
    editor.reset();
    window.reset();
  }

  void EditVehicles(std::function<void(VehicleEditor&)> steps) {
    in_editor = std::move(steps);
    // The text must match exactly, so it keeps the '&' mnemonic and the trailing dots.
    QAction* command = ActionNamed(window.get(), "&Vehicles ...");
    // A failing ASSERT here returns only from `EditVehicles`, not from the test.
    ASSERT_NE(command, nullptr);
    command->trigger();
  }
  [[nodiscard]] std::string CustomFile() const { return i.settings->GetCustomVehFile(); }
};

TEST(VehiclesCommand, ACopiedVehicleReachesTheCustomFileAndAnOpeningWithoutAChangeLeavesItAlone) {
  FrontEnd fe;
  const std::string custom = fe.CustomFile();
  ASSERT_TRUE(fs::exists(custom));
  const int before = CountOf(TempDir::read_file(custom), "VEHICLE/IDENT");

  // The scripted answer is used by the name dialog that Copy opens. The size check at the end
  // shows that dialog opened exactly once.
  fe.names.answers.push_back({NameDialogEnd::Ok, "WB-20D-COPY", "A copy of the WB-20D"});
  fe.EditVehicles([](VehicleEditor& e) {
    VehicleEditorForm& f = e.form();
    QTreeWidgetItem* node = f.vehicleListTree()->findItems("WB-20D", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(node, nullptr);
    // Emitting the click selects the node the way a user would, which enables Copy.
    emit f.vehicleListTree()->itemClicked(node, 0);
    QAction* copy = ActionNamed(&f, "Copy Vehicle");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();
    f.close();
  });
  EXPECT_FALSE(fe.editor->form().isVisible());
  EXPECT_EQ(fe.names.shown.size(), 1u);
  const std::string after = TempDir::read_file(custom);
  // Closing the editor wrote exactly one more vehicle record.
  EXPECT_EQ(CountOf(after, "VEHICLE/IDENT"), before + 1);
  EXPECT_NE(after.find("WB-20D-COPY"), std::string::npos);
  // After the save on close, the main window's list no longer reports unsaved changes.
  EXPECT_FALSE(fe.window->commands().GetVehicleList().DataChanged());

  // An unchanged timestamp and unchanged contents show that an opening without a change rewrote
  // nothing.
  const fs::file_time_type written = fs::last_write_time(custom);
  fe.EditVehicles([](VehicleEditor& e) { e.form().close(); });
  EXPECT_FALSE(fe.editor->form().isVisible());
  EXPECT_EQ(fs::last_write_time(custom), written);
  EXPECT_EQ(TempDir::read_file(custom), after);
  // `shown[0]` is only streamed when the check fails, that is, when the list is non-empty.
  EXPECT_TRUE(fe.i.ui.shown.empty()) << fe.i.ui.shown[0].text;
}

}  // namespace
}  // namespace feeditor
