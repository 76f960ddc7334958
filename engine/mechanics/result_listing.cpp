/*
 * Formats the records of the swept-path result tables and their screen messages as strings, each
 * beginning with its carriage-control character, built through plotfiles::Line. A table is a
 * segment heading, a column heading, then one row per step. The column heading and every row put
 * point A and units 1 to 7 on a first line and any further units on a second, indented line.
 * Nothing here reserves lines or writes them.
 */
#include "engine/mechanics/result_listing.hpp"

#include "plotfiles/fields.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

using plotfiles::Line;

namespace {

// Its 29 characters equal kSecondLineIndent, so the unit labels of a second heading line start in
// the same column as those of the first.
constexpr std::string_view kColumnHeading = " AE/TD  STEER-AE OFF-A DIST-A";
constexpr int kSecondLineIndent = 29;
constexpr int kUnitsOnFirstLine = 7;

// Units below 10 take a hyphen where a second digit would go, so every label has the same width:
// unit 3 gives "OFF-3 DIST-3" and unit 12 gives "OFF12 DIST12".
std::string unit_label(int unit) {
  if (unit < 10) return Line().a("OFF-").i(unit, 1).a(" DIST-").i(unit, 1).str();
  return Line().a("OFF").i(unit, 2).a(" DIST").i(unit, 2).str();
}

// Numbers of the listing are kept apart: one too wide for its field, or a
// distance of 1000 m and more that would run into the offset before it, is
// written whole after a blank.
void add_pair(Line& line, const Offtrack& p) { line.fa(p.offset, 6, 2).fa(p.distance, 7, 2).x(1); }

}  // namespace

std::vector<std::string> segment_heading_records(const SegmentHeading& h) {
  return {
      " ",
      " ",
      Line().a(" VEHICLE: ").a(h.VIDENT, 68).x(2).a(" NUMBER OF UNITS IN VEHICLE = ").ia(h.NUNITS, 1).str(),
      " ",
      Line().a(" VEHICLE ON STEERING PATH SEGMENT NUMBER ").ia(h.segment, 2).a(":").str(),
      " ",
      Line()
          .a(" RADIUS = ").fa(h.RAD, 8, 2)
          .a("    ANGLE OF TURN = ").fa(h.angle_degrees, 5, 1)
          .a("    EXIT TANGENT = ").fa(h.TANL, 7, 2)
          .a("    COEFFICIENT OF FRICTION = ").fa(h.FRICT, 4, 2)
          .str(),
      " ",
  };
}

std::vector<std::string> column_heading_records(int nunits) {
  Line first;
  first.a(kColumnHeading);
  // Eight units give a first line with units 1 to 7 and a second line with unit 8 alone; seven or
  // fewer units give a single line.
  for (int j = 1; j <= std::min(nunits, kUnitsOnFirstLine); ++j) first.x(2).a(unit_label(j));
  std::vector<std::string> out{first.str()};
  if (nunits > kUnitsOnFirstLine) {
    Line second;
    second.x(kSecondLineIndent);
    for (int j = kUnitsOnFirstLine + 1; j <= nunits; ++j) second.x(2).a(unit_label(j));
    out.push_back(second.str());
  }
  return out;
}

std::vector<std::string> result_row_records(const ResultRow& row) {
  // The clamp keeps both loops inside pairs, which holds kMaxUnits + 1 entries; a zero or negative
  // NUNITS lists point A only.
  const int n = std::clamp(row.NUNITS, 0, kMaxUnits);
  Line first;
  first.x(1).fa(row.position, 5, 1).a(std::string_view(&row.mark1, 1)).a(std::string_view(&row.mark2, 1));
  first.fa(row.steering_degrees, 7, 3).x(1);
  // Point A, pairs[0], always comes first, so the first line carries up to eight pairs.
  add_pair(first, row.pairs[0]);
  for (int j = 1; j <= std::min(n, kUnitsOnFirstLine); ++j) add_pair(first, row.pairs[static_cast<std::size_t>(j)]);
  std::vector<std::string> out{first.str()};
  if (n > kUnitsOnFirstLine) {
    Line second;
    second.x(kSecondLineIndent);
    for (int j = kUnitsOnFirstLine + 1; j <= n; ++j) add_pair(second, row.pairs[static_cast<std::size_t>(j)]);
    out.push_back(second.str());
  }
  return out;
}

LargestSteering largest_steering(float psi, float inside_wheel, float position) {
  // Both angles become degrees, and the smaller is listed as outside and the larger as inside,
  // whichever argument each came from: 0.5 and 0.6 rad give outside 28.65 and inside 34.38.
  const float a = psi * kDegreesPerRadian;
  const float b = inside_wheel * kDegreesPerRadian;
  return {std::min(a, b), std::max(a, b), position * kDegreesPerRadian};
}

std::vector<std::string> largest_steering_listing_records(const LargestSteering& s) {
  return {" ", Line()
                   .a(kMaxSteeringHead)
                   .fa(s.outside, 5, 2).a("DEG OUTSIDE, ")
                   .fa(s.inside, 5, 2).a("DEG INSIDE, AT POSITION ")
                   .fa(s.position, 5, 1).a("DEG AROUND STEERING PATH")
                   .str()};
}

std::vector<std::string> largest_steering_screen_records(const LargestSteering& s) {
  // Unlike the listing form, the heading is a record of its own, the angles get a width of 6
  // instead of 5, and the empty record comes after the values, not before.
  return {std::string(kMaxSteeringHead),
          Line()
              .fa(s.outside, 6, 2).a("DEG OUTSIDE, ")
              .fa(s.inside, 6, 2).a("DEG INSIDE, AT POSITION ")
              .fa(s.position, 5, 1).a("DEG AROUND STEERING PATH")
              .str(),
          " "};
}

bool steered_past_square(const LargestSteering& s) {
  constexpr float kSquare = 90.0f;
  // Either sign counts, and exactly 90 degrees already warns: -95 and 90 both give true.
  return std::fabs(s.outside) >= kSquare || std::fabs(s.inside) >= kSquare;
}

constexpr std::string_view kSteeredPastSquare = " WARNING: STEERING ANGLE >= 90 DEG IN ";
constexpr std::string_view kCannotTurn = "; THE VEHICLE CANNOT TURN SO";

std::string steered_past_square_record(int segment) {
  return Line().a(kSteeredPastSquare).a("SEGMENT ").i(segment, 2).a(kCannotTurn).str();
}

std::string template_steered_past_square_record(int turn_degrees) {
  // The turn goes through to_string, so it is unpadded and takes as many digits as it has, unlike
  // the two-wide segment number above.
  return Line().a(kSteeredPastSquare).a("THE ").a(std::to_string(turn_degrees)).a(" DEG TURN OF THE TEMPLATE").a(kCannotTurn).str();
}

std::string segment_progress_record(int segment) {
  return Line().a(" STEERING PATH SEGMENT NO.").i(segment, 2).a(" BEING PROCESSED").str();
}

}  // namespace engine
