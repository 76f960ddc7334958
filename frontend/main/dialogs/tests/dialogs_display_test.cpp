// The job dialogs on an X server, driven with the real keyboard and mouse:
// each opens with the focus shown on its first control, Tab keys typed at
// the server run through the controls in the dialog's order, from page to
// page and out of the grids, a page chosen with the mouse is shown alone,
// a plot file name typed at the server is kept whole or refused, and a
// description pasted at the server is kept as far as it fits.
// Pictures in build/artifacts/frontend/main/dialogs/.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/dialogs/job_data_dialog.hpp"
#include "frontend/main/dialogs/plot_details_dialog.hpp"
#include "frontend/main/dialogs/steering_path_dialog.hpp"
#include "frontend/main/dialogs/tests/fixtures.hpp"
#include "tests/display/x_display.hpp"

namespace fedialogs {
namespace {

// Shows the dialog on the server with the keyboard's focus in its window.
void ShowFocused(QDialog& dialog) {
  dialog.show();
  (void)displaytest::WaitForPainted(dialog);
  displaytest::Focus(displaytest::WindowOf(dialog));
}

// The part of the window's picture that a control covers.
QImage Covered(const QImage& window, const QWidget& control) {
  return window.copy(displaytest::XIn(control, 0), displaytest::YIn(control, 0), control.width(), control.height());
}

// Whether the control's part of the window shows a focus frame: the style
// draws it in tints of the bluish highlight colour, and everything else of
// these controls in greys.
bool ShowsFocusFrame(const QWidget& dialog, const QWidget& control) {
  const QImage part = Covered(displaytest::ReadWindow(dialog), control);
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x) {
      const QColor c = part.pixelColor(x, y);
      if (c.blue() - c.red() > 12) return true;
    }
  return false;
}

// Shows the dialog on the server with the keyboard's focus in it: the first
// control shows its focus frame until the first Tab takes the focus away,
// and each Tab typed at the server reaches the next control of `order`.
void ExpectKeyboardWay(QDialog& dialog, QWidget* first, const std::vector<QWidget*>& order,
                       const std::string& picture) {
  ShowFocused(dialog);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return QApplication::focusWidget() == first; }))
      << "the dialog does not open with the focus on its first control";
  EXPECT_TRUE(displaytest::WaitUntil([&] { return ShowsFocusFrame(dialog, *first); }, 5000))
      << "the first control shows no focus";
  displaytest::SaveArtifact(displaytest::ReadWindow(dialog), KURVO_ARTIFACTS_DIR, picture);

  for (std::size_t i = 0; i < order.size(); ++i) {
    displaytest::Keys("Tab");
    EXPECT_TRUE(displaytest::WaitUntil([&] { return QApplication::focusWidget() == order[i]; }, 5000))
        << "Tab " << i + 1 << " reaches " << (QApplication::focusWidget() != nullptr
                                                  ? QApplication::focusWidget()->metaObject()->className()
                                                  : "nothing");
    if (i == 0) {
      EXPECT_TRUE(displaytest::WaitUntil([&] { return !ShowsFocusFrame(dialog, *first); }, 5000))
          << "the first control keeps its focus frame";
    }
  }
  dialog.hide();
}

class DialogsOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    displaytest::Application();
    testing::fill_library(library, {{"WB-15", 2, 19.0}, {"SU", 1, 17.0}});
  }
  fecore::KurvoDataObject job;
  fecore::VehicleListObject library;
  fecore::ScriptedMessageUi ui;
  testing::RecordingPlotDetails plot_details;
};

class NoWizard : public WizardOpener {
 public:
  void ShowWizard(fecore::KurvoDataObject&, const fecore::VehicleListObject&) override {}
};

TEST_F(DialogsOnScreen, JobDataRunsTopToBottom) {
  NEED_X_SERVER();
  job.SetPlotFileName("SITE.DXF");
  NoWizard wizard;
  JobDataDialog d(job, library, ui, nullptr, &wizard);
  ExpectKeyboardWay(d, d.field(kJobDescription),
                    {d.field(kPlotFileName), d.type_list(), d.field(kAutoCADLayer), d.field(kPlotterSizeX),
                     d.field(kPlotterSizeY), d.data_sets_button(), d.ok_button(), d.cancel_button(),
                     d.field(kJobDescription)},
                    "job_data_on_screen.png");
}

// Plot file names typed at the server: MÜLLER stays whole in the box and is
// refused at OK for a plot-file set with the limit said in bytes; A?B with
// the kind DXF chosen in the list is refused too. The refused name keeps
// the focus and the dialog stays open; nothing is stored.
TEST_F(DialogsOnScreen, APlotFileNameIsKeptWholeOrRefusedWithItsReason) {
  NEED_X_SERVER();
  job.SetPlotFileName("SITE.DXF");
  NoWizard wizard;
  JobDataDialog d(job, library, ui, nullptr, &wizard);
  ShowFocused(d);
  QLineEdit* name = d.field(kPlotFileName);
  struct Case {
    const char* typed;
    const char* keys_after;  // Tab to the type list, and a kind chosen there
    int type;
    std::vector<std::string> said;
    const char* picture;
  };
  const Case cases[] = {
      {"MÜLLER", "Tab", 1, {"6 bytes", "MÜLLER takes 7"}, "refused_mueller.png"},
      {"A?B", "Tab Down", 2, {"blank", "\"?\""}, "refused_a_question_b.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui.shown.clear();
    displaytest::ClickOn(*name, name->width() / 2, name->height() / 2);
    ASSERT_TRUE(displaytest::WaitUntil([&] { return name->hasFocus(); }));
    displaytest::Keys("ctrl+a");
    displaytest::Type(c.typed);
    EXPECT_TRUE(displaytest::WaitUntil([&] { return name->text() == QString::fromUtf8(c.typed); }))
        << "the box holds " << name->text().toStdString();
    displaytest::Keys(c.keys_after);
    EXPECT_TRUE(displaytest::WaitUntil([&] { return d.type_list()->currentIndex() == c.type; }))
        << "the list shows " << d.type_list()->currentText().toStdString();
    QPushButton* ok = d.ok_button();
    displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
    EXPECT_TRUE(displaytest::WaitUntil([&] { return !ui.shown.empty() && name->hasFocus(); }))
        << "OK took the name";
    if (ui.shown.empty() || !d.isVisible()) {
      d.show();
      continue;
    }
    for (const std::string& part : c.said) EXPECT_NE(ui.shown[0].text.find(part), std::string::npos) << ui.shown[0].text;
    EXPECT_EQ(name->text(), QString::fromUtf8(c.typed)) << "the refused name is not kept whole";
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(job.PlotFileName(), "SITE.DXF");
    QApplication::processEvents();
    displaytest::SaveArtifact(displaytest::ReadWindow(d), KURVO_ARTIFACTS_DIR, c.picture);
  }
  d.hide();
}

// A description of 86 bytes pasted with Ctrl+V at the server into the Job
// Description, which keeps 75: the box keeps the first 75, the user reads
// that 11 bytes were left out, and OK stores what the box shows.
TEST_F(DialogsOnScreen, APastedDescriptionTooLongKeepsWhatFitsAndSaysSo) {
  NEED_X_SERVER();
  const std::string pasted = "Junction of the Old Coast Road with the new bypass: swept path of a WB-15 semi-trailer";
  NoWizard wizard;
  JobDataDialog d(job, library, ui, nullptr, &wizard);
  ShowFocused(d);
  QLineEdit* box = d.field(kJobDescription);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return box->hasFocus(); }));
  QApplication::clipboard()->setText(QString::fromStdString(pasted));
  displaytest::Keys("ctrl+v");
  EXPECT_TRUE(displaytest::WaitUntil([&] { return !ui.shown.empty(); })) << "nothing is said";
  EXPECT_EQ(box->text().toStdString(), pasted.substr(0, 75));
  const std::string told = ui.shown.empty() ? std::string() : ui.shown[0].text;
  EXPECT_NE(told.find("the text pasted takes 86, so its last 11 bytes were left out"), std::string::npos) << told;
  QApplication::processEvents();
  displaytest::SaveArtifact(displaytest::ReadWindow(d), KURVO_ARTIFACTS_DIR, "pasted_description.png");
  QPushButton* ok = d.ok_button();
  displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
  EXPECT_TRUE(displaytest::WaitUntil([&] { return !d.isVisible(); })) << "OK did not close the dialog";
  EXPECT_EQ(job.JobDescription(), pasted.substr(0, 75));
}

TEST_F(DialogsOnScreen, TheWizardRunsFromPageToPageAndOutOfTheGrid) {
  NEED_X_SERVER();
  SteeringPathDialog d(job, library, ui, nullptr, &plot_details);
  const auto chosen = [](QRadioButton* a, QRadioButton* b) -> QWidget* { return a->isChecked() ? a : b; };
  using B = SteeringPathDialog;
  ExpectKeyboardWay(d, d.tabs()->tabBar(),
                    {d.field(kStartX), d.field(kStartY), d.field(kStartBearing),
                     chosen(d.path_type_option(0), d.path_type_option(1)), d.field(kSegmentRadius),
                     d.field(kSegmentAngle), d.field(kSegmentLength), d.button(B::kAddSegment),
                     d.button(B::kRemoveSegment), d.button(B::kUpdateSegment), d.field(kPathFriction),
                     chosen(d.side_option(0), d.side_option(1)), d.button(B::kNext), d.button(B::kDelete),
                     d.button(B::kCancel), d.button(B::kFinish), d.button(B::kAddVehicle), d.applied(), d.available(), d.grid(),
                     d.tabs()->tabBar(), d.field(kStartX)},
                    "wizard_on_screen.png");
}

TEST_F(DialogsOnScreen, PlotDetailsRunTopToBottomThroughEveryPageOn) {
  NEED_X_SERVER();
  fecore::PlotDetailsObject details;
  details.SetPlotSettingType(2);     // a stationery of its own: the page "Stationery" is on
  details.SetPlotSweptPathType(2);   // points defined by hand: the points page is on
  fecore::VehicleObject vehicle;
  testing::fill_vehicle(vehicle, "WB-15", 2, 19.0);
  PlotDetailsDialog d(vehicle, details, ui);
  std::vector<QWidget*> order = {d.field(kPlotInterval), d.field(kPlotLabel), d.swept_option(1), d.setting_option(1),
                                 d.points_grid()};
  for (int group = 0; group < 3; ++group) order.push_back(d.point_option(group, 0));
  order.insert(order.end(), {d.update_button(), d.reset_button()});
  for (int f : {kStationeryCode, kStationeryScale, kAreaX, kAreaY, kTangentX, kTangentY, kTangentAngle, kPathPen,
                kPathInk, kVehiclePen, kVehicleInk})
    order.push_back(d.field(f));
  order.insert(order.end(), {d.ok_button(), d.cancel_button(), d.tabs()->tabBar(), d.offtrack()});
  ExpectKeyboardWay(d, d.offtrack(), order, "plot_details_on_screen.png");
}

// Enter typed at the server presses OK from a field, as in any desktop
// dialog, and the button that has the focus when one has it: OK keeps what
// was typed, Cancel nothing.
TEST_F(DialogsOnScreen, EnterPressesOkOrTheButtonWithTheFocus) {
  NEED_X_SERVER();
  fecore::VehicleObject vehicle;
  testing::fill_vehicle(vehicle, "WB-15", 2, 19.0);
  for (const bool on_cancel : {false, true}) {
    SCOPED_TRACE(on_cancel ? "Cancel" : "a field");
    fecore::PlotDetailsObject details;
    details.SetPlotOptions_PlotLabel("OLD");
    PlotDetailsDialog d(vehicle, details, ui);
    ShowFocused(d);
    QLineEdit* label = d.field(kPlotLabel);
    label->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(displaytest::WaitUntil([&] { return label->hasFocus(); }));
    displaytest::Keys("ctrl+a");
    displaytest::Type("TURN");
    ASSERT_TRUE(displaytest::WaitUntil([&] { return label->text() == "TURN"; }));
    if (on_cancel) {
      QPushButton* cancel = d.cancel_button();
      cancel->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(displaytest::WaitUntil([&] { return cancel->hasFocus(); }));
    }
    displaytest::SaveArtifact(displaytest::ReadWindow(d), KURVO_ARTIFACTS_DIR,
                              on_cancel ? "plot_details_enter_on_cancel.png" : "plot_details_enter_in_field.png");
    displaytest::Keys("Return");
    EXPECT_TRUE(displaytest::WaitUntil([&] { return !d.isVisible(); }, 5000)) << "Enter closed nothing";
    EXPECT_EQ(d.result(), on_cancel ? QDialog::Rejected : QDialog::Accepted);
    EXPECT_EQ(details.PlotOptions_PlotLabel(), on_cancel ? "OLD" : "TURN");
    d.hide();
  }

  job.SetPlotFileName("SITE.DXF");
  NoWizard wizard;
  JobDataDialog j(job, library, ui, nullptr, &wizard);
  ShowFocused(j);
  QLineEdit* description = j.field(kJobDescription);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return description->hasFocus(); }));
  displaytest::Type("A turn");
  ASSERT_TRUE(displaytest::WaitUntil([&] { return description->text() == "A turn"; }));
  displaytest::Keys("Return");
  EXPECT_TRUE(displaytest::WaitUntil([&] { return !j.isVisible(); }, 5000)) << "Enter closed nothing";
  EXPECT_EQ(j.result(), QDialog::Accepted);
  EXPECT_EQ(job.JobDescription(), "A turn");
  j.hide();
}

// How many pixels of two pictures of one size differ outside `passed_over`
// (the field with the focus, whose frame and caret come and go with the
// window's activation and the caret's blinking).
int DifferentPixels(const QImage& a, const QImage& b, const QRect& passed_over) {
  if (a.size() != b.size()) return a.width() * a.height() + b.width() * b.height();
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!passed_over.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++differ;
  return differ;
}

// Clicks a page's tab and waits for the page.
void ChoosePage(QTabWidget& tabs, int page) {
  const QRect r = tabs.tabBar()->tabRect(page);
  displaytest::ClickOn(*tabs.tabBar(), r.center().x(), r.center().y());
  EXPECT_TRUE(displaytest::WaitUntil([&] { return tabs.currentIndex() == page; })) << "page " << page;
}

// Clicks an option on its round mark and waits until it is chosen.
void ChooseOption(QRadioButton& option) {
  displaytest::ClickOn(option, 8, option.height() / 2);
  EXPECT_TRUE(displaytest::WaitUntil([&] { return option.isChecked(); })) << option.text().toStdString();
}

// Whether only the current page of the tab control is shown.
::testing::AssertionResult OnlyTheCurrentPageShown(const QTabWidget& tabs) {
  for (int page = 0; page < tabs.count(); ++page)
    if (page != tabs.currentIndex() && tabs.widget(page)->isVisible())
      return ::testing::AssertionFailure() << "page " << page << " shown under page " << tabs.currentIndex();
  return ::testing::AssertionSuccess();
}

// Both options of the plot details chosen one after the other, moving from
// page to page with the mouse: each page is shown alone, on the screen as in
// a dialog opened with both options chosen, also after the window was put
// away and shown again.
TEST_F(DialogsOnScreen, PlotDetailsShowOnlyTheCurrentPage) {
  NEED_X_SERVER();
  fecore::VehicleObject vehicle;
  testing::fill_vehicle(vehicle, "P", 1, 6.0);
  const auto page_picture = [](QDialog& d, QTabWidget& tabs) {
    QApplication::processEvents();
    return Covered(displaytest::ReadWindow(d), *tabs.currentWidget());
  };

  // What the page "Stationery" looks like, from a dialog opened with both options.
  fecore::PlotDetailsObject both;
  both.SetPlotSettingType(2);
  both.SetPlotSweptPathType(2);
  QImage expected;
  {
    PlotDetailsDialog reference(vehicle, both, ui);
    ShowFocused(reference);
    ChoosePage(*reference.tabs(), PlotDetailsDialog::kStationeryTab);
    expected = page_picture(reference, *reference.tabs());
    reference.hide();
  }

  fecore::PlotDetailsObject details;
  PlotDetailsDialog d(vehicle, details, ui);
  ShowFocused(d);
  QTabWidget& tabs = *d.tabs();
  ChooseOption(*d.swept_option(1));  // "Define points on vehicle"
  ChoosePage(tabs, PlotDetailsDialog::kPointsTab);
  EXPECT_TRUE(OnlyTheCurrentPageShown(tabs));
  ChoosePage(tabs, PlotDetailsDialog::kPlotEnvironmentTab);
  EXPECT_TRUE(OnlyTheCurrentPageShown(tabs));
  ChooseOption(*d.setting_option(1));  // "Specify drawing area and plot orientation"
  ChoosePage(tabs, PlotDetailsDialog::kStationeryTab);
  EXPECT_TRUE(OnlyTheCurrentPageShown(tabs));
  const QImage stationery = page_picture(d, tabs);
  displaytest::SaveArtifact(displaytest::ReadWindow(d), KURVO_ARTIFACTS_DIR, "plot_details_stationery.png");
  const QWidget* code = d.field(kStationeryCode);
  const QRect focused(code->mapTo(tabs.currentWidget(), QPoint(0, 0)), code->size());
  EXPECT_EQ(DifferentPixels(stationery, expected, focused), 0);

  d.hide();
  d.show();
  (void)displaytest::WaitForPainted(d);
  EXPECT_TRUE(OnlyTheCurrentPageShown(tabs));
  EXPECT_EQ(DifferentPixels(page_picture(d, tabs), expected, focused), 0) << "after the window was shown again";
  ChoosePage(tabs, PlotDetailsDialog::kPlotEnvironmentTab);
  EXPECT_TRUE(OnlyTheCurrentPageShown(tabs));
  d.hide();
}

}  // namespace
}  // namespace fedialogs
