// A specimen of the six stroke fonts, in a few sizes, angles and a slant,
// written by the PostScript writer and rendered with ghostscript into a
// picture for review (build/artifacts/plotlib/text_specimen.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "platform/tests/run_program.hpp"
#include "plotlib/text/stroke_text.hpp"
#include "plotlib/tests/plot_fixture.hpp"
#include "plotlib/text/text_state.hpp"

using plotlib_testing::Plot;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Every character of the code string but the case-shift mark.
const std::string kFirstHalf = "0123456789:;<=>? !\"#%'()*+,-./";
const std::string kSecondHalf = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[$]^_";

void write(Plot& p, double height, int font, int second, double slant, std::string_view text, double angle,
           double x, double y) {
  plotlib::hptxen(p.ctx, height, font, 1, 1, slant, second);
  plotlib::hpchrs(p.ctx, text, angle, x, y);
}

}  // namespace

TEST(TextSpecimen, SixFontsSizesAndAnglesRenderedThroughGhostscript) {
  if (std::system("gs --version >/dev/null 2>&1") != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "ghostscript is needed";
    GTEST_SKIP() << "ghostscript is not installed";
  }
  // An A4 sheet at 1:1000: a world unit is a millimetre on the sheet.
  Plot p("PSCRI");
  plotlib::start_plot(p.ctx);
  plotlib::start_file(p.ctx);
  plotlib::start_drawing(p.ctx, {1, 0, 210, 297});
  p.area(1000, 0, 210, 0, 297);
  double y = 276;  // below the page margin the writer keeps
  for (const int font : {1, 2, 3, 4, 9, 10}) {
    write(p, 3.5, font, font, 0, "FONT " + std::to_string(font), 0, 8, y);
    write(p, 4, font, font, 0, kFirstHalf, 0, 40, y);
    write(p, 4, font, font, 0, kSecondHalf, 0, 40, y - 8);
    y -= 20;
  }
  write(p, 6, 1, 2, 0, "Swept path of a 12.5 m bus", 0, 10, y);
  write(p, 6, 3, 4, 0, "Swept path of a 12.5 m bus", 0, 10, y - 12);
  write(p, 7, 9, 10, 0, "Swept path of a 12.5 m bus", 0, 10, y - 26);
  y -= 44;
  write(p, 2.5, 1, 2, 0, "Height 2.5 mm", 0, 10, y);
  write(p, 5, 1, 2, 0, "Height 5 mm", 0, 10, y - 10);
  write(p, 10, 1, 2, 0, "Height 10 mm", 0, 10, y - 26);
  write(p, 5, 1, 2, 15, "Slanted 15 degrees", 0, 100, y);
  write(p, 5, 9, 10, 0, "Turned 30 degrees", 30 * kDegree, 110, y - 60);
  write(p, 5, 3, 4, 0, "Up the sheet", 90 * kDegree, 195, y - 45);

  const std::filesystem::path dir = KURVO_ARTIFACTS_DIR;
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(plotlib::end_drawing(p.ctx));
  const std::filesystem::path ps = dir / "text_specimen.ps";
  const std::filesystem::path png = dir / "text_specimen.png";
  std::filesystem::remove(png);
  std::ofstream(ps) << p.out.str();
  ASSERT_EQ(testing_support::run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                                          "-r150", "-sOutputFile=" + png.string(), ps.string()},
                                         "/dev/null"),
            0);
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_GT(std::filesystem::file_size(png), 10000u);
}
