// The board widget without a display: settings, scrolling, pointer editing.

#include "frontend/drawing/board/drawing_board.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "frontend/drawing/board/tests/list_fixtures.hpp"
#include "frontend/drawing/board/tests/qt_application.hpp"

namespace fedrawing {
namespace {

using testing::AddDim;
using testing::WorldX;
using testing::WorldY;

// Builds a shown 800×600 board for each test and finds its canvas, scroll bars and value box by
// object name. The tests then drive it only through sent events and its public calls.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApplication();
    // The default locale is process-wide; the C locale reads the point decimals that Fill's texts
    // use.
    QLocale::setDefault(QLocale::c());
    NewBoard();
  }
  // Replacing the pointer destroys any earlier board, so a test can start over inside a loop.
  void NewBoard() {
    board = std::make_unique<DrawingBoardControl>();
    board->resize(800, 600);
    board->show();
    // A missing child fails the test here instead of crashing later on a null pointer.
    canvas = board->findChild<QWidget*>("picPreview");
    horz = board->findChild<QScrollBar*>("horzScroll");
    vert = board->findChild<QScrollBar*>("vertScroll");
    edit = board->findChild<QLineEdit*>("txtDim");
    ASSERT_TRUE(canvas && horz && vert && edit);
    ASSERT_EQ(board->TwipsPerPixel(), 15.0) << "the tests place the pointer on a 15-twip grid";
  }
  // Tests that switch to German would otherwise leave that locale set for the next test.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  // LAx fixed at 26000; LA fixed at 27006 (so that 1134 twips right of it is
  // a whole pixel) with its handle at 29010; W fixed at 27000 with its handle
  // 1005 twips below.
  void Fill(const QString& w_text = "1.250") {
    EdgeListClass& list = board->DrawingData();
    AddDim(list, {"LAx", "1.000", WorldX(26000), WorldY(27000), WorldX(26500), WorldY(27000), WorldX(26250),
                  WorldY(26800), 1, 2});
    AddDim(list, {"LA", "3.534", WorldX(27006), WorldY(27000), WorldX(29010), WorldY(27000), WorldX(28000),
                  WorldY(26900), 1, 2});
    // The last field 2 puts W's handle at its lower end. The caller supplies its text, so locale
    // tests can pass "1,250".
    AddDim(list, {"W", w_text, WorldX(30000), WorldY(27000), WorldX(30000), WorldY(28005), WorldX(30300),
                  WorldY(27500), 4, 2});
    // Font, width and marks are set after the lines; no layout happens until DimensionDwg.
    board->SetFontName("DejaVu Sans");
    board->SetFontSize(9);
    board->SetDimlineWidth(1);
    board->SetMarkDragPoints(true);
  }

  // A pointer event on the canvas at canvas twips.
  void Pointer(QEvent::Type type, double x, double y) {
    // Twips to pixels: 29010 / 15 = 1934 px, and 27006 + 1134 = 28140 is 1876 px, which is why
    // LA's fixed end is 27006.
    const QPointF at(x / 15.0, y / 15.0);
    // A press holds the left button. A move and a release report no button held.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                         ? Qt::MouseButtons(Qt::NoButton)
                                         : Qt::MouseButtons(Qt::LeftButton);
    // The button that changes is Left for a press or release and none for a move.
    QMouseEvent event(type, at, canvas->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
  }
  void ClickAt(double x, double y) {
    // The pointer moves to the spot before the press, as a real mouse would.
    Pointer(QEvent::MouseMove, x, y);
    Pointer(QEvent::MouseButtonPress, x, y);
    Pointer(QEvent::MouseButtonRelease, x, y);
  }
  // The middle of entry k's text.
  QPointF TextOf(int k) const {
    const DimHit& h = board->DimHits().at(k);
    // Centre of the hit box, which lies inside the text wherever the alignment puts it.
    return {(h.HitLeft + h.HitRight) / 2, (h.HitTop + h.HitBottom) / 2};
  }

  std::unique_ptr<DrawingBoardControl> board;
  QWidget* canvas = nullptr;
  QScrollBar* horz = nullptr;
  QScrollBar* vert = nullptr;
  QLineEdit* edit = nullptr;
};

TEST_F(BoardTest, ANewBoardIsEmptyCentredAndAtItsDefaults) {
  EXPECT_EQ(board->DrawingData().NoOfLines() + board->DrawingData().NoOfDimLines(), 0);
  // The 0 to 100 scroll range starts centred at 50.
  EXPECT_EQ(horz->value(), 50);
  EXPECT_EQ(vert->value(), 50);
  EXPECT_EQ(horz->minimum(), 0);
  EXPECT_EQ(horz->maximum(), 100);
  EXPECT_EQ(horz->singleStep(), 1);
  EXPECT_EQ(horz->pageStep(), 5);
  const TwipPoint origin = board->canvasMapping().WorldToTarget(0, 0);
  // The canvas is 3780 px, 56700 twips, so world (0, 0) maps to its middle, 28350.
  EXPECT_DOUBLE_EQ(origin.x, 28350.0);
  EXPECT_DOUBLE_EQ(origin.y, 28350.0);
  // At the defaults one world unit is 567 twips.
  EXPECT_DOUBLE_EQ(board->canvasMapping().LengthToTarget(2.0), 1134.0);
  EXPECT_EQ(canvas->width(), 3780);
  EXPECT_EQ(board->LeadLineLength(), 100.0);
  EXPECT_EQ(board->Paper().PrinterZoom, 1.0);
  EXPECT_EQ(board->OutlineColor(), 0);
  EXPECT_EQ(board->DimLineType(), "0");
  EXPECT_EQ(board->CenterlineWidth(), 0);
  EXPECT_EQ(board->FontSize(), 0);
  EXPECT_TRUE(board->FontName().isEmpty());
  EXPECT_FALSE(board->Dimensioned());
  EXPECT_FALSE(edit->isVisible());
  for (const char* bar : {"PicVertDim", "PicVertDimFix", "PicHorizDim", "PicHorizDimFix"})
    EXPECT_FALSE(board->findChild<QWidget*>(bar)->isVisible()) << bar;
}

TEST_F(BoardTest, LineTypesAreTextsAndWidthsWholePixels) {
  // Line types are numeric texts. A word or an out-of-range number throws and leaves the old type
  // in place.
  board->SetOutLineType("3");
  EXPECT_EQ(board->OutLineType(), "3");
  EXPECT_THROW(board->SetOutLineType("dashed"), std::invalid_argument);
  EXPECT_THROW(board->SetCenterLineType("40000"), std::invalid_argument);
  EXPECT_EQ(board->OutLineType(), "3");
  EXPECT_EQ(board->CenterLineType(), "0");
  board->SetOutlineWidth(2);
  EXPECT_EQ(board->OutlineWidth(), 2);
}

TEST_F(BoardTest, ScrollingMovesTheCanvasAndReleasingTheThumbUpdatesTheVisibleRange) {
  const int viewport = board->findChild<QWidget*>("picWindow")->width();
  horz->setValue(0);
  // At value 0 the canvas sits flush left and the visible range starts at 0.
  EXPECT_EQ(canvas->x(), 0);
  EXPECT_EQ(board->Visible().Left, 0.0);
  EXPECT_EQ(board->Visible().Right, viewport * 15.0);
  horz->setValue(100);
  // At 100 the canvas's right edge meets the viewport's, and the range ends at the canvas width,
  // 56700.
  EXPECT_EQ(canvas->x(), viewport - 3780);
  EXPECT_EQ(board->Visible().Right, 56700.0);

  // While the thumb is held the canvas follows, but Visible is only recomputed on release.
  horz->setSliderDown(true);
  horz->setValue(30);
  // Value 30 moves the canvas by 30% of its overflow past the viewport, rounded to a whole pixel.
  EXPECT_EQ(canvas->x(), -static_cast<int>(std::lround((3780 - viewport) * 0.3)));
  EXPECT_EQ(board->Visible().Right, 56700.0) << "a dragged thumb leaves the range";
  horz->setSliderDown(false);
  // Release recomputes Left as the same 30% of the overflow in twips.
  EXPECT_DOUBLE_EQ(board->Visible().Left, (56700.0 - viewport * 15.0) * 0.3);

  vert->setValue(0);
  // Reset recentres both bars and recomputes the range, even though vert was moved to 0.
  board->ResetScrollValues();
  EXPECT_EQ(horz->value(), 50);
  EXPECT_DOUBLE_EQ(board->Visible().Left, (56700.0 - viewport * 15.0) / 2);
  EXPECT_DOUBLE_EQ(board->Visible().Top, (56700.0 - board->findChild<QWidget*>("picWindow")->height() * 15.0) / 2);
}

TEST_F(BoardTest, TheViewportFillsTheBoardBesideItsScrollBars) {
  QWidget* viewport = board->findChild<QWidget*>("picWindow");
  // The viewport takes the space the bars leave, and each bar sits just past its edge.
  EXPECT_EQ(viewport->width(), 800 - vert->width());
  EXPECT_EQ(viewport->height(), 600 - horz->height());
  EXPECT_EQ(vert->x(), viewport->width());
  EXPECT_EQ(horz->y(), viewport->height());
  // Integer halving of the overflow centres the canvas.
  EXPECT_EQ(canvas->x(), -(3780 - viewport->width()) / 2);
  const int width = viewport->width();
  board->resize(vert->width() - 1, 600);  // narrower than the bar: the viewport keeps its width
  EXPECT_EQ(viewport->width(), width);
}

TEST_F(BoardTest, NewViewSettingsKeepTheCanvasAndChangeTheMapping) {
  auto wide = std::make_shared<ViewPreferencesClass>();
  wide->setWindowWidth(2.0);
  board->SetViewPreferences(wide);
  // A wider window changes only the scale: world x 1 now lands 56700 / 200 = 283.5 twips right of
  // centre.
  EXPECT_EQ(canvas->width(), 3780);
  EXPECT_EQ(board->ViewPreferences(), wide);
  EXPECT_DOUBLE_EQ(board->canvasMapping().WorldToTarget(1, 0).x, 28350.0 + 56700.0 / 200.0);
}

TEST_F(BoardTest, DraggingTheLAHandleReportsTheNewValueThenTheClick) {
  Fill();
  board->DimensionDwg();
  // The spies and the lambdas that record order connect before any event, so both signals are
  // seen.
  QSignalSpy edited(board.get(), &DrawingBoardControl::ItemEdited);
  QSignalSpy clicks(board.get(), &DrawingBoardControl::DwgClick);
  std::vector<std::string> order;
  QObject::connect(board.get(), &DrawingBoardControl::ItemEdited, [&] { order.push_back("edited"); });
  QObject::connect(board.get(), &DrawingBoardControl::DwgClick, [&] { order.push_back("click"); });

  // Hovering exactly on LA's handle shows the horizontal-resize cursor.
  Pointer(QEvent::MouseMove, 29010, 27000);
  EXPECT_EQ(canvas->cursor().shape(), Qt::SizeHorCursor);
  Pointer(QEvent::MouseButtonPress, 29010, 27000);
  // The press opens the value box and shows the fixed-end bar.
  EXPECT_TRUE(edit->isVisible());
  EXPECT_TRUE(board->findChild<QWidget*>("PicVertDimFix")->isVisible());
  Pointer(QEvent::MouseMove, 27006 + 1134, 27000);
  // 1134 twips right of LA's fixed end is two world units, so the box shows "2".
  EXPECT_EQ(edit->text(), "2");
  Pointer(QEvent::MouseButtonRelease, 27006 + 1134, 27000);

  ASSERT_EQ(edited.count(), 1);
  EXPECT_EQ(edited.at(0).at(0).toString(), "LA");
  EXPECT_EQ(edited.at(0).at(1).toDouble(), 2.0);
  EXPECT_EQ(clicks.count(), 1);
  // The edit is reported before the click that ended the drag.
  EXPECT_EQ(order, (std::vector<std::string>{"edited", "click"}));
  EXPECT_FALSE(edit->isVisible());
  EXPECT_FALSE(board->findChild<QWidget*>("PicVertDimFix")->isVisible());
}

TEST_F(BoardTest, APressAndReleaseWithoutMovingIsOnlyAClick) {
  Fill();
  board->DimensionDwg();
  QSignalSpy edited(board.get(), &DrawingBoardControl::ItemEdited);
  QSignalSpy clicks(board.get(), &DrawingBoardControl::DwgClick);
  // There is no move between press and release, so no new value is reported.
  ClickAt(29010, 27000);
  EXPECT_EQ(edited.count(), 0);
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(BoardTest, ClickingTheWTextOpensItsValue) {
  Fill();
  board->DimensionDwg();
  // Entry 3 is W, the third line Fill adds.
  const QPointF text = TextOf(3);
  ClickAt(text.x(), text.y());
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), "1.250");
  // The whole value is selected, so typing replaces it.
  EXPECT_EQ(edit->selectedText(), "1.250");
}

TEST_F(BoardTest, AValueTypedInTheUsersFormatIsReported) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Fill("1,250");
  board->DimensionDwg();
  QSignalSpy edited(board.get(), &DrawingBoardControl::ItemEdited);
  const QPointF text = TextOf(3);
  ClickAt(text.x(), text.y());
  EXPECT_EQ(edit->text(), "1,250");
  // The keys replace the selected "1,250", and the comma is read as the German decimal.
  QTest::keyClicks(edit, "3,5");
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(edited.count(), 1);
  EXPECT_EQ(edited.at(0).at(0).toString(), "W");
  EXPECT_EQ(edited.at(0).at(1).toDouble(), 3.5);
  EXPECT_FALSE(edit->isVisible());
}

// The box over a dimension text takes a value whichever way it was
// changed, typed or pasted through its own menu, and Esc closes it with the
// dimension left as it was: neither Enter nor a later click commits then.
TEST_F(BoardTest, EveryChangeOfTheBoxIsCommittedAndEscCancelsIt) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Each helper returns a step, so the cases below can list actions to run later.
  const auto type = [this](const char* keys) { return [this, keys] { QTest::keyClicks(edit, keys); }; };
  const auto key = [this](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [this, k, modifiers] { QTest::keyClick(edit, k, modifiers); };
  };
  // Pastes through the box's own context menu, the path a mouse user takes, instead of the
  // shortcut.
  const auto paste_from_menu = [this] {
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
      if (a->text().remove('&').startsWith("Paste")) paste = a;
    // A failed ASSERT here ends only this step, not the test.
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
  };
  // As a keyboard sends it: with its character, 27.
  const auto escape = [this] {
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(t, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
      QApplication::sendEvent(edit, &event);
    }
  };
  const auto enter = key(Qt::Key_Return);
  // This point is far from every text Fill draws, so the click lands on empty canvas.
  const auto click_elsewhere = [this] { ClickAt(40000, 40000); };
  struct Case {
    const char* what;
    std::vector<std::function<void()>> steps;
    bool edited;
  };
  // Each case starts on a fresh board with "2,5" on the clipboard, so every commit reports W =
  // 2.5.
  const Case cases[] = {
      {"typed, Enter", {type("2,5"), enter}, true},
      {"typed, a click elsewhere", {type("2,5"), click_elsewhere}, true},
      {"pasted with the menu, Enter", {paste_from_menu, enter}, true},
      {"pasted with the menu, a click elsewhere", {paste_from_menu, click_elsewhere}, true},
      {"pasted with Ctrl+V, Enter", {key(Qt::Key_V, Qt::ControlModifier), enter}, true},
      {"typed, Esc, a click elsewhere", {type("5"), escape, click_elsewhere}, false},
      {"typed, Esc, Enter", {type("5"), escape, enter}, false},
      {"Esc before any change", {escape, click_elsewhere}, false},
      {"a key that changes nothing, a click elsewhere", {key(Qt::Key_End), click_elsewhere}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh board each time, so no box or edit carries over from the last case.
    NewBoard();
    Fill("1,250");
    board->DimensionDwg();
    QGuiApplication::clipboard()->setText("2,5");
    QSignalSpy edited(board.get(), &DrawingBoardControl::ItemEdited);
    const QPointF text = TextOf(3);
    ClickAt(text.x(), text.y());
    ASSERT_TRUE(edit->isVisible());
    ASSERT_EQ(edit->selectedText(), "1,250");
    for (const auto& step : c.steps) step();
    // A hidden box counts as out of view, and so does a visible box moved to (0, 0).
    EXPECT_FALSE(edit->isVisible() && edit->geometry().topLeft() != QPoint(0, 0)) << "the box is still in view";
    EXPECT_EQ(edited.count(), c.edited ? 1 : 0);
    // The arguments are read only when exactly one edit came, so an empty spy is never indexed.
    if (c.edited && edited.count() == 1) {
      EXPECT_EQ(edited.at(0).at(0).toString(), "W");
      EXPECT_EQ(edited.at(0).at(1).toDouble(), 2.5);
    }
  }
}

TEST_F(BoardTest, TextsThatAreNotNumbersAreDropped) {
  Fill();
  board->DimensionDwg();
  QSignalSpy edited(board.get(), &DrawingBoardControl::ItemEdited);
  // "nan" and "inf" are refused along with plain words.
  for (const char* typed : {"abc", "nan", "inf"}) {
    SCOPED_TRACE(typed);
    const QPointF text = TextOf(3);
    ClickAt(text.x(), text.y());
    ASSERT_TRUE(edit->isVisible());
    // The typed word replaces the selected value.
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    // A refused value still closes the box.
    EXPECT_FALSE(edit->isVisible());
  }
  EXPECT_EQ(edited.count(), 0);
}

TEST_F(BoardTest, AfterInitialisingNoOldHandleOrTextRaisesAnEdit) {
  Fill();
  board->DimensionDwg();
  // Initialising drops the layout.
  board->DrgBrdInitialize();
  Fill();  // the same drawing again, but not laid out
  EXPECT_FALSE(board->Dimensioned());
  QSignalSpy edited(board.get(), &DrawingBoardControl::ItemEdited);
  QSignalSpy clicks(board.get(), &DrawingBoardControl::DwgClick);
  Pointer(QEvent::MouseMove, 29010, 27000);
  // With no layout there is no handle to hover, so the cursor stays a cross.
  EXPECT_EQ(canvas->cursor().shape(), Qt::CrossCursor);
  Pointer(QEvent::MouseButtonPress, 29010, 27000);
  Pointer(QEvent::MouseMove, 27006 + 1134, 27000);
  Pointer(QEvent::MouseButtonRelease, 27006 + 1134, 27000);
  // Inside where W's text box would lie.
  ClickAt(30350, 27500);
  // The box never opened, so these keys reach nothing that commits.
  QTest::keyClicks(edit, "7");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edited.count(), 0);
  // The drag counts as one click and ClickAt as the other.
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_FALSE(edit->isVisible());
}

TEST_F(BoardTest, WhatTheScreenRefusesToDrawIsToldOnceUntilItDrawsWhole) {
  Fill();
  QSignalSpy told(board.get(), &DrawingBoardControl::DrawingIncomplete);
  board->SetDimlineWidth(0);  // a width no pen takes
  // Three paints in a row, each failing the same way.
  for (int paint = 0; paint < 3; ++paint) {
    (void)board->grab();
    // Lets queued signals arrive before they are counted.
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(told.count(), 1);
  EXPECT_TRUE(told.at(0).at(0).toString().startsWith("pen width out of range (")) << told.at(0).at(0).toString().toStdString();

  // A paint that draws everything makes the next failure reportable again.
  board->SetDimlineWidth(1);
  (void)board->grab();
  board->SetDimlineWidth(0);
  (void)board->grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(told.count(), 2) << "a failure after a whole drawing is told again";
}

}  // namespace
}  // namespace fedrawing
