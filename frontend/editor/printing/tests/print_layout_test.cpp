// The printed pages' layout on a recording printer: the drawing scale, the
// data sheet's rows and values, and the definitions broken into lines.

#include "frontend/editor/printing/print_layout.hpp"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

#include "frontend/drawing/board/recording_printer.hpp"
#include "frontend/editor/param_table.hpp"

namespace feeditor {
namespace {

using fedrawing::RecordingPrinter;
using fedrawing::RecordingTarget;

const platform::FixedClock kClock({2026, 12, 14, 15, 4, 5, 0});

class PrintLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(PrintLayoutTest, TheDrawingIsScaledToFitButNeverAbove1To100) {
  struct Case {
    int orientation;
    double width, height, length, zoom;
  };
  const Case cases[] = {
      {1, 21.0, 29.7, 30.0, 17.0 / 30.0},  // A4 upright: about 0.567
      {1, 21.0, 29.7, 10.0, 1.0},
      {1, 21.0, 29.7, 17.0, 1.0},
      {2, 21.0, 29.7, 30.0, 25.7 / 30.0},  // across, the long side is used
      {2, 29.7, 42.0, 40.0, 38.0 / 40.0},
      {3, 21.0, 29.7, 30.0, 0.0},
      {0, 21.0, 29.7, 30.0, 0.0},
      {1, 21.0, 29.7, 0.0, 1.0},  // an object without length
      {1, 0.0, 0.0, 12.0, -4.0 / 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.orientation << " " << c.width << " " << c.length);
    EXPECT_NEAR(ComputePrintZoom(c.orientation, c.width, c.height, 2.0, c.length), c.zoom, 1e-12);
  }
  EXPECT_NEAR(ComputePrintZoom(1, 21.0, 29.7, 2.0, 30.0), 0.5667, 5e-5);
}

// The drawing's cover on paper as a board measures it: lines in metres, and
// a text of fixed size on paper (`text_cm`) standing out past the right end.
struct Cover {
  double left, bottom, right, top, text_cm;
  fedrawing::WorldExtent operator()(double zoom) const {
    return {left, bottom, right + text_cm / zoom, top, false};
  }
};

TEST_F(PrintLayoutTest, ADrawingIsFittedWithAllItPrintsInsideTheMarginsAndCentredAcrossThePage) {
  struct Case {
    const char* what;
    int orientation;
    Cover cover;
    double zoom;  // worked out by hand
  };
  // A4: 17 cm across upright and 25.7 cm across lying, 2 cm margins; above
  // the middle 14.85 - 3.5 cm upright, 10.5 - 3.5 cm lying, below it 13.35
  // and 9 cm.
  const Case cases[] = {
      {"24.5 m of lines", 1, {-6.5, -8.0, 18.0, 4.0, 0.0}, 17.0 / 24.5},
      {"a short drawing at 1:100", 1, {-5.0, -6.0, 6.0, 4.0, 0.0}, 1.0},
      {"25 m and a text 1 cm wide", 1, {-5.0, -6.0, 20.0, 4.0, 1.0}, 16.0 / 25.0},
      {"lying across the page", 2, {-5.0, -6.0, 30.0, 4.0, 0.0}, 25.7 / 35.0},
      {"tall above the axis", 2, {-1.0, -1.0, 2.0, 30.0, 0.0}, 7.0 / 30.0},
      {"deep below the axis", 1, {-1.0, -40.0, 2.0, 1.0, 0.0}, 13.35 / 40.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageSettings page;
    page.orientation = static_cast<std::int16_t>(c.orientation);
    page.paper_width = 21.0;
    page.paper_height = 29.7;
    const std::optional<DrawingPlacement> placed = FitDrawingOnPage(page, c.cover);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->zoom, c.zoom, 1e-3);
    EXPECT_LE(placed->zoom, c.zoom + 1e-12) << "never larger than fits";
    // Where the board then puts the drawing's ends on paper.
    fedrawing::PaperSettings paper;
    paper.PaperWidth = page.paper_width;
    paper.PaperHeight = page.paper_height;
    paper.PaperOrientation = page.orientation;
    paper.PrinterZoom = placed->zoom;
    paper.ObjectLen = placed->object_len;
    paper.ObjectRef = placed->object_ref;
    const fedrawing::WorldExtent e = c.cover(placed->zoom);
    const double ox = fedrawing::PrinterOrigin(paper).ox;
    const double across = c.orientation == 1 ? 21.0 : 29.7;
    const double left = ox + e.left * placed->zoom;
    const double right = ox + e.right * placed->zoom;
    EXPECT_NEAR(left, across - right, 1e-9) << "centred";
    EXPECT_GE(left, 2.0 - 1e-9);
  }
}

TEST_F(PrintLayoutTest, NoFitForADrawingWithoutInkOrAPageWithoutRoom) {
  PageSettings page;
  page.paper_width = 21.0;
  page.paper_height = 29.7;
  const Cover some{-5.0, -6.0, 20.0, 4.0, 0.0};
  EXPECT_FALSE(FitDrawingOnPage(page, [](double) { return fedrawing::WorldExtent{}; }));
  page.orientation = 0;
  EXPECT_FALSE(FitDrawingOnPage(page, some));
  page.orientation = 1;
  page.paper_width = 0.0;  // a paper of unknown size
  page.paper_height = 0.0;
  EXPECT_FALSE(FitDrawingOnPage(page, some));
}

TEST_F(PrintLayoutTest, TheTitleCarriesTheProgramVersion) {
  EXPECT_EQ(PrintTitle(2, 1, 0), "Zelvo Way 2.1.0");
  EXPECT_EQ(PrintTitle(12, 3, 4), "Zelvo Way 12.3.4");
  EXPECT_EQ(PrintTitle(), "Zelvo Way 1.0.0");
}

TEST_F(PrintLayoutTest, DataSheetValuesHaveTwoDecimalsRightAlignedInThirteenCharacters) {
  EXPECT_EQ(DataSheetValue(1.5), "         1.50");
  EXPECT_EQ(DataSheetValue(0.0), "         0.00");
  EXPECT_EQ(DataSheetValue(9000.0), "      9000.00");  // no group separator
  EXPECT_EQ(DataSheetValue(-2.345), "        -2.35");
  EXPECT_EQ(DataSheetValue(123456789012.0), "123456789012.");  // cut to its first 13
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(DataSheetValue(12345.5), "     12345,50");
}

// A value is rounded as it was typed, halves away from zero: 0.175 is held
// a little below 0.175, and rounding what is held would print 0.17.
TEST_F(PrintLayoutTest, DataSheetValuesAreRoundedAsTheyWereTyped) {
  struct Case {
    double value;
    const char* printed;
  };
  const Case cases[] = {
      {0.175, "         0.18"},
      {1.275, "         1.28"},
      {2.675, "         2.68"},
      {-1.275, "        -1.28"},
      {0.1749, "         0.17"},
      // Edited on a board, through single precision.
      {static_cast<double>(0.175f), "         0.18"},
      {static_cast<double>(1.275f), "         1.28"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DataSheetValue(c.value), c.printed);
  }
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(DataSheetValue(1.275), "         1,28");
}

DataSheet Sheet(const QString& vehicle_line) {
  DataSheet s;
  s.title = "Zelvo Way 1.0.0";
  s.header = {"Specification of Unit No. 2", vehicle_line, "Vehicle Description: WB-20 double"};
  s.vehicle = {SheetParameter{"DKP", 0.9}, {"DT", 0.35}, {"MSA", 32.0}};
  for (int i = 0; i < kUnitParamCount; ++i)
    s.unit[static_cast<std::size_t>(i)] = {QString::fromLatin1(kUnitParamNames[static_cast<std::size_t>(i)].data()),
                                           i == 0 ? 1.5 : i * 10.0};
  return s;
}

TEST_F(PrintLayoutTest, TheDataSheetPrintsItsRowsOnTheLineStepAndEveryCopyAsADocument) {
  RecordingPrinter printer;
  PrintDataSheet(printer, 2, 21.0, 29.7, 3, 2.0, 1.5, Sheet("Vehicle: WB-20D"), kClock);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"size 16840 11907", "copies 1", "orientation 2", "begin", "end",
                                                     "orientation 2", "begin", "end", "orientation 2", "begin",
                                                     "end"}));
  ASSERT_EQ(printer.documents.size(), 3U);
  const auto texts = printer.documents[0]->ops("text");
  // Courier 8 points on the recording metrics: a line step of 192 twips, "WWW" 240 wide.
  const double X = 2.0 * 567, Y = 1.5 * 567, L = 192, C = 240;
  struct Row {
    double r;
    double x;
    QString text;
  };
  const Row rows[] = {
      {0, X, "Zelvo Way 1.0.0"},
      {1, X, fedrawing::GeneralDate(kClock.now())},
      {2.5, X, "Specification of Unit No. 2"},
      {3.5, X, "Vehicle: WB-20D"},
      {4.5, X, "Vehicle Description: WB-20 double"},
      {10, X, "Vehicle: WB-20D"},
      {11, X, "Specification of Unit No. 2"},
      {12, X, "---------------------------"},
      {13, X, "DKP"},
      {13, X + C, "=         0.90"},
      {15, X, "MSA"},
      {15, X + C, "=        32.00"},
      {16, X, "FO"},
      {16, X + C, "=         1.50"},
      {33, X, "MTA"},
      {33, X + C, "=       170.00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text.toStdString());
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const fedrawing::RecordedOp& op) {
      return op.text == row.text && std::fabs(op.a.y - (Y + row.r * L)) < 1e-9;
    });
    ASSERT_NE(found, texts.end());
    EXPECT_DOUBLE_EQ(found->a.x, row.x);
    EXPECT_EQ(found->font, "Courier New");
    EXPECT_EQ(found->font_size, 8.0);
    EXPECT_EQ(found->emphasis, row.r == 0);
  }
  // Title block, five header rows, the rule and 21 parameters of two texts each.
  EXPECT_EQ(texts.size(), 2U + 5U + 1U + 2U * 21U);
}

TEST_F(PrintLayoutTest, TheRuleIsAsWideAsTheWiderHeaderLine) {
  RecordingPrinter printer;
  const QString longer = "Vehicle: A-vehicle-with-a-long-name";
  PrintDataSheet(printer, 1, 21.0, 29.7, 1, 2.0, 1.5, Sheet(longer), kClock);
  const auto texts = printer.documents[0]->ops("text");
  const auto rule = std::find_if(texts.begin(), texts.end(), [](const auto& op) { return op.text.startsWith('-'); });
  ASSERT_NE(rule, texts.end());
  EXPECT_EQ(rule->text, QString(longer.size(), '-'));
}

TEST_F(PrintLayoutTest, ADefinitionIsBrokenAtTheLastBlankThatFitsAndContinuesUnderItsText) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;
    const char* third;
    double indent;  // in characters
  };
  const std::string as(40, 'a');
  const std::string no_blank = "XY   =  " + as;
  const Case cases[] = {
      {"MSA  =  Maximum Steering.", "MSA  =  Maximum Steering.", "", "", -1},
      {"XY   =  aaa bbb ccc ddd eee fff ggg hhh", "XY   =  aaa bbb ccc ddd eee ", "fff ggg hhh", "", 8},
      {"XY   =  aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss",
       "XY   =  aaa bbb ccc ddd eee ", "fff ggg hhh iii jjj", "kkk lll mmm nnn ooo ppp qqq rrr sss", 8},
      // A continuation without a blank is cut where the line is full, not dropped.
      {no_blank.c_str(), "XY   =  ", "aaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaa", 8},
  };
  RecordingTarget page(fedrawing::TargetKind::Printer);
  page.setFontSize(9.0);  // "w" is 90 twips wide: 30 characters to 30 * 90 / 567 cm
  const double w = 90.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const WrappedDefinition lines = WrapDefinitionText(page, 30.0 * w / 567.0, QString::fromLatin1(c.text), '=');
    EXPECT_EQ(lines.first, c.first);
    EXPECT_EQ(lines.second, c.second);
    EXPECT_EQ(lines.third, c.third);
    EXPECT_DOUBLE_EQ(lines.indent, c.indent * w);
  }
  // A line that leaves no room after "=" and a font without width end the print.
  EXPECT_THROW((void)WrapDefinitionText(page, 8.0 * w / 567.0, QString::fromLatin1(cases[2].text), '='),
               fedrawing::TargetRejected);
  page.setFontSize(0.0);
  EXPECT_THROW((void)WrapDefinitionText(page, 17.0, QString::fromLatin1(cases[2].text), '='),
               fedrawing::TargetRejected);
}

TEST_F(PrintLayoutTest, TheDefinitionsSheetPrintsEveryDefinitionWholeWithContinuationsIndented) {
  RecordingPrinter printer;
  PageSettings settings;
  settings.copies = 2;
  settings.paper_width = 21.0;
  settings.paper_height = 29.7;
  PrintDefinitionsSheet(printer, settings, "Zelvo Way 1.0.0", "Vehicle Parameters Definition", kClock);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"size 11907 16840", "copies 1", "orientation 1", "begin", "end",
                                                     "orientation 1", "begin", "end"}));
  const auto texts = printer.documents[1]->ops("text");
  const double X = 2.0 * 567, Y = 1.5 * 567, L = 9 * 24.0, w = 90.0;
  const auto row = [&](const fedrawing::RecordedOp& op) { return (op.a.y - Y) / L; };
  ASSERT_GE(texts.size(), 4U + 21U);
  EXPECT_EQ(texts[0].text, "Zelvo Way 1.0.0");
  EXPECT_TRUE(texts[0].emphasis);
  EXPECT_EQ(texts[2].text, "Vehicle Parameters Definition");
  EXPECT_DOUBLE_EQ(row(texts[2]), 5);
  EXPECT_EQ(texts[3].text, QString(29, '-'));
  EXPECT_DOUBLE_EQ(row(texts[3]), 6);

  // Every definition comes out whole, its first line at X, its continuations
  // under the text after "=  ", rows running on with one empty row between
  // the vehicle's and the unit's.
  std::vector<std::string_view> all(kVehParamDefinitions.begin(), kVehParamDefinitions.end());
  all.insert(all.end(), kUnitParamDefinitions.begin(), kUnitParamDefinitions.end());
  std::size_t t = 4;
  double expected_row = 8;
  int continued = 0;
  for (std::size_t d = 0; d < all.size(); ++d) {
    SCOPED_TRACE(std::string(all[d]));
    if (d == 3) ++expected_row;
    ASSERT_LT(t, texts.size());
    EXPECT_DOUBLE_EQ(texts[t].a.x, X);
    EXPECT_DOUBLE_EQ(row(texts[t]), expected_row++);
    QString joined = texts[t++].text;
    while (t < texts.size() && texts[t].a.x != X) {
      EXPECT_DOUBLE_EQ(texts[t].a.x, X + 8 * w);
      EXPECT_DOUBLE_EQ(row(texts[t]), expected_row++);
      EXPECT_LE(texts[t].text.size(), 107 - 9);
      joined += ' ' + texts[t++].text;
      ++continued;
    }
    EXPECT_EQ(joined.simplified(), QString::fromUtf8(all[d].data(), static_cast<qsizetype>(all[d].size())).simplified());
  }
  EXPECT_EQ(t, texts.size());
  EXPECT_GT(continued, 5);
}

}  // namespace
}  // namespace feeditor
