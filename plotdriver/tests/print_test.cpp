// Printing through the Qt kit: each drawing of a set on a page of its own,
// the page the sheet at the drawing factor with the header strip.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/tests/qt_application.hpp"
#include "plotdriver/core/kit_screen.hpp"
#include "plotdriver/core/record_interpreter.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "platform/tests/run_program.hpp"
#include "plotfiles/fields.hpp"
#include "plotfiles/tests/test_program.hpp"
#include "tools/plotscript/plot_script.hpp"

namespace {

using testing_support::TempDir;

const char* const kSet = R"(open PLOTKPTEST
header 7 "TEST SET"
drawing 1 0 420 297
area 1 0 1000 1000 0 0 0 420 0 297
pen 3 2 0 1 1
line 0 0 420 297
endarea 1
drawing 2 0 841 594
area 1 0 1000 1000 0 0 0 841 0 594
line 0 594 841 0
endarea 1
close
)";

using testing_support::qt_application;

struct Printed {
  std::string error;  // empty when the print ran
  double drawing_factor = 0;
};

// Every drawing of the set `identifier` that the script `set` makes printed
// into `pdf`, with the page header `head`; `answer` fills in dialog 102
// before its OK is pressed.
Printed print_set(const char* set, const std::string& identifier, const std::string& pdf, const std::string& head,
                  const std::function<void(QWidget&)>& answer) {
  qt_application();
  plotfiles_testing::Program program(plotfiles::BuildProfile::PlotDriver);
  plotfiles::CapturingSink writer_sink;
  platform::FixedClock clock{plotfiles_testing::kRunTime};
  plotfiles::Oskaio writer_io{plotfiles::BuildProfile::Engine, writer_sink, clock};
  writer_io.set_current_folder(program.dir.path());
  std::string name(6, ' ');
  (void)writer_io.init(-1, name);
  if (std::string error = plotscript::run_plot_script(set, writer_io); !error.empty()) return {error};
  if (program.init("", 1) != plotfiles::OskaioStatus::Done) return {"no plot-file service"};

  plotdriver::qt::QtKit kit;
  kit.windowopen1("PLOT DRIVER", 0);
  kit.wdialogload(plotdriver::kHardcopyDialog);
  kit.print_to_pdf(pdf);
  plotdriver::DriverState driver;
  plotlib::PlotContext ctx(program.sink);
  plotdriver::KitScreen screen(kit, ctx, driver.screen, {});
  ctx.screen = &screen;
  ctx.set_family("GKS");
  ctx.pman.print = 1;
  ctx.pman.redraw = 1;
  if (plotdriver::open_plot_set(driver, {program.io, program.sink}, identifier) != plotdriver::ReaderStatus::Done)
    return {"the set cannot be opened"};
  driver.screen.head = plotfiles::format_a(head, 80);
  QTimer::singleShot(0, [&kit, &answer] {
    QWidget* dialog = kit.dialog(plotdriver::kHardcopyDialog);
    if (dialog == nullptr) return;
    answer(*dialog);
    dialog->findChild<QAbstractButton*>("f23")->click();
  });
  plotdriver::PlotRun run{driver, ctx, program.io, program.sink, &kit};
  std::string outline(120, ' ');
  int newfile = 0;
  int status = -1;
  plotdriver::oz_plot(run, outline, "0   0", newfile, status);
  kit.igrhardcopy("S");
  kit.igrinit("");
  return {status == 0 ? std::string() : program.sink.text(), driver.screen.drawing_factor};
}

TEST(Printing, TwoDrawingsGiveTwoPagesOfTheirSheetsAtTheDrawingFactor) {
  const std::string artifacts = KURVO_ARTIFACTS_DIR;
  std::filesystem::create_directories(artifacts);
  const std::string pdf = artifacts + "/two-drawings.pdf";
  std::filesystem::remove(pdf);
  // Dialog 102 answered with factor 0.5.
  const Printed printed = print_set(kSet, "PLOTKPTEST", pdf, "KPTEST DRAWING", [](QWidget& dialog) {
    dialog.findChild<QLineEdit*>("f11")->setText("0.5");
  });
  ASSERT_EQ(printed.error, "");
  EXPECT_DOUBLE_EQ(printed.drawing_factor, 0.5);
  const TempDir dir;

  if (::access("/usr/bin/pdfinfo", X_OK) != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "pdfinfo is not installed";
    GTEST_SKIP() << "pdfinfo is not installed (make deps)";
  }
  const std::string out = dir.file("pdfinfo.out");
  ASSERT_EQ(testing_support::run_program({"/usr/bin/pdfinfo", "-f", "1", "-l", "3", pdf}, out), 0);
  const std::string info = TempDir::read_file(out);
  // Factor 0.5: a strip of 12 mm; (420 + 12) x 0.5 mm and 297 x 0.5 mm in points, then (841 + 12) x 0.5 by 594 x 0.5.
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    1 size:  612 x 420 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  1208 x 841 pts"), std::string::npos) << info;

  // Page 1 at 72 dots per inch: the line from the sheet's corner at the
  // strip's edge (6 mm = 17 pt on paper) to the page's top-right corner.
  if (::access("/usr/bin/pdftoppm", X_OK) != 0) GTEST_SKIP() << "pdftoppm is not installed";
  ASSERT_EQ(testing_support::run_program({"/usr/bin/pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png",
                                          pdf, dir.file("page")},
                                         dir.file("pdftoppm.out")),
            0);
  const QImage page(QString::fromStdString(dir.file("page.png")));
  ASSERT_EQ(page.width(), 612);
  auto red_near = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= page.width() || py >= page.height()) continue;
        const QColor c(page.pixel(px, py));
        if (c.red() > 150 && c.green() < 120 && c.blue() < 120) return true;
      }
    return false;
  };
  EXPECT_TRUE(red_near(17, 419));
  EXPECT_TRUE(red_near(314, 210));
  EXPECT_TRUE(red_near(610, 1));
  EXPECT_FALSE(red_near(40, 419));
}

// The label the engine draws under a swept path, at 1:250 in characters of
// 2.5 mm, on a sheet of 190 by 40 mm.
const char* const kLabelSet = R"set(open PLOTKPLABEL
header 7 "LABEL"
drawing 1 0 190 40
area 1 0 250 250 0 0 -2 45.5 -10 0
textstyle 2.5 1 1 1 0 2 0 0 0 0
text -1.3 -3 40 -3 1 0 0 "Right turn of a WB-15 semi-trailer"
text -1.3 -4.25 40 -4.25 1 0 0 "VEHICLE: INTERMEDIATE SEMI-TRAILER WB-15 (16.8 M LONG, 2.6 M WIDE)"
text -1.3 -5.5 40 -5.5 1 0 0 " RADIUS   ANGLE OF TURN   EXIT TANGENT    C.OF FRICTION    SCALE"
text -1.3 -6.75 40 -6.75 1 0 0 "   15.0        90.0           20.00            0.60        1: 250"
endarea 1
close
)set";

// One line of text on a page image: its rows, and its words as runs of
// columns with ink, split where the gap is wider than `gap` pixels.
struct TextLine {
  int top = 0;
  int bottom = 0;
  std::vector<std::pair<int, int>> words;
};

std::vector<TextLine> text_lines(const QImage& page, int gap) {
  const auto ink = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
  std::vector<TextLine> lines;
  for (int y = 0; y < page.height(); ++y) {
    bool any = false;
    for (int x = 0; x < page.width() && !any; ++x) any = ink(x, y);
    if (!any) continue;
    if (lines.empty() || lines.back().bottom < y - 1) lines.push_back({y, y, {}});
    lines.back().bottom = y;
  }
  for (TextLine& line : lines) {
    int last = -gap - 2;
    for (int x = 0; x < page.width(); ++x) {
      bool any = false;
      for (int y = line.top; y <= line.bottom && !any; ++y) any = ink(x, y);
      if (!any) continue;
      if (x - last > gap + 1) line.words.push_back({x, x});
      line.words.back().second = x;
      last = x;
    }
  }
  return lines;
}

// Printed with the hardware characters, a label keeps the size, spacing and
// columns the text records give, as the stroke characters draw it: it stays
// inside the page and each of its words stands within a character's width
// of the same word in stroke characters.
TEST(Printing, HardwareCharactersOfALabelStandInTheCellsOfTheStrokeCharacters) {
  qt_application();
  if (::access("/usr/bin/pdftoppm", X_OK) != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "pdftoppm is not installed";
    GTEST_SKIP() << "pdftoppm is not installed (make deps)";
  }
  TempDir dir;
  constexpr int kDpi = 300;
  const double character = 2.5 * kDpi / 25.4;  // a character's width, in pixels
  std::vector<QImage> pages;
  for (const bool hardware : {true, false}) {
    const std::string pdf = dir.file(hardware ? "hardware.pdf" : "stroke.pdf");
    // Unticking "Hardware Characters?" chooses the stroke characters.
    const Printed printed = print_set(kLabelSet, "PLOTKPLABEL", pdf, "", [hardware](QWidget& dialog) {
      if (!hardware) dialog.findChild<QAbstractButton*>("f14")->click();
    });
    ASSERT_EQ(printed.error, "");
    const std::string png = dir.file(hardware ? "hardware" : "stroke");
    ASSERT_EQ(testing_support::run_program({"/usr/bin/pdftoppm", "-r", std::to_string(kDpi), "-singlefile", "-png",
                                            "-gray", pdf, png},
                                           dir.file("pdftoppm.out")),
              0);
    pages.emplace_back(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(pages.back().isNull());
    std::filesystem::create_directories(KURVO_ARTIFACTS_DIR);
    std::filesystem::copy_file(png + ".png",
                               std::string(KURVO_ARTIFACTS_DIR) + (hardware ? "/label_hardware.png" : "/label_stroke.png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The corner marks stand at the page's edges: only the label's lines are
  // looked at, away from them.
  const int margin = static_cast<int>(6 * kDpi / 25.4);
  const int width = pages[0].width() - 2 * margin;
  const auto label = [&](const QImage& page) {
    return text_lines(page.copy(margin, margin, width, page.height() - 2 * margin), static_cast<int>(0.7 * character));
  };
  const std::vector<TextLine> hardware = label(pages[0]);
  const std::vector<TextLine> stroke = label(pages[1]);
  ASSERT_EQ(stroke.size(), 4u);
  ASSERT_EQ(hardware.size(), stroke.size());
  for (std::size_t i = 0; i < stroke.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "line " << i + 1);
    // On the same baseline, the same height.
    EXPECT_NEAR(hardware[i].top, stroke[i].top, 0.3 * character);
    ASSERT_EQ(hardware[i].words.size(), stroke[i].words.size());
    EXPECT_LT(hardware[i].words.back().second, width - 1) << "the line runs off the page";
    for (std::size_t w = 0; w < stroke[i].words.size(); ++w) {
      EXPECT_NEAR(hardware[i].words[w].first, stroke[i].words[w].first, character) << "word " << w + 1;
      EXPECT_NEAR(hardware[i].words[w].second, stroke[i].words[w].second, character) << "word " << w + 1;
    }
  }
}

}  // namespace

namespace {

// Labels beyond ASCII: UTF-8, and a byte of ISO 8859-1 from an older file.
const char* const kNonAsciiSet = "open PLOTKPLABEL\n"
                                 "header 7 \"LABEL\"\n"
                                 "drawing 1 0 190 40\n"
                                 "area 1 0 250 250 0 0 -2 45.5 -10 0\n"
                                 "textstyle 2.5 1 1 1 0 2 0 0 0 0\n"
                                 "text -1.3 -3 40 -3 1 0 0 \"M\xC3\xBCller-Stra\xC3\x9F" "e\"\n"
                                 "text -1.3 -4.25 40 -4.25 1 0 0 \"Caf\xE9 Ol\xE9\"\n"
                                 "endarea 1\n"
                                 "close\n";

// Printed with the hardware characters, each character of a label is the
// character typed, whatever its bytes, in the cell of its stroke stand-in.
// The page header along the strip, on pages shorter and longer than the
// header at 3 mm a character on paper: it is printed whole, inside the page,
// in characters of 3 mm where they fit. Read back from the PDF with the
// box of every character.
TEST(Printing, ThePageHeaderFitsThePageItIsPrintedOn) {
  qt_application();
  if (::access("/usr/bin/pdftotext", X_OK) != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "pdftotext is not installed";
    GTEST_SKIP() << "pdftotext is not installed (make deps)";
  }
  // 80 characters, as many as the header holds.
  const std::string head = "KPSTRIP DRAWING OF A RUN WHOSE TITLE FILLS THE WHOLE HEADER OF EIGHTY CHARACTERS";
  ASSERT_EQ(head.size(), 80u);
  const struct {
    int sheet_height;  // mm
    const char* factor;
    double character;  // mm on paper along the page
  } cases[] = {
      // 240 mm of header on a page of 194: a character's room is left at its head.
      {194, "1.0", 194.0 / 81},
      {297, "1.0", 3.0},        // room to spare
      {194, "0.5", 97.0 / 81},  // the page at half size, the header's 3 mm too
      {150, "2.0", 3.0},        // a page of 300 mm
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sheet_height) + " mm at " + c.factor);
    TempDir dir;
    const std::string set = "open PLOTKPSTRIP\nheader 7 \"STRIP\"\ndrawing 1 0 280 " + std::to_string(c.sheet_height) +
                            "\narea 1 0 1000 1000 0 0 0 280 0 " + std::to_string(c.sheet_height) +
                            "\nline 0 0 280 10\nendarea 1\nclose\n";
    const std::string pdf = dir.file("strip.pdf");
    ASSERT_EQ(print_set(set.c_str(), "PLOTKPSTRIP", pdf, head,
                        [&](QWidget& dialog) { dialog.findChild<QLineEdit*>("f11")->setText(c.factor); })
                  .error,
              "");
    ASSERT_EQ(testing_support::run_program({"/usr/bin/pdftotext", "-bbox", pdf, dir.file("boxes.html")},
                                           dir.file("pdftotext.out")),
              0);
    // Every word of the strip: its text and its extent up the page, in points.
    const double points = 72 / 25.4;
    const double page = c.sheet_height * std::stod(c.factor) * points;
    const std::string boxes = TempDir::read_file(dir.file("boxes.html"));
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([-0-9.]+)" xMax="([0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::string read;
    double lowest = page, highest = 0;
    for (std::sregex_iterator w(boxes.begin(), boxes.end(), word), end; w != end; ++w) {
      if (std::stod((*w)[1]) > 6 * points) continue;  // right of the strip
      read += (*w)[5].str();
      // pdftotext measures from the top of the page.
      lowest = std::min(lowest, std::stod((*w)[2]));
      highest = std::max(highest, std::stod((*w)[4]));
    }
    std::string letters = head;
    std::erase(letters, ' ');
    EXPECT_EQ(read.size(), letters.size()) << read;
    EXPECT_GE(lowest, -0.5);
    EXPECT_LE(highest, page + 0.5);
    // The characters' cells, first to last, at the size they are printed.
    EXPECT_NEAR(highest - lowest, 80 * c.character * points, 2 * c.character * points) << boxes;
  }
}

TEST(Printing, HardwareCharactersBeyondAsciiArePrintedAsTyped) {
  qt_application();
  if (::access("/usr/bin/pdftotext", X_OK) != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "pdftotext is not installed";
    GTEST_SKIP() << "pdftotext is not installed (make deps)";
  }
  TempDir dir;
  const std::string pdf = dir.file("labels.pdf");
  ASSERT_EQ(print_set(kNonAsciiSet, "PLOTKPLABEL", pdf, "", [](QWidget&) {}).error, "");
  ASSERT_EQ(testing_support::run_program({"/usr/bin/pdftotext", "-raw", pdf, dir.file("labels.txt")},
                                         dir.file("pdftotext.out")),
            0);
  const std::string text = TempDir::read_file(dir.file("labels.txt"));
  EXPECT_NE(text.find("M\xC3\xBCller-Stra\xC3\x9F" "e"), std::string::npos) << text;
  EXPECT_NE(text.find("Caf\xC3\xA9 Ol\xC3\xA9"), std::string::npos) << text;
}

}  // namespace
