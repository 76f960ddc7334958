#include "plotfiles/dxf_groups.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DxfLines = std::vector<std::string>;

struct DxfWritten {
  DxfLines lines;
  plotfiles::DxfGroups groups{[this](std::string_view l) { lines.emplace_back(l); }, {13, 5}};
};

TEST(DxfGroups, EachGroupIsItsCodeInThreeCharactersThenItsValue) {
  DxfWritten w;
  w.groups.text(0, "LINE");
  w.groups.integer(8, 3, 2, 2);
  w.groups.integer(62, 7, 3);
  w.groups.point(11, 1.5, -2.25);
  w.groups.real(50, 90.0, {11, 6});
  EXPECT_EQ(w.lines, (DxfLines{"  0", "LINE", "  8", "03", " 62", "  7", " 11", "      1.50000", " 21", "     -2.25000",
                            " 50", "  90.000000"}));
}

// A CAD program reads the file: a number too wide for its field is written
// wider, never as asterisks.
TEST(DxfGroups, ANumberTooWideForItsFieldIsWrittenWhole) {
  DxfWritten w;
  w.groups.coordinate(10, 123456789.5);
  w.groups.integer(62, 12345, 3);
  EXPECT_EQ(w.lines, (DxfLines{" 10", "123456789.50000", " 62", "12345"}));
}

}  // namespace
