/*
 * Tests DimInteraction through a FakeView that keeps the pointer shape, markers, edit box and
 * reported events in place of a real board. Each test fills the view's edge list with dimensions,
 * lays them out with FixedMeasure and hands the table to the interaction. It then feeds pointer,
 * click and key calls in the order a widget would. The cases cover dragging a handle along x or y,
 * hovering, typing over a dimension's text, Esc, resets, and reading typed values in several
 * locales at single precision.
 */
#include "frontend/drawing/board/dim_interaction.hpp"

#include <gtest/gtest.h>

#include <QLocale>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frontend/drawing/board/tests/fixed_measure.hpp"
#include "frontend/drawing/board/tests/list_fixtures.hpp"

namespace fedrawing {
namespace {

using testing::AddDim;
using testing::FixedMeasure;
using testing::WorldX;
using testing::WorldY;

// Keeps what the interaction shows: pointer, markers, the edit box and events.
class FakeView final : public BoardView {
 public:
  void setPointer(PointerShape shape) override { pointer = shape; }
  void showMarker(Marker marker, double x, double y) override { markers[marker] = {x, y}; }
  // Parking clears the map, so an empty map reads as no marker shown.
  void parkMarkers() override { markers.clear(); }
  void applyEditFont() override { ++font_applied; }
  void showEditBox(double x, double y, double width, double height, const QString& t) override {
    box_visible = true;
    box_x = x;
    box_y = y;
    box_w = width;
    box_h = height;
    text = t;
  }
  // Clearing also empties the text, so a closed box reads back as an empty string.
  void clearEditBox() override {
    box_visible = false;
    box_x = box_y = 0;
    text.clear();
  }
  // Moving away keeps the box visible and its text; only the position goes back to 0, 0.
  void moveEditBoxAway() override { box_x = box_y = 0; }
  void selectAllAndFocusEditBox() override { focused = true; }
  QString editBoxText() const override { return text; }
  TextMeasure& measure() override { return fixed; }
  VisibleRange updateVisibleRange() override { return visible; }
  CanvasMapping canvasMapping() const override { return CanvasMapping{}; }
  const EdgeListClass& drawingData() const override { return list; }
  // Each edit is kept twice. As "tag=value" in events, it keeps its order among clicks and
  // refusals. As a pair in edited, it allows exact value checks.
  void itemEdited(const QString& tag, double value) override { events.push_back(tag.toStdString() + "=" + std::to_string(value)); edited.emplace_back(tag, value); }
  void valueRefused(const QString& reason) override { events.push_back("refused: " + reason.toStdString()); }
  void dwgClick() override { events.push_back("click"); }
  void repaint() override { ++repaints; }

  EdgeListClass list;
  // Covers 0 to 20000 on both axes, so every dimension built in these tests is in view.
  VisibleRange visible{0, 20000, 0, 20000};
  FixedMeasure fixed;
  PointerShape pointer = PointerShape::Cross;
  std::map<Marker, std::pair<double, double>> markers;
  bool box_visible = false;
  double box_x = 0, box_y = 0, box_w = 0, box_h = 0;
  QString text;
  bool focused = false;
  int font_applied = 0;
  int repaints = 0;
  std::vector<std::string> events;
  std::vector<std::pair<QString, double>> edited;
};

class DimInteractionTest : public ::testing::Test {
 protected:
  // Several cases change the default locale; resetting it at both ends keeps one test's locale
  // from reaching the next.
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  // LAx fixed at 1000, LA from 1000 to its handle at 3000 (text above 2000,
  // 5000), W from 5000 down to its handle at 6000 (text to its right at 7000,
  // 5500), LRx fixed at 5000 with its handle at 6000.
  void Build() {
    AddDim(view.list, {"LAx", "1", WorldX(1000), WorldY(5000), WorldX(1500), WorldY(5000), WorldX(1250), WorldY(4800), 1, 2});
    AddDim(view.list, {"LA", "3.527", WorldX(1000), WorldY(5000), WorldX(3000), WorldY(5000), WorldX(2000), WorldY(5000), 1, 2});
    AddDim(view.list, {"W", "1.25", WorldX(7000), WorldY(5000), WorldX(7000), WorldY(6000), WorldX(7000), WorldY(5500), 4, 2});
    AddDim(view.list, {"LRx", "1", WorldX(5000), WorldY(8000), WorldX(6000), WorldY(8000), WorldX(5500), WorldY(8000), 1, 2});
    FixedMeasure measure;
    // The layout uses the same default CanvasMapping the view returns.
    interaction.setTable(LayoutDimensions(view.list, CanvasMapping{}, measure, DimTextFormat(QLocale())));
  }

  // A click on W's text, a text typed over it, Enter.
  void TypeOverW(const char* typed) {
    // (7100, 5500) lies on W's text, right of its line at 7000. textEdited is needed before Enter,
    // since Enter before any change does nothing.
    interaction.pointerMoved(7100, 5500);
    interaction.clicked();
    view.text = typed;
    interaction.textEdited();
    interaction.enterPressed();
  }

  FakeView view;
  DimInteraction interaction{view};
};

TEST_F(DimInteractionTest, DraggingAHandleReportsTheDistanceFromTheFixedEndThenTheClick) {
  Build();
  // The press is 5 units right of LA's handle at 3000, still close enough to pick it up.
  interaction.pointerPressed(3005, 5000);
  EXPECT_TRUE(interaction.Dragging());
  EXPECT_EQ(view.font_applied, 1);
  EXPECT_TRUE(view.box_visible);
  EXPECT_EQ(view.text, "");
  ASSERT_EQ(view.markers.count(Marker::VertDimFix), 1u);
  EXPECT_NEAR(view.markers[Marker::VertDimFix].first, 1000, 1e-9);
  EXPECT_NEAR(view.markers[Marker::VertDimFix].second, 5142, 1e-9);

  // The figures in these tests take 1134 units for 2 m, 567 a metre. The handle at 1000 + 1134 is
  // 2 m from the fixed end, so the box shows "2".
  interaction.pointerMoved(1000 + 1134, 5050);
  EXPECT_EQ(view.text, "2");
  EXPECT_EQ(view.pointer, PointerShape::SizeWE);
  EXPECT_NEAR(view.markers[Marker::VertDim].first, 2134, 1e-9);
  // One character wide, for the one-character text "2".
  EXPECT_NEAR(view.box_w, FixedMeasure::kCharWidth, 1e-9);

  // The release reports LA=2, and the click after it is still reported, making two events in all.
  interaction.pointerReleased();
  interaction.clicked();
  ASSERT_EQ(view.edited.size(), 1u);
  EXPECT_EQ(view.edited[0].first, "LA");
  EXPECT_EQ(view.edited[0].second, 2.0);
  EXPECT_EQ(view.events.back(), "click");
  EXPECT_EQ(view.events.size(), 2u);
  EXPECT_FALSE(view.box_visible);
  EXPECT_TRUE(view.markers.empty());
  EXPECT_FALSE(interaction.Dragging());
}

TEST_F(DimInteractionTest, PressAndReleaseWithoutMovingReportsOnlyTheClick) {
  Build();
  interaction.pointerPressed(3000, 5000);
  interaction.pointerReleased();
  interaction.clicked();
  // Without a move, the release raises no edit.
  EXPECT_EQ(view.events, std::vector<std::string>{"click"});
}

TEST_F(DimInteractionTest, TheValueStopsFollowingOutsideTheBandOrPastALimit) {
  Build();
  interaction.pointerPressed(3000, 5000);
  // 567 units is 1 m from the fixed end at 1000, so the box shows "1".
  interaction.pointerMoved(1000 + 567, 5000);
  EXPECT_EQ(view.text, "1");
  // 101 units off the line leaves the band: the pointer turns to a cross and the shown value
  // holds.
  interaction.pointerMoved(1000 + 1134, 5000 + 101);  // just outside the band
  EXPECT_EQ(view.pointer, PointerShape::Cross);
  // 999 is left of LAx's fixed end at 1000, which limits LA.
  interaction.pointerMoved(999, 5000);  // left of LAx's fixed end: LA's first limit
  EXPECT_EQ(view.pointer, PointerShape::Cross);
  EXPECT_EQ(view.text, "1");
  interaction.pointerReleased();
  // The release reports the last value followed, 1, not where the pointer ended.
  ASSERT_EQ(view.edited.size(), 1u);
  EXPECT_EQ(view.edited[0].second, 1.0);
}

TEST_F(DimInteractionTest, AVerticalDimensionIsDraggedAlongY) {
  Build();
  interaction.pointerPressed(7000, 6000);
  ASSERT_TRUE(interaction.Dragging());
  // A vertical dimension shows the HorizDimFix marker, where LA showed VertDimFix.
  EXPECT_EQ(view.markers.count(Marker::HorizDimFix), 1u);
  // 1134 + 567 units from the fixed end at 5000 is 3 m along y, so W reports 3. The 50 units of x
  // do not count.
  interaction.pointerMoved(7050, 5000 + 1134 + 567);
  EXPECT_EQ(view.pointer, PointerShape::SizeNS);
  EXPECT_EQ(view.text, "3");
  EXPECT_NEAR(view.markers[Marker::HorizDim].first, 7000 + 1247, 1e-9);
  interaction.pointerReleased();
  EXPECT_EQ(view.edited.at(0), std::make_pair(QString("W"), 3.0));
}

// The box shows a dragged length as the dimension's text shows it, without
// a sign; LRx and LTx, which count back from their fixed end, report a
// handle dragged ahead of it below zero, every other tag its length.
TEST_F(DimInteractionTest, ADragAheadOfTheFixedEndShowsTheLengthAndReportsTheSignedTagsBelowZero) {
  const struct {
    const char* tag;
    double to;  // the handle dragged to, from its fixed end at 5000 (at 5000 + 1134 per 2 m)
    const char* shown;
    double reported;
  } cases[] = {
      {"LRx", 5000 - 850.5, "1.5", -1.5},
      {"LTx", 5000 - 850.5, "1.5", -1.5},
      {"LRx", 5000 + 850.5, "1.5", 1.5},
      {"LA", 5000 - 1134, "2", 2.0},
      {"LRx", 5000 - 0.2, "0", 0.0},
  };
  // Each case gets a fresh view and interaction with one dimension from 5000 to its handle at
  // 6000, which the press picks up.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " to " + std::to_string(c.to));
    FakeView v;
    DimInteraction i{v};
    AddDim(v.list, {c.tag, "1", WorldX(5000), WorldY(8000), WorldX(6000), WorldY(8000), WorldX(5500), WorldY(8000), 1, 2});
    FixedMeasure measure;
    i.setTable(LayoutDimensions(v.list, CanvasMapping{}, measure, DimTextFormat(QLocale())));
    i.pointerPressed(6000, 8000);
    ASSERT_TRUE(i.Dragging());
    // 850.5 units is 1.5 m at 567 a metre. 0.2 units is far under a millimetre and shows "0".
    i.pointerMoved(c.to, 8000);
    EXPECT_EQ(v.text, c.shown);
    i.pointerReleased();
    ASSERT_EQ(v.edited.size(), 1u);
    EXPECT_EQ(v.edited[0], std::make_pair(QString(c.tag), c.reported));
  }
  // At most three decimals and no sign: 2.0625 shows as 2.062 and -12.3456 as 12.346.
  EXPECT_EQ(DimInteraction::DragValueText(2.0625), "2.062");
  EXPECT_EQ(DimInteraction::DragValueText(-12.3456), "12.346");
}

TEST_F(DimInteractionTest, OfTwoHandlesUnderThePressTheLaterEntryIsDragged) {
  AddDim(view.list, {"DA1", "1", WorldX(1000), 0, WorldX(2000), 0, 0, 0, 1, 2});
  AddDim(view.list, {"DA2", "1", WorldX(1010), 0, WorldX(2010), 0, 0, 0, 1, 2});
  FixedMeasure measure;
  interaction.setTable(LayoutDimensions(view.list, CanvasMapping{}, measure, DimTextFormat(QLocale())));
  interaction.pointerPressed(2005, 28350);
  // Both handles are within reach of x 2005. DA2, the second entry, is chosen; SelectedDim counts
  // entries from 1.
  EXPECT_EQ(interaction.SelectedDim(), 2);
}

TEST_F(DimInteractionTest, HoverShowsWhatThePointerIsOver) {
  Build();
  // Ten units off LA's handle on both axes still counts as over it.
  interaction.pointerMoved(3010, 4990);
  EXPECT_EQ(view.pointer, PointerShape::SizeWE);
  interaction.pointerMoved(7000, 6010);
  EXPECT_EQ(view.pointer, PointerShape::SizeNS);
  interaction.pointerMoved(7100, 5500);  // over W's text
  EXPECT_EQ(view.pointer, PointerShape::IBeam);
  EXPECT_TRUE(interaction.HoverText());
  // 3 is W, the third dimension added in Build.
  EXPECT_EQ(interaction.SelectedDim(), 3);
  interaction.pointerMoved(15000, 15000);
  EXPECT_EQ(view.pointer, PointerShape::Cross);
  EXPECT_FALSE(interaction.HoverText());
}

TEST_F(DimInteractionTest, ClickingATextOpensItsValueAndEnterReportsTheTypedOne) {
  Build();
  interaction.pointerMoved(7100, 5500);
  interaction.clicked();
  EXPECT_EQ(view.events, std::vector<std::string>{"click"});
  EXPECT_TRUE(view.box_visible);
  EXPECT_TRUE(view.focused);
  // The box shows W's value with three decimals, though it was added as "1.25".
  EXPECT_EQ(view.text, "1.250");
  EXPECT_NEAR(view.box_x, 7000, 1e-9);
  // Five characters of "1.250" plus 40 units of padding.
  EXPECT_NEAR(view.box_w, 5 * FixedMeasure::kCharWidth + 40, 1e-9);
  view.text = "3.5";
  interaction.textEdited();
  interaction.enterPressed();
  ASSERT_EQ(view.edited.size(), 1u);
  EXPECT_EQ(view.edited[0], std::make_pair(QString("W"), 3.5));
  EXPECT_FALSE(view.box_visible);
  // The commit closes the box and repaints once.
  EXPECT_EQ(view.repaints, 1);
}

// A length is labelled without sign; a value typed over it is measured the
// way its line runs, so that LRx and LTx, which count back from their fixed
// end, take a length typed over a line that runs forwards as below zero.
TEST_F(DimInteractionTest, ALengthTypedOverALineThatRunsForwardsCountsBackFromItsFixedEnd) {
  const struct {
    const char* tag;
    double end;  // the line starts at 5000
    const char* typed;
    double reported;
  } cases[] = {
      {"LTx", 2000, "3", -3.0},   // forwards from R: ahead of it
      {"LTx", 8000, "3", 3.0},    // backwards from R
      {"LRx", 2000, "1.5", -1.5},
      {"LTx", 2000, "-2", 2.0},   // a length below zero turns the line round
      {"FO", 2000, "1.5", 1.5},   // not counted from R
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " to " + std::to_string(c.end) + ", typed " + c.typed);
    FakeView v;
    DimInteraction i{v};
    // The label is placed at the line's midpoint. The pointer below is half a text height above
    // the line, on the label.
    AddDim(v.list, {c.tag, "3.000", WorldX(5000), WorldY(5000), WorldX(c.end), WorldY(5000),
                    WorldX((5000 + c.end) / 2), WorldY(5000), 1, 2});
    FixedMeasure measure;
    i.setTable(LayoutDimensions(v.list, CanvasMapping{}, measure, DimTextFormat(QLocale())));
    i.pointerMoved((5000 + c.end) / 2, 5000 - FixedMeasure::kHeight / 2);
    i.clicked();
    ASSERT_TRUE(v.box_visible);
    v.text = c.typed;
    i.textEdited();
    // A line ending at 2000 runs forwards from its start at 5000. LTx and LRx then report a typed
    // length below zero, and FO reports it as typed. A typed -2 turns the line round, so LTx
    // reports 2.
    i.enterPressed();
    ASSERT_EQ(v.edited.size(), 1u);
    EXPECT_EQ(v.edited[0], std::make_pair(QString(c.tag), c.reported));
  }
}

TEST_F(DimInteractionTest, EnterBeforeAnyChangeDoesNothing) {
  Build();
  interaction.pointerMoved(7100, 5500);
  interaction.clicked();
  interaction.enterPressed();
  // Enter without textEdited commits nothing and leaves the box open.
  EXPECT_TRUE(view.edited.empty());
  EXPECT_TRUE(view.box_visible);
}

TEST_F(DimInteractionTest, AClickWhileTypingCommitsAndOpensNoOtherBox) {
  Build();
  interaction.pointerMoved(7100, 5500);
  interaction.clicked();
  view.text = "2";
  interaction.textEdited();
  interaction.pointerMoved(2000, 4900);  // over LA's text
  interaction.clicked();
  // The commit happens on the click over LA's text, and that click opens no box for LA.
  EXPECT_EQ(view.edited.at(0), std::make_pair(QString("W"), 2.0));
  EXPECT_EQ(view.events.size(), 2u);  // the first click and the edit; this click raises nothing
  EXPECT_FALSE(view.box_visible);
  // Without a new pointer move there is no hover, so this click opens nothing.
  interaction.clicked();  // no hover anew: the box only moves away
  EXPECT_FALSE(view.box_visible);
  interaction.pointerMoved(2000, 4900);
  // After moving over LA again, a click opens its box with its own value.
  interaction.clicked();
  EXPECT_TRUE(view.box_visible);
  EXPECT_EQ(view.text, "3.527");
}

// Esc closes the box over a text and the dimension keeps its value: neither
// Enter nor the next click commits what was typed. The value box of a drag
// is not the box Esc closes.
TEST_F(DimInteractionTest, EscClosesTheTypedBoxAndNothingCommitsAfterIt) {
  Build();
  interaction.pointerMoved(7100, 5500);
  interaction.clicked();
  view.text = "2";
  interaction.textEdited();
  interaction.escapePressed();
  EXPECT_FALSE(view.box_visible);
  EXPECT_EQ(view.text, "");
  // Esc closes the box, empties its text and sets EditDim to 0.
  EXPECT_EQ(interaction.EditDim(), 0);
  interaction.enterPressed();
  interaction.pointerMoved(15000, 15000);
  interaction.clicked();
  // The Enter and the click after Esc find no edit in progress; only the two clicks are reported.
  EXPECT_TRUE(view.edited.empty());
  EXPECT_EQ(view.events, (std::vector<std::string>{"click", "click"}));

  interaction.pointerPressed(3000, 5000);
  interaction.pointerMoved(1000 + 1134, 5000);
  interaction.escapePressed();
  // Esc during a drag leaves the value box up, and the release still reports LA=2.
  EXPECT_TRUE(view.box_visible);
  interaction.pointerReleased();
  ASSERT_EQ(view.edited.size(), 1u);
  EXPECT_EQ(view.edited[0], std::make_pair(QString("LA"), 2.0));
}

TEST_F(DimInteractionTest, TextsThatAreNotFiniteSingleNumbersCloseTheBoxWithoutAnEvent) {
  Build();
  for (const char* typed : {"abc", "nan", "inf", "-inf", "1e39", ""}) {
    SCOPED_TRACE(typed);
    // Each pass reopens W's box with its click before typing; a text that is not a finite number
    // closes it with no edit.
    TypeOverW(typed);
    EXPECT_FALSE(view.box_visible);
  }
  EXPECT_TRUE(view.edited.empty());
}

// A typed text that is no number, a value that a thousands separator makes
// two numbers, or one that no number holds, raises no edit; the board tells
// why. An emptied box closes without a word.
TEST_F(DimInteractionTest, AGroupedOrOutOfRangeValueIsRefusedWithItsReason) {
  Build();
  const std::tuple<QLocale, const char*, std::string> cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), "1.000",
       "refused: 1.000 can be read as two different numbers. Type 1000 or 1,000."},
      {QLocale(QLocale::English, QLocale::UnitedStates), "1,200",
       "refused: 1,200 can be read as two different numbers. Type 1200 or 1.200."},
      {QLocale::c(), "1e-400", "refused: 1e-400 is too near to zero to be held as a number. Type 0 for zero."},
      {QLocale::c(), "+-5", "refused: \"+-5\" is not a number: W keeps its value. Type a number of metres, such as 12.5."},
      {QLocale::c(), "abc", "refused: \"abc\" is not a number: W keeps its value. Type a number of metres, such as 12.5."},
      {QLocale::c(), "1e39", "refused: 1e39 is too large a number for a dimension."},
      {QLocale::c(), "  ", ""},
  };
  for (const auto& [locale, typed, told] : cases) {
    SCOPED_TRACE(typed);
    QLocale::setDefault(locale);
    // Events are cleared each pass so each case sees only its own click and refusal. The text of
    // two spaces counts as emptied and gets no message.
    view.events.clear();
    TypeOverW(typed);
    EXPECT_FALSE(view.box_visible);
    const std::vector<std::string> expected =
        told.empty() ? std::vector<std::string>{"click"} : std::vector<std::string>{"click", told};
    EXPECT_EQ(view.events, expected);
  }
  EXPECT_TRUE(view.edited.empty());
}

TEST_F(DimInteractionTest, ValuesAreReadInTheUsersFormatAtSinglePrecision) {
  struct Case {
    QLocale locale;
    const char* text;
    bool ok;
    double value;
  };
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  // "12.345" reads as the nearest float, widened to 12.345000267028809. "3.4e38" fits in a float,
  // but "3.5e38" is above the largest float and is refused.
  const Case cases[] = {
      {QLocale::c(), "12.345", true, 12.345000267028809},
      {QLocale::c(), " 2 ", true, 2.0},
      {QLocale::c(), "-3.5", true, -3.5},
      {QLocale::c(), "1.0005", true, static_cast<double>(1.0f)},
      {QLocale::c(), "3,5", false, 0},
      {german, "3,5", true, 3.5},
      // A point is a decimal sign in every locale; a grouped number is refused,
      // never read as another value.
      {german, "1.5", true, 1.5},
      {german, "1.234,5", false, 0},
      {german, "1.000", false, 0},
      {QLocale(QLocale::English, QLocale::UnitedStates), "1,200", false, 0},
      {QLocale::c(), "+-5", false, 0},
      {QLocale::c(), "1e-400", false, 0},
      {arabic, "\u0661\u066B\u0665", true, 1.5},
      {arabic, "-2.25", true, -2.25},
      {arabic, "", false, 0},
      {QLocale::c(), "3.4e38", true, static_cast<double>(3.4e38f)},
      {QLocale::c(), "3.5e38", false, 0},
      {QLocale::c(), "nan", false, 0},
      {QLocale::c(), "inf", false, 0},
      {QLocale::c(), "abc", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // ReadDimValue reads in the default locale, which each case sets.
    QLocale::setDefault(c.locale);
    double value = -1;
    EXPECT_EQ(DimInteraction::ReadDimValue(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST_F(DimInteractionTest, AValueShownInTheBoxReadsBackInEveryLocale) {
  const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                             QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Arabic, QLocale::Egypt),
                             QLocale(QLocale::Persian, QLocale::Iran), QLocale(QLocale::Bangla, QLocale::India)};
  for (const QLocale& locale : locales) {
    QLocale::setDefault(locale);
    for (const double shown : {0.613, 1.429, 12.5, 3.0}) {
      // DragValueText writes in the default locale. Each of the six locales must read its own text
      // back to the same float.
      const QString text = DimInteraction::DragValueText(shown);
      SCOPED_TRACE(locale.name().toStdString() + " " + text.toStdString());
      double value = 0.0;
      ASSERT_TRUE(DimInteraction::ReadDimValue(text, value));
      EXPECT_EQ(value, static_cast<double>(static_cast<float>(shown)));
    }
  }
}

TEST_F(DimInteractionTest, WithoutALayoutOnlyClicksAreReported) {
  // Without setTable there is no layout: no drag starts, the edit font is never applied, and only
  // the click is reported.
  interaction.pointerPressed(3000, 5000);
  interaction.pointerMoved(4000, 5000);
  interaction.pointerReleased();
  interaction.clicked();
  EXPECT_EQ(view.events, std::vector<std::string>{"click"});
  EXPECT_EQ(view.font_applied, 0);
}

TEST_F(DimInteractionTest, AfterAResetNoOldHandleOrTextRaisesAnEdit) {
  Build();
  interaction.pointerMoved(7100, 5500);
  interaction.clicked();
  interaction.reset();
  // The reset drops the table. The open text box and LA's handle then raise nothing, and both
  // clicks are still reported.
  EXPECT_FALSE(interaction.Dimensioned());
  interaction.textEdited();
  interaction.enterPressed();
  interaction.pointerPressed(3000, 5000);
  EXPECT_FALSE(interaction.Dragging());
  interaction.pointerMoved(4134, 5000);
  interaction.pointerReleased();
  interaction.clicked();
  EXPECT_TRUE(view.edited.empty());
  EXPECT_EQ(view.events, (std::vector<std::string>{"click", "click"}));
}

}  // namespace
}  // namespace fedrawing
