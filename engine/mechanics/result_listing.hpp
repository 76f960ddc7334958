#pragma once
// The lines the swept-path computation writes to the listing and the screen:
// the result tables of PRINT (segment heading, column heading, one row per
// step, the largest steering angles), the progress line and the messages.
// The unit mechanics formats its own lines (pivot-force diagnostics,
// iteration stops). Every record starts with its carriage-control
// character; these routines only format, the caller reserves the lines
// (NEWLINES) and writes them.

#include "engine/mechanics/path_offset.hpp"
#include "engine/vehicles/vehicle.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kNoSteeringPath = " ERROR: NO STEERING PATH SPECIFIED";
inline constexpr std::string_view kNoVehicle = " ERROR: NO VEHICLE SPECIFIED";
inline constexpr std::string_view kNotPastStart = " ERROR: VEHICLE DID NOT GET PAST START POINT";
inline constexpr std::string_view kVehicleProcessed = " VEHICLE PROCESSED";
inline constexpr std::string_view kMaxSteeringHead = " MAXIMUM STEERING ANGLES FOR PRIME MOVER:";

// Lines reserved for a segment heading (4 of them are given back after
// reserving, so that a few rows follow the heading on its page) and per row.
[[nodiscard]] constexpr int segment_heading_reserve(int nunits) { return nunits / 8 + 13; }
inline constexpr int kSegmentHeadingGiveBack = 4;
[[nodiscard]] constexpr int result_row_lines(int nunits) { return nunits / 8 + 1; }

struct SegmentHeading {
  std::string_view VIDENT;
  int NUNITS = 0;
  int segment = 0;
  float RAD = 0;           // signed radius
  float angle_degrees = 0; // angle turned
  float TANL = 0;          // exit tangent
  float FRICT = 0;
};

[[nodiscard]] std::vector<std::string> segment_heading_records(const SegmentHeading& h);
// One line, or two for eight or more units.
[[nodiscard]] std::vector<std::string> column_heading_records(int nunits);

// One step of the table. pairs[0] is the outer front corner (point A),
// pairs[j] the trailing-axle tyre edge of unit j.
struct ResultRow {
  int NUNITS = 0;
  float position = 0;  // degrees along the arc, then metres along the exit tangent
  char mark1 = ' ';
  char mark2 = ' ';
  float steering_degrees = 0;
  std::array<Offtrack, kMaxUnits + 1> pairs{};
};

[[nodiscard]] std::vector<std::string> result_row_records(const ResultRow& row);

// The largest steering angles of a segment, already in degrees and ordered.
struct LargestSteering {
  float outside = 0;
  float inside = 0;
  float position = 0;  // degrees around the arc when recorded
};

// The recorded largest steering angle psi, the inside-wheel angle at that
// moment and the arc position (all radians) as the listing shows them.
[[nodiscard]] LargestSteering largest_steering(float psi, float inside_wheel, float position);
// The listing form: an empty line and the one-line summary.
[[nodiscard]] std::vector<std::string> largest_steering_listing_records(const LargestSteering& s);
// The screen form: heading, values, empty line.
[[nodiscard]] std::vector<std::string> largest_steering_screen_records(const LargestSteering& s);

// A front wheel steered through a right angle or more turns the vehicle about
// a point on or ahead of its front axle: no vehicle drives such a turn. The
// largest angles of a segment say so, after the lines above, on the listing
// and the screen (not counted): " WARNING: STEERING ANGLE >= 90 DEG IN
// SEGMENT nn; THE VEHICLE CANNOT TURN SO". A template's turns are named by
// the angle they turn through: " WARNING: STEERING ANGLE >= 90 DEG IN THE
// 120 DEG TURN OF THE TEMPLATE; THE VEHICLE CANNOT TURN SO".
[[nodiscard]] bool steered_past_square(const LargestSteering& s);
[[nodiscard]] std::string steered_past_square_record(int segment);
[[nodiscard]] std::string template_steered_past_square_record(int turn_degrees);

// " STEERING PATH SEGMENT NO. nn BEING PROCESSED" for the screen.
[[nodiscard]] std::string segment_progress_record(int segment);

}  // namespace engine
