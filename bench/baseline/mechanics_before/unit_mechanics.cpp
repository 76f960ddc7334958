// The engine of before (bench/baseline/engine_before.hpp): engine/mechanics/unit_mechanics.cpp
// as it stood at e744e57, unchanged below this comment.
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

// The force of the unit behind, as it left it at the end of the previous
// step, turned into this unit's axes, with its moment about the front pivot.
PivotLoad load_from_behind(const UnitState& u, const UnitState& behind, float LT) {
  const double delta = double(behind.theta) - u.theta;
  PivotLoad load;
  load.Yc = single(behind.Y * std::cos(delta) - behind.X * std::sin(delta));
  load.Xc = single(behind.Y * std::sin(delta) + behind.X * std::cos(delta));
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
  const double A = DKPp * std::sin(psi);
  const double Bx = DKPp * std::cos(psi) + m_.DTp;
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
  const float theta = single(double(u.theta) + dth);
  const float tan_psi = single(std::tan(psi));
  if (!all_finite({theta, single(Px), single(Py), tan_psi})) return stop(0, tol_.TOL4 + 1, change);

  accept(0, theta, dth, r, load, R0, R1);
  m_.psi = psi;
  m_.cos_psi = single(std::cos(psi));
  m_.sin_psi = single(std::sin(psi));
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
  const float ds = single(std::hypot(double(ahead.Qx) - u.Px, double(ahead.Qy) - u.Py));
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

// The vehicle in the state of straight running on the tangent: every unit
// on the tangent's heading, no steering angle, no force, each zero-slip
// point where straight running has it.
void settle_straight(UnitMechanics& m, const Vehicle& v, const SegmentFrame& seg) {
  m.psi = 0;
  m.cos_psi = 1;
  m.sin_psi = 0;
  m.tan_psi = 0;
  for (int j = 0; j < m.N; ++j) {
    UnitState& u = m.unit[size_t(j)];
    u.theta = m.exit_heading;
    u.Y = 0;
    u.X = 0;
    u.D = u.D_prev = m.constants[size_t(j)].effective_length();
    u.dtheta = 0;
    u.R_start = u.R_end = kBig;
    if (j == 0) {
      const PivotOnTangent p = pivot_on_tangent(seg, m.t, 0.0, double(m.DKPp) + m.DTp);
      u.Px = single(p.x);
      u.Py = single(p.y);
    } else {
      u.Px = m.unit[size_t(j) - 1].Qx;
      u.Py = m.unit[size_t(j) - 1].Qy;
    }
    set_coupling(u, v.unit[size_t(j)].LT);
  }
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
  return carried;
}

StepResult solve_units(UnitMechanics& m, const Vehicle& vehicle, const Tolerances& tol, const SegmentFrame& seg,
                       const StepMotion& motion) {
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
  // than the convergence tests tell from none) ends what was left of the
  // turn before: a steering angle of 1E-13 rad and units out of line by a
  // few last places of their headings, which could no longer die away as
  // the motion does, only hold the units in a crabwise run whose zero-slip
  // distances grow without end. The vehicle runs straight from here.
  bool turned = motion.arc;
  for (int j = 0; j < m.N && !turned; ++j) {
    const UnitState& u = m.unit[size_t(j)];
    turned = u.theta != heading_before[size_t(j)] && std::fabs(double(u.dtheta)) > tol.TOL1 * kAngleFloor;
  }
  if (!turned) settle_straight(m, vehicle, seg);
  return res;
}

std::array<std::string, 2> iteration_stop_lines(const StepResult& stop) {
  using plotfiles::Line;
  return {Line().a(kIterationLimitExceeded).i(stop.unit, 5).x(1).i(stop.count, 5).x(1).str(),
          Line().x(1).f(stop.value, 15, 6).str()};
}

std::string runaway_warning_line(int unit, int segment) {
  using plotfiles::Line;
  return Line().a(kRunawayWarning).i(unit, 3).a(kRunawayWarningSegment).i(segment, 3).a(kRunawayWarningMarked).str();
}

std::string carry_over_line(const CarryOver& c) {
  using plotfiles::Line;
  return Line().a(kCarryOver).i(c.unit, 1).x(1).f(c.Y, 15, 5).x(1).f(c.D, 15, 5).str();
}

}  // namespace engine
