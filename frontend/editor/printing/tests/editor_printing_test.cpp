// The Print submenu's rules: what each kind prints, with which page and
// scale settings on which board, and what prints nothing.

#include "frontend/editor/printing/editor_printing.hpp"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/drawing/board/printing.hpp"
#include "frontend/drawing/board/recording_printer.hpp"

namespace feeditor {
namespace {

using fedrawing::RecordingPrinter;

// Answers every printer-dialog request with whatever `settings` holds and counts the requests in
// `shown`; its RecordingPrinter collects the documents and calls the sheets produce.
class ScriptedSetup final : public PrintSetup {
 public:
  PageSettings GetPrintSettings() override {
    ++shown;
    return settings;
  }
  PrintBackend& Printer() override { return printer; }
  PageSettings settings;
  RecordingPrinter printer;
  int shown = 0;
};

// A board that keeps what it is told, in order.
class RecordingBoard final : public PrintBoard {
 public:
  // The log is shared with the editor, so board entries and editor entries interleave in the order
  // they happened; `name` prefixes each entry.
  explicit RecordingBoard(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void SetPaperWidth(double v) override { put("width", v); }
  void SetPaperHeight(double v) override { put("height", v); }
  void SetPaperOrientation(std::int16_t v) override { put("orientation", v); }
  void SetObjectLen(double v) override { put("len", v); }
  void SetObjectRef(std::int16_t v) override { put("ref", v); }
  void SetPrinterZoom(double v) override { put("zoom", v); }
  // The zoom is ignored: the cover is the same at every scale.
  fedrawing::WorldExtent PrintedExtent(double) const override { return cover; }
  fecore::SkippedSteps PrintDrawing(std::int16_t copies, double x, double y, const QString& l1, const QString& l2,
                                    const QString& l3, const QString& l4) override {
    // Each print logs the copies, x, y and the four title lines joined by "|".
    log_.push_back(name_ + " print " + std::to_string(copies) + " " + QString::number(x).toStdString() + " " +
                   QString::number(y).toStdString() + " [" + (l1 + "|" + l2 + "|" + l3 + "|" + l4).toStdString() +
                   "]");
    // Scripted troubles, one a print: a printer that fails, a drawing step it refuses.
    fecore::SkippedSteps skipped;
    // One trouble is taken from the front for each print: "fail" throws PrintError, any other
    // non-empty text becomes a skipped step, and "" or an exhausted list lets the print pass
    // cleanly.
    if (!troubles.empty()) {
      const std::string trouble = troubles.front();
      troubles.erase(troubles.begin());
      if (trouble == "fail") throw fedrawing::PrintError("No printer is ready to print.");
      if (!trouble.empty()) skipped.add(trouble);
    }
    return skipped;
  }
  std::vector<std::string> troubles;
  // What the board's drawing covers on paper; empty: it prints nothing.
  fedrawing::WorldExtent cover;

 private:
  // Numbers go through QString::number, so 21.0 is logged as "21".
  void put(const char* what, double v) { log_.push_back(name_ + " " + what + " " + QString::number(v).toStdString()); }
  std::vector<std::string>& log_;
  std::string name_;
};

// Without a loaded vehicle, LoadedVehicle returns null. Both boards and ProcessEvents write to the
// editor's log, so one "events" entry marks each call that reaches it.
class ScriptedEditor final : public PrintSubject {
 public:
  const fecore::VehicleObject* LoadedVehicle() const override { return loaded ? &vehicle : nullptr; }
  int SelectedUnitIndex() const override { return selected; }
  void SelectUnit(int index) override {
    selected = index;
    log.push_back("select " + std::to_string(index));
  }
  double SideOriginX() const override { return -5.0; }
  PrintBoard& UnitBoard() override { return unit_board; }
  PrintBoard& VehicleBoard() override { return vehicle_board; }
  void ProcessEvents() override { log.push_back("events"); }

  fecore::VehicleObject vehicle;
  bool loaded = true;
  int selected = 0;
  std::vector<std::string> log;
  // `log` is declared above the boards, so it is constructed before they take a reference to it.
  RecordingBoard unit_board{log, "unit"};
  RecordingBoard vehicle_board{log, "vehicle"};
};

class EditorPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The C locale makes the data sheet's user number format print "28.80" with a point; TearDown
    // restores the system locale.
    QLocale::setDefault(QLocale::c());
    editor.vehicle.SetVehicleName("WB-20D");
    editor.vehicle.SetVehicleIdentifier("Double 20 m");
    editor.vehicle.SetDKP(0.9);
    editor.vehicle.SetDT(0.35);
    editor.vehicle.SetMSA(32.5);
    // Units are addressed from 1 here, while the editor's selected index starts at 0 ("select 0"
    // prints Unit No. 1).
    editor.vehicle.AddVehicleUnit();
    editor.vehicle.AddVehicleUnit();
    fecore::VehicleUnitObject& truck = *editor.vehicle.VehicleUnit(1);
    truck.SetFO(1.5);
    truck.SetLR(5.6);
    truck.SetLT(4.05);
    fecore::VehicleUnitObject& trailer = *editor.vehicle.VehicleUnit(2);
    trailer.SetFO(1.2);
    trailer.SetLR(28.8);
    // Two copies of A4 portrait: every expected log below shows "height 29.7", "width 21" and
    // "print 2".
    setup.settings.copies = 2;
    setup.settings.orientation = 1;
    setup.settings.paper_width = 21.0;
    setup.settings.paper_height = 29.7;
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  ScriptedSetup setup;
  ScriptedEditor editor;
  // A fixed clock keeps the printed date the same on every run.
  platform::FixedClock clock{{2026, 12, 14, 15, 4, 5, 0}};
  fecore::ScriptedMessageUi ui;
  // Declared last, so the setup, editor, UI and clock it refers to are already constructed.
  EditorPrinting printing{setup, editor, ui, clock};
};

TEST_F(EditorPrintingTest, TheVehicleDrawingIsPrintedByTheVehicleBoardScaledToThePaper) {
  printing.PrintEditorItem(kPrintVehicleDrawing);
  const double length = editor.vehicle.VehicleLength();
  // The board is told the height before the width, then the orientation, zoom, length and
  // reference, and prints last. The zoom is 17 cm of A4 between two 2 cm margins over the length,
  // capped at 1. The length is logged less 1.5, rounded half to even at three decimals. The title
  // block starts at x 2 and y 1.5, the default margins.
  EXPECT_EQ(editor.log,
            (std::vector<std::string>{
                "events", "vehicle height 29.7", "vehicle width 21", "vehicle orientation 1",
                "vehicle zoom " + QString::number(std::min(1.0, 17.0 / length)).toStdString(),
                "vehicle len " + QString::number(fedrawing::RoundHalfEven(length - 1.5, 3)).toStdString(),
                "vehicle ref 5",
                "vehicle print 2 2 1.5 [Zelvo Way 1.0.0|Vehicle: WB-20D|Vehicle Description: Double 20 m|"
                "DKP = 0.9 , DT = 0.35 , MSA = 32.5]"}));
  // One dialog for the item, and no message for a print that went through.
  EXPECT_EQ(setup.shown, 1);
  EXPECT_TRUE(ui.shown.empty());
}

// The drawing reaches past the body: 24.5 m of it are fitted into the 17 cm
// between A4's margins and centred, the board's object running from the
// whole metre left of it (7) to as far right of its middle (5.75).
TEST_F(EditorPrintingTest, ADrawingIsPlacedByAllItPrintsNotByTheBodyAlone) {
  for (const std::int16_t kind : {kPrintVehicleDrawing, kPrintUnitDrawing}) {
    SCOPED_TRACE(kind);
    editor.log.clear();
    RecordingBoard& board = kind == kPrintVehicleDrawing ? editor.vehicle_board : editor.unit_board;
    // Entries 0 to 3 are events, height, width and orientation, so entries 4 to 6 are the zoom,
    // length and reference checked below.
    board.cover = {-6.5, -8.0, 18.0, 4.0, false};
    printing.PrintEditorItem(kind);
    const std::string name = kind == kPrintVehicleDrawing ? "vehicle" : "unit";
    ASSERT_GE(editor.log.size(), 7U);
    EXPECT_EQ(std::vector<std::string>(editor.log.begin() + 4, editor.log.begin() + 7),
              (std::vector<std::string>{name + " zoom " + QString::number(17.0 / 24.5).toStdString(),
                                        name + " len 25.5", name + " ref 7"}));
  }
}

TEST_F(EditorPrintingTest, EveryUnitsDrawingSelectsEachUnitAndLeavesTheLastSelected) {
  // Unit 1 is 5.6 m long, so it fits at zoom 1 (17 / 5.6 is above 1); unit 2 is scaled to 17 / 30.
  printing.PrintEditorItem(kPrintAllUnitsDrawings);
  EXPECT_EQ(editor.log, (std::vector<std::string>{
                            "events", "select 0", "unit height 29.7", "unit width 21", "unit orientation 1",
                            "unit zoom 1", "unit len 5.6", "unit ref 5",
                            "unit print 2 2 1.5 [Zelvo Way 1.0.0|Unit No. 1|Vehicle: WB-20D|"
                            "Vehicle Description: Double 20 m]",
                            "select 1", "unit height 29.7", "unit width 21", "unit orientation 1",
                            "unit zoom " + QString::number(17.0 / 30.0).toStdString(), "unit len 28.8", "unit ref 5",
                            "unit print 2 2 1.5 [Zelvo Way 1.0.0|Unit No. 2|Vehicle: WB-20D|"
                            "Vehicle Description: Double 20 m]"}));
  // The selection stays on the last unit printed and is not restored.
  EXPECT_EQ(editor.selected, 1);
}

TEST_F(EditorPrintingTest, DataSheetsGoToTheChosenPrinterOneDocumentPerCopyAndUnit) {
  printing.PrintEditorItem(kPrintAllUnitsData);
  // Documents come in unit order with each unit's copies together, so documents 0 and 1 are unit 1
  // and documents 2 and 3 are unit 2.
  ASSERT_EQ(setup.printer.documents.size(), 4U);  // two units, two copies each
  const auto first = setup.printer.documents[0]->ops("text");
  const auto third = setup.printer.documents[2]->ops("text");
  ASSERT_GT(first.size(), 4U);
  EXPECT_EQ(first[2].text, "Specification of Unit No. 1");
  EXPECT_EQ(third[2].text, "Specification of Unit No. 2");
  EXPECT_EQ(first[3].text, "Vehicle: WB-20D");
  EXPECT_EQ(first[4].text, "Vehicle Description: Double 20 m");
  const auto lr = std::find_if(third.begin(), third.end(), [](const auto& op) { return op.text == "LR"; });
  ASSERT_NE(lr, third.end());
  // The value 28.8 is printed as "=" followed by 13 right-aligned characters: eight blanks and
  // "28.80".
  EXPECT_EQ(std::next(lr)->text, "=        28.80");

  setup.printer.documents.clear();
  editor.selected = 1;
  // The unit data prints only the selected unit: index 1 gives Unit No. 2.
  printing.PrintEditorItem(kPrintUnitData);
  ASSERT_EQ(setup.printer.documents.size(), 2U);
  EXPECT_EQ(setup.printer.documents[0]->ops("text")[2].text, "Specification of Unit No. 2");
}

TEST_F(EditorPrintingTest, NothingIsPrintedForSeparatorsUnknownKindsNoSelectedUnitOrACancelledDialog) {
  // These kinds go straight to dispatch with no dialog and must draw nothing.
  for (const std::int16_t kind : {std::int16_t(4), std::int16_t(7), std::int16_t(0), std::int16_t(9)}) {
    SCOPED_TRACE(kind);
    printing.DispatchPrintItem(setup.settings, kind);
  }
  // An index of -1 means no unit is selected.
  editor.selected = -1;
  printing.DispatchPrintItem(setup.settings, kPrintUnitDrawing);
  printing.DispatchPrintItem(setup.settings, kPrintUnitData);
  editor.selected = 0;
  setup.settings.cancelled = true;
  for (const std::int16_t kind : {kPrintVehicleDrawing, kPrintAllUnitsData, kPrintParameterDefinitions})
    printing.PrintEditorItem(kind);
  editor.loaded = false;
  setup.settings.cancelled = false;
  printing.PrintEditorItem(kPrintVehicleDrawing);
  printing.PrintEditorItem(kPrintAllUnitsDrawings);
  // Only the five PrintEditorItem calls log "events"; none of the eleven requests reaches a board.
  EXPECT_EQ(editor.log, (std::vector<std::string>(5, "events")));
  EXPECT_TRUE(setup.printer.calls.empty());
  EXPECT_TRUE(ui.shown.empty()) << "printing nothing is no failure";
}

TEST_F(EditorPrintingTest, AFailedUnitDoesNotStopTheNextAndEveryTroubleIsToldOnceAtTheEnd) {
  editor.vehicle.AddVehicleUnit();  // three units
  editor.vehicle.VehicleUnit(3)->SetLR(8.0);
  // Unit 1 throws, unit 2 has a drawing step refused, and unit 3 prints cleanly.
  editor.unit_board.troubles = {"fail", "pen style out of range", ""};
  printing.PrintEditorItem(kPrintAllUnitsDrawings);
  // All three units printed even though the first one threw.
  EXPECT_EQ(std::count_if(editor.log.begin(), editor.log.end(),
                          [](const std::string& line) { return line.rfind("unit print", 0) == 0; }),
            3);
  ASSERT_EQ(ui.shown.size(), 1U);
  EXPECT_EQ(ui.shown[0].title, kPrintFailedTitle);
  // A single message lists one line per trouble, each starting with "\r\n" and the item's name;
  // unit 3 is absent because it had no trouble.
  EXPECT_EQ(ui.shown[0].text, std::string(kPrintFailedText) +
                                  "\r\nUnit 1 Drawing: No printer is ready to print."
                                  "\r\nUnit 2 Drawing: pen style out of range");
}

// Into a file, the pages are written when the print ends: a file that cannot
// be written then is a print that did not come out.
TEST_F(EditorPrintingTest, AFileThatCannotBeWrittenAtTheEndOfThePrintIsTold) {
  // The recording printer's endPrint fails with this text, after the pages have been drawn.
  setup.printer.end_print_failure = "The printed file could not be written.";
  printing.PrintEditorItem(kPrintVehicleDrawing);
  ASSERT_EQ(ui.shown.size(), 1U);
  EXPECT_EQ(ui.shown[0].title, kPrintFailedTitle);
  EXPECT_EQ(ui.shown[0].text, std::string(kPrintFailedText) + "\r\nThe printed file could not be written.");
}

TEST_F(EditorPrintingTest, TheDefinitionsSheetCarriesItsHeading) {
  printing.PrintEditorItem(kPrintParameterDefinitions);
  // Two copies give two documents; the second copy carries the same heading as the first.
  ASSERT_EQ(setup.printer.documents.size(), 2U);
  const auto texts = setup.printer.documents[1]->ops("text");
  ASSERT_GT(texts.size(), 3U);
  EXPECT_EQ(texts[2].text, "Vehicle Parameters Definition");
}

}  // namespace
}  // namespace feeditor
