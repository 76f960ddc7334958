// Two main windows of the front end on one data folder (one home on two
// desktops), on an X server: vehicles copied in each window's real vehicle
// editor, and the questions of the second window's save and of its File /
// Exit in real message boxes, answered with the mouse and the keyboard.
// Pictures of the boxes in build/artifacts/frontend/editor/window/.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frontend/core/vehicles/custom_vehicle_file.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/editor/operations/qt/vehicle_name_forms.hpp"
#include "frontend/editor/window/vehicle_editor.hpp"
#include "frontend/main/qt/main_window.hpp"
#include "frontend/main/qt/qt_message_ui.hpp"
#include "frontend/main/tests/test_bench.hpp"
#include "tests/display/x_display.hpp"

namespace feeditor {
namespace {

using testing_support::TempDir;

// One main window with its own vehicle editor and message boxes, as a
// Kurvomnu of its own would have them.
class Desk {
 public:
  Desk(femain::testing::Bench& b, const std::string& formats_folder, QPoint at) {
    auto edit = [this, formats_folder](fecore::VehicleListObject& list) {
      if (!editor_) {
        VehicleEditor::Parts p(editor_ui_);
        p.formats_folder = formats_folder;
        editor_ = std::make_unique<VehicleEditor>(std::move(p), window_.get());
      }
      editor_->Edit(list);
    };
    window_ = std::make_unique<femain::MainWindow>(
        femain::MainWindow::Parts{b.settings, b.job_files, b.dialogs, " V3.0.3", nullptr, nullptr, edit});
    editor_ui_.set_owner(window_.get());
    window_->show();
    window_->move(at);
    (void)displaytest::WaitForPainted(*window_);
  }
  ~Desk() {
    editor_.reset();
    window_.reset();
  }
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  femain::MainWindow& window() { return *window_; }
  [[nodiscard]] bool editing() const { return editor_ && editor_->form().isVisible(); }
  VehicleEditorForm& editor() { return editor_->form(); }

 private:
  femain::QtMessageUi editor_ui_;
  std::unique_ptr<VehicleEditor> editor_;
  std::unique_ptr<femain::MainWindow> window_;
};

QAction* ActionNamed(QWidget& window, const QString& text) {
  for (QAction* a : window.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

// A message box or input box that is up and painted.
template <class Box>
Box* PaintedModal() {
  Box* box = displaytest::ActiveModal<Box>();
  const bool shown = box != nullptr && box->isVisible() && box->windowHandle() != nullptr &&
                     box->windowHandle()->isExposed();
  return shown && displaytest::ColourCount(displaytest::ReadWindow(*box), 3) > 2 ? box : nullptr;
}

void Press(QMessageBox& box, QMessageBox::StandardButton which) {
  const QAbstractButton* button = box.button(which);
  ASSERT_NE(button, nullptr);
  displaytest::ClickOn(*button, button->width() / 2, button->height() / 2);
}

// The steps of one copy in a desk's vehicle editor, opened with the keys:
// the standard vehicle clicked in the list and copied, its copy named in
// the name dialog, and the editor closed.
void CopyInEditor(displaytest::Steps& steps, Desk& desk, const QString& from, const std::string& name) {
  steps
      .Then("the editor of the desk",
            [&desk] {
              return desk.editing() && displaytest::ColourCount(displaytest::ReadWindow(desk.editor()), 3) > 2;
            },
            [&desk, from] {
              QTreeWidget* tree = desk.editor().vehicleListTree();
              QTreeWidgetItem* node = tree->findItems(from, Qt::MatchExactly | Qt::MatchRecursive).value(0);
              ASSERT_NE(node, nullptr) << from.toStdString();
              if (node->parent() != nullptr) node->parent()->setExpanded(true);
              tree->scrollToItem(node);
              QApplication::processEvents();
              const QRect at = tree->visualItemRect(node);
              displaytest::ClickOn(*tree->viewport(), at.left() + 15, at.center().y());
            })
      .Then("Copy Vehicle enabled",
            [&desk] {
              const QAction* copy = ActionNamed(desk.editor(), "Copy Vehicle");
              return copy != nullptr && copy->isEnabled();
            },
            [&desk] { QTimer::singleShot(0, ActionNamed(desk.editor(), "Copy Vehicle"), &QAction::trigger); })
      .Then("the name dialog with the focus in the name",
            [] {
              const VehicleNameForm* form = PaintedModal<VehicleNameForm>();
              const QLineEdit* field = form != nullptr ? form->findChild<QLineEdit*>("txtname") : nullptr;
              return field != nullptr && field->hasFocus();
            },
            [name] {
              displaytest::Keys("ctrl+a");
              displaytest::Type(name);
              displaytest::Keys("Return");
            })
      .Then("the name dialog closed", [] { return displaytest::ActiveModal<VehicleNameForm>() == nullptr; },
            [&desk] { QTimer::singleShot(0, &desk.editor(), &QWidget::close); });
}

struct TwoDesks {
  QApplication& app = displaytest::Application();
  femain::testing::Bench b;
  std::unique_ptr<Desk> a;
  std::unique_ptr<Desk> other;

  TwoDesks() {
    b.settings.current.standard_vehicle_file = KURVO_BIN_DIR "/VEHICLES.STD";
    fecore::CreateCustomVehicleFile(b.settings.current.custom_vehicle_file);
    a = std::make_unique<Desk>(b, b.dir.file("config-a"), QPoint(0, 0));
    other = std::make_unique<Desk>(b, b.dir.file("config-b"), QPoint(370, 400));
  }
  // A opens its editor with the keys, copies SU as `name_a` and closes it,
  // which saves the copy; then B copies WB-12 as `name_b` the same way.
  void CopyInBoth(displaytest::Steps& steps, const std::string& name_a, const std::string& name_b) {
    steps.Then("window A", [] { return true; }, [this] {
      displaytest::Focus(displaytest::WindowOf(a->window()));
      displaytest::Keys("alt+e v");
    });
    CopyInEditor(steps, *a, "SU", name_a);
    steps.Then("A saved", [this] { return !a->editing() && InFile()->NoOfCustomVehicles() == 1; }, [this] {
      displaytest::Focus(displaytest::WindowOf(other->window()));
      displaytest::Keys("alt+e v");
    });
    CopyInEditor(steps, *other, "WB-12", name_b);
  }
  // The custom vehicles the file holds, by name.
  [[nodiscard]] std::unique_ptr<fecore::VehicleListObject> InFile() const {
    auto list = std::make_unique<fecore::VehicleListObject>();
    fecore::ScriptedMessageUi quiet;
    fecore::RecordingStatusLine status;
    bool unexpected = false;
    fecore::LoadVehicleFile(b.settings.current.custom_vehicle_file, *list, fecore::kCustomList, unexpected, quiet,
                            status);
    return list;
  }
  [[nodiscard]] static std::string IdentOf(const fecore::VehicleListObject& list, const std::string& name) {
    std::int16_t kind = 0;
    std::int16_t index = 0;
    if (!list.DoesVehicleExist(name, kind, index)) return "(none)";
    return (kind == fecore::kStandardList ? list.StdVehicle(index) : list.CustomVehicle(index))->VehicleIdentifier();
  }
  [[nodiscard]] std::string StandardIdent(const std::string& name) {
    return IdentOf(a->window().commands().GetVehicleList(), name);
  }
};

// B answers No when told the file was changed, then File / Exit: the window
// asks about the vehicles not saved; Cancel keeps it open, Yes reads A's
// vehicle in and saves both, and the window closes.
TEST(TwoWindowsOnScreen, ExitAfterNoAsksAndYesSavesBothWindowsVehicles) {
  NEED_X_SERVER();
  TwoDesks d;
  const displaytest::WindowId window_b = displaytest::WindowOf(d.other->window());
  const auto exit_box = [] {
    QMessageBox* box = PaintedModal<QMessageBox>();
    return box != nullptr && box->text().startsWith(QString::fromLatin1(femain::kVehiclesNotSavedPrompt.data()))
               ? box
               : nullptr;
  };
  const auto changed_box = [] {
    QMessageBox* box = PaintedModal<QMessageBox>();
    return box != nullptr && box->text().startsWith(QString::fromLatin1(fecore::kCustomFileChanged.data())) ? box
                                                                                                            : nullptr;
  };
  displaytest::Steps steps;
  d.CopyInBoth(steps, "DELTA", "EPSILON");
  steps
      .Then("B told that the file was changed", [&] { return changed_box() != nullptr; },
            [&] { Press(*changed_box(), QMessageBox::No); })
      .Then("B's save given up", [&] { return !d.other->editing() && PaintedModal<QMessageBox>() == nullptr; },
            [&] {
              displaytest::Focus(window_b);
              displaytest::Keys("alt+f x");
            })
      .Then("B's exit question", [&] { return exit_box() != nullptr; },
            [&] {
              displaytest::SaveArtifact(displaytest::ReadWindow(*exit_box()), KURVO_ARTIFACTS_DIR,
                                        "exit_with_vehicles_not_saved.png");
              Press(*exit_box(), QMessageBox::Cancel);
            })
      .Then("B still open after Cancel", [&] { return PaintedModal<QMessageBox>() == nullptr; },
            [&] {
              EXPECT_TRUE(d.other->window().isVisible());
              displaytest::Focus(window_b);
              displaytest::Keys("alt+f x");
            })
      .Then("B's exit question again", [&] { return exit_box() != nullptr; },
            [&] { Press(*exit_box(), QMessageBox::Yes); })
      .Then("B told again that the file was changed", [&] { return changed_box() != nullptr; },
            [&] { Press(*changed_box(), QMessageBox::Yes); })
      .Then("B closed", [&] { return !d.other->window().isVisible(); }, [] {});
  steps.Start(60000);
  ASSERT_TRUE(steps.Finish(70000)) << steps.Failure();
  const auto saved = d.InFile();
  EXPECT_EQ(saved->NoOfCustomVehicles(), 2);
  EXPECT_EQ(TwoDesks::IdentOf(*saved, "DELTA"), d.StandardIdent("SU"));
  EXPECT_EQ(TwoDesks::IdentOf(*saved, "EPSILON"), d.StandardIdent("WB-12"));
  EXPECT_TRUE(d.a->window().isVisible());
}

// A copies SU as GAMMA, B copies WB-12 as GAMMA, and both save: B, told that
// the file was changed, reads A's in and is asked for another name for its
// own GAMMA; both vehicles are in the file.
TEST(TwoWindowsOnScreen, TwoNewVehiclesOfOneNameAreBothKept) {
  NEED_X_SERVER();
  TwoDesks d;
  std::string asked;
  displaytest::Steps steps;
  d.CopyInBoth(steps, "GAMMA", "GAMMA");
  steps
      .Then("B told that the file was changed", [] { return PaintedModal<QMessageBox>() != nullptr; },
            [&] { Press(*PaintedModal<QMessageBox>(), QMessageBox::Yes); })
      .Then("B asked for another name", [] { return PaintedModal<QInputDialog>() != nullptr; },
            [&] {
              QInputDialog* box = PaintedModal<QInputDialog>();
              asked = box->labelText().toStdString();
              EXPECT_EQ(box->windowTitle().toStdString(), fecore::kTwoNewVehiclesTitle);
              EXPECT_EQ(box->textValue().toStdString(), "GAMMA-2");
              displaytest::SaveArtifact(displaytest::ReadWindow(*box), KURVO_ARTIFACTS_DIR,
                                        "two_new_vehicles_of_one_name.png");
              displaytest::Focus(displaytest::WindowOf(*box));
              displaytest::Keys("ctrl+a");
              displaytest::Type("GAMMA-B");
              displaytest::Keys("Return");
            })
      .Then("B saved", [&] { return d.InFile()->NoOfCustomVehicles() == 2; }, [] {});
  steps.Start(60000);
  ASSERT_TRUE(steps.Finish(70000)) << steps.Failure();
  EXPECT_NE(asked.find("new vehicle GAMMA"), std::string::npos) << asked;
  const auto saved = d.InFile();
  EXPECT_EQ(TwoDesks::IdentOf(*saved, "GAMMA"), d.StandardIdent("SU"));
  EXPECT_EQ(TwoDesks::IdentOf(*saved, "GAMMA-B"), d.StandardIdent("WB-12"));
  EXPECT_FALSE(d.other->window().commands().GetVehicleList().DataChanged());
}

// A user whose umask is 077 (every file made private): a vehicle copied in
// the editor is saved as the editor closes, the custom vehicle file stays
// private, and the editor opened again lists the vehicle.
TEST(PrivateUmaskOnScreen, ACustomVehicleMadeInTheEditorIsSavedAndThereWhenTheEditorOpensAgain) {
  NEED_X_SERVER();
  // The umask this test needs, set before anything is made and put back after.
  struct Umask {
    mode_t old = ::umask(077);
    ~Umask() { ::umask(old); }
  } const umask_077;
  QApplication& app = displaytest::Application();
  (void)app;
  femain::testing::Bench b;
  b.settings.current.standard_vehicle_file = KURVO_BIN_DIR "/VEHICLES.STD";
  const std::string file = b.settings.current.custom_vehicle_file;
  fecore::CreateCustomVehicleFile(file);
  const auto in_file = [&file] {
    fecore::VehicleListObject list;
    fecore::ScriptedMessageUi quiet;
    fecore::RecordingStatusLine status;
    bool unexpected = false;
    fecore::LoadVehicleFile(file, list, fecore::kCustomList, unexpected, quiet, status);
    return TwoDesks::IdentOf(list, "PRIVATE");
  };
  Desk desk(b, b.dir.file("config"), QPoint(0, 0));
  const auto listed = [&desk] {
    return desk.editing() &&
           !desk.editor().vehicleListTree()->findItems("PRIVATE", Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
  };
  displaytest::Steps steps;
  steps.Then("the window", [] { return true; }, [&desk] {
    displaytest::Focus(displaytest::WindowOf(desk.window()));
    displaytest::Keys("alt+e v");
  });
  CopyInEditor(steps, desk, "SU", "PRIVATE");
  steps
      .Then("the editor closed with the vehicle saved", [&] { return !desk.editing() && in_file() != "(none)"; },
            [&desk] {
              displaytest::Focus(displaytest::WindowOf(desk.window()));
              displaytest::Keys("alt+e v");
            })
      .Then("the editor open again, listing the vehicle", listed,
            [&desk] { QTimer::singleShot(0, &desk.editor(), &QWidget::close); })
      .Then("the editor closed again", [&desk] { return !desk.editing(); }, [] {});
  steps.Start(60000);
  ASSERT_TRUE(steps.Finish(70000)) << steps.Failure();
  EXPECT_EQ(in_file(), TwoDesks::IdentOf(desk.window().commands().GetVehicleList(), "SU"));
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "the custom vehicle file stays private";
}

}  // namespace
}  // namespace feeditor
