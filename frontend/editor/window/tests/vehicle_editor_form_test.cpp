// The editor's window offscreen: its panes stand where the layout puts them,
// and the splitter handles move them as the pointer drags.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/drawing/board/drawing_board.hpp"
#include "frontend/main/dialogs/tests/qt_support.hpp"
#include "frontend/editor/window/vehicle_editor_form.hpp"

namespace feeditor {
namespace {

using C = EditorControl;

// Converts a length in twips to whole pixels with the form's twips-per-pixel ratio, rounded to the
// nearest pixel so that an expected geometry can be compared exactly. For example, at 15 twips per
// pixel, 550 twips gives lround(36.67) = 37.
int px(const VehicleEditorForm& f, double twips) {
  return static_cast<int>(std::lround(twips / f.twipsPerPixel()));
}

// Compares the control's widget geometry with its layout box turned into pixels, and its
// visibility within the form with the box's flag. The enum value is streamed so that a failure
// names the control.
void ExpectPlaced(VehicleEditorForm& f, C c) {
  const TwipsBox& b = f.paneLayout().box(c);
  const QRect g = f.control(c)->geometry();
  EXPECT_EQ(g, QRect(px(f, b.left), px(f, b.top), px(f, b.width), px(f, b.height))) << static_cast<int>(c);
  EXPECT_EQ(f.control(c)->isVisibleTo(&f), b.visible) << static_cast<int>(c);
}

// Press and move report the left button as held and a release reports none, so the events look
// like a real drag. The point is in the widget's own coordinates and is mapped to global for the
// event.
void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A form laid out and shown in the offscreen application. processEvents lets the events raised by
// showing it settle before any check runs.
struct OpenForm {
  QApplication& app = fedialogs::testing::application();  // offscreen
  VehicleEditorForm form;
  OpenForm() {
    form.LayoutEditor();
    form.show();
    QApplication::processEvents();
  }
};

// The frame must be 90% of the available screen in both directions and centred horizontally, each
// within a pixel. The layout's scale width in twips must match the pane parent's pixel width times
// the ratio.
TEST(VehicleEditorForm, OpensOnNinetyPercentOfTheScreenWithEveryPaneWhereTheLayoutPutsIt) {
  OpenForm o;
  VehicleEditorForm& f = o.form;
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  EXPECT_NEAR(f.frameGeometry().width(), screen.width() * 0.9, 1);
  EXPECT_NEAR(f.frameGeometry().height(), screen.height() * 0.9, 1);
  EXPECT_NEAR(f.frameGeometry().center().x(), screen.center().x(), 1);
  const EditorPaneLayout& l = f.paneLayout();
  EXPECT_NEAR(l.scaleWidth(), f.control(C::picVehUnit0)->parentWidget()->width() * f.twipsPerPixel(), 0.01);
  // The handle's top is 65% of the span between the toolbar's height and the status bar's top. For
  // example, a status bar top of 10000 twips and a toolbar height of 600 give 0.65 × 9400 = 6110
  // twips.
  EXPECT_NEAR(l.box(C::imgHorizSplit).top,
              0.65 * (l.box(C::sbStatusBar).top - l.box(C::tlbMain).height), 0.01);
  for (C c : {C::picVehUnit0, C::picVeh0, C::imgHorizSplit, C::picVehUnit1, C::picVeh1, C::dbrdVehicleUnit,
              C::dbrdEntireVehicle, C::tvVeh, C::tvVehUnit, C::cboVehicleUnit, C::sbStatusBar})
    ExpectPlaced(f, c);
  EXPECT_GT(f.unitBoard().width(), 200);
  EXPECT_GT(f.vehicleBoard().height(), 50);
  EXPECT_EQ(f.windowTitle(), "Kurvo - Vehicle Editor");
  // The key is sent straight to the form rather than through the window system.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&f, &escape);
  EXPECT_TRUE(f.isVisible()) << "Esc does not close the editor";
}

TEST(VehicleEditorForm, TheHorizontalHandleDragsAGhostBarAndMovesThePanesAtRelease) {
  OpenForm o;
  VehicleEditorForm& f = o.form;
  QWidget* handle = f.control(C::imgHorizSplit);
  QWidget* bar = f.control(C::picHorizSplit);
  const int lowerTop = f.control(C::picVeh0)->y();
  EXPECT_FALSE(bar->isVisible());
  // A press at y 1 lies inside the handle and shows the ghost bar.
  Mouse(handle, QEvent::MouseButtonPress, {10, 1});
  EXPECT_TRUE(bar->isVisible());
  // The point is in the handle's coordinates, so minus the handle's y is the top edge of its
  // parent.
  Mouse(handle, QEvent::MouseMove, {10, -handle->y()});  // to the window's top: held at 550 twips
  EXPECT_EQ(bar->y(), px(f, 550));
  EXPECT_EQ(f.control(C::picVeh0)->y(), lowerTop) << "the panes wait for the release";
  // After a 40-pixel rise and a release, the handle takes the bar's last y, and the lower pane's
  // top moves by 40 pixels give or take one for rounding.
  Mouse(handle, QEvent::MouseMove, {10, -40});
  Mouse(handle, QEvent::MouseButtonRelease, {10, -40});
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(handle->y(), bar->y());
  EXPECT_NEAR(f.control(C::picVeh0)->y(), lowerTop - 40, 1);
  ExpectPlaced(f, C::dbrdVehicleUnit);
  ExpectPlaced(f, C::dbrdEntireVehicle);
}

TEST(VehicleEditorForm, AVerticalHandleMovesItsPaneLiveAndAHiddenListLeavesTheBoardTheWholePane) {
  OpenForm o;
  VehicleEditorForm& f = o.form;
  QWidget* handle = f.control(C::imgSplitVeh);
  // The handle starts at 2500 twips, and a move with no press before it must leave it there.
  Mouse(handle, QEvent::MouseMove, {60, 5});
  EXPECT_EQ(handle->x(), px(f, 2500)) << "no drag without a button";
  // Pressing at x 1 and moving to x 60 widens the list tree live by 60 pixels from 2500 twips. The
  // board's container, which starts at 2550 twips, shifts by the same 60.
  Mouse(handle, QEvent::MouseButtonPress, {1, 5});
  Mouse(handle, QEvent::MouseMove, {60, 5});
  EXPECT_NEAR(f.vehicleListTree()->width(), px(f, 2500) + 60, 1);
  EXPECT_NEAR(f.vehicleBoard().parentWidget()->x(), px(f, 2550) + 60, 1);
  Mouse(handle, QEvent::MouseButtonRelease, {60, 5});

  // With the list hidden, the board's container starts at x 0 and the board fills the pane. When
  // the list is shown again it gets back the width it was dragged to.
  f.SetVehicleListShown(false);
  f.LayoutVehiclePane();
  EXPECT_FALSE(f.vehicleListTree()->isVisibleTo(&f));
  EXPECT_EQ(f.vehicleBoard().parentWidget()->x(), 0);
  EXPECT_EQ(f.vehicleBoard().width(), f.control(C::picVeh0)->width());
  f.SetVehicleListShown(true);
  f.LayoutVehiclePane();
  EXPECT_TRUE(f.vehicleListTree()->isVisibleTo(&f));
  EXPECT_NEAR(f.vehicleListTree()->width(), px(f, 2500) + 60, 1);
}

}  // namespace
}  // namespace feeditor
