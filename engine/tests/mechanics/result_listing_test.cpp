/*
 * Checks the fixed-column text records of the results listing: segment headings, column headings,
 * result rows, the largest steering angles, the warning for a steering angle of 90 degrees or
 * more, and the progress line. Each function returns plain strings, so every test compares exact
 * characters and column widths. Fields and units are set directly on ResultRow and on the heading
 * arguments.
 */
#include "engine/mechanics/result_listing.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// Pair 0 fills the A columns with -1.23 and 4.56. Unit j gets offset 0.5j and distance -0.75, so
// unit 8 shows 4.00.
ResultRow sample_row(int nunits) {
  ResultRow row;
  row.NUNITS = nunits;
  row.position = 12.34f;
  row.mark1 = '*';
  row.steering_degrees = 23.5781f;
  row.pairs[0] = {-1.234f, 4.56f};
  for (int j = 1; j <= kMaxUnits; ++j) row.pairs[static_cast<std::size_t>(j)] = {0.5f * static_cast<float>(j), -0.75f};
  return row;
}

}  // namespace

TEST(ResultListing, SegmentHeadingLines) {
  // The arguments are vehicle name, number of units, segment number, radius, angle of turn, exit
  // tangent and friction coefficient, as the expected text shows.
  const auto lines = segment_heading_records({"TRUCK", 2, 1, -15.0f, 90.0f, 10.0f, 0.6f});
  const std::vector<std::string> expected{
      " ",
      " ",
      " VEHICLE: TRUCK" + spaces(63) + "  " + " NUMBER OF UNITS IN VEHICLE = 2",
      " ",
      " VEHICLE ON STEERING PATH SEGMENT NUMBER  1:",
      " ",
      " RADIUS =   -15.00    ANGLE OF TURN =  90.0    EXIT TANGENT =   10.00    COEFFICIENT OF FRICTION = 0.60",
      " ",
  };
  EXPECT_EQ(lines, expected);
  // Ten or eleven units, too wide for the one-digit field, show both digits after a blank.
  const auto eleven = segment_heading_records({"ROAD TRAIN", 11, 12, 30.0f, 45.0f, 0.0f, 1.0f});
  EXPECT_EQ(eleven[2].substr(eleven[2].size() - 5), "=  11");
  EXPECT_EQ(eleven[4], " VEHICLE ON STEERING PATH SEGMENT NUMBER 12:");
  // The reserve is one line larger past seven units, matching the second column-heading line.
  EXPECT_EQ(segment_heading_reserve(11), 14);
  EXPECT_EQ(segment_heading_reserve(7), 13);
}

TEST(ResultListing, ColumnHeadingTakesASecondLineFromTheEighthUnit) {
  // This prefix is 29 columns, and each unit adds a 14-column "  OFF-n DIST-n" group.
  const std::string head = " AE/TD  STEER-AE OFF-A DIST-A";
  EXPECT_EQ(column_heading_records(1), std::vector<std::string>{head + "  OFF-1 DIST-1"});
  const auto seven = column_heading_records(7);
  ASSERT_EQ(seven.size(), 1u);
  EXPECT_EQ(seven[0].substr(seven[0].size() - 14), "  OFF-7 DIST-7");
  const auto eleven = column_heading_records(11);
  ASSERT_EQ(eleven.size(), 2u);
  EXPECT_EQ(eleven[0], seven[0]);
  // The second line is indented 29 blanks so units 8 to 11 line up under unit 1. Two-digit units
  // drop the hyphen to stay 14 columns wide.
  EXPECT_EQ(eleven[1], spaces(29) + "  OFF-8 DIST-8  OFF-9 DIST-9  OFF10 DIST10  OFF11 DIST11");
}

TEST(ResultListing, RowsCarryPositionMarksSteeringAndPairs) {
  const auto two = result_row_records(sample_row(2));
  ASSERT_EQ(two.size(), 1u);
  // mark1 sits right after the position, and mark2 takes the next column before the steering
  // angle.
  EXPECT_EQ(two[0], "  12.3*  23.578  -1.23   4.56   0.50  -0.75   1.00  -0.75 ");
  // Each pair sits under its 14-column heading.
  EXPECT_EQ(two[0].size(), column_heading_records(2)[0].size() + 1);

  ResultRow both = sample_row(1);
  both.mark1 = ' ';
  both.mark2 = '^';
  both.position = 105.0f;
  EXPECT_EQ(result_row_records(both)[0], " 105.0 ^ 23.578  -1.23   4.56   0.50  -0.75 ");

  const auto eleven = result_row_records(sample_row(11));
  ASSERT_EQ(eleven.size(), 2u);
  // The first line holds the prefix plus seven 14-column unit groups.
  EXPECT_EQ(eleven[0].size(), 30u + 7u * 14u);
  // Unit 8 is 0.5 × 8 = 4.00, and units 8 to 11 continue under the same indent as the heading.
  EXPECT_EQ(eleven[1], spaces(29) + "  4.00  -0.75   4.50  -0.75   5.00  -0.75   5.50  -0.75 ");
  EXPECT_EQ(result_row_lines(11), 2);
  EXPECT_EQ(result_row_lines(7), 1);
}

// A number too wide for its field is written whole after a blank, and a
// distance that fills its field is kept apart from the offset before it;
// numbers that fit keep their columns.
TEST(ResultListing, NumbersTooWideForTheirFieldsAreWrittenWholeAfterABlank) {
  const struct {
    float radius, tangent;
    const char* line;
  } headings[] = {
      {-9999.99f, 999.99f,
       " RADIUS = -9999.99    ANGLE OF TURN =  90.0    EXIT TANGENT =  999.99    COEFFICIENT OF FRICTION = 0.60"},
      {-10000.0f, 1000.0f,
       " RADIUS =  -10000.00    ANGLE OF TURN =  90.0    EXIT TANGENT = 1000.00    COEFFICIENT OF FRICTION = 0.60"},
      {100000.0f, 12345.5f,
       " RADIUS =  100000.00    ANGLE OF TURN =  90.0    EXIT TANGENT =  12345.50    COEFFICIENT OF FRICTION = 0.60"},
  };
  for (const auto& h : headings)
    EXPECT_EQ(segment_heading_records({"TRUCK", 2, 1, h.radius, 90.0f, h.tangent, 0.6f})[6], h.line);

  const struct {
    float position, offset, distance;
    const char* row;
  } rows[] = {
      {999.9f, -0.05f, 999.99f, " 999.9   23.578  -1.23   4.56  -0.05 999.99 "},
      {1000.0f, -0.05f, 1000.08f, "  1000.0   23.578  -1.23   4.56  -0.05 1000.08 "},
      {12345.0f, -10.0f, -100.0f, "  12345.0   23.578  -1.23   4.56 -10.00 -100.00 "},
      {5.0f, -100.0f, 12345.678f, "   5.0   23.578  -1.23   4.56  -100.00 12345.68 "},
  };
  for (const auto& r : rows) {
    ResultRow row = sample_row(1);
    row.mark1 = ' ';
    row.position = r.position;
    row.pairs[1] = {r.offset, r.distance};
    EXPECT_EQ(result_row_records(row)[0], r.row);
  }
}

TEST(ResultListing, LargestSteeringAnglesOrderedOutsideThenInside) {
  // 0.4 rad is 22.918 degrees and 0.5 rad is 28.648 degrees. The smaller angle comes out as
  // outside, and 1.5707964 rad becomes position 90.
  const auto s = largest_steering(0.5f, 0.4f, 1.5707964f);
  EXPECT_NEAR(s.outside, 22.918f, 0.001f);
  EXPECT_NEAR(s.inside, 28.648f, 0.001f);
  EXPECT_NEAR(s.position, 90.0f, 0.001f);
  const LargestSteering shown{22.92f, 28.65f, 90.0f};
  EXPECT_EQ(largest_steering_listing_records(shown),
            (std::vector<std::string>{" ", " MAXIMUM STEERING ANGLES FOR PRIME MOVER:22.92DEG OUTSIDE, 28.65DEG INSIDE, "
                                           "AT POSITION  90.0DEG AROUND STEERING PATH"}));
  // The screen form breaks after the label and ends with a blank line, where the listing form
  // begins with one.
  EXPECT_EQ(largest_steering_screen_records(shown),
            (std::vector<std::string>{" MAXIMUM STEERING ANGLES FOR PRIME MOVER:",
                                      " 22.92DEG OUTSIDE,  28.65DEG INSIDE, AT POSITION  90.0DEG AROUND STEERING PATH",
                                      " "}));
}

// Either front wheel steered through 90 degrees or more is no turn a vehicle
// makes; just under it is.
TEST(ResultListing, ASteeringAngleOfNinetyDegreesOrMoreIsNoTurn) {
  const struct {
    float outside, inside;
    bool warned;
  } cases[] = {{74.15f, 89.99f, false}, {74.15f, 91.38f, true}, {90.0f, 95.0f, true}, {22.3f, 27.1f, false}};
  for (const auto& c : cases) EXPECT_EQ(steered_past_square({c.outside, c.inside, 180.0f}), c.warned) << c.inside;
  EXPECT_EQ(steered_past_square_record(3), " WARNING: STEERING ANGLE >= 90 DEG IN SEGMENT  3; THE VEHICLE CANNOT TURN SO");
  EXPECT_EQ(template_steered_past_square_record(120),
            " WARNING: STEERING ANGLE >= 90 DEG IN THE 120 DEG TURN OF THE TEMPLATE; THE VEHICLE CANNOT TURN SO");
}

TEST(ResultListing, SegmentProgressLine) {
  EXPECT_EQ(segment_progress_record(3), " STEERING PATH SEGMENT NO. 3 BEING PROCESSED");
}
