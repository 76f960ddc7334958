// The vehicle editor's real windows on an X server, driven with the real
// mouse and keyboard: a data-tree value edited after a click and F2, a name
// typed past its limit with the real warning box, both boards opening with
// the whole vehicle in view, the value box of a dragged dimension, the box
// over a dimension text cancelled with Esc or given a pasted value, and a
// unit reached with the keys that is the unit edited and printed. Pictures
// and the print in build/artifacts/frontend/editor/window/.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "frontend/drawing/board/drawing_board.hpp"
#include "frontend/drawing/board/edge_list_drawing.hpp"
#include "frontend/drawing/board/painter_target.hpp"
#include "frontend/editor/operations/qt/vehicle_name_forms.hpp"
#include "frontend/editor/window/tests/shown_editor.hpp"
#include "frontend/main/qt/qt_message_ui.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"
#include "tests/display/x_display.hpp"

namespace feeditor {
namespace {

using testing::ShownEditor;
using testing_support::TempDir;

TEST(EditorOnScreen, AClickedValueTakesF2AndATypedValue) {
  NEED_X_SERVER();
  ShownEditor e;
  e.Load("WB-20D");
  ASSERT_NE(e.EditLabel("us01_09"), nullptr);
  displaytest::Keys("ctrl+a");
  displaytest::Type("12345");
  displaytest::Keys("Return");
  EXPECT_TRUE(displaytest::WaitUntil(
      [&] { return e.editor->session().LoadedVehicle.VehicleUnit(1)->TS1() == 12345.0; }))
      << "TS1 is " << e.editor->session().LoadedVehicle.VehicleUnit(1)->TS1();
  displaytest::SaveArtifact(displaytest::ReadWindow(e.editor->form()), KURVO_ARTIFACTS_DIR, "edited_ts1.png");
}

TEST(EditorOnScreen, ANameTypedPastItsLimitKeepsItsFirstTwentyCharactersAfterTheWarning) {
  NEED_X_SERVER();
  displaytest::Application();
  femain::QtMessageUi ui;
  VehicleNameForm form(NameForm::Save, "Saving Vehicle ...", "", "", ui);
  auto* name = form.findChild<QLineEdit*>("txtname");
  ASSERT_NE(name, nullptr);
  const std::string typed = "ABCDEFGHIJKLMNOPQRSTU";  // 21 characters
  displaytest::Steps steps;
  steps
      .Then("the dialog with the focus in the name",
            [&] { return form.isVisible() && name->hasFocus() && displaytest::ColourCount(displaytest::ReadWindow(form), 3) > 2; },
            [&] { displaytest::Type(typed); })
      .Then("the length warning",
            [&] {
              auto* box = displaytest::ActiveModal<QMessageBox>();
              return box != nullptr && displaytest::ColourCount(displaytest::ReadWindow(*box), 3) > 2;
            },
            [&] {
              auto* box = displaytest::ActiveModal<QMessageBox>();
              displaytest::SaveArtifact(displaytest::ReadWindow(*box), KURVO_ARTIFACTS_DIR, "name_warning.png");
              const QAbstractButton* ok = box->button(QMessageBox::Ok);
              displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
            })
      // The dialog is active again, as a window manager makes it.
      .Then("the warning closed", [&] { return displaytest::ActiveModal<QMessageBox>() == nullptr; },
            [&] { displaytest::Focus(displaytest::WindowOf(form)); })
      .Then("the focus back in the name", [&] { return name->hasFocus(); },
            // The user goes on typing, then moves the caret home.
            [&] { displaytest::Keys("X Home"); })
      .Then("the keys taken", [&] { return name->cursorPosition() == 0; },
            [&] {
              displaytest::SaveArtifact(displaytest::ReadWindow(form), KURVO_ARTIFACTS_DIR, "name_after_warning.png");
              form.reject();
            });
  steps.Start();
  form.exec();
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  EXPECT_EQ(name->text().toStdString(), typed.substr(0, 20));
}

// Whether the image holds only the background along its edges, `band`
// pixels deep, and something drawn inside.
::testing::AssertionResult WholeDrawingInside(const QImage& view, int band) {
  const QRgb background = view.pixel(view.width() / 2, 1);
  int drawn_inside = 0;
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x) {
      const bool edge = x < band || y < band || x >= view.width() - band || y >= view.height() - band;
      const bool drawn = view.pixel(x, y) != background;
      if (edge && drawn) return ::testing::AssertionFailure() << "drawn at the edge, at " << x << ", " << y;
      if (drawn) ++drawn_inside;
    }
  if (drawn_inside < 500) return ::testing::AssertionFailure() << "hardly anything drawn: " << drawn_inside;
  return ::testing::AssertionSuccess();
}

TEST(EditorOnScreen, BothBoardsOpenWithTheWholeVehicleAndItsDimensionsInView) {
  NEED_X_SERVER();
  ShownEditor e;
  e.Load("WB-20D");
  QApplication::processEvents();
  const QImage window = displaytest::WaitForPainted(e.editor->form());
  displaytest::SaveArtifact(window, KURVO_ARTIFACTS_DIR, "wb20d_loaded.png");
  for (fedrawing::DrawingBoardControl* board : {&e.editor->form().unitBoard(), &e.editor->form().vehicleBoard()}) {
    SCOPED_TRACE(board->objectName().toStdString());
    const QWidget* viewport = board->findChild<QWidget*>("picWindow");
    ASSERT_NE(viewport, nullptr);
    const QRect in_window(displaytest::XIn(*viewport, 0), displaytest::YIn(*viewport, 0), viewport->width(),
                          viewport->height());
    EXPECT_TRUE(WholeDrawingInside(window.copy(in_window), 3));
  }
}

// The laid-out dimension of a board whose line has that tag.
const fedrawing::DimHit* DimTagged(const fedrawing::DrawingBoardControl& board, const QString& tag) {
  const fedrawing::DimHitTable& hits = board.DimHits();
  for (int k = 1; k <= hits.DimHitCount(); ++k) {
    const auto line = const_cast<fedrawing::DrawingBoardControl&>(board).DrawingData().DimLineEdge(hits.at(k).EdgeIndex);
    if (line && line->LineTag() == tag) return &hits.at(k);
  }
  return nullptr;
}

// From the first to the last column of the rectangle that holds ink (a dark
// pixel); 0 when none does.
int InkWidth(const QImage& image, const QRect& r) {
  int first = -1;
  int last = -1;
  for (int x = r.left(); x <= r.right(); ++x)
    for (int y = r.top(); y <= r.bottom(); ++y)
      if (qGray(image.pixel(x, y)) < 100) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

// The ink of the text as the font draws it whole.
int WholeInkWidth(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  QImage drawn(metrics.horizontalAdvance(text) + 20, metrics.height() + 10, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(10, metrics.ascent() + 5), text);
  painter.end();
  return InkWidth(drawn, drawn.rect());
}

// While a dimension's handle is dragged, the box beside it shows the value
// the dimension would take, every digit of it.
TEST(EditorOnScreen, TheBoxOfADraggedDimensionShowsTheWholeValue) {
  NEED_X_SERVER();
  ShownEditor e;
  e.Load("WB-15");
  fedrawing::DrawingBoardControl& board = e.editor->form().unitBoard();
  const QWidget* canvas = board.findChild<QWidget*>("picPreview");
  const QLineEdit* box = board.findChild<QLineEdit*>("txtDim");
  ASSERT_TRUE(canvas != nullptr && box != nullptr);
  const displaytest::WindowId window = displaytest::WindowOf(e.editor->form());
  for (const char* tag : {"LRx", "FO"}) {
    SCOPED_TRACE(tag);
    (void)displaytest::WaitForPainted(e.editor->form());
    const fedrawing::DimHit* hit = DimTagged(board, QString::fromLatin1(tag));
    ASSERT_NE(hit, nullptr);
    const int x = static_cast<int>(hit->HandleX / board.TwipsPerPixel());
    const int y = static_cast<int>(hit->HandleY / board.TwipsPerPixel());
    displaytest::Press(window, displaytest::XIn(*canvas, x), displaytest::YIn(*canvas, y));
    displaytest::MoveTo(window, displaytest::XIn(*canvas, x - 6), displaytest::YIn(*canvas, y));
    displaytest::MoveTo(window, displaytest::XIn(*canvas, x - 12), displaytest::YIn(*canvas, y));
    ASSERT_TRUE(displaytest::WaitUntil([&] { return box->isVisible() && box->text().size() >= 4; }))
        << "no value shown while dragging";
    QApplication::processEvents();
    const QImage window_image = displaytest::ReadWindow(e.editor->form());
    const QRect shown(displaytest::XIn(*box, 0), displaytest::YIn(*box, 0), box->width(), box->height());
    displaytest::SaveArtifact(window_image.copy(shown.adjusted(-20, -10, 20, 10)), KURVO_ARTIFACTS_DIR,
                              std::string("dragged_") + tag + ".png");
    // Inside the box's frame.
    const int ink = InkWidth(window_image, shown.adjusted(3, 3, -3, -3));
    const int whole = WholeInkWidth(box->text(), box->font());
    EXPECT_NEAR(ink, whole, 1) << "the box shows " << box->text().toStdString() << " in " << box->width()
                               << " pixels";
    displaytest::Release();
    ASSERT_TRUE(displaytest::WaitUntil([&] { return !box->isVisible(); }));
  }
}

// The sum of the colour differences of two pictures of one size.
long long Difference(const QImage& a, const QImage& b) {
  long long sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum;
}

// Whether the tool button, as the server shows it in the window, looks as the
// button does enabled rather than greyed.
bool ShownEnabled(const QWidget& window, QWidget& button) {
  const QImage shown = displaytest::ReadWindow(window).copy(displaytest::XIn(button, 0), displaytest::YIn(button, 0),
                                                             button.width(), button.height());
  const bool was = button.isEnabled();
  button.setEnabled(true);
  const QImage on = button.grab().toImage().convertToFormat(shown.format());
  button.setEnabled(false);
  const QImage off = button.grab().toImage().convertToFormat(shown.format());
  button.setEnabled(was);
  if (on.size() != shown.size() || off.size() != shown.size()) return false;
  return Difference(shown, on) < Difference(shown, off);
}

// LRx dragged ahead of its fixed end on a custom vehicle's unit board: the
// box beside the handle shows the length as the dimension shows it, without
// a sign, and the rear end comes ahead of the axle group. After the edit the
// toolbar's Save is offered as Vehicle / Save Vehicle is.
TEST(EditorOnScreen, ADimensionDraggedAheadOfItsFixedEndShowsItsLengthAndSaveIsOfferedOnce) {
  NEED_X_SERVER();
  ShownEditor e(QLocale::c(), KURVO_SOURCE_DIR "/installation/CUSTOM_VEHICLE_EXAMPLES.CUS");
  e.Load("SU-LONG-OVERHANG");
  VehicleEditorForm& f = e.editor->form();
  fedrawing::DrawingBoardControl& board = f.unitBoard();
  const QWidget* canvas = board.findChild<QWidget*>("picPreview");
  const QLineEdit* box = board.findChild<QLineEdit*>("txtDim");
  ASSERT_TRUE(canvas != nullptr && box != nullptr);
  const displaytest::WindowId window = displaytest::WindowOf(f);
  (void)displaytest::WaitForPainted(f);
  const fedrawing::DimHit* hit = DimTagged(board, QStringLiteral("LRx"));
  ASSERT_NE(hit, nullptr);
  const double lr = e.editor->session().LoadedVehicle.VehicleUnit(1)->LR();
  // From the handle to a metre ahead of the fixed end, in steps.
  const int x = static_cast<int>(hit->HandleX / board.TwipsPerPixel());
  const int y = static_cast<int>(hit->HandleY / board.TwipsPerPixel());
  const int ahead = static_cast<int>((hit->FixMarkX - 1.0 / std::fabs(board.canvasMapping().MetresPerTwipX())) / board.TwipsPerPixel());
  displaytest::Press(window, displaytest::XIn(*canvas, x), displaytest::YIn(*canvas, y));
  for (int to = x - 10; to > ahead; to -= 10) displaytest::MoveTo(window, displaytest::XIn(*canvas, to), displaytest::YIn(*canvas, y));
  displaytest::MoveTo(window, displaytest::XIn(*canvas, ahead), displaytest::YIn(*canvas, y));
  ASSERT_TRUE(displaytest::WaitUntil([&] { return box->isVisible() && box->text().size() >= 3; }))
      << "no value shown while dragging";
  QApplication::processEvents();
  const QImage window_image = displaytest::ReadWindow(f);
  const QRect shown(displaytest::XIn(*box, 0), displaytest::YIn(*box, 0), box->width(), box->height());
  displaytest::SaveArtifact(window_image.copy(shown.adjusted(-20, -10, 20, 10)), KURVO_ARTIFACTS_DIR,
                            "dragged_LRx_ahead.png");
  const QString text = box->text();
  EXPECT_FALSE(text.contains(QLatin1Char('-'))) << "the box shows " << text.toStdString();
  double value = 0;
  ASSERT_TRUE(fedrawing::DimInteraction::ReadDimValue(text, value)) << text.toStdString();
  // What the server shows is that text, no wider: no sign before it.
  const int ink = InkWidth(window_image, shown.adjusted(3, 3, -3, -3));
  EXPECT_LE(ink, WholeInkWidth(text, box->font()) + 1) << "the box shows more than " << text.toStdString();
  EXPECT_GE(ink, WholeInkWidth(text, box->font()) - 3) << "the box shows less than " << text.toStdString();
  // The rear end then stands ahead of the axles, which the editor says.
  displaytest::Steps warning;
  warning.Then(
      "the warning that the axles stand behind the body",
      [] {
        auto* b = displaytest::ActiveModal<QMessageBox>();
        return b != nullptr && displaytest::ColourCount(displaytest::ReadWindow(*b), 3) > 2;
      },
      [] {
        const QAbstractButton* ok = displaytest::ActiveModal<QMessageBox>()->button(QMessageBox::Ok);
        displaytest::ClickOn(*ok, ok->width() / 2, ok->height() / 2);
      });
  warning.Start();
  displaytest::Release();
  ASSERT_TRUE(warning.Finish()) << warning.Failure();
  ASSERT_TRUE(displaytest::WaitUntil([&] { return !box->isVisible(); }));
  const fecore::VehicleObject& v = e.editor->session().LoadedVehicle;
  EXPECT_TRUE(displaytest::WaitUntil([&] { return v.VehicleUnit(1)->LR() < lr; })) << "LR is " << v.VehicleUnit(1)->LR();
  // One axle: the fixed end, the middle of the axle group, stands at LA.
  EXPECT_NEAR(v.VehicleUnit(1)->LR(), v.VehicleUnit(1)->LA() - value, 0.002);

  QAction* save_item = nullptr;
  for (QAction* a : f.findChildren<QAction*>())
    if (a->text() == "Save Vehicle" && f.mainToolbar()->widgetForAction(a) == nullptr) save_item = a;
  QWidget* save_button = nullptr;
  for (QAction* a : f.mainToolbar()->actions())
    if (a->toolTip() == "Save Vehicle") save_button = f.mainToolbar()->widgetForAction(a);
  ASSERT_TRUE(save_item != nullptr && save_button != nullptr);
  QApplication::processEvents();
  (void)displaytest::WaitForPainted(f);
  EXPECT_TRUE(save_item->isEnabled()) << "Vehicle / Save Vehicle is greyed after the edit";
  const bool button_shown_enabled = ShownEnabled(f, *save_button);
  displaytest::SaveArtifact(displaytest::ReadWindow(f), KURVO_ARTIFACTS_DIR, "saved_state_after_drag.png");
  EXPECT_EQ(button_shown_enabled, save_item->isEnabled()) << "the toolbar's Save and Vehicle / Save Vehicle disagree";
}

// Pastes the clipboard into the line edit through its own context menu:
// a right click on it, then a click on the menu's Paste.
void PasteWithTheMenu(QLineEdit& edit) {
  displaytest::Steps steps;
  steps.Then(
      "the box's context menu",
      [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
      [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* a : menu->actions()) {
          if (!a->text().remove('&').startsWith("Paste")) continue;
          const QRect r = menu->actionGeometry(a);
          displaytest::ClickOn(*menu, r.center().x(), r.center().y());
        }
      });
  steps.Start();
  displaytest::ClickOn(edit, edit.width() / 2, edit.height() / 2, 3);
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
}

// The box over a dimension text on the unit board, under a German number
// format: Esc closes it, the window stays and a click elsewhere afterwards
// changes nothing; a value pasted with the box's context menu is taken as a
// typed one, by Enter or by a click elsewhere.
TEST(EditorOnScreen, TheDimensionBoxTakesAPastedValueAndEscKeepsTheOldOne) {
  NEED_X_SERVER();
  ShownEditor e(QLocale(QLocale::German, QLocale::Germany));
  e.Load("WB-15");
  VehicleEditorForm& f = e.editor->form();
  fedrawing::DrawingBoardControl& board = f.unitBoard();
  QWidget* canvas = board.findChild<QWidget*>("picPreview");
  QWidget* viewport = board.findChild<QWidget*>("picWindow");
  QLineEdit* box = board.findChild<QLineEdit*>("txtDim");
  ASSERT_TRUE(canvas != nullptr && viewport != nullptr && box != nullptr);
  const fecore::VehicleObject& v = e.editor->session().LoadedVehicle;
  int clicks = 0;
  QObject::connect(&board, &fedrawing::DrawingBoardControl::DwgClick, &board, [&clicks] { ++clicks; });

  const auto open_fo = [&] {
    (void)displaytest::WaitForPainted(f);
    const fedrawing::DimHit* dim = DimTagged(board, QStringLiteral("FO"));
    ASSERT_NE(dim, nullptr);
    displaytest::ClickOn(*canvas, static_cast<int>((dim->HitLeft + dim->HitRight) / 2 / board.TwipsPerPixel()),
                         static_cast<int>((dim->HitTop + dim->HitBottom) / 2 / board.TwipsPerPixel()));
    ASSERT_TRUE(displaytest::WaitUntil([&] { return box->isVisible() && box->hasFocus() && box->hasSelectedText(); }))
        << "no box over the FO dimension";
  };
  // A corner of the board's window, where no dimension lies.
  const QPoint empty(6, 6);
  const QPoint in_canvas = canvas->mapFrom(viewport, empty) * board.TwipsPerPixel();
  for (int k = 1; k <= board.DimHits().DimHitCount(); ++k) {
    const fedrawing::DimHit& h = board.DimHits().at(k);
    ASSERT_FALSE(h.HitLeft <= in_canvas.x() && in_canvas.x() <= h.HitRight && h.HitTop <= in_canvas.y() &&
                 in_canvas.y() <= h.HitBottom)
        << "the corner holds a dimension text";
  }
  const double fo = v.VehicleUnit(1)->FO();

  // Typed, then Esc: the box closes, and the click after it is only a click.
  open_fo();
  displaytest::Type("5");
  ASSERT_TRUE(displaytest::WaitUntil([&] { return box->text() == "5"; }));
  displaytest::Keys("Escape");
  EXPECT_TRUE(displaytest::WaitUntil([&] { return !box->isVisible(); })) << "Esc left the box open";
  EXPECT_TRUE(f.isVisible()) << "Esc in the box closed the editor";
  const int before = clicks;
  displaytest::ClickOn(*viewport, empty.x(), empty.y());
  EXPECT_TRUE(displaytest::WaitUntil([&] { return clicks > before; })) << "the click was taken as a commit";
  EXPECT_EQ(v.VehicleUnit(1)->FO(), fo) << "the value typed before Esc was taken";

  // Pasted with the menu, then Enter; pasted again, then a click elsewhere.
  struct Paste {
    const char* text;
    bool by_enter;
    double value;
  };
  for (const Paste& p : {Paste{"9,75", true, 9.75}, Paste{"8,5", false, 8.5}}) {
    SCOPED_TRACE(p.text);
    QApplication::clipboard()->setText(QString::fromLatin1(p.text));
    open_fo();
    PasteWithTheMenu(*box);
    ASSERT_TRUE(displaytest::WaitUntil([&] { return box->text() == QString::fromLatin1(p.text); }))
        << "the box holds " << box->text().toStdString();
    if (p.by_enter) {
      displaytest::Keys("Return");
    } else {
      displaytest::ClickOn(*viewport, empty.x(), empty.y());
    }
    EXPECT_TRUE(displaytest::WaitUntil([&] { return v.VehicleUnit(1)->FO() == p.value; }))
        << "FO is " << v.VehicleUnit(1)->FO();
    EXPECT_TRUE(displaytest::WaitUntil([&] { return !box->isVisible(); }));
  }
  QApplication::processEvents();
  displaytest::SaveArtifact(displaytest::ReadWindow(f), KURVO_ARTIFACTS_DIR, "pasted_fo.png");
}

// The node of the data tree that the keys moved to: the tree's current node.
std::string CurrentNode(const QTreeWidget& tree) { return VehicleEditorForm::ItemKey(tree.currentItem()); }

// Unit 2 of a semi-trailer reached in the data tree with the keys and with a
// click, its front overhang edited there (F2) and then typed over on the unit
// board: the board, the unit selector, the unit edited and the unit printed
// are always unit 2, and unit 1 keeps its values.
TEST(EditorOnScreen, AUnitReachedWithTheKeysIsTheUnitEditedAndPrinted) {
  NEED_X_SERVER();
  if (!std::filesystem::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  ShownEditor e;
  e.Load("WB-15");
  VehicleEditorForm& f = e.editor->form();
  QTreeWidget* tree = f.dataTree();
  const fecore::VehicleObject& v = e.editor->session().LoadedVehicle;
  const double unit1_fo = v.VehicleUnit(1)->FO();
  const std::string unit1 = "vu" + std::to_string(v.VehicleUnit(1)->VehicleUnitCode());
  const std::string unit2 = "vu" + std::to_string(v.VehicleUnit(2)->VehicleUnitCode());
  const auto shows_unit = [&](int n) {
    return f.unitSelector()->currentText() == QStringLiteral("Unit %1").arg(n) && e.editor->session().ShownUnit() == n;
  };

  // A click on the vehicle's node gives the tree the keys.
  const QRect root = tree->visualItemRect(tree->topLevelItem(0));
  displaytest::ClickOn(*tree->viewport(), root.left() + 20, root.center().y());
  ASSERT_TRUE(displaytest::WaitUntil([&] { return tree->hasFocus() && CurrentNode(*tree) == "Root"; }));
  struct Move {
    const char* keys;
    std::string lands_on;
    int unit;
  };
  const Move moves[] = {
      {"End", unit2, 2},
      {"Up", unit1, 1},
      {"Down", unit2, 2},
      // Unit 2 opened, then down its parameters (in the order of their
      // names) to FO, the eighth.
      {"Right Down Down Down Down Down Down Down Down", "us02_00", 2},
      {"Home", "Root", 2},
      {"End", "us02_01", 2},  // W, unit 2's last parameter
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.keys);
    displaytest::Keys(m.keys);
    EXPECT_TRUE(displaytest::WaitUntil([&] { return CurrentNode(*tree) == m.lands_on && shows_unit(m.unit); }))
        << "at " << CurrentNode(*tree) << ", the selector on " << f.unitSelector()->currentText().toStdString()
        << ", the board on unit " << e.editor->session().ShownUnit();
  }

  // A click on unit 2's FO, then F2 and a value.
  QTreeWidgetItem* fo = VehicleEditorForm::FindItem(tree, "us02_00");
  ASSERT_NE(fo, nullptr);
  tree->scrollToItem(fo);
  QApplication::processEvents();
  const QRect at = tree->visualItemRect(fo);
  displaytest::ClickOn(*tree->viewport(), at.left() + 20, at.center().y());
  ASSERT_TRUE(displaytest::WaitUntil([&] { return CurrentNode(*tree) == "us02_00" && shows_unit(2); }));
  displaytest::Keys("F2");
  ASSERT_TRUE(displaytest::WaitUntil([&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }))
      << "F2 opened no label editor on " << CurrentNode(*tree);
  displaytest::Keys("ctrl+a");
  displaytest::Type("1.07");
  displaytest::Keys("Return");
  EXPECT_TRUE(displaytest::WaitUntil([&] { return std::fabs(v.VehicleUnit(2)->FO() - 1.07) < 1e-6; }))
      << "unit 2's FO is " << v.VehicleUnit(2)->FO();
  EXPECT_TRUE(shows_unit(2));

  // The same dimension typed over on the unit board.
  fedrawing::DrawingBoardControl& board = f.unitBoard();
  const QWidget* canvas = board.findChild<QWidget*>("picPreview");
  const QLineEdit* box = board.findChild<QLineEdit*>("txtDim");
  ASSERT_TRUE(canvas != nullptr && box != nullptr);
  (void)displaytest::WaitForPainted(f);
  const fedrawing::DimHit* dim = DimTagged(board, QStringLiteral("FO"));
  ASSERT_NE(dim, nullptr);
  displaytest::ClickOn(*canvas, static_cast<int>((dim->HitLeft + dim->HitRight) / 2 / board.TwipsPerPixel()),
                       static_cast<int>((dim->HitTop + dim->HitBottom) / 2 / board.TwipsPerPixel()));
  ASSERT_TRUE(displaytest::WaitUntil([&] { return box->isVisible() && box->hasFocus(); }))
      << "no box over the FO dimension";
  displaytest::Type("1.09");
  displaytest::Keys("Return");
  EXPECT_TRUE(displaytest::WaitUntil([&] { return std::fabs(v.VehicleUnit(2)->FO() - 1.09) < 1e-6; }))
      << "unit 2's FO is " << v.VehicleUnit(2)->FO();
  EXPECT_EQ(v.VehicleUnit(1)->FO(), unit1_fo) << "unit 1 keeps its value";
  EXPECT_TRUE(shows_unit(2));
  EXPECT_TRUE(displaytest::WaitUntil([&] {
    const QTreeWidgetItem* node = VehicleEditorForm::FindItem(tree, "us02_00");
    return node != nullptr && node->text(0) == "FO = 1.090" && !box->isVisible();
  })) << "the data tree does not show the value typed on the board";
  QApplication::processEvents();  // the window painted as it now is
  displaytest::SaveArtifact(displaytest::ReadWindow(f), KURVO_ARTIFACTS_DIR, "unit2_edited.png");

  // Vehicle / Print / Unit 2 Drawing.
  QAction* print = nullptr;
  for (QAction* a : f.findChildren<QAction*>())
    if (a->text() == "Unit 2 Drawing") print = a;
  ASSERT_NE(print, nullptr) << "the print menu does not name unit 2";
  print->trigger();
  ASSERT_TRUE(e.dir.exists("print-1.pdf"));
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  std::filesystem::copy_file(e.dir.file("print-1.pdf"), std::string(KURVO_ARTIFACTS_DIR) + "/unit2_drawing.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(testing_support::run_program({"/usr/bin/pdftotext", "-layout", e.dir.file("print-1.pdf"),
                                          e.dir.file("print.txt")},
                                         e.dir.file("pdftotext.log")),
            0);
  const std::string printed = TempDir::read_file(e.dir.file("print.txt"));
  EXPECT_NE(printed.find("Unit No. 2"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Unit No. 1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("1.090"), std::string::npos) << "unit 2's drawing, its FO as typed:\n" << printed;
}

}  // namespace
}  // namespace feeditor

namespace feeditor {
namespace {

using testing::ShownEditor;

// Clicks a node of a tree with the real mouse (button 1 left, 3 right; 0 a
// double click) and waits until the tree has it as its current node and the
// button is up again.
void PickNode(QTreeWidget& tree, const std::string& key, int button) {
  QTreeWidgetItem* node = VehicleEditorForm::FindItem(&tree, key);
  ASSERT_NE(node, nullptr) << key;
  tree.scrollToItem(node);
  QApplication::processEvents();
  const QRect at = tree.visualItemRect(node);
  if (button == 0)
    displaytest::DoubleClickOn(*tree.viewport(), at.left() + 20, at.center().y());
  else
    displaytest::ClickOn(*tree.viewport(), at.left() + 20, at.center().y(), button);
  ASSERT_TRUE(displaytest::WaitUntil([&] {
    return tree.currentItem() == node && QApplication::mouseButtons() == Qt::NoButton;
  })) << "the click did not reach " << key;
  QApplication::processEvents();
}

// Which of the vehicle list's commands and of the loaded vehicle's are on.
std::string ListCommands(const ShownEditor& e) {
  std::string on;
  for (const char* text : {"Load Vehicle", "Copy Vehicle", "Delete Vehicle", "Rename Vehicle", "Export Vehicle",
                           "Save Vehicle As", "Print"}) {
    const QAction* a = e.Action(QString::fromLatin1(text));
    if (a != nullptr && a->isEnabled()) on += std::string(on.empty() ? "" : ", ") + text;
  }
  return on;
}

// A vehicle of the list picked with the mouse offers the commands that the
// same vehicle reached with the arrow keys offers: a left click and a right
// click on another vehicle than the loaded one; a double click loads it.
TEST(EditorOnScreen, AVehiclePickedWithTheMouseOffersWhatTheKeysOffer) {
  NEED_X_SERVER();
  const struct {
    const char* how;
    int button;
    const char* loaded;  // afterwards
    const char* on;
  } cases[] = {
      {"left click", 1, "WB-15", "Load Vehicle, Copy Vehicle, Export Vehicle"},
      {"right click", 3, "WB-15", "Load Vehicle, Copy Vehicle, Export Vehicle"},
      {"double click", 0, "WB-12", "Save Vehicle As, Print"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ShownEditor keys;
    keys.Load("WB-15");
    QTreeWidget* tree = keys.editor->form().vehicleListTree();
    const std::string wb12 = "lv" + std::to_string(keys.editor->session().WorkingVehicleList.StdVehicle(4)->VehicleCode());
    ASSERT_EQ(keys.editor->session().WorkingVehicleList.StdVehicle(4)->VehicleName(), "WB-12");
    keys.Load(c.loaded);
    // The keys' way: Down from the vehicle above.
    PickNode(*tree, "lv" + std::to_string(keys.editor->session().WorkingVehicleList.StdVehicle(3)->VehicleCode()), 1);
    displaytest::Keys("Down");
    ASSERT_TRUE(displaytest::WaitUntil([&] { return VehicleEditorForm::ItemKey(tree->currentItem()) == wb12; }));
    QApplication::processEvents();
    EXPECT_EQ(ListCommands(keys), c.on) << "after the arrow key";
    keys.editor->form().hide();

    ShownEditor mouse;
    mouse.Load("WB-15");
    PickNode(*mouse.editor->form().vehicleListTree(), wb12, c.button);
    ASSERT_TRUE(displaytest::WaitUntil([&] { return mouse.editor->session().LoadedVehicle.VehicleName() == c.loaded; }));
    EXPECT_EQ(ListCommands(mouse), c.on) << "after the " << c.how;
  }
}

// A unit of another vehicle copied from the list goes behind the only unit
// of a one-unit vehicle.
TEST(EditorOnScreen, AOneUnitVehicleTakesAUnitCopiedFromTheList) {
  NEED_X_SERVER();
  ShownEditor e;
  e.Load("SU");
  const fecore::VehicleObject& wb15 = *e.editor->session().WorkingVehicleList.StdVehicle(5);
  ASSERT_EQ(wb15.VehicleName(), "WB-15");
  QTreeWidget* list = e.editor->form().vehicleListTree();
  VehicleEditorForm::FindItem(list, "lv" + std::to_string(wb15.VehicleCode()))->setExpanded(true);
  PickNode(*list, "lu" + std::to_string(wb15.VehicleUnit(2)->VehicleUnitCode()), 1);
  QAction* copy = e.Action("Copy Unit");
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->isEnabled()) << "Copy Unit is greyed on WB-15's unit 2";
  copy->trigger();
  const fecore::VehicleObject& v = e.editor->session().LoadedVehicle;
  PickNode(*e.editor->form().dataTree(), "vu" + std::to_string(v.VehicleUnit(1)->VehicleUnitCode()), 1);
  QAction* insert = e.Action("Insert Unit");
  ASSERT_NE(insert, nullptr);
  ASSERT_TRUE(insert->isEnabled()) << "Insert Unit is greyed on the only unit with a unit copied";
  insert->trigger();
  ASSERT_TRUE(displaytest::WaitUntil([&] { return v.NoofVehicleUnits() == 2; }))
      << "the vehicle has " << v.NoofVehicleUnits() << " units";
  EXPECT_EQ(v.VehicleUnit(2)->LR(), wb15.VehicleUnit(2)->LR());
}

// A unit copied in the data tree is inserted behind the unit picked next
// (with the right button here), as a unit copied from the list is.
TEST(EditorOnScreen, AUnitCopiedInTheDataTreeIsInsertedWhereTheNextPickSays) {
  NEED_X_SERVER();
  ShownEditor e;
  e.Load("WB-15");
  QTreeWidget* tree = e.editor->form().dataTree();
  const fecore::VehicleObject& v = e.editor->session().LoadedVehicle;
  const std::string unit1 = "vu" + std::to_string(v.VehicleUnit(1)->VehicleUnitCode());
  const std::string unit2 = "vu" + std::to_string(v.VehicleUnit(2)->VehicleUnitCode());
  const double trailer_lr = v.VehicleUnit(2)->LR();
  PickNode(*tree, unit2, 1);
  QAction* copy = e.Action("Copy Unit");
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->isEnabled()) << "Copy Unit is greyed on unit 2";
  copy->trigger();
  PickNode(*tree, unit1, 3);  // with the right button
  QAction* insert = e.Action("Insert Unit");
  ASSERT_NE(insert, nullptr);
  ASSERT_TRUE(insert->isEnabled()) << "Insert Unit is greyed on unit 1 with a unit copied";
  insert->trigger();
  ASSERT_TRUE(displaytest::WaitUntil([&] { return v.NoofVehicleUnits() == 3; }))
      << "the vehicle has " << v.NoofVehicleUnits() << " units";
  EXPECT_EQ(v.VehicleUnit(2)->LR(), trailer_lr);
  EXPECT_EQ(e.editor->form().unitSelector()->count(), 3);
}

// The texts a board writes and their boxes (target units), drawn through it
// onto a picture as the board paints its canvas.
class TextBoxes final : public fedrawing::DrawTarget {
 public:
  explicit TextBoxes(fedrawing::DrawTarget& real) : real_(real) {}
  [[nodiscard]] fedrawing::TargetKind kind() const override { return real_.kind(); }
  void setPenStyle(int style) override { real_.setPenStyle(style); }
  void setPenWidth(double width) override { real_.setPenWidth(width); }
  void setTextColour(fedrawing::RgbColour colour) override { real_.setTextColour(colour); }
  void setFontName(const QString& name) override { real_.setFontName(name); }
  void setFontSize(double points) override { real_.setFontSize(points); }
  [[nodiscard]] double fontSize() const override { return real_.fontSize(); }
  void setEmphasis(bool on) override { real_.setEmphasis(on); }
  [[nodiscard]] double textWidth(const QString& text) override { return real_.textWidth(text); }
  [[nodiscard]] double textHeight(const QString& text) override { return real_.textHeight(text); }
  void setTextPosition(double x, double y) override {
    at_ = {x, y};
    real_.setTextPosition(x, y);
  }
  void print(const QString& text) override {
    boxes.emplace_back(text, QRectF(at_.x, at_.y, real_.textWidth(text), real_.textHeight(text)));
    real_.print(text);
  }
  void line(fedrawing::TwipPoint a, fedrawing::TwipPoint b, fedrawing::RgbColour c) override { real_.line(a, b, c); }
  void rect(fedrawing::TwipPoint a, fedrawing::TwipPoint b, fedrawing::RgbColour c) override { real_.rect(a, b, c); }
  void arc(fedrawing::TwipPoint centre, double radius, double start, double end, fedrawing::RgbColour c) override {
    real_.arc(centre, radius, start, end, c);
  }

  std::vector<std::pair<QString, QRectF>> boxes;

 private:
  fedrawing::DrawTarget& real_;
  fedrawing::TwipPoint at_;
};

// WB-15 with WB-12's semi-trailer put behind its tractor (the middle unit
// then tows from its king pin): on both boards, with each unit on the unit
// board, every length reads without sign and no dimension text covers
// another. Pictures of the window in the artifacts.
TEST(EditorOnScreen, NoDimensionTextCoversAnotherAndNoneReadsBelowZero) {
  NEED_X_SERVER();
  ShownEditor e;
  e.Load("WB-15");
  const fecore::VehicleListObject& list = e.editor->session().WorkingVehicleList;
  ASSERT_EQ(list.StdVehicle(4)->VehicleName(), "WB-12");
  const fecore::VehicleObject& v = e.editor->session().LoadedVehicle;
  e.editor->ExecuteEditorCommand("MNUVEHICLE_COPY",
                                 "lu" + std::to_string(list.StdVehicle(4)->VehicleUnit(2)->VehicleUnitCode()));
  e.editor->ExecuteEditorCommand("MNUVEHICLE_PASTE", "vu" + std::to_string(v.VehicleUnit(1)->VehicleUnitCode()));
  ASSERT_EQ(v.NoofVehicleUnits(), 3);
  VehicleEditorForm& f = e.editor->form();
  for (int unit = 1; unit <= 3; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    e.editor->SetUnitSelectorIndex(unit - 1);
    // The picture is taken of what the window shows now.
    f.repaint();
    QApplication::processEvents();
    for (fedrawing::DrawingBoardControl* board : {&f.unitBoard(), &f.vehicleBoard()}) {
      const char* which = board == &f.unitBoard() ? "the unit board" : "the vehicle board";
      QImage canvas(board->size(), QImage::Format_RGB32);
      QPainter painter(&canvas);
      fedrawing::PainterTarget real(painter, fedrawing::TargetKind::Canvas, 1440.0 / board->TwipsPerPixel());
      TextBoxes texts(real);
      fedrawing::BoardMapping mapping;
      mapping.canvas = board->canvasMapping();
      fecore::SkippedSteps skipped;
      fedrawing::DrawEdgeList(board->DrawingData(), texts, mapping, board->Format(), skipped);
      painter.end();
      ASSERT_FALSE(texts.boxes.empty()) << which;
      for (std::size_t i = 0; i < texts.boxes.size(); ++i) {
        const auto& [text, box] = texts.boxes[i];
        EXPECT_FALSE(text.startsWith(QLatin1Char('-'))) << text.toStdString() << " on " << which;
        for (std::size_t j = 0; j < i; ++j)
          EXPECT_FALSE(box.intersects(texts.boxes[j].second))
              << text.toStdString() << " over " << texts.boxes[j].first.toStdString() << " on " << which;
      }
    }
    displaytest::SaveArtifact(displaytest::ReadWindow(f), KURVO_ARTIFACTS_DIR,
                              "three_units_unit_" + std::to_string(unit) + ".png");
  }
}

}  // namespace
}  // namespace feeditor
