#include "engine/commands/steering_commands.hpp"

#include "engine/commands/command_table.hpp"
#include "engine/rules/path_rules.hpp"
#include "engine/records.hpp"
#include "engine/mechanics/step_length.hpp"

#include <cmath>
#include <string_view>

namespace engine {

namespace {

bool is_segment_command(int no) { return no == cmdno::STEERING_SEGMENT || no == cmdno::SS; }

bool may_precede_segment(int no) {
  return no == cmdno::STEERING_PATH || no == cmdno::STEERING_SEGMENT || no == cmdno::INTERVAL ||
         no == cmdno::SP || no == cmdno::SS;
}

float radians(float degrees) { return degrees / kDegreesPerRadian; }

// Rounded to the nearest integer, halves away from zero, kept as a float so
// that no value can overflow an integer.
float nearest(float value) { return std::round(value); }

}  // namespace

PathCommandResult STEERING_PATH(SteeringPath& p, float segments, std::string_view side,
                                float friction) {
  PathCommandResult result;
  p.PATHOK = false;
  p.TMPL = false;

  const float n = nearest(segments);
  const bool segments_ok = n >= 1.0f && n <= static_cast<float>(kMaxSegments);
  // An invalid count is kept as 0: nothing can be added to a path whose
  // header was refused, and no count outside 1 to 20 can reach the arrays.
  p.NSEG = segments_ok ? static_cast<int>(n) : 0;
  if (!segments_ok) result.errors.push_back(kInvalidNumberOfSegments);

  const std::string_view s = trimmed(side);
  const bool left = (!s.empty() && (s.front() == 'L' || s.front() == 'l')) || s == "-1";
  const bool right = (!s.empty() && (s.front() == 'R' || s.front() == 'r')) || s == "1" || s == "+1";
  p.SIDE = left ? -1 : 1;
  if (!left && !right) result.errors.push_back(kSideNeitherLNorR);

  p.FRICT = friction;
  const bool friction_ok = valid_friction(friction);
  if (!friction_ok) result.errors.push_back(kFrictionNotPositive);

  p.XS[1] = kPathX0;
  p.YS[1] = kPathY0;
  p.BRG[1] = kHalfPi;
  p.NXTSEG = 1;
  p.SEGNO = 0;
  p.SPOK = segments_ok && friction_ok && (left || right);
  return result;
}

PathCommandResult STEERING_SEGMENT(SteeringPath& p, int PREVNO, bool CMDMOD, float radius,
                                   float angle_degrees, float exit_tangent) {
  PathCommandResult result;
  p.PATHOK = false;
  p.TMPL = false;

  if (!may_precede_segment(PREVNO) || !p.SPOK) result.errors.push_back(kCommandOutOfOrder);
  p.ABSRAD = std::fabs(radius);
  if (!valid_radius(radius)) result.errors.push_back(kInvalidRadius);
  if (!valid_turn(angle_degrees)) result.errors.push_back(kAngleOutOfRange);
  // A tangent of any length a number holds is taken: what its length asks
  // for is refused with the path, by the bound on the steps of a
  // computation, which says why.
  if (!valid_exit_tangent(exit_tangent)) result.errors.push_back(kExitTangentNegative);

  if (!result.errors.empty()) {
    refuse_segment(p, CMDMOD);
    return result;
  }

  const int segment = p.NXTSEG;
  const auto k = static_cast<std::size_t>(segment);
  p.NXTSEG = segment + 1;
  p.SEGNO = segment;
  p.RAD[k] = radius;
  p.TURN = turn_sign(radius);
  p.ANGRAD = radians(angle_degrees);
  p.ANG[k] = p.ANGRAD;
  p.EXITT = exit_tangent;
  p.TANL[k] = exit_tangent;
  p.CINT[k] = STEPLEN(p.ABSRAD * p.ANGRAD) / p.ABSRAD;
  p.TINT[k] = STEPLEN(p.EXITT);
  place_segment(p, segment);

  if (segment == p.NSEG) {
    p.PATHOK = true;
    p.SPOK = false;
    result.completed = true;
  }
  return result;
}

void refuse_segment(SteeringPath& p, bool CMDMOD) {
  p.PATHOK = false;
  p.TMPL = false;
  if (!CMDMOD) p.SPOK = false;
}

void refuse_path_header(SteeringPath& p) {
  p.PATHOK = false;
  p.TMPL = false;
  p.SPOK = false;
  p.NSEG = 0;
}

void refuse_interval(SteeringPath& p) {
  p.PATHOK = false;
  p.TMPL = false;
  p.SPOK = false;
}

PathCommandResult INTERVAL(SteeringPath& p, int PREVNO, float circular_degrees,
                           float tangent_interval) {
  PathCommandResult result;
  p.PATHOK = false;
  p.TMPL = false;

  // A segment must have been accepted: after a refused first segment (left
  // open at the keyboard) or a refused header there is none to change.
  const bool last_segment = p.SEGNO == p.NSEG;
  if (!is_segment_command(PREVNO) || !(p.SPOK || last_segment) || p.SEGNO < 1)
    result.errors.push_back(kCommandOutOfOrder);

  p.CIRINT = radians(circular_degrees);
  if (!(circular_degrees >= 0.1f && circular_degrees <= 4.01f)) {
    result.errors.push_back(kCircularIntervalOutOfRange);
  } else {
    const float n = nearest(p.ANGRAD / p.CIRINT);
    if (std::fabs(p.ANGRAD - n * p.CIRINT) > 0.001f) result.errors.push_back(kAngleNotMultiple);
  }

  p.TANINT = tangent_interval;
  if (!(tangent_interval >= 0.1f && tangent_interval <= 4.01f)) {
    result.errors.push_back(kTangentIntervalOutOfRange);
  } else {
    // The last segment's exit tangent runs past the end of the path and
    // need not be a whole number of intervals.
    const float n = nearest(p.EXITT / p.TANINT);
    if (!last_segment && std::fabs(p.EXITT - n * p.TANINT) > 0.001f)
      result.errors.push_back(kTangentNotMultiple);
  }

  if (!result.errors.empty()) {
    refuse_interval(p);
    return result;
  }
  const auto segment = static_cast<std::size_t>(p.SEGNO);
  p.CINT[segment] = p.CIRINT;
  p.TINT[segment] = p.TANINT;
  if (last_segment) p.PATHOK = true;
  return result;
}

bool template_already_computed(const SteeringPath& p, bool DONE, float radius, float friction) {
  return p.TMPL && DONE && std::fabs(radius - p.RAD[1]) <= 0.001f &&
         std::fabs(friction - p.FRICT) <= 0.001f;
}

PathCommandResult set_up_template(SteeringPath& p, float radius, float friction, bool PLTOPN,
                                  float VEHLEN) {
  PathCommandResult result;
  p.ABSRAD = std::fabs(radius);
  p.PATHOK = false;
  if (!valid_radius(radius)) result.errors.push_back(kInvalidRadius);
  const bool friction_ok = valid_friction(friction);
  if (!friction_ok) result.errors.push_back(kFrictionNotPositive);
  if (!PLTOPN) result.errors.push_back(kPlotFileNotOpened);
  // A refused template leaves the friction of the path in force, so that a
  // later redraw of that path labels it with the friction it was computed
  // with; and it leaves TMPL as it was, so that a template computed before
  // is still redrawn as a template and not as a path of six segments whose
  // arcs were never worked out.
  if (!result.errors.empty()) return result;

  p.FRICT = friction;
  p.SIDE = turn_sign(radius);
  p.TURN = p.SIDE;
  p.EXITT = 3.0f * VEHLEN;
  for (std::size_t k = 1; k <= kTemplateTurns; ++k) {
    p.RAD[k] = radius;
    p.ANG[k] = radians(30.0f * static_cast<float>(k));
    p.CINT[k] = STEPLEN(p.ABSRAD * p.ANG[k]) / p.ABSRAD;
    p.TANL[k] = p.EXITT;
    p.TINT[k] = 1.0f;
    p.XS[k] = kPathX0;
    p.YS[k] = kPathY0;
    p.BRG[k] = kHalfPi;
  }
  p.BRG[kTemplateTurns + 1] = kHalfPi;
  p.NSEG = kTemplateTurns;
  p.TMPL = true;
  p.PATHOK = true;
  // The six turns have replaced the segments of any path being defined, so
  // that definition is closed: no later segment or INTERVAL may add to or
  // change the template's turns as if they were a steering path.
  p.SPOK = false;
  p.SEGNO = 0;
  p.NXTSEG = 1;
  return result;
}

}  // namespace engine
