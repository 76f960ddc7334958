#pragma once
// How every unit of the vehicle moves in one step of the swept-path
// computation: the prime mover's steering angle and heading, each trailer's
// heading, the zero-slip point of each unit's trailing-axle group and the
// lateral force each unit passes forward through its front pivot.
//
// The steered front wheels roll without lateral slip and the steering path is
// traced by the outside edge of one front tyre. Units are solved from the
// first to the last; each uses the force of the unit behind it as that unit
// left it at the end of the previous step.
//
// Everything here is computed in the frame of the current segment, in which
// the segment starts at (B, C) heading +y and always turns right about
// (B + |R|, C). Headings are radians anticlockwise from +x.
//
// Nothing here writes anywhere: what the listing and the screen must show
// (the marks, an iteration-limit stop with its unit, count and value, the
// carry-over values of a later segment, a runaway search) comes back to the
// caller.

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/job_state.hpp"
#include "engine/mechanics/tyre.hpp"
#include "engine/vehicles/vehicle.hpp"

namespace engine {

// The current segment in its own frame.
struct SegmentFrame {
  float abs_R = 0;  // |R|
  int turn = 1;     // s: -1 when the steering path turns left here, else +1
  float E = 0;      // angle turned, radians
  float cos_E = 1;
  float sin_E = 0;
  float B = 0;  // segment start, the steering-path point at the start
  float C = 0;
  float arc_end_x = 0;
  float arc_end_y = 0;
};

// The frame of a segment starting at (B, C) with signed radius R (positive
// right; -0 counts as right) turning through E radians.
[[nodiscard]] SegmentFrame segment_frame(float B, float C, float R, float E);

// State of one unit.
struct UnitState {
  float theta = JobState::HALFPI;  // heading of the unit's forward axis
  float cos_theta = 0;
  float sin_theta = 1;
  float Px = 0, Py = 0;  // front pivot: front-axle centre of unit 1, else the coupling of the unit ahead
  float Qx = 0, Qy = 0;  // coupling point of the unit behind, P - LT * (cos, sin)
  float Y = 0;           // lateral pivot force, passed to the unit ahead
  float X = 0;           // longitudinal pivot force
  float D = 0;           // zero-slip distance behind the front pivot
  float D_prev = 0;      // D before the latest step
  float dtheta = 0;      // heading change in the latest step
  float R_start = kBig;  // turning radius at the start of the latest solve
  float R_end = kBig;   // turning radius from the last iteration of that solve
};

// The largest steering angle of the prime mover in the current segment.
struct LargestSteer {
  float psi = 0;     // steering angle of the path-following wheel
  float inside = 0;  // angle of the other front wheel at that moment
  float phi = 0;     // arc angle travelled when it was recorded
};

// The two mark characters of a listing row. The first is '*': an outer
// iteration ran to its limit but its last change was within TOL1. The
// second, in rising order of weight: '~' a zero-slip search ran past its
// limit and the linear law stood in; '^' that happened in the accepted
// solution; '!' the accepted solution's zero-slip search ran away past TOL6.
struct RowMarks {
  char first = ' ';
  char second = ' ';
  void clear() { first = second = ' '; }
  // Sets the second mark unless it already holds a weightier one.
  void raise_second(char mark);
};

// Diagnostic values of one unit at a segment start, before the carry-over.
struct CarryOver {
  int unit = 0;
  float Y = 0;
  float D = 0;
};

// The unit state of one computation.
struct UnitMechanics {
  int N = 0;  // units in use
  std::array<UnitConstants, kMaxUnits> constants{};
  // unit[N] is a phantom behind the last unit: heading pi/2, no forces.
  std::array<UnitState, kMaxUnits + 1> unit{};

  // Prime mover: steering angle between its axis and the rolling direction
  // of the path-following front wheel.
  float psi = 0, cos_psi = 1, sin_psi = 0, tan_psi = 0;
  // Signed king-pin offset and king-pin-to-tyre-edge distance for this
  // segment: |DKP| * s * side and |DT| * s * side.
  float DKPp = 0, DTp = 0;

  int prev_turn = 1;              // turn sign of the previous segment
  float exit_heading = JobState::HALFPI;   // pi/2 - E of the current segment, in its own frame
  float phi = 0;                  // arc angle travelled in this segment
  float t = 0;                    // distance travelled along the exit tangent
  LargestSteer largest;
  RowMarks marks;
  std::bitset<kMaxUnits> runaway_warned;  // units already warned in this segment
  // The latest step left the vehicle in the state of straight running on
  // the tangent; and a step from that state, solved in full, came back to
  // it with nothing to report. Both are cleared at the start of a segment.
  bool straight = false;
  bool straight_repeats = false;
};

// Prepares the units at the start of a segment or template turn. A full
// start (segment 1 of a steering path, every template turn) puts every unit
// straight ahead with no forces; a later segment re-expresses the state in
// the new segment's frame and returns, per unit, the force and zero-slip
// distance as they stood before the carry-over. Also clears the marks, the
// travelled arc angle and tangent distance and the largest steering angle.
[[nodiscard]] std::vector<CarryOver> UNITSET(UnitMechanics& m, const Vehicle& vehicle, float FRICT, float SIDE,
                                             const SegmentFrame& seg, bool full_start);

// One step of the front of the vehicle along the steering path.
struct StepMotion {
  bool arc = true;        // arc step: the steering-path point turns on by `step` radians;
                          // tangent step: it moves on by `step` metres
  float step = 0;
  bool ends_arc = false;  // this arc step ends the arc: phi becomes exactly E
};

enum class StepStatus { Completed, IterationLimit };

struct StepResult {
  StepStatus status = StepStatus::Completed;
  // On an iteration-limit stop: the unit, and either the search count (TOL5 + 1) with the search's last
  // trial distance, or TOL4 + 1 with the last change of the outer iteration.
  int unit = 0;
  int count = 0;
  float value = 0;
  // Units whose accepted zero-slip search ran away for the first time in
  // this segment: each gets one warning line.
  std::bitset<kMaxUnits> runaway;
};

// Solves units 1 to N for the next step. On a stop the step is not
// completed and the state holds nothing that is not finite. A tangent step
// in which no unit turns any more leaves the vehicle running straight on
// the tangent, as it started. The state is the one UNITSET and earlier
// steps left: nothing but the marks may be changed between steps.
[[nodiscard]] StepResult solve_units(UnitMechanics& m, const Vehicle& vehicle, const Tolerances& tol,
                                     const SegmentFrame& seg, const StepMotion& motion);

inline constexpr std::string_view kIterationLimitExceeded = " ITERATION LIMIT EXCEEDED; PROCESSING TERMINATED";

// The two lines of an iteration-limit stop, for the listing and the screen.
[[nodiscard]] std::array<std::string, 2> iteration_stop_lines(const StepResult& stop);

// The warning of a zero-slip search that ran away, once per unit and segment.
[[nodiscard]] std::string runaway_warning_line(int unit, int segment);

// The diagnostic line of one unit at the start of a later segment.
[[nodiscard]] std::string carry_over_line(const CarryOver& c);

}  // namespace engine
