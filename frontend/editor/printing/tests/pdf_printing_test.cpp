// Printing on Qt to PDF, read back with poppler's pdftotext: the sheet of
// definitions and a vehicle drawing through the board, and the page settings
// read from the printer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/drawing/board/drawing_board.hpp"
#include "frontend/drawing/board/qt_print_backend.hpp"
#include "frontend/drawing/editor_dwg_data.hpp"
#include "frontend/drawing/tests/vehicle_fixture.hpp"
#include "frontend/editor/printing/qt_print_setup.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"

namespace feeditor {
namespace {

using fedrawing::testing::UnitSpec;

// Builds the one QApplication that every test shares. argc and argv are static because
// QApplication keeps a reference to argc, and argv must stay valid for as long as the application
// exists.
QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "frontend_editor_printing_ui_tests";
  static char* argv[] = {name, nullptr};
  // This runs before the application is made, so Qt starts without a display. A platform already
  // named in the environment is kept. Only the first call matters, because the application is
  // built once.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Made once and never destroyed: Qt's globals go away with the process.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The printer dialog answered in advance; the documents go to PDF files.
class PdfSetup final : public PrintSetup {
 public:
  // The pattern names the file of each document: "definitions-%1.pdf" gives definitions-1.pdf and
  // definitions-2.pdf for two copies. With an empty pattern, the tests set the printer's output
  // file instead, and every page goes into that file.
  explicit PdfSetup(const std::string& pattern) : backend(printer, QString::fromStdString(pattern)) {}
  // The settings are read straight from the printer as the test left it, so no dialog is shown.
  PageSettings GetPrintSettings() override { return PageSettingsOf(printer); }
  PrintBackend& Printer() override { return backend; }
  // Declared before backend, so it is constructed first; backend is built on it in the
  // constructor.
  QPrinter printer{QPrinter::HighResolution};
  fedrawing::QtPrintBackend backend;
};

// Gives EditorPrinting a vehicle held by reference, a selected unit and two drawing boards. Each
// board is wrapped in a BoardPrint that prints through the same setup.
class BoardsEditor final : public PrintSubject {
 public:
  // The boards are declared before unit and whole, so they exist before the BoardPrint wrappers
  // are built on them. The vehicle must outlive the editor.
  BoardsEditor(fecore::VehicleObject& v, PrintSetup& setup) : vehicle(v), unit(unit_board, setup), whole(vehicle_board, setup) {
    // The editor's formats ("0_1_0", "0_1_3", "0_8_Arial"): lines one pixel
    // wide, dimension texts of 8 points.
    for (fedrawing::DrawingBoardControl* board : {&unit_board, &vehicle_board}) {
      board->SetOutlineWidth(1);
      board->SetCenterlineWidth(1);
      board->SetDimlineWidth(1);
      board->SetFontName(QStringLiteral("Arial"));
      board->SetFontSize(8);
    }
  }
  const fecore::VehicleObject* LoadedVehicle() const override { return &vehicle; }
  // Starts at 0 and changes only through SelectUnit.
  int SelectedUnitIndex() const override { return selected; }
  // As the unit selector does: the chosen unit's drawing onto the unit board.
  void SelectUnit(int index) override {
    selected = index;
    // The vehicle drawing is rebuilt before each unit is assembled. Unit numbers run from 1 while
    // index runs from 0, so SelectUnit(0) assembles unit 1.
    data.BuildVehicleDrawing(vehicle);
    data.AssembleUnitDrawing(index + 1, fedrawing::kDefaultSideOrigin, fedrawing::kDefaultPlanOrigin, unit_board);
  }
  double SideOriginX() const override { return fedrawing::kDefaultSideOrigin.x; }
  PrintBoard& UnitBoard() override { return unit; }
  PrintBoard& VehicleBoard() override { return whole; }

  fecore::VehicleObject& vehicle;
  int selected = 0;
  fedrawing::EditorDwgData data{fedrawing::DimTextFormat(QLocale::c())};
  fedrawing::DrawingBoardControl unit_board;
  fedrawing::DrawingBoardControl vehicle_board;
  BoardPrint unit;
  BoardPrint whole;
};

// The text of a PDF laid out in columns of a fixed-pitch font's characters,
// 0.6 of its size wide.
std::string PdfText(const std::string& pdf, const testing_support::TempDir& dir, double points = 9.0) {
  // All calls share out.txt, so each run overwrites the one before. Read the result before calling
  // again.
  const std::string out = dir.file("out.txt");
  // std::to_string gives six decimals: 9 points gives a pitch of "5.400000" and 8 points gives
  // "4.800000". With -fixed, pdftotext places text on a grid of that pitch, so columns count
  // characters.
  const std::string pitch = std::to_string(0.6 * points);
  // If pdftotext fails, the result is an empty string, and the callers' searches then fail as
  // assertions rather than crash.
  if (testing_support::run_program({"/usr/bin/pdftotext", "-fixed", pitch, pdf, out}, dir.file("log.txt")) != 0)
    return {};
  return testing_support::TempDir::read_file(out);
}

// The number of pages of a PDF, by poppler's pdfinfo.
int PdfPages(const std::string& pdf, const testing_support::TempDir& dir) {
  const std::string out = dir.file("info.txt");
  // The second argument of run_program receives pdfinfo's report, which is read back from
  // info.txt. If the program fails, the result is -1, which matches no page count.
  if (testing_support::run_program({"/usr/bin/pdfinfo", pdf}, out) != 0) return -1;
  const std::string info = testing_support::TempDir::read_file(out);
  const std::size_t at = info.find("Pages:");
  // "Pages:" is 6 characters long, and stoi skips the blanks after it. "Pages:          2" gives
  // 2.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text of one page of a PDF.
std::string PdfPageText(const std::string& pdf, int page, const testing_support::TempDir& dir) {
  const std::string out = dir.file("page.txt");
  const std::string n = std::to_string(page);
  // Passing the same number to -f and -l limits the text to that one page. Pages count from 1, and
  // -layout keeps each line's columns.
  if (testing_support::run_program({"/usr/bin/pdftotext", "-f", n, "-l", n, "-layout", pdf, out},
                                   dir.file("log.txt")) != 0)
    return {};
  return testing_support::TempDir::read_file(out);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Splits the text at each newline. A final newline adds no empty line, and empty text gives no
  // lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns npos for an empty or all-blank line. The callers apply it only to lines that hold text.
std::size_t Indent(const std::string& line) { return line.find_first_not_of(' '); }

class PdfPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application must exist before any QPrinter is made. The C locale makes numbers print
    // with '.'. TearDown puts the system locale back.
    TestApplication();
    QLocale::setDefault(QLocale::c());
    if (!std::filesystem::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
  testing_support::TempDir dir;
  // A fixed clock keeps the printed date the same on every run.
  platform::FixedClock clock{{2026, 12, 14, 15, 4, 5, 0}};
  // Records each message shown in `shown`, and the tests read it back.
  fecore::ScriptedMessageUi ui;
};

TEST_F(PdfPrintingTest, TheDefinitionsSheetPrintsEveryDefinitionWithItsContinuationsIndented) {
  PdfSetup setup(dir.file("definitions-%1.pdf"));
  setup.printer.setPageSize(QPageSize(QPageSize::A4));
  setup.printer.setPageOrientation(QPageLayout::Portrait);
  // Two copies give two documents, each in its own file.
  setup.printer.setCopyCount(2);
  fecore::VehicleObject vehicle;
  BoardsEditor editor(vehicle, setup);
  EditorPrinting printing(setup, editor, ui, clock);
  printing.PrintEditorItem(kPrintParameterDefinitions);

  ASSERT_TRUE(dir.exists("definitions-1.pdf"));
  ASSERT_TRUE(dir.exists("definitions-2.pdf"));
  EXPECT_FALSE(dir.exists("definitions-3.pdf"));
  // Keeps a copy of the first PDF after the run so it can be looked at. Each run replaces the last
  // copy.
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  std::filesystem::copy_file(dir.file("definitions-1.pdf"),
                             std::string(KURVO_ARTIFACTS_DIR) + "/parameter_definitions.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::vector<std::string> lines = Lines(PdfText(dir.file("definitions-1.pdf"), dir));
  // Returns the index of the first line that contains `start`, or lines.size() when no line does.
  // So ASSERT_LT(find(a), find(b)) checks both that a is present and that a comes before b.
  const auto find = [&](const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(start) != std::string::npos) return i;
    return lines.size();
  };
  ASSERT_LT(find("Zelvo Way 1.0.0"), find("Vehicle Parameters Definition"));
  ASSERT_LT(find("Vehicle Parameters Definition"), lines.size());
  const std::size_t dkp = find("DKP  =  Distance between the prime mover centre line and the front axle king pin.");
  const std::size_t mta = find("MTA  =  Maximum trailer angle to avoid jack knifeing.");
  ASSERT_LT(dkp, mta);
  ASSERT_LT(mta, lines.size());

  // FO's definition runs on to a second line, indented under the text after "=  ".
  const std::size_t fo = find("FO   =  Front overhang of vehicle unit");
  // This also proves that the FO line was found.
  ASSERT_LT(fo + 1, lines.size());
  // The column where the definition text starts. The continuation's first non-blank character must
  // sit at the same column.
  const std::size_t text_column = lines[fo].find("Front overhang");
  EXPECT_EQ(Indent(lines[fo + 1]), text_column) << lines[fo] << "\n" << lines[fo + 1];
  EXPECT_NE(lines[fo + 1].find("body."), std::string::npos) << lines[fo + 1];

}

// A prime mover and its semi-trailer.
void MakeSemiTrailer(fecore::VehicleObject& vehicle) {
  // Units are numbered from 1. After the two AddVehicleUnit calls, VehicleUnit(1) and
  // VehicleUnit(2) are the prime mover and the trailer.
  vehicle.SetVehicleName("SEMI16");
  vehicle.SetVehicleIdentifier("Semi-trailer 16.5 m");
  vehicle.SetDKP(0.9);
  vehicle.AddVehicleUnit();
  vehicle.AddVehicleUnit();
  vehicle.VehicleUnit(1)->SetFO(1.5);
  vehicle.VehicleUnit(1)->SetLR(5.6);
  vehicle.VehicleUnit(1)->SetLT(4.05);
  vehicle.VehicleUnit(1)->SetLA(3.7);
  vehicle.VehicleUnit(2)->SetFO(1.2);
  vehicle.VehicleUnit(2)->SetLR(12.5);
  vehicle.VehicleUnit(2)->SetLA(7.8);
}

// Printing to a file from the printer dialog: every unit and every copy of
// one print is a page of the one file, in order.
TEST_F(PdfPrintingTest, EveryUnitAndCopyOfAPrintToFileIsAPageOfTheOneFile) {
  struct Case {
    std::int16_t kind;
    int copies;
    QPageLayout::Orientation orientation;
    // The number of entries is also the exact page count the file must have.
    std::vector<std::string> pages;  // a text that each page holds
  };
  // Copies of a unit come out together: in the third case, 2 copies of two units' data give pages
  // for unit 1, unit 1, unit 2, unit 2.
  const Case cases[] = {
      {kPrintAllUnitsDrawings, 1, QPageLayout::Landscape, {"Unit No. 1", "Unit No. 2"}},
      {kPrintAllUnitsData, 1, QPageLayout::Portrait, {"Specification of Unit No. 1", "Specification of Unit No. 2"}},
      {kPrintAllUnitsData, 2, QPageLayout::Landscape,
       {"Specification of Unit No. 1", "Specification of Unit No. 1", "Specification of Unit No. 2",
        "Specification of Unit No. 2"}},
      {kPrintUnitDrawing, 2, QPageLayout::Portrait, {"Unit No. 1", "Unit No. 1"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", " << c.copies << " copies");
    // Each case writes its own file, numbered from 1.
    const std::string pdf = dir.file("print-" + std::to_string(++n) + ".pdf");
    fecore::VehicleObject vehicle;
    MakeSemiTrailer(vehicle);
    // What the dialog's print to file leaves in the printer.
    PdfSetup setup("");
    setup.printer.setOutputFormat(QPrinter::PdfFormat);
    setup.printer.setOutputFileName(QString::fromStdString(pdf));
    setup.printer.setPageSize(QPageSize(QPageSize::A4));
    setup.printer.setPageOrientation(c.orientation);
    setup.printer.setCopyCount(c.copies);
    BoardsEditor editor(vehicle, setup);
    // Fills the unit board with unit 1's drawing, so a unit drawing has something to print.
    editor.SelectUnit(0);
    EditorPrinting printing(setup, editor, ui, clock);
    printing.PrintEditorItem(c.kind);

    // The page count must match exactly before each page is searched. Otherwise a page index could
    // run past the end of the file.
    ASSERT_EQ(PdfPages(pdf, dir), static_cast<int>(c.pages.size()));
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      // poppler counts pages from 1.
      const std::string text = PdfPageText(pdf, static_cast<int>(page) + 1, dir);
      EXPECT_NE(text.find(c.pages[page]), std::string::npos) << "page " << page + 1 << ":\n" << text;
    }
    if (c.kind == kPrintAllUnitsDrawings) {
      std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
      std::filesystem::copy_file(pdf, std::string(KURVO_ARTIFACTS_DIR) + "/all_units_drawings.pdf",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

TEST_F(PdfPrintingTest, TheVehicleDrawingPrintsThroughItsBoardOnTheChosenPrinter) {
  fecore::VehicleObject vehicle;
  MakeSemiTrailer(vehicle);
  PdfSetup setup(dir.file("vehicle-%1.pdf"));
  setup.printer.setPageSize(QPageSize(QPageSize::A4));
  setup.printer.setPageOrientation(QPageLayout::Landscape);
  BoardsEditor editor(vehicle, setup);
  // The vehicle drawing is assembled here, from its own EditorDwgData, straight onto the editor's
  // vehicle board.
  fedrawing::EditorDwgData data{fedrawing::DimTextFormat(QLocale::c())};
  data.BuildVehicleDrawing(vehicle);
  data.AssembleVehicleDrawing(vehicle, fedrawing::kDefaultSideOrigin, fedrawing::kDefaultPlanOrigin,
                              editor.vehicle_board);
  EditorPrinting printing(setup, editor, ui, clock);
  printing.PrintEditorItem(kPrintVehicleDrawing);

  ASSERT_TRUE(dir.exists("vehicle-1.pdf"));
  EXPECT_FALSE(dir.exists("vehicle-2.pdf"));
  const std::string text = PdfText(dir.file("vehicle-1.pdf"), dir);
  EXPECT_NE(text.find("Vehicle: SEMI16"), std::string::npos) << text;
  EXPECT_NE(text.find("Vehicle Description: Semi-trailer 16.5 m"), std::string::npos) << text;
  EXPECT_NE(text.find("DKP = 0.9 , DT = 0 , MSA = 0"), std::string::npos) << text;
  // 2 is the orientation that PageSettingsOf reports for a landscape printer, as the last test's
  // A3 case shows.
  EXPECT_EQ(editor.vehicle_board.Paper().PaperOrientation, 2);
  EXPECT_TRUE(ui.shown.empty()) << "a print that came out says nothing";
}

// The first page of a PDF as poppler draws it, in grey, 100 dots an inch.
struct PageImage {
  // Both are in dots. They stay 0 when the page could not be read.
  int width = 0, height = 0;
  std::string grey;  // a byte a dot, row by row
  // At 100 dots an inch, one dot is 0.0254 cm.
  static constexpr double kCmPerDot = 2.54 / 100.0;

  // Where ink lies at or below `from_cm` (from the top), in cm from the
  // page's top-left corner; nothing when there is none.
  struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  // Scans the rows from from_cm down. A dot darker than grey 160 counts as ink, and the result is
  // the smallest box holding every ink dot. For example, 5 cm gives row 196, since 5 / 0.0254 =
  // 196.85 is cut toward zero. A negative start begins at row 0.
  std::optional<Box> Ink(double from_cm = 0.0) const {
    std::optional<Box> box;
    const int first_row = static_cast<int>(from_cm / kCmPerDot);
    for (int y = std::max(0, first_row); y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // The index is worked out in size_t, so width times height can't overflow an int.
        if (static_cast<unsigned char>(grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(x)]) > 160)
          continue;
        // Each dot covers the square from its own corner to the next dot's corner.
        const Box dot{x * kCmPerDot, y * kCmPerDot, (x + 1) * kCmPerDot, (y + 1) * kCmPerDot};
        if (!box) {
          box = dot;
          continue;
        }
        box->left = std::min(box->left, dot.left);
        box->top = std::min(box->top, dot.top);
        box->right = std::max(box->right, dot.right);
        box->bottom = std::max(box->bottom, dot.bottom);
      }
    return box;
  }
};

// Renders only page 1. -singlefile drops pdftoppm's page-number suffix, so the image is stem +
// ".pgm". On any failure the page has width 0, and the test asserts against that.
PageImage FirstPage(const std::string& pdf, const testing_support::TempDir& dir) {
  PageImage page;
  const std::string stem = dir.file("page");
  if (testing_support::run_program(
          {"/usr/bin/pdftoppm", "-f", "1", "-l", "1", "-singlefile", "-gray", "-r", "100", pdf, stem},
          dir.file("log.txt")) != 0)
    return page;
  std::istringstream in(testing_support::TempDir::read_file(stem + ".pgm"));
  std::string magic;
  int most = 0;
  in >> magic >> page.width >> page.height >> most;
  // Skips the one whitespace character between the header and the binary data.
  in.get();
  // Only binary greyscale with one byte a dot is read. Anything else gives an empty page.
  if (magic != "P5" || most != 255) return {};
  page.grey.assign(std::istreambuf_iterator<char>(in), {});
  // A short or long pixel block gives an empty page rather than reading out of range.
  if (page.grey.size() != static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height)) return {};
  return page;
}

// A vehicle's or a unit's drawing, its dimension texts included, lies inside
// the page's margins whatever the length: 2 cm at either side, 1.5 cm at the
// top and the bottom; centred across the page, and as large as the margins
// allow when it is too long for 1:100.
TEST_F(PdfPrintingTest, DrawingsWithTheirDimensionTextsPrintCentredInsideTheMargins) {
  // This test also needs pdftoppm besides pdftotext.
  if (!std::filesystem::exists("/usr/bin/pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
  // FO, W, TR, LR, LT, LA, DA1.
  const std::vector<UnitSpec> three_units = {{1.5, 1.275, 1.225, 5.6, 4.25, 3.8, 1.3},
                                             {1.0, 1.275, 1.225, 9.2, 7.8, 6.9, 1.3},
                                             {1.0, 1.275, 1.225, 5.2, 0.0, 4.0, 1.3}};
  const std::vector<UnitSpec> long_semi = {{1.2, 1.3, 1.25, 7.85, 5.9, 5.95, 1.3}, {0.9, 1.3, 1.25, 25.0, 0.0, 23.5, 1.3}};
  struct Case {
    const char* what;
    std::vector<UnitSpec> units;
    QPageLayout::Orientation orientation;
    std::int16_t kind;
    int unit;    // the unit selected, from 0
    // When true, the drawing must also reach close to the right margin.
    bool fills;  // too long for 1:100
  };
  const Case cases[] = {
      {"a short rigid truck", {{1.2, 1.2, 1.15, 8.0, 0.0, 6.1}}, QPageLayout::Portrait, kPrintVehicleDrawing, 0, false},
      {"a long semi-trailer", long_semi, QPageLayout::Portrait, kPrintVehicleDrawing, 0, true},
      {"an 18.75 m three-unit vehicle", three_units, QPageLayout::Portrait, kPrintVehicleDrawing, 0, true},
      {"the three-unit vehicle across the page", three_units, QPageLayout::Landscape, kPrintVehicleDrawing, 0,
       false},
      {"the long semi-trailer's 25 m trailer", long_semi, QPageLayout::Portrait, kPrintUnitDrawing, 1, true},
      {"the three-unit vehicle's second unit", three_units, QPageLayout::Portrait, kPrintUnitDrawing, 1, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fecore::VehicleObject vehicle;
    // Each case gets its own vehicle name and file number.
    vehicle.SetVehicleName("V" + std::to_string(++n));
    fedrawing::testing::make_vehicle(vehicle, 1.1, 0.175, c.units);
    const std::string name = "drawing-" + std::to_string(n);
    PdfSetup setup(dir.file(name + "-%1.pdf"));
    setup.printer.setPageSize(QPageSize(QPageSize::A4));
    setup.printer.setPageOrientation(c.orientation);
    BoardsEditor editor(vehicle, setup);
    // SelectUnit fills the unit board and builds editor.data from the vehicle. The next line then
    // fills the vehicle board, so either kind of print has its drawing.
    editor.SelectUnit(c.unit);
    editor.data.AssembleVehicleDrawing(vehicle, fedrawing::kDefaultSideOrigin, fedrawing::kDefaultPlanOrigin,
                                       editor.vehicle_board);
    EditorPrinting printing(setup, editor, ui, clock);
    printing.PrintEditorItem(c.kind);
    const std::string pdf = dir.file(name + "-1.pdf");
    ASSERT_TRUE(dir.exists(name + "-1.pdf"));
    std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
    std::filesystem::copy_file(pdf, std::string(KURVO_ARTIFACTS_DIR) + "/" + name + ".pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const bool portrait = c.orientation == QPageLayout::Portrait;
    // A4 in cm, with the sides swapped when the page lies across.
    const double width = portrait ? 21.0 : 29.7;
    const double height = portrait ? 29.7 : 21.0;
    const PageImage page = FirstPage(pdf, dir);
    ASSERT_GT(page.width, 0) << "poppler read no page";
    const auto ink = page.Ink();
    // The drawing alone: below the title block.
    const auto drawing = page.Ink(1.5 + kTitleBlockDepthCm);
    ASSERT_TRUE(ink && drawing);
    // Two dots, about 0.05 cm, allow for ink rounding out to whole dots.
    const double tolerance = 2 * PageImage::kCmPerDot;
    EXPECT_GE(ink->left, 2.0 - tolerance);
    EXPECT_LE(ink->right, width - 2.0 + tolerance);
    EXPECT_GE(ink->top, 1.5 - tolerance);
    EXPECT_LE(ink->bottom, height - 1.5 + tolerance);
    // The gaps left and right must agree within four dots, about 0.1 cm.
    EXPECT_NEAR(drawing->left, width - drawing->right, 2 * tolerance)
        << "the drawing from " << drawing->left << " to " << drawing->right << " cm";
    if (c.fills) {
      // Within 0.2 cm of the right margin: on an upright A4 page, at least 21 - 2 - 0.2 = 18.8 cm.
      EXPECT_GE(drawing->right, width - 2.0 - 0.2);
    }
  }
}

// A printer that cannot take the documents (here a PDF in a folder that does
// not exist) must not pass for one that printed: the user hears of every
// print that did not come out, once, and each unit was tried.
TEST_F(PdfPrintingTest, PrintsThatDoNotComeOutAreToldOnceAtTheEnd) {
  fecore::VehicleObject vehicle;
  vehicle.SetVehicleName("SEMI16");
  vehicle.AddVehicleUnit();
  vehicle.AddVehicleUnit();
  vehicle.VehicleUnit(1)->SetLR(5.6);
  vehicle.VehicleUnit(2)->SetLR(12.5);
  // The folder is never made, so no unit's file can be written.
  PdfSetup setup(dir.file("no-such-folder/unit-%1.pdf"));
  setup.printer.setPageSize(QPageSize(QPageSize::A4));
  BoardsEditor editor(vehicle, setup);
  EditorPrinting printing(setup, editor, ui, clock);
  printing.PrintEditorItem(kPrintAllUnitsData);
  // Both units fail, yet exactly one message is shown.
  ASSERT_EQ(ui.shown.size(), 1U);
  EXPECT_EQ(ui.shown[0].title, kPrintFailedTitle);
  EXPECT_EQ(ui.shown[0].icon, fecore::Icon::Exclamation);
  // Each says which file and why.
  EXPECT_EQ(ui.shown[0].text, std::string(kPrintFailedText) + "\r\nUnit 1 Data: The printed file " +
                                  dir.file("no-such-folder/unit-1.pdf") +
                                  " cannot be written: No such file or directory.\r\nUnit 2 Data: The printed file " +
                                  dir.file("no-such-folder/unit-2.pdf") + " cannot be written: No such file or directory.");
  // A failed print does not create the missing folder.
  EXPECT_FALSE(dir.exists("no-such-folder"));
}

TEST_F(PdfPrintingTest, DataSheetValuesLineUpInTheirColumnOnPaper) {
  fecore::VehicleObject vehicle;
  vehicle.SetVehicleName("WB-20D");
  vehicle.SetDKP(0.9);
  vehicle.SetDT(0.175);
  vehicle.AddVehicleUnit();
  vehicle.VehicleUnit(1)->SetFO(1.5);
  vehicle.VehicleUnit(1)->Setw(1.275);
  vehicle.VehicleUnit(1)->SetLR(12.25);
  vehicle.VehicleUnit(1)->SetTS1(9000);
  PdfSetup setup(dir.file("sheet-%1.pdf"));
  setup.printer.setPageSize(QPageSize(QPageSize::A4));
  BoardsEditor editor(vehicle, setup);
  EditorPrinting printing(setup, editor, ui, clock);
  printing.PrintEditorItem(kPrintUnitData);
  ASSERT_TRUE(dir.exists("sheet-1.pdf"));
  // An 8-point font, so the pitch is 4.8.
  const std::vector<std::string> lines = Lines(PdfText(dir.file("sheet-1.pdf"), dir, 8.0));
  std::vector<std::string> rows;
  for (const std::string& line : lines)
    if (line.find('=') != std::string::npos) rows.push_back(line.substr(Indent(line)));
  ASSERT_EQ(rows.size(), 21U);
  EXPECT_EQ(rows[0], "DKP=         0.90");
  EXPECT_EQ(rows[1], "DT =         0.18");  // 0.175 as typed
  EXPECT_EQ(rows[3], "FO =         1.50");
  EXPECT_EQ(rows[4], "W  =         1.28");
  EXPECT_EQ(rows[6], "LR =        12.25");
  // 9000 prints without a group separator.
  EXPECT_EQ(rows[12], "TS1=      9000.00");
  // A parameter that was never set prints as 0.00.
  EXPECT_EQ(rows[20], "MTA=         0.00");
}

TEST_F(PdfPrintingTest, WithoutADisplayThePrinterDialogIsNotShownAndNothingPrints) {
  // With this variable set, QtPrintSetup reports the dialog as cancelled without showing it. The
  // checks before the unset line are EXPECTs, so the variable is always unset again.
  qputenv("KURVO_NONINTERACTIVE", "1");
  QtPrintSetup setup(nullptr, QString::fromStdString(dir.file("none-%1.pdf")));
  EXPECT_TRUE(setup.GetPrintSettings().cancelled);
  fecore::VehicleObject vehicle;
  BoardsEditor editor(vehicle, setup);
  EditorPrinting printing(setup, editor, ui, clock);
  printing.PrintEditorItem(kPrintParameterDefinitions);
  qunsetenv("KURVO_NONINTERACTIVE");
  // Nothing at all is written: no PDF and no log, since no program was run.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PdfPrintingTest, ThePageSettingsComeFromThePrinter) {
  struct Case {
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    int copies;
    PageSettings expected;
  };
  const Case cases[] = {
      {QPageSize::A4, QPageLayout::Portrait, 1, {1, 1, 21.0, 29.7}},
      {QPageSize::A3, QPageLayout::Landscape, 3, {3, 2, 29.7, 42.0}},
      {QPageSize::Letter, QPageLayout::Portrait, 1, {1, 1, 21.59, 27.94}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(c.paper));
    printer.setPageOrientation(c.orientation);
    printer.setCopyCount(c.copies);
    const PageSettings s = PageSettingsOf(printer);
    EXPECT_EQ(s.copies, c.expected.copies);
    EXPECT_EQ(s.orientation, c.expected.orientation);
    EXPECT_NEAR(s.paper_width, c.expected.paper_width, 0.01);
    EXPECT_NEAR(s.paper_height, c.expected.paper_height, 0.01);
    // The margins are fixed at 2 cm across and 1.5 cm down, whatever the paper.
    EXPECT_EQ(s.margin_x, 2.0);
    EXPECT_EQ(s.margin_y, 1.5);
    EXPECT_FALSE(s.cancelled);
  }
}

}  // namespace
}  // namespace feeditor
