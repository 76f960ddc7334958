#pragma once
// Lateral tyre forces of a unit's trailing-axle group and the search for its
// zero-slip point: the point of the unit's axis that moves along the axis,
// found where the moment of the tyre forces and of the load from the unit
// behind vanishes about the front pivot.
//
// Each axle's force follows a normalised, friction-limited curve of the brush
// form: F = mu * load * TYRECURVE(C * slip angle), C = stiffness / (mu * load).

#include <array>
#include <cmath>

#include "engine/job_state.hpp"
#include "engine/vehicles/vehicle.hpp"

namespace engine {

// Every quantity the solver keeps is single precision; expressions are
// evaluated in double and rounded when a result is kept. Tests against the
// two constants below compare single-precision values, so that a value of
// exactly TINY counts as zero.
inline constexpr float kBig = JobState::BIG;    // 1.0E35, the radius of straight running
inline constexpr float kTiny = JobState::TINY;  // 1.0E-35, the zero tolerance

// A result rounded to the single precision in which it is kept.
[[nodiscard]] constexpr float single(double v) { return static_cast<float>(v); }

// A turning radius of BIG or more, either way, is straight running: it has
// no curvature, so nothing divided by it may turn a unit or slip a tyre.
[[nodiscard]] inline bool straight(float radius) { return std::fabs(radius) >= kBig; }

// Normalised lateral force of a normalised slip u: odd in u, slope 1 at 0,
// reaching +-1 with zero slope at u = +-3 and staying there.
[[nodiscard]] double TYRECURVE(double u);

// BIG, negated once for each of a and b that is strictly below zero (-0 and
// NaN count as positive).
[[nodiscard]] float SIGNBIG(double a, double b);

// What the tyre mechanics of one unit keeps from a full start: axle positions
// behind the front pivot, friction limits and normalised stiffnesses of its
// K trailing axles, the sums S1 = sum TS*a and S2 = sum TS*a^2 of the linear
// law, and the axle-group centre Lg.
struct UnitConstants {
  int K = 1;
  std::array<float, 4> a{};     // a1 = LA, a2 = a1 + DA1, ...
  std::array<float, 4> Fmax{};  // mu * AL of each of the K axles
  std::array<float, 4> C{};     // TS / Fmax of each of the K axles
  float S1 = 0;
  float S2 = 0;
  float Lg = 0;
  // S2/S1, where the zero-slip point of an unloaded unit settles (the axle
  // itself for a single axle): the zero-slip distance of straight running.
  [[nodiscard]] float effective_length() const { return S2 / S1; }
};

[[nodiscard]] UnitConstants unit_constants(const VehicleUnit& unit, float mu);

// Load that the unit behind passes in through the coupling: the lateral and
// longitudinal components in this unit's axes and its moment about the front
// pivot.
struct PivotLoad {
  float Yc = 0;
  float Xc = 0;
  float M0 = 0;
};

// How a zero-slip search ended.
enum class TyreqOutcome {
  NoLoad,        // one axle and nothing pulling from behind: D at the axle, no force
  LinearLaw,     // slips small enough for the closed form of the linear law
  MomentZero,    // the moment vanished at a trial point
  Interpolated,  // the moment changed sign between two trial points
  RanAway,       // |D| went past TOL6 and kept growing; ended there
  LimitLinear,   // more than TOL5 search steps; the linear law stands in (TOL7 on)
  LimitStop,     // more than TOL5 search steps with TOL7 off: the step fails
};

struct TyreqResult {
  float D = 0;        // zero-slip distance behind the front pivot
  float Y = 0;        // lateral force passed forward at the front pivot
  int count = 0;      // search steps taken
  TyreqOutcome outcome = TyreqOutcome::LinearLaw;
  float trial_D = 0;  // the last distance the search tried
};

// Zero-slip point and pivot force of a unit whose front pivot moves at an
// angle with tangent T to its axis, starting the search at D. DKPp is the
// signed king-pin offset DKP' for the prime mover and 0 for trailers; Y_now
// is the unit's current force, kept when the search stops at its limit.
[[nodiscard]] TyreqResult TYREQ(float T, float D, const UnitConstants& unit, const PivotLoad& load,
                                float DKPp, float Y_now, const Tolerances& tol);

}  // namespace engine
