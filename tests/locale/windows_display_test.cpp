// The windows as a user with an Arabic desktop session sees them (the test
// program runs under LC_ALL=ar_EG.UTF-8), driven with the real keyboard: a
// plotter size typed in Arabic-Indic digits into the job data dialog, and a
// vehicle's data-tree label changed in the form the tree shows it. Each is
// read back from what the window stored. Pictures in
// build/artifacts/tests/locale/.

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/editor/window/tests/shown_editor.hpp"
#include "frontend/main/dialogs/job_data_dialog.hpp"
#include "platform/tests/user_locale.hpp"
#include "tests/display/x_display.hpp"

namespace {

class UnderAnArabicSession : public ::testing::Test {
 protected:
  void SetUp() override {
    NEED_X_SERVER();
    // Typing Arabic text needs the C library to have the locale; the
    // windows' number format comes from Qt.
    if (!arabic_.active()) GTEST_SKIP() << "ar_EG.UTF-8 is missing (make deps)";
    displaytest::Application();
    ASSERT_EQ(QLocale::system().name(), "ar_EG") << "run with LC_ALL=ar_EG.UTF-8";
  }

 private:
  testing_support::UserLocale arabic_{"ar_EG.UTF-8"};
};

class NoWizard : public fedialogs::WizardOpener {
 public:
  void ShowWizard(fecore::KurvoDataObject&, const fecore::VehicleListObject&) override {}
};

// The size typed in Arabic-Indic digits is stored; the other one, left as
// the dialog showed it, keeps its value.
TEST_F(UnderAnArabicSession, ThePlotterSizeTypedInArabicDigitsIsStored) {
  fecore::KurvoDataObject job;
  job.SetPlotterSizeX(10000);
  job.SetPlotterSizeY(10000);
  fecore::VehicleListObject library;
  fecore::ScriptedMessageUi ui;
  NoWizard wizard;
  fedialogs::JobDataDialog d(job, library, ui, nullptr, &wizard);
  d.show();
  (void)displaytest::WaitForPainted(d);
  displaytest::Focus(displaytest::WindowOf(d));
  QLineEdit* x = d.field(fedialogs::kPlotterSizeX);
  displaytest::ClickOn(*x, x->width() / 2, x->height() / 2);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return x->hasFocus(); }));
  const QString typed = QString::fromUtf8("\u0668\u0664\u0660");  // 840
  displaytest::Keys("ctrl+a");
  displaytest::Type(typed.toStdString());
  ASSERT_TRUE(displaytest::WaitUntil([&] { return x->text() == typed; }))
      << "the field holds \"" << x->text().toStdString() << '"';
  displaytest::Keys("Tab");
  ASSERT_TRUE(displaytest::WaitUntil([&] { return d.field(fedialogs::kPlotterSizeY)->hasFocus(); }))
      << "the size was refused: " << (ui.shown.empty() ? std::string() : ui.shown[0].text);
  displaytest::SaveArtifact(displaytest::ReadWindow(d), KURVO_ARTIFACTS_DIR, "job_data_arabic.png");
  QPushButton* ok = d.ok_button();
  displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return !d.isVisible(); })) << "OK did not close the dialog";
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  EXPECT_EQ(job.PlotterSizeX(), 840);
  EXPECT_EQ(job.PlotterSizeY(), 10000);
}

// The label shows "DKP = ", the value in Arabic-Indic digits with the
// Arabic decimal sign, and " m"; the user types it back with another value.
TEST_F(UnderAnArabicSession, AVehicleLabelEditedAsShownStoresItsValue) {
  feeditor::testing::ShownEditor e(QLocale::system());
  e.Load("WB-15");
  const double dkp = e.editor->session().LoadedVehicle.DKP();
  QTreeWidgetItem* node = feeditor::VehicleEditorForm::FindItem(e.editor->form().dataTree(), "vs0");
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->text(0), "DKP = " + QLocale().toString(dkp, 'f', 3) + " m");
  ASSERT_NE(QLocale().toString(dkp, 'f', 3), QString::number(dkp, 'f', 3)) << "not shown in Arabic-Indic digits";

  QLineEdit* label = e.EditLabel("vs0");
  ASSERT_NE(label, nullptr);
  const QString typed = "DKP = " + QLocale().toString(dkp + 0.1, 'f', 3) + " m";
  displaytest::Keys("ctrl+a");
  displaytest::Type(typed.toStdString());
  ASSERT_TRUE(displaytest::WaitUntil([&] { return label->text() == typed; }))
      << "the label editor holds \"" << label->text().toStdString() << '"';
  displaytest::SaveArtifact(displaytest::ReadWindow(e.editor->form()), KURVO_ARTIFACTS_DIR, "dkp_typed_arabic.png");
  displaytest::Keys("Return");
  EXPECT_TRUE(displaytest::WaitUntil(
      [&] { return std::abs(e.editor->session().LoadedVehicle.DKP() - (dkp + 0.1)) < 1e-6; }))
      << "DKP is " << e.editor->session().LoadedVehicle.DKP();
  node = feeditor::VehicleEditorForm::FindItem(e.editor->form().dataTree(), "vs0");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->text(0), typed);
  displaytest::SaveArtifact(displaytest::ReadWindow(e.editor->form()), KURVO_ARTIFACTS_DIR, "dkp_stored_arabic.png");
}

}  // namespace
