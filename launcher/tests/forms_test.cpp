// The wizard's and the picker's windows, driven offscreen.

#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "launcher/path_table_setup.hpp"
#include "launcher/setup_wizard.hpp"
#include "launcher/tests/scripted_windows.hpp"
#include "launcher/ui/sel_dir_form.hpp"
#include "launcher/ui/setup_form.hpp"
#include "platform/files/paths.hpp"
#include "platform/tests/temp_dir.hpp"

using launcher::SelDirForm;
using launcher::SetupForm;
using launcher::SetupWizard;
using launcher::testing::ScriptedWindows;
using testing_support::TempDir;

namespace {

// One application for the whole run, closed before the program ends.
class QtEnvironment final : public ::testing::Environment {
 public:
  // The offscreen platform has to be set before the QApplication is built, so the tests need no
  // display; Qt requires argc and argv to outlive the application, which is why they are members
  // of this object and not locals.
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = new QApplication(argc_, argv_);
  }
  // Deleting here closes the application before the program ends; resetting the pointer keeps a
  // repeated TearDown from deleting it twice.
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  // Twenty-one characters: the twenty of the name plus its terminating null.
  char name_[21] = "launcher_forms_tests";
  // Null-terminated as main's argv is, with argc_ counting only the one name.
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};

// Registered during static initialisation, so gtest calls SetUp before the first test and TearDown
// after the last; gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

QString q(const std::string& s) { return QString::fromStdString(s); }

// Renders the widget as shown and saves it as a PNG under the artifacts folder, creating that
// folder first; no test checks the image.
void save_artefact(QWidget& widget, const char* name) {
  const std::filesystem::path dir = KURVO_ARTIFACTS_DIR;
  std::filesystem::create_directories(dir);
  widget.grab().save(QString::fromStdString((dir / name).string()));
}

}  // namespace

// The two true answers meet the wizard's two questions, one per step, after which both default
// folders exist; step one has Back and Finish disabled, step two has Next disabled and Finish
// enabled.
TEST(SetupForm, DefaultsAnsweredYesTwiceFinishTheWizard) {
  TempDir home;
  const std::string data = home.file("Kurvo");
  ScriptedWindows windows;
  windows.answers = {true, true};
  SetupWizard wizard(launcher::path_table_items(data), windows);
  SetupForm form(wizard);
  form.show();

  EXPECT_EQ(form.windowTitle(), "Setup");
  EXPECT_EQ(form.labDescription->text(), "Specify the path to directory that contains the work files");
  EXPECT_EQ(form.txtData->text(), q(data + "/WORK"));
  EXPECT_FALSE(form.cmdSetup[SetupForm::Back]->isEnabled());
  EXPECT_TRUE(form.cmdSetup[SetupForm::Next]->isEnabled());
  EXPECT_TRUE(form.cmdSetup[SetupForm::Exit]->isEnabled());
  EXPECT_FALSE(form.cmdSetup[SetupForm::Finish]->isEnabled());
  EXPECT_EQ(form.cmdSetup[SetupForm::Back]->text(), "<<  Back");
  EXPECT_EQ(form.cmdSetup[SetupForm::Next]->text(), "Next  >>");
  save_artefact(form, "setup_form_item1.png");

  // Next moves to the plot step, whose default is derived the same way: data plus "/PLOT".
  form.cmdSetup[SetupForm::Next]->click();
  EXPECT_EQ(form.labDescription->text(), "Specify the path to directory that contains the plot files");
  EXPECT_EQ(form.txtData->text(), q(data + "/PLOT"));
  EXPECT_TRUE(form.cmdSetup[SetupForm::Back]->isEnabled());
  EXPECT_FALSE(form.cmdSetup[SetupForm::Next]->isEnabled());
  EXPECT_TRUE(form.cmdSetup[SetupForm::Finish]->isEnabled());

  // Finish both ends the wizard and accepts the dialog.
  form.cmdSetup[SetupForm::Finish]->click();
  EXPECT_TRUE(wizard.finished());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(platform::is_directory(data + "/WORK"));
  EXPECT_TRUE(platform::is_directory(data + "/PLOT"));
}

// The single false answer is the only question asked; the field keeps the typed folder and the
// wizard's current step still becomes 1, the second.
TEST(SetupForm, TypedFolderIsTheOneChecked) {
  TempDir home;
  ScriptedWindows windows;
  windows.answers = {false};
  SetupWizard wizard(launcher::path_table_items(home.file("Kurvo")), windows);
  SetupForm form(wizard);
  form.show();
  form.txtData->setText(q(home.file("Typed")));
  form.cmdSetup[SetupForm::Next]->click();
  EXPECT_EQ(windows.questions.size(), 1u);
  EXPECT_EQ(form.txtData->text(), q(home.file("Typed")));  // stays, as typed
  EXPECT_EQ(wizard.current(), 1);
}

// Closing through the frame behaves like Exit: the wizard is closed but not finished, and no
// question is asked.
TEST(SetupForm, ClosingByTheWindowFrameCountsAsExit) {
  TempDir home;
  ScriptedWindows windows;
  SetupWizard wizard(launcher::path_table_items(home.file("Kurvo")), windows);
  SetupForm form(wizard);
  form.show();
  form.close();
  EXPECT_TRUE(wizard.closed());
  EXPECT_FALSE(wizard.finished());
  EXPECT_TRUE(windows.questions.empty());
}

// The temporary folder's path ends in a slash, so dropping its last character gives the start,
// e.g. "/tmp/x/" becomes "/tmp/x".
TEST(SelDirForm, EntryFollowsTheTreeAndOkKeepsItsLetterCase) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("Sub"));
  const QString start = q(dir.path().substr(0, dir.path().size() - 1));
  SelDirForm picker(q("Specify the path to directory that contains the work files"), start);
  picker.show();
  EXPECT_EQ(picker.windowTitle(), "Select Destination Directory");
  EXPECT_EQ(picker.labMsg->text(), "Specify the path to directory that contains the work files");
  EXPECT_EQ(picker.txtPath->text(), start);

  // The cast holds only while Dir1's model is a QFileSystemModel; moving the tree's current index
  // is what updates txtPath.
  auto* model = static_cast<QFileSystemModel*>(picker.Dir1->model());
  picker.Dir1->setCurrentIndex(model->index(q(dir.file("Sub"))));
  EXPECT_EQ(picker.txtPath->text(), q(dir.file("Sub")));
  save_artefact(picker, "sel_dir_form.png");

  picker.txtPath->setText(q(dir.file("MixedCase/New")));
  picker.cmdOK->click();
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.destinationPath(), q(dir.file("MixedCase/New")));
}

// Cancel rejects the dialog and destinationPath falls back to the start folder, whatever was typed
// after it.
TEST(SelDirForm, CancelKeepsTheStartFolder) {
  TempDir dir;
  const QString start = q(dir.path());
  SelDirForm picker(QString(), start);
  picker.show();
  picker.txtPath->setText(q("/elsewhere"));
  picker.cmdCancel->click();
  EXPECT_EQ(picker.result(), QDialog::Rejected);
  EXPECT_EQ(picker.destinationPath(), start);
}
