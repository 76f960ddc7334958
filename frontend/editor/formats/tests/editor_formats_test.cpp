// The formats on real boards without a display: loading and storing both
// boards' formats, and the line-format dialog driven by its buttons and boxes.

#include "frontend/editor/formats/editor_formats.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QtTest/QTest>

#include <deque>
#include <filesystem>

#include "frontend/drawing/editor_dwg_data.hpp"
#include "platform/tests/temp_dir.hpp"

namespace feeditor {
namespace {

// Runs EditorFormats against two real DrawingBoardControl boards on the offscreen platform: it
// reads formats from an ini file in a temporary kurvo folder, stores them back, and drives the
// line-format dialog by clicks and key presses. The fixture gives each test the two boards, the
// temporary folder, a ScriptedPickers that answers colour and font picks from queues, and an
// update callback that records each key and applies that board's format. The QApplication is made
// by a base class, so it exists before any member board is built. Each test runs in the C locale,
// and the system locale is put back afterwards.
QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "frontend_editor_formats_ui_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Made once and never destroyed: Qt's globals go away with the process.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Stands in for the colour and font pickers, answering each pick from the front of its queue; once
// a queue is empty, a pick gives an empty optional, just as a cancelled pick does.
class ScriptedPickers final : public FormatPickers {
 public:
  std::optional<RgbColour> PickColour(QWidget*) override { return next(colours); }
  std::optional<FontChoice> PickFont(QWidget*) override { return next(fonts); }
  std::deque<std::optional<RgbColour>> colours;
  std::deque<std::optional<FontChoice>> fonts;

 private:
  template <typename T>
  static T next(std::deque<T>& answers) {
    // T is a std::optional, so it starts empty; swap moves the front answer out before it is
    // popped.
    T answer;
    if (!answers.empty()) {
      answer.swap(answers.front());
      answers.pop_front();
    }
    return answer;
  }
};

// The exact text stored after defaults are saved, with one section per board; values are joined by
// underscores as colour_width_type, and Font as colour_size_name, so "Font=0_8_Arial" is colour 0,
// size 8, name Arial.
const char* const kDefaults =
    "[DwgVehUnit]\nOutLine=0_1_0\nCenterLine=0_1_3\nDimLine=0_1_0\nFont=0_8_Arial\nLeadLine=90\n"
    "[DwgEntireVeh]\nOutLine=0_1_0\nCenterLine=0_1_3\nDimLine=0_1_0\nFont=0_8_Arial\nLeadLine=90\n";

// The application exists before the fixture's boards are made.
struct WithApplication {
  WithApplication() { TestApplication(); }
};

// The private base is built before every member, so the application exists when the boards are
// constructed.
class EditorFormatsTest : public ::testing::Test, private WithApplication {
 protected:
  void SetUp() override {
    // Pins the default locale to C so results don't depend on the machine's locale; TearDown
    // restores the system locale.
    QLocale::setDefault(QLocale::c());
    // Makes the kurvo folder that formats was given, so the ini file can be written and read in
    // it.
    std::filesystem::create_directories(folder());
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
  std::string folder() const { return dir.file("kurvo"); }
  std::string stored() const { return dir.read("kurvo/KurvoEditor.ini"); }

  // A prime mover and semi-trailer's first unit on the unit board.
  void DrawTruck() {
    vehicle.AddVehicleUnit();
    fecore::VehicleUnitObject& truck = *vehicle.VehicleUnit(1);
    truck.SetFO(1.5);
    truck.Setw(1.25);
    truck.SetTr(1.25);
    truck.SetLA(3.7);
    truck.SetLT(4.05);
    truck.SetLR(5.6);
    // The drawing is built from the whole vehicle, then only unit 1 is assembled onto the unit
    // board at the default side and plan origins; the fixed size and reset scroll give the grab a
    // known view.
    data.BuildVehicleDrawing(vehicle);
    data.AssembleUnitDrawing(1, fedrawing::kDefaultSideOrigin, fedrawing::kDefaultPlanOrigin, unit_board);
    unit_board.resize(900, 560);
    unit_board.ResetScrollValues();
  }

  testing_support::TempDir dir;
  fedrawing::DrawingBoardControl unit_board;
  fedrawing::DrawingBoardControl vehicle_board;
  // Declared after dir and both boards, so those exist before formats is built from them.
  EditorFormats formats{unit_board, vehicle_board, DrawingFormatSettings(dir.file("kurvo"))};
  fecore::VehicleObject vehicle;
  fedrawing::EditorDwgData data{fedrawing::DimTextFormat(QLocale::c())};
  ScriptedPickers pickers;
  // Handed to ApplyDrawingFormats through update; the tests read it to see whether a redraw was
  // asked for.
  bool repaint = false;
  std::vector<QString> updates;
  // Records each key and applies that board's format, so a test sees both which keys were written
  // and their effect on the board.
  FormatDialogModel::UpdateDrawing update = [this](const QString& key) {
    updates.push_back(key);
    formats.ApplyDrawingFormats(key, repaint);
  };
};

// With no ini file, both boards get the same defaults, and a save writes exactly kDefaults, both
// sections included.
TEST_F(EditorFormatsTest, WithNothingStoredTheBoardsDrawInTheDefaultsWhichTheFirstUnloadStores) {
  formats.LoadDrawingFormats();
  for (const fedrawing::DrawingBoardControl* board : {&unit_board, &vehicle_board}) {
    EXPECT_EQ(board->OutlineColor(), 0);
    EXPECT_EQ(board->OutlineWidth(), 1);
    EXPECT_EQ(board->OutLineType(), "0");
    EXPECT_EQ(board->CenterLineType(), "3");
    EXPECT_EQ(board->DimLineType(), "0");
    EXPECT_EQ(board->FontName(), "Arial");
    EXPECT_EQ(board->FontSize(), 8);
    EXPECT_EQ(board->leadlineAngle(), 90.0);
  }
  ASSERT_TRUE(formats.SaveDrawingFormats());
  EXPECT_EQ(stored(), kDefaults);
}

TEST_F(EditorFormatsTest, AStoredBlueOutlineIsDrawnBlueAndStoredBackUnchanged) {
  // Only the unit section is stored, with no CenterLine or DimLine key and an angle "x" that
  // cannot be read; the vehicle section is missing entirely.
  dir.write("kurvo/KurvoEditor.ini", "[DwgVehUnit]\nOutLine=16711680_2_4\nFont=0_9_My_Font\nLeadLine=x\n");
  formats.LoadDrawingFormats();
  EXPECT_EQ(unit_board.OutlineColor(), 0xFF0000);
  EXPECT_EQ(unit_board.OutlineWidth(), 2);
  EXPECT_EQ(unit_board.OutLineType(), "4");
  EXPECT_EQ(unit_board.FontName(), "My_Font");
  EXPECT_EQ(unit_board.FontSize(), 9);
  EXPECT_EQ(unit_board.leadlineAngle(), 90.0);  // the malformed angle's default
  EXPECT_EQ(vehicle_board.OutlineColor(), 0);

  // The stored 0xFF0000 is drawn as QColor(0, 0, 255): the byte order is reversed, so the high
  // byte is blue.
  DrawTruck();
  const QImage picture = unit_board.grab().toImage();
  int blue = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y) == QColor(0, 0, 255)) ++blue;
  // More than 200 pure-blue pixels show that the outline was drawn in that colour, not merely
  // touched on a few pixels.
  EXPECT_GT(blue, 200);

  ASSERT_TRUE(formats.SaveDrawingFormats());
  const std::string text = stored();
  // LeadLine comes back as 90, the default that replaced "x"; because OutLine and Font are
  // adjacent in the match, the missing CenterLine and DimLine keys were not added to the section.
  EXPECT_NE(text.find("[DwgVehUnit]\nOutLine=16711680_2_4\nFont=0_9_My_Font\nLeadLine=90\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("[DwgEntireVeh]\nOutLine=0_1_0\n"), std::string::npos) << text;
}

TEST_F(EditorFormatsTest, OkAfterChangingTheOutlineChangesOnlyThatBoardsOutline) {
  formats.LoadDrawingFormats();
  const fedrawing::BoardFormat before = unit_board.Format();
  pickers.colours = {std::nullopt, 0xFF0000};  // the first pick is cancelled
  auto dialog = formats.MakeFormatDialog(kUnitViewKey, nullptr, update, pickers);
  ASSERT_TRUE(dialog.form);
  dialog.form->show();
  EXPECT_EQ(dialog.form->windowTitle(), "Kurvo Graphical Editor - Line Format");
  const EditorFormatForm::Page& outline = dialog.form->page(FormatTab::Outline);
  // Width box 3 is 1.5; the board later draws it as 2, the whole-pixel width that the line samples
  // also give for 1.5.
  QTest::mouseClick(outline.widths[3], Qt::LeftButton);  // 1.5
  QTest::mouseClick(outline.colour, Qt::LeftButton);
  // The cancelled first pick leaves the swatch as it was: black.
  EXPECT_EQ(outline.colour->palette().color(QPalette::Window), Qt::black);
  QTest::mouseClick(outline.colour, Qt::LeftButton);
  EXPECT_EQ(outline.colour->palette().color(QPalette::Window), QColor(0, 0, 255));
  // Choosing in the dialog writes nothing until OK.
  EXPECT_TRUE(updates.empty());
  QTest::mouseClick(dialog.form->okButton(), Qt::LeftButton);

  EXPECT_EQ(updates, std::vector<QString>{kUnitViewKey});
  EXPECT_TRUE(repaint);
  EXPECT_EQ(unit_board.OutlineWidth(), 2);
  EXPECT_EQ(unit_board.OutlineColor(), 0xFF0000);
  // The centre line, font and the other board keep their earlier values: OK writes only the
  // changed tab.
  EXPECT_EQ(unit_board.CenterlineWidth(), before.CenterlineWidth);
  EXPECT_EQ(unit_board.CenterLineType(), "3");
  EXPECT_EQ(unit_board.FontName(), before.FontName);
  EXPECT_EQ(vehicle_board.OutlineWidth(), 1);
  ASSERT_TRUE(formats.SaveDrawingFormats());
  EXPECT_NE(stored().find("[DwgVehUnit]\nOutLine=16711680_2_0\n"), std::string::npos);
  EXPECT_NE(stored().find("[DwgEntireVeh]\nOutLine=0_1_0\n"), std::string::npos);

  // Opened again, the dialog holds the width the board drew: 2.
  auto again = formats.MakeFormatDialog(kUnitViewKey, nullptr, update, pickers);
  EXPECT_EQ(again.model->Working().OutlineWidth, 2.0);
}

TEST_F(EditorFormatsTest, CancelLeavesTheBoardAsItWasAndAsksForNoRepaint) {
  formats.LoadDrawingFormats();
  auto dialog = formats.MakeFormatDialog(kVehicleViewKey, nullptr, update, pickers);
  dialog.form->show();
  // A style is chosen and then cancelled, so the vehicle board's outline type stays "0".
  QTest::mouseClick(dialog.form->page(FormatTab::Outline).styles[2], Qt::LeftButton);
  QTest::mouseClick(dialog.form->cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.form->isVisible());
  EXPECT_TRUE(updates.empty());
  EXPECT_FALSE(repaint);
  EXPECT_EQ(vehicle_board.OutLineType(), "0");
  // A key that names neither board's view gives no form.
  EXPECT_FALSE(formats.MakeFormatDialog("MNUVIEW_GRID", nullptr, update, pickers).form);

  // Without a display the dialog is not shown: nobody could close it.
  qputenv("KURVO_NONINTERACTIVE", "1");
  formats.ShowFormatDialog(kUnitViewKey, nullptr, update, pickers);
  qunsetenv("KURVO_NONINTERACTIVE");
  EXPECT_TRUE(updates.empty());
}

TEST_F(EditorFormatsTest, TheDimensionTabAppliesTheTextFormatAndAnAnglePickedFromTheList) {
  formats.LoadDrawingFormats();
  pickers.fonts = {FontChoice{0x008000, 9.5, "Liberation Serif"}};
  auto dialog = formats.MakeFormatDialog(kUnitViewKey, nullptr, update, pickers);
  EditorFormatForm& form = *dialog.form;
  form.show();
  // Tab 2 is the dimension-line page; only the current tab's page is enabled.
  form.tabs()->setCurrentIndex(2);
  EXPECT_TRUE(form.page(FormatTab::DimensionLine).page->isEnabled());
  EXPECT_FALSE(form.page(FormatTab::Outline).page->isEnabled());
  // The lead-line angle list holds seven entries, and the loaded 90 is shown as current.
  EXPECT_EQ(form.angleBox()->count(), 7);
  EXPECT_EQ(form.angleBox()->currentText(), "90");

  QTest::mouseClick(form.fontSwatch(), Qt::LeftButton);
  EXPECT_EQ(form.fontSwatch()->palette().color(QPalette::Window), QColor(0, 0x80, 0));
  form.angleBox()->setEditText("12");  // typed: the angle stays
  // Entry 1 of the list is 45, which is what the board draws after Apply.
  emit form.angleBox()->activated(1);
  QTest::mouseClick(form.page(FormatTab::DimensionLine).styles[1], Qt::LeftButton);
  QTest::mouseClick(form.applyButton(), Qt::LeftButton);
  // Apply writes the current tab and leaves the dialog open.
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(unit_board.FontName(), "Liberation Serif");
  // The picked size of 9.5 is stored as the whole size 10.
  EXPECT_EQ(unit_board.FontSize(), 10);
  EXPECT_EQ(unit_board.FontColor(), 0x008000);
  EXPECT_EQ(unit_board.leadlineAngle(), 45.0);
  EXPECT_EQ(unit_board.DimLineType(), "1");
  EXPECT_EQ(updates.size(), 1U);

  // OK writes nothing more: the applied tab was not changed again.
  QTest::mouseClick(form.okButton(), Qt::LeftButton);
  EXPECT_EQ(updates.size(), 1U);

  // A picture of the dimension tab is saved to KURVO_ARTIFACTS_DIR; the only check here is that
  // saving it succeeds.
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  auto shown = formats.MakeFormatDialog(kUnitViewKey, nullptr, update, pickers);
  shown.form->show();
  shown.form->tabs()->setCurrentIndex(2);
  EXPECT_TRUE(shown.form->grab().save(QString::fromStdString(std::string(KURVO_ARTIFACTS_DIR) + "/format_dialog.png")));
}

TEST_F(EditorFormatsTest, CtrlTabMovesToTheNextTabAndFromTheLastBackToTheFirst) {
  auto dialog = formats.MakeFormatDialog(kUnitViewKey, nullptr, update, pickers);
  dialog.form->show();
  // Key presses are delivered to the active window, so the form must be made active before
  // Ctrl+Tab is sent.
  QApplication::setActiveWindow(dialog.form.get());
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(dialog.form.get(), Qt::Key_Tab, Qt::ControlModifier);
    seen.push_back(dialog.form->tabs()->currentIndex());
  }
  // Starting on tab 0, three presses visit 1, then 2, then wrap back to 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
}

}  // namespace
}  // namespace feeditor
