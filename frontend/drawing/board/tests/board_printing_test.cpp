// Printing a vehicle drawing to PDF, checked with poppler's readers, and a
// picture of a semi-trailer on the unit and vehicle boards for a person to see.

#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/drawing/board/drawing_board.hpp"
#include "frontend/drawing/board/qt_print_backend.hpp"
#include "frontend/drawing/board/tests/qt_application.hpp"
#include "frontend/drawing/editor_dwg_data.hpp"
#include "platform/tests/run_program.hpp"
#include "platform/tests/temp_dir.hpp"

namespace fedrawing {
namespace {

// A prime mover with a semi-trailer of 12.5 m.
void MakeSemiTrailerVehicle(fecore::VehicleObject& v) {
  // Two units are added before VehicleUnit(1) and VehicleUnit(2) are fetched; the first is set up
  // as the truck, the second as the trailer.
  v.SetDKP(0.9);
  v.SetDT(0.35);
  v.AddVehicleUnit();
  v.AddVehicleUnit();
  fecore::VehicleUnitObject& truck = *v.VehicleUnit(1);
  truck.SetFO(1.5);
  truck.Setw(1.25);
  truck.SetTr(1.25);
  truck.SetLA(3.7);
  truck.SetDA1(1.3);
  truck.SetLT(4.05);
  truck.SetLR(5.6);
  fecore::VehicleUnitObject& trailer = *v.VehicleUnit(2);
  trailer.SetFO(1.2);
  trailer.Setw(1.25);
  trailer.SetTr(1.25);
  trailer.SetLA(7.8);
  trailer.SetDA1(1.3);
  trailer.SetDA2(1.3);
  trailer.SetLR(12.5);
  trailer.SetLT(0.0);
}

// Colours are passed with red in the low byte, so the dimension colour 0xC00000 is painted as
// blue. The pixel count at the end of the last test relies on this.
void Format(DrawingBoardControl& board) {
  board.SetOutlineColor(0x000000);
  board.SetCenterlineColor(0x808080);
  board.SetCenterLineType("3");
  board.SetDimlineColor(0xC00000);
  board.SetOutlineWidth(1);
  board.SetCenterlineWidth(1);
  board.SetDimlineWidth(1);
  board.SetFontColor(0x800000);
  board.SetFontName("DejaVu Sans");
  board.SetFontSize(8);
  board.SetleadlineAngle(45);
}

// Sends the program's standard output to out.txt in the temporary directory and returns that text.
// A non-zero exit gives an empty string, which fails the finds that follow.
std::string Output(const std::vector<std::string>& args, const testing_support::TempDir& dir) {
  const std::string out = dir.file("out.txt");
  if (testing_support::run_program(args, out) != 0) return {};
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BoardPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApplication();
    // With the C locale, the dimension texts and the printed date do not depend on the machine
    // running the tests.
    QLocale::setDefault(QLocale::c());
    MakeSemiTrailerVehicle(vehicle);
    data.BuildVehicleDrawing(vehicle);
  }
  fecore::VehicleObject vehicle;
  EditorDwgData data{DimTextFormat(QLocale::c())};
};

TEST_F(BoardPrintingTest, TwoCopiesGiveTwoOnePageA4LandscapeDocumentsWithTheTextBlock) {
  // pdfinfo and pdftotext come from poppler-utils; without them the PDFs cannot be read back.
  if (!std::filesystem::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
  DrawingBoardControl board;
  Format(board);
  data.AssembleVehicleDrawing(vehicle, kDefaultSideOrigin, kDefaultPlanOrigin, board);
  board.SetPaperWidth(21.0);
  board.SetPaperHeight(29.7);
  // Orientation 2 with 21 by 29.7 cm paper makes PrintDrawing ask for a 29.7 by 21 cm landscape
  // page.
  board.SetPaperOrientation(2);
  board.SetObjectLen(16.55);
  board.SetObjectRef(5);
  board.SetPrinterZoom(1.0);
  testing_support::TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  // The pattern turns each copy into a PDF of its own: vehicle-1.pdf and vehicle-2.pdf.
  board.SetPrinter(std::make_unique<QtPrintBackend>(printer, QString::fromStdString(dir.file("vehicle-%1.pdf"))));
  const fecore::SkippedSteps skipped =
      board.PrintDrawing(2, 1.0, 1.0, "Vehicle: Semi-trailer 16.5", "Units: 2", "Length: 16.550 m", "Width: 2.500 m");
  EXPECT_TRUE(skipped.empty()) << skipped.text();

  for (const char* name : {"vehicle-1.pdf", "vehicle-2.pdf"}) {
    SCOPED_TRACE(name);
    const std::string info = Output({"/usr/bin/pdfinfo", dir.file(name)}, dir);
    // Each copy is a one-page document of its own.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    // A4 landscape, 29.7 by 21 cm, in whole points or finer.
    const std::size_t size = info.find("Page size:");
    ASSERT_NE(size, std::string::npos) << info;
    double width = 0, height = 0;
    ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height), 2) << info;
    // 29.7 cm is 841.89 points and 21 cm is 595.28 points. The 0.6 margin allows for the page
    // being rounded to whole twips and points.
    EXPECT_NEAR(width, 841.89, 0.6);
    EXPECT_NEAR(height, 595.28, 0.6);
    const std::string text = Output({"/usr/bin/pdftotext", dir.file(name), "-"}, dir);
    const std::size_t title = text.find("Vehicle: Semi-trailer 16.5");
    const std::size_t two = text.find("Units: 2");
    const std::size_t three = text.find("Length: 16.550 m");
    const std::size_t four = text.find("Width: 2.500 m");
    ASSERT_NE(title, std::string::npos) << text;
    ASSERT_NE(four, std::string::npos) << text;
    // pdftotext keeps the block's top-to-bottom order, so the four lines appear in the order
    // printed.
    EXPECT_LT(title, two);
    EXPECT_LT(two, three);
    EXPECT_LT(three, four);
  }
  // Two copies make exactly two files, numbered from 1.
  EXPECT_FALSE(std::filesystem::exists(dir.file("vehicle-3.pdf")));
  // The first copy is kept as an artifact for a person to look at.
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  std::filesystem::copy_file(dir.file("vehicle-1.pdf"), std::string(KURVO_ARTIFACTS_DIR) + "/semitrailer_print.pdf",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(BoardPrintingTest, NoCopiesPrintNothing) {
  DrawingBoardControl board;
  data.AssembleVehicleDrawing(vehicle, kDefaultSideOrigin, kDefaultPlanOrigin, board);
  board.SetPaperWidth(21.0);
  board.SetPaperHeight(29.7);
  board.SetPaperOrientation(1);
  testing_support::TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  board.SetPrinter(std::make_unique<QtPrintBackend>(printer, QString::fromStdString(dir.file("none-%1.pdf"))));
  // With zero copies the loop never runs, so no document is begun and the directory stays empty.
  EXPECT_TRUE(board.PrintDrawing(0, 1.0, 1.0, "a", "b", "c", "d").empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(BoardPrintingTest, APrinterThatCannotPrintStopsThePrintingAndTellsTheCaller) {
  DrawingBoardControl board;
  data.AssembleVehicleDrawing(vehicle, kDefaultSideOrigin, kDefaultPlanOrigin, board);
  board.SetPaperOrientation(1);
  board.SetPaperWidth(21.0);
  board.SetPaperHeight(29.7);
  QPrinter printer(QPrinter::HighResolution);
  // A printer name no system has, and no pattern: beginning the document fails, and PrintError
  // reaches the caller.
  printer.setPrinterName("kurvo-no-such-printer");
  board.SetPrinter(std::make_unique<QtPrintBackend>(printer));
  EXPECT_THROW((void)board.PrintDrawing(1, 1.0, 1.0, "a", "b", "c", "d"), PrintError);
  // A zero width gives a zero-twip page, which setPageSize refuses before any document is begun.
  board.SetPaperWidth(0.0);  // a page the printer cannot take
  EXPECT_THROW((void)board.PrintDrawing(1, 1.0, 1.0, "a", "b", "c", "d"), PrintError);
}

TEST_F(BoardPrintingTest, TheUnitAndVehicleBoardsOfASemiTrailerArePictured) {
  DrawingBoardControl unit_board;
  DrawingBoardControl vehicle_board;
  for (DrawingBoardControl* b : {&unit_board, &vehicle_board}) {
    b->resize(1000, 560);
    Format(*b);
  }
  const fecore::PlanPoint plan = ComputeDrawingOrigins(vehicle, 2, kDefaultSideOrigin.y, kDefaultPlanOrigin.x);
  data.AssembleUnitDrawing(2, kDefaultSideOrigin, plan, unit_board);
  data.AssembleVehicleDrawing(vehicle, kDefaultSideOrigin, kDefaultPlanOrigin, vehicle_board);
  unit_board.SetleadlineAngle(90);
  unit_board.ResetScrollValues();
  vehicle_board.ResetScrollValues();
  EXPECT_TRUE(unit_board.Dimensioned());
  EXPECT_GT(unit_board.DimHits().DimHitCount(), 0);

  const QImage unit = unit_board.grab().toImage();
  const QImage whole = vehicle_board.grab().toImage();
  // One image as wide as the unit board holds the unit board above the whole vehicle, split by a
  // black line.
  QImage picture(unit.width(), unit.height() + whole.height(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.drawImage(0, 0, unit);
    painter.drawImage(0, unit.height(), whole);
    painter.setPen(Qt::black);
    painter.drawLine(0, unit.height(), unit.width(), unit.height());
  }
  // The drawings have ink: the unit board's dimension colour shows.
  int dimension_pixels = 0;
  for (int y = 0; y < unit.height(); ++y)
    for (int x = 0; x < unit.width(); ++x)
      if (unit.pixelColor(x, y) == QColor(0, 0, 0xC0)) ++dimension_pixels;
  EXPECT_GT(dimension_pixels, 100);
  std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
  // The combined picture is saved as an artifact for a person to look at.
  EXPECT_TRUE(picture.save(QString::fromStdString(std::string(KURVO_ARTIFACTS_DIR) + "/semitrailer_boards.png")));
}

}  // namespace
}  // namespace fedrawing
