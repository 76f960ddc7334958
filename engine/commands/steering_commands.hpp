#pragma once
// The commands that define a steering path or a turning template, as
// operations on the path fields of the job state: their checks, their order
// rules and the geometry of each accepted segment. The command handlers add
// what belongs to the rest of the job (DONE, the tolerances, reporting, the
// computation and the drawing).

#include "engine/mechanics/steering_path.hpp"

#include <string_view>
#include <vector>

namespace engine {

// The order rules' message: one record, reported when a command does not
// follow the one it must follow.
inline constexpr std::string_view kCommandOutOfOrder =
    " ERROR: COMMAND OUT OF ORDER. MAY BE DUE TO PREVIOUS COMMAND NOT BEING ACCEPTED";

inline constexpr std::string_view kInvalidNumberOfSegments = " ERROR: INVALID NUMBER OF SEGMENTS";
inline constexpr std::string_view kFrictionNotPositive = " ERROR: COEFFICIENT OF FRICTION <= 0";
// Followed by the side item as written.
inline constexpr std::string_view kSideNeitherLNorR = " ERROR: SIDE IS NEITHER L NOR R: ";
inline constexpr std::string_view kInvalidRadius = " ERROR: INVALID RADIUS";
inline constexpr std::string_view kAngleOutOfRange = " ERROR: ANGLE OF TURN < 0 OR > 360";
inline constexpr std::string_view kExitTangentNegative = " ERROR: EXIT TANGENT < 0";
inline constexpr std::string_view kCircularIntervalOutOfRange =
    " ERROR: CIRCULAR INTERVAL < 0.1 OR > 4";
inline constexpr std::string_view kAngleNotMultiple =
    " ERROR: ANGLE OF TURN NOT MULTIPLE OF INTERVAL";
inline constexpr std::string_view kTangentIntervalOutOfRange =
    " ERROR: TANGENT INTERVAL < 0.1 OR > 4";
inline constexpr std::string_view kTangentNotMultiple =
    " ERROR: EXIT TANGENT NOT MULTIPLE OF INTERVAL";
inline constexpr std::string_view kPlotFileNotOpened = " ERROR: PLOT FILE NOT OPENED";
// Screen only, in command mode, when the last segment is accepted.
inline constexpr std::string_view kPathDefinitionComplete =
    " DEFINITION OF STEERING PATH COMPLETE";

// What a path command found: the counted messages in the order they are
// reported, and whether it completed the path just now.
struct PathCommandResult {
  std::vector<std::string_view> errors;
  bool completed = false;
};

// STEERING/PATH: begins a new path of `segments` (rounded) segments. `side`
// is the side item: "L..." or "-1" for -1, "R..." or "1" for +1; any other
// is refused (it was once taken for the right side). Resets the segment counters
// whether or not the header is valid; the definition opens only when it is.
[[nodiscard]] PathCommandResult STEERING_PATH(SteeringPath& path, float segments,
                                              std::string_view side, float friction);

// STEERING/SEGMENT: one arc of `radius` turning `angle_degrees`, then an exit
// tangent. PREVNO is the previous command's number; a rejected segment keeps
// the definition open in command mode (so that it can be typed again) and
// closes it in file mode.
[[nodiscard]] PathCommandResult STEERING_SEGMENT(SteeringPath& path, int PREVNO, bool CMDMOD,
                                                 float radius, float angle_degrees,
                                                 float exit_tangent);

// What a segment refused leaves: the path not ready and, in file mode, the
// rest of its definition out of order (at the keyboard the segment may be
// typed again).
void refuse_segment(SteeringPath& path, bool CMDMOD);

// What a STEERING/PATH refused before it is read leaves: no path ready and
// none being defined, so that no segment is taken into one.
void refuse_path_header(SteeringPath& path);

// What an INTERVAL refused leaves: the path not ready, its definition closed.
void refuse_interval(SteeringPath& path);

// INTERVAL: replaces the default steps of the segment just accepted.
[[nodiscard]] PathCommandResult INTERVAL(SteeringPath& path, int PREVNO,
                                         float circular_degrees, float tangent_interval);

// TEMPLATE: true when a template of this radius and friction has been
// computed already and only needs drawing again.
[[nodiscard]] bool template_already_computed(const SteeringPath& path, bool DONE, float radius,
                                             float friction);

// TEMPLATE: checks the radius, the friction and the open plot file, and on
// success lays out the six turns (30 to 180 degrees, exit tangents of
// 3 x VEHLEN) with NSEG 6, TMPL and PATHOK on. Nothing is laid out after a
// failed check.
[[nodiscard]] PathCommandResult set_up_template(SteeringPath& path, float radius, float friction,
                                                bool PLTOPN, float VEHLEN);

}  // namespace engine
