#include "plotlib/devices/tektronix_writer.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace plotlib;

namespace {

using Bytes = std::vector<int>;

Bytes bytes_of(const std::string& s) {
  Bytes b;
  for (const char c : s) b.push_back(static_cast<unsigned char>(c));
  return b;
}

struct Terminal {
  std::ostringstream out;
  TektronixWriter tek;
  TekTransform t;
  double screen_w = 0, screen_h = 0;
  explicit Terminal(std::string_view family) : tek(choose_family(family).terminal) {
    tek.bind(&out);
    tek.tkinit(screen_w, screen_h);
    tek.tkrset(t);
  }
};

}  // namespace

TEST(TektronixAddress, FirstMovesAfterStartSendTheBytesOfTheAddress) {
  {
    Terminal term("T4014");
    // After the reset a world coordinate is mm on the sheet.
    term.tek.tkconv(1001 / 11.111111111111, 502 / 11.111111111111, 3, term.t);
    term.tek.tkwrit();
    EXPECT_EQ(bytes_of(term.out.str()), (Bytes{0, 0, 0, 0x1d, 0x23, 0x69, 0x7d, 0x27, 0x5a, 0x1f, '\n'}));
  }
  {
    Terminal term("T4010");
    term.tek.tkconv(1000 / 5.5555555555, 500 / 5.5555555555, 3, term.t);
    term.tek.tkwrit();
    EXPECT_EQ(bytes_of(term.out.str()), (Bytes{0, 0, 0, 0x1d, 0x2f, 0x60, 0x74, 0x3f, 0x48, 0x1f, '\n'}));
  }
}

TEST(TektronixAddress, OnlyChangedBytesAreSentAndAMoveStartsANewSequence) {
  Terminal term("T4014");
  const double k = 1 / 11.111111111111;
  term.tek.tkconv(1001 * k, 502 * k, 3, term.t);
  const int before = term.tek.count();
  term.tek.tkconv(1001 * k, 502 * k, 2, term.t);  // a draw to the last point: low-X only
  EXPECT_EQ(term.tek.count(), before + 1);
  term.tek.tkconv(1001 * k, 502 * k, 3, term.t);  // a move to it: GS and low-X
  EXPECT_EQ(term.tek.count(), before + 3);
}

TEST(TektronixRecords, AFullBufferIsWrittenBeforeADrawWhichThenReentersVectorMode) {
  Terminal term("T4014");
  const double k = 1 / 11.111111111111;
  term.tek.tkconv(0, 0, 3, term.t);
  while (term.tek.count() < 71) term.tek.tkpack('x');
  term.tek.tkconv(8 * k, 0, 2, term.t);
  const std::string all = term.out.str();
  ASSERT_EQ(all.size(), 73u);  // 71 characters, US and the line end
  EXPECT_EQ(all[71], TektronixWriter::kUs);
  // The new record starts with GS and the last low-X byte, then the new low-X.
  EXPECT_EQ(term.tek.count(), 6);
  term.tek.end_drawing();
  const std::string rest = term.out.str().substr(73);
  EXPECT_EQ(bytes_of(rest), (Bytes{0, 0, 0, 0x1d, 0x40, 0x42, 0x0d, 0x1f, '\n'}));
}

TEST(TektronixFit, TheSheetIsScaledToTheScreenBySmallerRatio) {
  const struct { const char* family; int w, h; float factor; } cases[] = {
      {"T4010", 368, 280, 0.5f},
      {"T4010", 184, 280, 0.5f},
      {"T4014", 368, 280, 1.0f},
  };
  for (const auto& c : cases) {
    Terminal term(c.family);
    term.tek.tktick(term.t, c.w, c.h, term.screen_w, term.screen_h);
    EXPECT_FLOAT_EQ(term.t.factor, c.factor) << c.family << " " << c.w << "x" << c.h;
    EXPECT_EQ(term.t.x_scale, 1000.0);
  }
}

TEST(TektronixAddress, AddressesOffTheScreenAreHeldAtItsEdge) {
  Terminal term("T4010");
  term.tek.tkconv(1000.0, -1000.0, 3, term.t);  // a metre right of the screen, one below
  term.tek.tkwrit();
  // high-Y 0, extra, low-Y 0, high-X 31, low-X 31: address (1023, 0).
  EXPECT_EQ(bytes_of(term.out.str()), (Bytes{0, 0, 0, 0x1d, 0x20, 0x60, 0x60, 0x3f, 0x5f, 0x1f, '\n'}));
}
