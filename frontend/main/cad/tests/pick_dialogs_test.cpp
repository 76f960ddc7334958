/*
 * Each test builds a Scene, drives a PickDetailsDialog or a PickCanvas through its controls, focus
 * changes, OK or reject, and reads the outcome by handing the dialog's details over to a
 * PickSettings. The Scene starts the Qt application, fills a vehicle list with two standard
 * vehicles and one custom vehicle, copies a drawing into a temporary folder beside a session file
 * that names it, and has the CadLink pick a steering path from that session. A dialog takes its
 * start values from the vehicle list and the link in load(). Any message it would show is recorded
 * by the scripted UI instead of being shown. Grabs of some widgets are saved as images in the
 * artifacts folder.
 */
#include "frontend/main/cad/qt/pick_dialogs.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <optional>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/main/cad/qt/pick_window.hpp"
#include "frontend/main/cad/session_cad.hpp"
#include "platform/tests/qt_application.hpp"
#include "platform/tests/tab_chain.hpp"
#include "platform/tests/temp_dir.hpp"

namespace fecad {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

using testing_support::qt_application;

// A host whose window calls do nothing and whose data folder, plot folder and plot extension are
// fixed, which is all a CadLink needs to be built here.
class Window : public CadHost {
 public:
  void bring_to_front() override {}
  void activate_main_window() override {}
  std::string data_dir() override { return "/tmp"; }
  std::string plot_dir() override { return "/tmp"; }
  std::string plot_file_ext_setting() override { return "DXF"; }
};

// Two standard vehicles and one custom one, and a link attached to the site drawing.
struct Scene {
  // qt_application() is called before anything else, because Qt widgets can only be made once the
  // application object exists.
  Scene() {
    qt_application();
    // After each add, NoOfStdVehicles() is the index of the vehicle just added, so it is the one
    // that gets named; the custom vehicle is likewise reached as index 1.
    for (const char* name : {"WB-15", "WB-20"}) {
      vehicles.AddStdVehicle();
      vehicles.StdVehicle(vehicles.NoOfStdVehicles())->SetVehicleName(name);
    }
    vehicles.AddCustomVehicle();
    vehicles.CustomVehicle(1)->SetVehicleName("My Truck");
    // The drawing is copied next to session.ini because the session's Drawing entry names it by
    // its bare file name.
    fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/frontend/main/cad/tests/data/site.dxf", dir.file("site.dxf"));
    // The session holds one pick, at 0.2,0.1,0, for PickSteeringPath to read. EXPECT_TRUE is used
    // because ASSERT cannot be used in a constructor, so a failed pick is reported but the fixture
    // is still built.
    dir.write("session.ini", "[Document]\nDrawing=site.dxf\n[Picks]\n1=0.2,0.1,0\n");
    EXPECT_TRUE(link.PickSteeringPath());
  }
  // Saves a grab of the widget under the artifacts folder, creating that folder first if needed.
  void keep(QWidget& w, const std::string& name) {
    fs::create_directories(KURVO_ARTIFACTS_DIR);
    w.grab().save(QString::fromStdString(std::string(KURVO_ARTIFACTS_DIR) + "/" + name));
  }
  // Members are built in declaration order, so dir, vehicles, window and ui already exist when
  // connector and link are built from them.
  TempDir dir;
  fecore::VehicleListObject vehicles;
  Window window;
  fecore::ScriptedMessageUi ui;
  SessionConnector connector{dir.file("session.ini")};
  CadLink link{connector, window, ui};
};

// Load alone, without show, must set the title, the three vehicles in list order with the first
// one selected, the active layer, the radius 12.5 and the draw-vehicle check. After reject,
// hand_over returns false, and the PickSettings keeps design-car, 12.5 and 0.3.
TEST(PickDialogs, TheyOpenWithTheirStartValuesAndCancelKeepsThem) {
  Scene s;
  PickDetailsDialog dialog(PickDetails::Kind::Template, s.ui);
  ASSERT_TRUE(dialog.load(s.vehicles, s.link));
  EXPECT_EQ(dialog.windowTitle(), "Turning Template Details");
  ASSERT_EQ(dialog.vehicles()->count(), 3);
  EXPECT_EQ(dialog.vehicles()->itemText(2), "My Truck");
  EXPECT_EQ(dialog.vehicles()->currentIndex(), 0);
  EXPECT_EQ(dialog.layers()->currentText(), "Road Edge");  // the active layer, third of three
  EXPECT_EQ(dialog.box(PickDetails::Box::Radius)->text(), "12.5");
  EXPECT_TRUE(dialog.draw_vehicle()->isChecked());
  s.keep(dialog, "turning-template-details.png");
  dialog.reject();
  PickSettings pick;
  EXPECT_FALSE(dialog.details().hand_over(pick));
  EXPECT_EQ(pick.vehicle_name, "design-car");
  EXPECT_EQ(pick.radius, 12.5);
  EXPECT_EQ(pick.coefficient_of_friction, 0.3);
}

// Each dialog opens with the focus shown on the first control of its own
// focus order, and Tab follows that order.
TEST(PickDialogs, TabFollowsEachDialogsFocusOrderFromItsFirstControl) {
  // Each order starts with the control that should have the focus when the dialog opens, and ends
  // with that same control, so the Tab chain is checked to go round exactly once.
  struct Case {
    PickDetails::Kind kind;
    std::vector<const char*> order;  // from the control that has the focus at the start
  };
  const Case cases[] = {
      {PickDetails::Kind::Path,
       {"txtPltInt", "txtCoef", "cmdOK", "optSSideRight", "cboVName", "cboACADLayer", "cmdCancel", "chkLabel",
        "txtPltInt"}},
      {PickDetails::Kind::Template,
       {"cboVName", "cmdOK", "txtCoef", "txtRadius", "chkDrawVeh", "cboACADLayer", "cmdCancel", "chkLabel",
        "cboVName"}},
  };
  for (const Case& c : cases) {
    // Traces by the first control's name, which is different for the two kinds of dialog.
    SCOPED_TRACE(c.order.front());
    Scene s;
    PickDetailsDialog dialog(c.kind, s.ui);
    ASSERT_TRUE(dialog.load(s.vehicles, s.link));
    dialog.show();
    // The dialog is made the active window and the test waits for it, because Qt gives keyboard
    // focus only inside an active window.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.order.front());
    EXPECT_TRUE(testing_support::shows_keyboard_focus(dialog));
    std::vector<std::string> reached;
    // tab_chain gets one step fewer than the order has names, since the first name is the starting
    // point and not a Tab press: nine names mean eight presses. An empty focus is recorded as
    // "(none)".
    for (QWidget* w : testing_support::tab_chain(static_cast<int>(c.order.size()) - 1))
      reached.push_back(w != nullptr ? w->objectName().toStdString() : "(none)");
    EXPECT_EQ(reached, std::vector<std::string>(c.order.begin() + 1, c.order.end()));
    dialog.reject();
  }
}

// The radius is judged only when the focus leaves its box. The text abc must bring up exactly one
// Error message, with padded text and the Cancel, Try Again and Continue buttons, and the box must
// then show its start text again.
TEST(PickDialogs, ABoxThatIsNoNumberGetsItsStartTextBack) {
  Scene s;
  PickDetailsDialog dialog(PickDetails::Kind::Template, s.ui);
  ASSERT_TRUE(dialog.load(s.vehicles, s.link));
  dialog.show();
  QLineEdit* radius = dialog.box(PickDetails::Box::Radius);
  radius->setFocus();
  // Processes events so the focus change is delivered, and the dialog acts on it, before the text
  // is changed or checked.
  QApplication::processEvents();
  radius->setText("abc");
  dialog.box(PickDetails::Box::Friction)->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(s.ui.shown.size(), 1u);
  EXPECT_EQ(s.ui.shown[0].text, "            Invalid Data            ");
  EXPECT_EQ(s.ui.shown[0].title, "Error");
  EXPECT_EQ(s.ui.shown[0].buttons, fecore::Buttons::CancelTryAgainContinue);
  EXPECT_EQ(radius->text(), "12.5");
}

TEST(PickDialogs, OkTakesTheControls) {
  struct Case {
    PickDetails::Kind kind;
    bool draw;
    double interval;
  };
  // The two template cases differ only in the draw-vehicle check: the handed-over interval is 0
  // when it is off and 20 when it is on. The path case takes its interval, 7.5, from its box.
  for (const Case c : {Case{PickDetails::Kind::Template, false, 0.0}, Case{PickDetails::Kind::Template, true, 20.0},
                       Case{PickDetails::Kind::Path, false, 7.5}}) {
    Scene s;
    PickDetailsDialog dialog(c.kind, s.ui);
    ASSERT_TRUE(dialog.load(s.vehicles, s.link));
    dialog.vehicles()->setCurrentIndex(2);
    dialog.label()->setChecked(true);
    if (c.kind == PickDetails::Kind::Template) {
      dialog.draw_vehicle()->setChecked(c.draw);
      // The blanks around -15 are accepted, and the negative radius is handed over as -15
      // unchanged.
      dialog.box(PickDetails::Box::Radius)->setText(" -15 ");
    } else {
      dialog.left_side()->setChecked(true);
      dialog.box(PickDetails::Box::PlotInterval)->setText("7.5");
      s.keep(dialog, "kurvo-details.png");
    }
    // OK is found by its object name, cmdOK, the same name used in the focus orders above.
    QTest::mouseClick(dialog.findChild<QWidget*>("cmdOK"), Qt::LeftButton);
    PickSettings pick;
    EXPECT_TRUE(dialog.details().hand_over(pick));
    EXPECT_EQ(pick.vehicle_name, "My Truck");
    EXPECT_EQ(pick.nominal_plot_interval, c.interval);
    EXPECT_TRUE(pick.include_label);
    EXPECT_EQ(pick.layer_name, "Road Edge");
    if (c.kind == PickDetails::Kind::Template) {
      EXPECT_EQ(pick.radius, -15.0);
    } else {
      // Checking the left-side option hands over a steering side of 1.
      EXPECT_EQ(pick.steering_side, 1);
    }
  }
}

// The combo box text is compared after fromUtf8, and the handed-over name is compared as bytes
// with the same literal, so no conversion may change the name on its way through.
TEST(PickDialogs, AVehicleNameBeyondAsciiIsShownAndHandedOverAsItIs) {
  Scene s;
  s.vehicles.CustomVehicle(1)->SetVehicleName("MÜLLER-ŞİŞLİ-東京");
  PickDetailsDialog dialog(PickDetails::Kind::Path, s.ui);
  ASSERT_TRUE(dialog.load(s.vehicles, s.link));
  dialog.vehicles()->setCurrentIndex(2);
  EXPECT_EQ(dialog.vehicles()->currentText(), QString::fromUtf8("MÜLLER-ŞİŞLİ-東京"));
  dialog.box(PickDetails::Box::PlotInterval)->setText("7.5");
  QTest::mouseClick(dialog.findChild<QWidget*>("cmdOK"), Qt::LeftButton);
  PickSettings pick;
  EXPECT_TRUE(dialog.details().hand_over(pick));
  EXPECT_EQ(pick.vehicle_name, "MÜLLER-ŞİŞLİ-東京");
}

// With an empty vehicle list and no parent widget, ShowPathDetails returns false after showing
// exactly one message.
TEST(PickDialogs, AnEmptyVehicleListClosesTheDialogWithItsMessage) {
  Scene s;
  fecore::VehicleListObject none;
  EXPECT_FALSE(ShowPathDetails(nullptr, s.link, none, s.ui));
  ASSERT_EQ(s.ui.shown.size(), 1u);
  EXPECT_EQ(s.ui.shown[0].text,
            "Cannot find any vehicles in the file containing list of standard and/or custom vehicles");
}

// The boxes start in the form the user's locale shows numbers, read that
// form and the ASCII form, and refuse a text that may be read as two numbers
// with the ways to write each.
TEST(PickDialogs, TheBoxesShowAndReadTheUsersNumberFormAndTheAsciiForm) {
  const struct {
    const char* locale;
    const char* start_radius;  // what the radius box shows at the start
    const char* typed;         // then typed into the friction box
    std::optional<double> friction;
    const char* told;  // the message for a grouped text
  } cases[] = {
      {"C", "12.5", "0.175", 0.175, nullptr},
      {"de_DE", "12,5", "0,175", 0.175, nullptr},
      {"de_DE", "12,5", "0.175", 0.175, nullptr},
      {"de_DE", "12,5", "1.000", std::nullopt, "1.000 can be read as two different numbers. Type 1000 or 1,000."},
      {"en_US", "12.5", "1,200", std::nullopt, "1,200 can be read as two different numbers. Type 1200 or 1.200."},
      {"fr_FR", "12,5", "0,5", 0.5, nullptr},
      {"ar_EG", "١٢٫٥", "٠٫٥", 0.5, nullptr},
      {"ar_EG", "١٢٫٥", "0.5", 0.5, nullptr},
      {"fa_IR", "۱۲٫۵", "۰٫۵", 0.5, nullptr},
  };
  // The default locale is set before the Scene is built, so the dialog shows 12.5 in that locale's
  // digits and decimal sign. A grouped friction text gets one message and falls back to 0.3,
  // through value_or.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    Scene s;
    PickDetailsDialog dialog(PickDetails::Kind::Template, s.ui);
    ASSERT_TRUE(dialog.load(s.vehicles, s.link));
    dialog.show();
    EXPECT_EQ(dialog.box(PickDetails::Box::Radius)->text(), QString::fromUtf8(c.start_radius));
    QLineEdit* friction = dialog.box(PickDetails::Box::Friction);
    friction->setFocus();
    QApplication::processEvents();
    friction->setText(QString::fromUtf8(c.typed));
    dialog.box(PickDetails::Box::Radius)->setFocus();
    QApplication::processEvents();
    if (c.told != nullptr) {
      ASSERT_EQ(s.ui.shown.size(), 1u);
      EXPECT_EQ(s.ui.shown[0].text, c.told);
    } else {
      EXPECT_TRUE(s.ui.shown.empty());
    }
    QTest::mouseClick(dialog.findChild<QWidget*>("cmdOK"), Qt::LeftButton);
    PickSettings pick;
    EXPECT_TRUE(dialog.details().hand_over(pick));
    EXPECT_EQ(pick.radius, 12.5);
    EXPECT_EQ(pick.coefficient_of_friction, c.friction.value_or(0.3));
  }
  // The default locale is set back to C so that later tests format numbers as before.
  QLocale::setDefault(QLocale::c());
}

// to_screen maps the drawing point 30,20, which lies on the drawing's path, to a widget point. A
// click there must report a drawing point within 0.2 of 30,20.
TEST(PickWindow, AClickGivesTheDrawingPointUnderThePointer) {
  Scene s;
  const DxfDrawing d = DxfDrawing::parse(s.dir.read("site.dxf"));
  PickCanvas canvas(drawing_path_of(d));
  // The canvas is resized before to_screen is read, so the mapping used is the one for the 640 by
  // 480 size.
  canvas.resize(640, 480);
  std::optional<Point3> picked;
  canvas.on_pick = [&](Point3 p) { picked = p; };
  const QPointF at = canvas.to_screen().map(QPointF(30.0, 20.0));
  QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, at.toPoint());
  ASSERT_TRUE(picked);
  EXPECT_NEAR(picked->x, 30.0, 0.2);
  EXPECT_NEAR(picked->y, 20.0, 0.2);
  const QImage image = canvas.grab().toImage();
  EXPECT_NE(image.pixelColor(at.toPoint()), QColor(Qt::black));  // the polyline passes there
  s.keep(canvas, "pick-window.png");
}

}  // namespace
}  // namespace fecad
