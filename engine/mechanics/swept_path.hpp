#pragma once
// The swept-path computation: the current vehicle moved along the current
// steering path, segment by segment, or through the six turns of a turning
// template, in small steps. Every step leaves one record in the work file;
// with tabulation (PRINT) the listing gets the result table.

#include "engine/mechanics/segment_frame.hpp"
#include "engine/mechanics/unit_mechanics.hpp"
#include "engine/vehicles/vehicle.hpp"
#include "engine/mechanics/work_file.hpp"

#include <string>
#include <string_view>

namespace engine {

class Engine;

// A record that cannot be written to the work file abandons the run: the
// results would be incomplete. The work file's name and the reason follow.
inline constexpr std::string_view kWorkFileWriteFailed = " UNABLE TO WRITE WORK FILE ";

// The steps a computation of the path or template takes at its intervals:
// the arc and tangent steps of every segment or turn, the start not counted.
[[nodiscard]] double computation_steps(const SteeringPath& path);

// The refusal of a path or template of more steps than `most`:
// " ERROR: PATH OF 52360 STEPS > 50000" (TEMPLATE for a template); a count
// too long to be worth its digits is given as "MORE THAN 1000000000000".
[[nodiscard]] std::string too_many_steps_record(bool is_template, double steps, int most);

// The line after that refusal, which says how to bring the job under the
// bound: for a path kUnderTheBound, for a template the largest whole radius
// whose template is under it (" A TEMPLATE OF RADIUS 4522 OR LESS IS UNDER
// IT"), or " NO TEMPLATE OF THIS VEHICLE IS UNDER IT".
inline constexpr std::string_view kUnderTheBound =
    " A COARSER INTERVAL (UP TO 4 4) OR SHORTER ARCS AND TANGENTS BRING IT UNDER";
[[nodiscard]] std::string under_the_bound_record(const SteeringPath& path, int most);

// The largest whole radius (m) at which the template of `path` takes at most
// `most` steps; 0 when even a radius of 1 m takes more.
[[nodiscard]] int largest_template_radius(const SteeringPath& path, int most);

// SWPATH: computes the swept path of the job's vehicle along its steering
// path or template into the work file and the job's swept-path result, with
// the result table in the listing when `tabulate` is on. DONE goes on when
// there is something to draw, off after a stop in the very first step, and
// is left alone when there is no path, no vehicle, or too many steps.
void SWPATH(Engine& run, bool tabulate);

// The nine output points of every unit for the current state of the units,
// taken from the segment frame into the path frame.
void output_points(const UnitMechanics& m, const Vehicle& vehicle, const SegmentPlacement& place, int turn,
                   WorkRecord& record);

}  // namespace engine
