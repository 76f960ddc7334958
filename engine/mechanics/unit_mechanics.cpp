#include "engine/mechanics/unit_mechanics.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string_view>

#include "plotfiles/fields.hpp"

namespace engine {

namespace {

constexpr std::string_view kCarryOver = " I,FTP,L =";
constexpr std::string_view kRunawayWarning = " WARNING: ZERO-SLIP SEARCH OF UNIT";
constexpr std::string_view kRunawayWarningSegment = " RAN AWAY IN SEGMENT";
constexpr std::string_view kRunawayWarningMarked = "; ROWS MARKED !";

// Added to an angle in the convergence tests to keep them finite. It also
// bounds what they resolve: an angle change below TOL1 times this passes
// for none.
constexpr double kAngleFloor = 1.0e-6;

// Straight running is taken up once it moves no point of the vehicle by
// more than this (metres): less than any drawing or listing shows.
constexpr double kSettleShift = 1.0e-4;

int mark_weight(char mark) {
  switch (mark) {
    case '~': return 1;
    case '^': return 2;
    case '!': return 3;
    default: return 0;
  }
}

bool all_finite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

void set_coupling(UnitState& u, float LT) {
  u.cos_theta = single(std::cos(u.theta));
  u.sin_theta = single(std::sin(u.theta));
  u.Qx = single(double(u.Px) - double(LT) * u.cos_theta);
  u.Qy = single(double(u.Py) - double(LT) * u.sin_theta);
}

// True when a unit passes no force forward: both its pivot forces are +0.
bool no_force(const UnitState& u) {
  return u.Y == 0.0f && u.X == 0.0f && !std::signbit(u.Y) && !std::signbit(u.X);
}

// No force (+0 both ways) turned through `delta` into another unit's axes:
// zeros, signed as the products of +0 with the cosine and sine make them
// (+0 times a negative value is -0). Within a half turn either way the
// signs of both are known without working them out: the sine has the sign
// of delta, and the cosine is positive up to a right angle and negative
// beyond (pi and pi/2 in double lie below their true values, so the cosine
// at either is of the sign it has just inside). False beyond a half turn.
bool turned_no_force(double delta, PivotLoad& load) {
  const double angle = std::fabs(delta);
  if (!(angle <= std::numbers::pi)) return false;
  const double cos_sign = angle > std::numbers::pi / 2 ? -1.0 : 1.0;
  const double sin_sign = std::signbit(delta) ? -1.0 : 1.0;
  const double zero = 0.0;
  load.Yc = single(zero * cos_sign - zero * sin_sign);
  load.Xc = single(zero * sin_sign + zero * cos_sign);
  return true;
}

// The force of the unit behind, as it left it at the end of the previous
// step, turned into this unit's axes, with its moment about the front pivot.
// Nothing pulls from behind the last unit (the phantom there has no force),
// which is told without a sine or cosine.
PivotLoad load_from_behind(const UnitState& u, const UnitState& behind, float LT) {
  const double delta = double(behind.theta) - u.theta;
  PivotLoad load;
  if (!no_force(behind) || !turned_no_force(delta, load)) {
    load.Yc = single(behind.Y * std::cos(delta) - behind.X * std::sin(delta));
    load.Xc = single(behind.Y * std::sin(delta) + behind.X * std::cos(delta));
  }
  load.M0 = single(double(LT) * load.Yc);
  return load;
}

// The prime mover's front pivot `t` along the exit tangent, A along it and
// B across it from the steering-path point.
struct PivotOnTangent {
  double x, y;
};
PivotOnTangent pivot_on_tangent(const SegmentFrame& seg, float t, double A, double B) {
  return {double(seg.arc_end_x) + t * seg.sin_E + B * seg.cos_E + A * seg.sin_E,
          double(seg.arc_end_y) + t * seg.cos_E - B * seg.sin_E + A * seg.cos_E};
}

// The distance (dx, dy) between two single-precision points, as
// single(std::hypot(dx, dy)): the square root of the sum of squares, which
// lies within a few last places of double of hypot's, wherever no value
// that near rounds otherwise; elsewhere hypot's own.
float single_distance(double dx, double dy) {
  const double d = std::sqrt(dx * dx + dy * dy);
  const float below = single(d * (1.0 - 1.0e-14)), above = single(d * (1.0 + 1.0e-14));
  return below == above ? below : single(std::hypot(dx, dy));
}

// Heading change of a unit whose pivot travels `travel` at distance rho
// from its turning centre; none in straight running.
double heading_change(double travel, float rho) { return straight(rho) ? 0.0 : -travel / double(rho); }

// Angle between a unit's axis and the motion of the point of its axis that
// lies `ahead` metres in front of its zero-slip point, the unit turning on
// `radius`; none in straight running.
double coupling_drift(double ahead, float radius) {
  return straight(radius) ? 0.0 : std::atan(ahead * (1.0 / radius));
}

// Angle of the point (y, x) for the inside front wheel: +pi on the negative
// x axis whatever the sign of a zero y, and 0 for the point (0, 0).
double wheel_angle(double y, double x) {
  if (y == 0) return x < 0 ? std::numbers::pi : 0.0;
  return std::atan2(y, x);
}

class UnitSolver {
 public:
  UnitSolver(UnitMechanics& m, const Vehicle& v, const Tolerances& tol, StepResult& res)
      : m_(m), v_(v), tol_(tol), res_(res), limit_(std::max(tol.TOL4, 1)) {}

  [[nodiscard]] bool prime_mover(const SegmentFrame& seg, const StepMotion& mo);
  [[nodiscard]] bool trailer(int j);

 private:
  bool stop(int j, int count, float value) {
    res_.status = StepStatus::IterationLimit;
    res_.unit = j + 1;
    res_.count = count;
    res_.value = std::isfinite(value) ? value : 0.0f;
    return false;
  }
  // Keeps the solution unit j accepts, and marks it.
  void accept(int j, float theta, float dth, const TyreqResult& r, const PivotLoad& load, float R_start,
              float R_end) {
    UnitState& u = m_.unit[size_t(j)];
    u.theta = theta;
    u.dtheta = dth;
    u.Y = r.Y;
    u.D_prev = u.D;
    u.D = r.D;
    u.X = load.Xc;
    u.R_start = R_start;
    u.R_end = R_end;
    if (r.outcome == TyreqOutcome::LimitLinear) m_.marks.raise_second('^');
    if (r.outcome == TyreqOutcome::RanAway) {
      m_.marks.raise_second('!');
      if (!m_.runaway_warned[size_t(j)]) {
        m_.runaway_warned[size_t(j)] = true;
        res_.runaway[size_t(j)] = true;
      }
    }
  }

  UnitMechanics& m_;
  const Vehicle& v_;
  const Tolerances& tol_;
  StepResult& res_;
  int limit_;  // outer iterations; at least one, so that there is a solution to accept
};

bool UnitSolver::prime_mover(const SegmentFrame& seg, const StepMotion& mo) {
  UnitState& u = m_.unit[0];
  const UnitConstants& c = m_.constants[0];
  const float LT = v_.unit[0].LT;
  const PivotLoad load = load_from_behind(u, m_.unit[1], LT);
  const double DKPp = m_.DKPp;

  // Radius of the unit and distance of the path-following wheel from the
  // turning centre at the start of the step.
  const float tpsi = m_.tan_psi;
  const float R0 = std::fabs(tpsi) <= kTiny ? SIGNBIG(tpsi, u.D) : single(u.D / double(tpsi) - DKPp);
  const float rho0 = single((DKPp + R0) / m_.cos_psi);
  // Travel of the front point, and the turn of the path's direction.
  const float travel = mo.arc ? single((double(seg.abs_R) - m_.DTp) * mo.step) : mo.step;
  const double path_turn = mo.arc ? double(mo.step) : 0.0;
  const float dth0 = single(heading_change(travel, rho0));
  float psi_e = single(m_.psi + path_turn + dth0);
  if (!all_finite({R0, rho0, dth0, psi_e})) return stop(0, tol_.TOL4 + 1, 0.0f);

  float De = u.D, change = 0, R1 = 0, dth = 0;
  TyreqResult r;
  bool converged = false;
  for (int it = 0; it < limit_ && !converged; ++it) {
    const float T = single(std::tan(psi_e));
    r = TYREQ(T, De, c, load, m_.DKPp, u.Y, tol_);
    if (r.outcome == TyreqOutcome::LimitStop) return stop(0, tol_.TOL4 + 1, change);
    if (r.outcome == TyreqOutcome::LimitLinear) m_.marks.raise_second('~');
    R1 = std::fabs(T) <= kTiny ? SIGNBIG(T, r.D) : single(r.D / double(T) - DKPp);
    const float rho1 = single((DKPp + R1) / std::cos(psi_e));
    De = r.D;
    dth = single((double(dth0) + heading_change(travel, rho1)) * 0.5);
    const float psi_new = single(m_.psi + path_turn + dth);
    const float next_change = std::fabs(psi_new - psi_e);
    psi_e = single((double(psi_new) + psi_e) * 0.5);
    if (!all_finite({r.Y, r.D, R1, rho1, dth, psi_e, next_change})) return stop(0, tol_.TOL4 + 1, change);
    change = next_change;
    converged = change / (std::fabs(double(psi_new)) + kAngleFloor) <= tol_.TOL1;
  }
  if (!converged) {
    m_.marks.first = '*';
    if (change > tol_.TOL1) return stop(0, tol_.TOL4 + 1, change);
  }

  // The new steering angle places the front-axle centre: DT' across the
  // path and DKP' along the front axle from the steering-path point.
  const float psi = psi_e;
  const float sin_psi = std::sin(psi), cos_psi = std::cos(psi);
  const double A = DKPp * sin_psi;
  const double Bx = DKPp * cos_psi + m_.DTp;
  float phi = m_.phi, t = m_.t;
  double Px, Py;
  if (mo.arc) {
    phi = mo.ends_arc ? seg.E : single(double(m_.phi) + mo.step);
    const double cp = std::cos(phi), sp = std::sin(phi);
    Px = double(seg.B) + seg.abs_R - seg.abs_R * cp + Bx * cp + A * sp;
    Py = double(seg.C) + seg.abs_R * sp - Bx * sp + A * cp;
  } else {
    t = single(double(m_.t) + mo.step);
    const PivotOnTangent p = pivot_on_tangent(seg, t, A, Bx);
    Px = p.x;
    Py = p.y;
  }
  // The unit's heading is the path's direction turned by the steering
  // angle it keeps, so that the two cannot part: turning the unit by the
  // last iteration's change while keeping the relaxed angle would leave
  // it a little out of line at every step, and on a tangent that error
  // would hold it crabbing once the steering angle has died away.
  const double path_heading = double(JobState::HALFPI) - double(mo.arc ? phi : seg.E);
  const float theta = single(path_heading + double(psi));
  const float turned = theta - u.theta;
  const float tan_psi = single(std::tan(psi));
  if (!all_finite({theta, single(Px), single(Py), tan_psi})) return stop(0, tol_.TOL4 + 1, change);

  accept(0, theta, turned, r, load, R0, R1);
  m_.psi = psi;
  m_.cos_psi = cos_psi;
  m_.sin_psi = sin_psi;
  m_.tan_psi = tan_psi;
  m_.phi = phi;
  m_.t = t;
  u.Px = single(Px);
  u.Py = single(Py);
  set_coupling(u, LT);
  if (mo.arc && m_.largest.psi <= psi) {
    m_.largest.psi = psi;
    m_.largest.phi = phi;
    m_.largest.inside = single(wheel_angle(De, double(R1) - DKPp));
  }
  return true;
}

bool UnitSolver::trailer(int j) {
  UnitState& u = m_.unit[size_t(j)];
  const UnitState& ahead = m_.unit[size_t(j) - 1];
  const UnitConstants& c = m_.constants[size_t(j)];
  const float LT = v_.unit[size_t(j)].LT;
  const double LT_ahead = v_.unit[size_t(j) - 1].LT;
  const PivotLoad load = load_from_behind(u, m_.unit[size_t(j) + 1], LT);

  // Direction of the coupling point's motion relative to the unit ahead,
  // before and after the step.
  const float beta0 = single(coupling_drift(ahead.D_prev - LT_ahead, ahead.R_start));
  const float beta1 = single(coupling_drift(ahead.D - LT_ahead, ahead.R_end));
  const float dbeta = beta1 - beta0;
  // Angle between this unit's axis and its front pivot's motion before the step.
  const float gamma0 = single(double(u.theta) - ahead.theta + beta0 + ahead.dtheta);
  const float T0 = single(std::tan(gamma0));
  float R_start, rho0;
  if (std::fabs(T0) <= kTiny) {
    R_start = rho0 = SIGNBIG(T0, u.D);
  } else {
    R_start = single(u.D / double(T0));
    rho0 = single(u.D / std::sin(gamma0));
  }
  const float ds = single_distance(double(ahead.Qx) - u.Px, double(ahead.Qy) - u.Py);
  const float dth0 = single(heading_change(ds, rho0));
  float gamma_e = single(double(gamma0) + dth0 - ahead.dtheta + dbeta);
  if (!all_finite({dbeta, gamma0, R_start, rho0, dth0, gamma_e})) return stop(j, tol_.TOL4 + 1, 0.0f);

  float De = u.D, change = 0, R_end = 0, dth = 0;
  TyreqResult r;
  bool converged = false;
  for (int it = 0; it < limit_ && !converged; ++it) {
    const float T = single(std::tan(gamma_e));
    r = TYREQ(T, De, c, load, 0.0f, u.Y, tol_);
    if (r.outcome == TyreqOutcome::LimitStop) return stop(j, tol_.TOL5 + 1, r.trial_D);
    if (r.outcome == TyreqOutcome::LimitLinear) m_.marks.raise_second('~');
    float rho1;
    if (single(std::fabs(T) - double(kTiny)) <= 0) {
      R_end = rho1 = SIGNBIG(T, r.D);
    } else {
      R_end = single(r.D / double(T));
      rho1 = single(r.D / std::sin(gamma_e));
    }
    De = r.D;
    dth = single((double(dth0) + heading_change(ds, rho1)) * 0.5);
    const float gamma_new = single(double(gamma0) + dth - ahead.dtheta + dbeta);
    const float next_change = std::fabs(gamma_new - gamma_e);
    gamma_e = single((double(gamma_new) + gamma_e) * 0.5);
    if (!all_finite({r.Y, r.D, R_end, rho1, dth, gamma_e, next_change})) return stop(j, tol_.TOL4 + 1, change);
    change = next_change;
    converged = change / (std::fabs(double(gamma_new)) + kAngleFloor) < tol_.TOL1;
  }
  if (!converged) {
    m_.marks.first = '*';
    if (change > tol_.TOL1) return stop(j, tol_.TOL4 + 1, change);
  }
  const float theta = single(double(u.theta) + dth);
  if (!std::isfinite(theta)) return stop(j, tol_.TOL4 + 1, change);

  accept(j, theta, dth, r, load, R_start, R_end);
  u.Px = ahead.Qx;
  u.Py = ahead.Qy;
  set_coupling(u, LT);
  return true;
}

// Where straight running on the tangent puts one unit: its front pivot and
// its coupling point.
struct StraightPivots {
  float Px, Py, Qx, Qy;
};

// True when the corners of a unit's outline and its coupling point,
// `along` ahead of its front pivot and `across` to its left, lie less than
// kSettleShift apart in its state `u` and in straight running at `s`
// (heading cosine c, sine sn): how far a drawing of the unit would move.
// Decided as the distance by hypot would decide it: the square of the
// distance settles every case but those within a few last places of the
// bound, which hypot decides; a distance that is no number moves nothing.
bool unit_stays(const UnitState& u, const StraightPivots& s, float c, float sn, const VehicleUnit& unit) {
  constexpr double kBound = kSettleShift * kSettleShift;
  constexpr double kSurelyBelow = kBound * (1.0 - 1.0e-9);
  constexpr double kSurelyAbove = kBound * (1.0 + 1.0e-9);
  // Already running straight there: every point lies where it lies.
  if (u.Px == s.Px && u.Py == s.Py && u.cos_theta == c && u.sin_theta == sn) return true;
  const double wide = std::max(unit.W, unit.TR);
  for (const double along : {double(unit.FO), -double(unit.LR), -double(unit.LT)})
    for (const double across : {wide, -wide}) {
      const double ax = u.Px + along * u.cos_theta - across * u.sin_theta;
      const double ay = u.Py + along * u.sin_theta + across * u.cos_theta;
      const double bx = s.Px + along * c - across * sn;
      const double by = s.Py + along * sn + across * c;
      const double dx = ax - bx, dy = ay - by;
      const double square = dx * dx + dy * dy;
      if (square < kSurelyBelow) continue;
      if (square > kSurelyAbove || std::hypot(dx, dy) >= kSettleShift) return false;
    }
  return true;
}

// Where straight running on the tangent puts every unit, on the tangent's
// heading (cosine c, sine sn) at the distance travelled along it.
struct StraightPlaces {
  float heading, c, sn;
  std::array<StraightPivots, kMaxUnits> at;
};

StraightPlaces straight_places(const UnitMechanics& m, const Vehicle& v, const SegmentFrame& seg) {
  StraightPlaces places;
  // Every unit takes the one heading of the tangent.
  places.heading = m.exit_heading;
  places.c = single(std::cos(places.heading));
  places.sn = single(std::sin(places.heading));
  for (int j = 0; j < m.N; ++j) {
    StraightPivots& s = places.at[size_t(j)];
    if (j == 0) {
      const PivotOnTangent p = pivot_on_tangent(seg, m.t, 0.0, double(m.DKPp) + m.DTp);
      s.Px = single(p.x);
      s.Py = single(p.y);
    } else {
      s.Px = places.at[size_t(j) - 1].Qx;
      s.Py = places.at[size_t(j) - 1].Qy;
    }
    const float LT = v.unit[size_t(j)].LT;
    s.Qx = single(double(s.Px) - double(LT) * places.c);
    s.Qy = single(double(s.Py) - double(LT) * places.sn);
  }
  return places;
}

// The state of straight running at `places`: every unit on the tangent's
// heading, no steering angle, no force, each zero-slip point where straight
// running has it.
void run_straight(UnitMechanics& m, const StraightPlaces& places) {
  m.psi = 0;
  m.cos_psi = 1;
  m.sin_psi = 0;
  m.tan_psi = 0;
  for (int j = 0; j < m.N; ++j) {
    UnitState& u = m.unit[size_t(j)];
    const StraightPivots& s = places.at[size_t(j)];
    u.theta = places.heading;
    u.cos_theta = places.c;
    u.sin_theta = places.sn;
    u.Px = s.Px;
    u.Py = s.Py;
    u.Qx = s.Qx;
    u.Qy = s.Qy;
    u.Y = 0;
    u.X = 0;
    u.D = u.D_prev = m.constants[size_t(j)].effective_length();
    u.dtheta = 0;
    u.R_start = u.R_end = kBig;
  }
}

// Takes up the state of straight running on the tangent when that moves no
// corner of a unit's outline and no coupling point by kSettleShift or more;
// true when it did. The straight places are worked out first and compared;
// the state is changed only when they are taken.
bool settle_straight_if_unseen(UnitMechanics& m, const Vehicle& v, const SegmentFrame& seg) {
  const StraightPlaces places = straight_places(m, v, seg);
  // The last unit first: the units behind are the last to come into line.
  for (int j = m.N - 1; j >= 0; --j)
    if (!unit_stays(m.unit[size_t(j)], places.at[size_t(j)], places.c, places.sn, v.unit[size_t(j)])) return false;
  run_straight(m, places);
  return true;
}

// One step solved in full; sets m.straight.
StepResult solve_step(UnitMechanics& m, const Vehicle& vehicle, const Tolerances& tol, const SegmentFrame& seg,
                      const StepMotion& motion) {
  m.straight = false;
  StepResult res;
  std::array<float, kMaxUnits> heading_before{};
  for (int j = 0; j < m.N; ++j) heading_before[size_t(j)] = m.unit[size_t(j)].theta;
  UnitSolver solver(m, vehicle, tol, res);
  if (!solver.prime_mover(seg, motion)) return res;
  for (int j = 1; j < m.N; ++j) {
    if (!solver.trailer(j)) return res;
  }
  // A tangent step in which no unit turned by more than the solution
  // resolves (its heading unchanged in single precision, or changed by less
  // than the convergence tests tell from none) has run what was left of
  // the turn before down to the last places of the headings, where it can
  // die away no further. When straight running is no further off than a
  // drawing can show, the vehicle runs straight from here.
  bool turned = motion.arc;
  for (int j = 0; j < m.N && !turned; ++j) {
    const UnitState& u = m.unit[size_t(j)];
    turned = u.theta != heading_before[size_t(j)] && std::fabs(double(u.dtheta)) > tol.TOL1 * kAngleFloor;
  }
  if (!turned) m.straight = settle_straight_if_unseen(m, vehicle, seg);
  return res;
}

}  // namespace

void RowMarks::raise_second(char mark) {
  if (mark_weight(mark) > mark_weight(second)) second = mark;
}

SegmentFrame segment_frame(float B, float C, float R, float E) {
  SegmentFrame s;
  s.abs_R = std::fabs(R);
  s.turn = R < 0 ? -1 : 1;
  s.E = E;
  s.cos_E = single(std::cos(E));
  s.sin_E = single(std::sin(E));
  s.B = B;
  s.C = C;
  s.arc_end_x = single(double(B) + s.abs_R - double(s.abs_R) * s.cos_E);
  s.arc_end_y = single(double(C) + double(s.abs_R) * s.sin_E);
  return s;
}

std::vector<CarryOver> UNITSET(UnitMechanics& m, const Vehicle& vehicle, float FRICT, float SIDE,
                               const SegmentFrame& seg, bool full_start) {
  std::vector<CarryOver> carried;
  if (full_start) {
    m.N = std::clamp(vehicle.NUNITS, 1, kMaxUnits);
    for (int j = 0; j < m.N; ++j) {
      m.constants[size_t(j)] = unit_constants(vehicle.unit[size_t(j)], FRICT);
      UnitState s;
      s.D = s.D_prev = m.constants[size_t(j)].effective_length();
      m.unit[size_t(j)] = s;
    }
    m.unit[size_t(m.N)] = UnitState{};
    m.psi = 0;
  } else {
    // Headings relative to the previous segment's exit direction, mirrored
    // when the turn changes direction (each segment frame turns right).
    const int k = seg.turn == m.prev_turn ? 1 : -1;
    m.psi = single(k * double(m.psi));
    for (int j = 0; j < m.N; ++j) {
      UnitState& u = m.unit[size_t(j)];
      u.theta = single(JobState::HALFPI - k * (double(m.exit_heading) - u.theta));
      carried.push_back({j + 1, u.Y, u.D});
      if (seg.abs_R < 30.0f) {
        u.Y = single(k * double(u.Y));
      } else {
        u.Y = 0;
        u.X = 0;
        u.D = m.constants[size_t(j)].Lg;
      }
    }
  }

  const double side = double(seg.turn) * SIDE;
  m.DKPp = single(std::fabs(vehicle.DKP) * side);
  m.DTp = single(std::fabs(vehicle.DT) * side);
  m.cos_psi = single(std::cos(m.psi));
  m.sin_psi = single(std::sin(m.psi));
  m.tan_psi = single(std::tan(m.psi));
  UnitState& first = m.unit[0];
  first.Px = single(double(seg.B) + m.DTp + double(m.DKPp) * m.cos_psi);
  first.Py = single(double(seg.C) + double(m.DKPp) * m.sin_psi);
  for (int j = 0; j < m.N; ++j) {
    UnitState& u = m.unit[size_t(j)];
    if (j > 0) {
      u.Px = m.unit[size_t(j) - 1].Qx;
      u.Py = m.unit[size_t(j) - 1].Qy;
    }
    set_coupling(u, vehicle.unit[size_t(j)].LT);
  }
  m.prev_turn = seg.turn;
  m.exit_heading = single(JobState::HALFPI - double(seg.E));
  m.phi = 0;
  m.t = 0;
  m.largest = LargestSteer{};
  m.marks.clear();
  m.runaway_warned.reset();
  m.straight = m.straight_repeats = false;
  return carried;
}

StepResult solve_units(UnitMechanics& m, const Vehicle& vehicle, const Tolerances& tol, const SegmentFrame& seg,
                       const StepMotion& motion) {
  // A tangent step from straight running, with nothing turning, works out
  // the same steering angle, forces, headings and zero-slip points whatever
  // the distance run (a straight unit turns by no distance): it ends in
  // straight running one step on, unless the tyre mechanics of that state
  // report something. Once one such step has been solved in full and came
  // back to straight running with nothing to report, the others only move
  // the vehicle on.
  if (!motion.arc && m.straight && m.straight_repeats) {
    m.t = single(double(m.t) + motion.step);
    run_straight(m, straight_places(m, vehicle, seg));
    return {};
  }
  const bool from_straight = !motion.arc && m.straight;
  const RowMarks marks_before = m.marks;
  m.marks.clear();
  const StepResult res = solve_step(m, vehicle, tol, seg, motion);
  m.straight_repeats = from_straight && m.straight && res.status == StepStatus::Completed && res.runaway.none() &&
                       m.marks.first == ' ' && m.marks.second == ' ';
  if (m.marks.first == ' ') m.marks.first = marks_before.first;
  m.marks.raise_second(marks_before.second);
  return res;
}

std::array<std::string, 2> iteration_stop_lines(const StepResult& stop) {
  using plotfiles::Line;
  return {Line().a(kIterationLimitExceeded).ia(stop.unit, 5).x(1).ia(stop.count, 5).x(1).str(),
          Line().x(1).fa(stop.value, 15, 6).str()};
}

std::string runaway_warning_line(int unit, int segment) {
  using plotfiles::Line;
  return Line().a(kRunawayWarning).ia(unit, 3).a(kRunawayWarningSegment).ia(segment, 3).a(kRunawayWarningMarked).str();
}

std::string carry_over_line(const CarryOver& c) {
  using plotfiles::Line;
  return Line().a(kCarryOver).ia(c.unit, 1).x(1).fa(c.Y, 15, 5).x(1).fa(c.D, 15, 5).str();
}

}  // namespace engine
