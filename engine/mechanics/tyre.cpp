#include "engine/mechanics/tyre.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

double TYRECURVE(double u) {
  if (u >= 3.0) return 1.0;
  if (u <= -3.0) return -1.0;
  return u - u * std::fabs(u) / 3.0 + u * u * u / 27.0;
}

float SIGNBIG(double a, double b) {
  float big = kBig;
  if (a < 0) big = -big;
  if (b < 0) big = -big;
  return big;
}

UnitConstants unit_constants(const VehicleUnit& unit, float mu) {
  UnitConstants c;
  c.K = unit.NTRAX();
  c.a[0] = unit.LA;
  for (std::size_t k = 1; k < 4; ++k) c.a[k] = c.a[k - 1] + unit.DA[k - 1];
  const auto axles = static_cast<std::size_t>(std::max(c.K, 0));
  for (std::size_t k = 0; k < axles; ++k) {
    c.Fmax[k] = mu * unit.AL[k];
    c.C[k] = unit.TS[k] / c.Fmax[k];
  }
  if (c.K >= 2 && c.K <= 4) {
    double s1 = 0, s2 = 0;
    for (std::size_t k = 0; k < axles; ++k) {
      s1 += double(unit.TS[k]) * c.a[k];
      s2 += double(unit.TS[k]) * c.a[k] * c.a[k];
    }
    c.S1 = float(s1);
    c.S2 = float(s2);
  } else {
    // One axle: the effective length S2/S1 is a2, the axle itself.
    c.S1 = float(double(c.a[0]) * unit.TS[0]);
    c.S2 = float(double(c.a[1]) * c.a[0] * unit.TS[0]);
  }
  double spread = 0;
  for (std::size_t k = 0; k + 1 < axles; ++k) spread += unit.DA[k];
  c.Lg = float(c.a[0] + spread / 2.0);
  return c;
}

namespace {

// Net lateral force Y and moment M about the front pivot of the tyre forces
// and the load from behind, with the two slips that decide whether the
// linear law may be used.
struct Balance {
  float Y = 0;
  float M = 0;
  float slip_a = 0;
  float slip_b = 0;
};

class AxleGroup {
 public:
  AxleGroup(const UnitConstants& unit, float R) : unit_(unit), R_(R) {}
  // Normalised slip of axle k when the zero-slip point lies `lever` ahead of
  // it; none in straight running.
  [[nodiscard]] float slip(std::size_t k, double lever) const {
    return straight(R_) ? 0.0f : single(unit_.C[k] * std::atan(lever / R_));
  }
  [[nodiscard]] float force(std::size_t k, float u) const { return single(unit_.Fmax[k] * TYRECURVE(u)); }

 private:
  const UnitConstants& unit_;
  float R_;
};

// Axles ahead of the zero-slip point push one way, those behind it the other.
Balance balance(const UnitConstants& c, const PivotLoad& load, float D_single, float R) {
  const AxleGroup g(c, R);
  const double D = D_single;
  const std::array<double, 4> a{c.a[0], c.a[1], c.a[2], c.a[3]};
  Balance b;
  switch (c.K) {
    case 2: {
      const float u1 = g.slip(0, D - a[0]), u2 = g.slip(1, a[1] - D);
      const float F1 = g.force(0, u1), F2 = g.force(1, u2);
      b.Y = single(double(F1) + load.Yc - F2);
      b.M = single(a[0] * F1 - a[1] * F2 + load.M0);
      b.slip_a = u1;
      b.slip_b = u2;
      break;
    }
    case 3: {
      const float u1 = g.slip(0, D - a[0]), u2 = g.slip(1, D - a[1]), u3 = g.slip(2, a[2] - D);
      const float F1 = g.force(0, u1), F2 = g.force(1, u2), F3 = g.force(2, u3);
      b.Y = single(double(F1) + F2 + load.Yc - F3);
      b.M = single(a[0] * F1 + a[1] * F2 - a[2] * F3 + load.M0);
      b.slip_a = u1;
      b.slip_b = u3;
      break;
    }
    case 4: {
      const float u1 = g.slip(0, D - a[0]), u2 = g.slip(1, D - a[1]);
      const float u3 = g.slip(2, a[2] - D), u4 = g.slip(3, a[3] - D);
      const float F1 = g.force(0, u1), F2 = g.force(1, u2), F3 = g.force(2, u3), F4 = g.force(3, u4);
      b.Y = single(double(F1) + F2 + load.Yc - F3 - F4);
      b.M = single(a[0] * F1 + a[1] * F2 - a[2] * F3 - a[3] * F4 + load.M0);
      b.slip_a = u1;
      b.slip_b = u4;
      break;
    }
    default: {
      const float u1 = g.slip(0, a[1] - D);
      const float F1 = g.force(0, u1);
      b.Y = single(double(load.Yc) - F1);
      b.M = single(load.M0 - a[1] * F1);
      b.slip_a = u1;
      b.slip_b = kTiny;
      break;
    }
  }
  return b;
}

float sign_of(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

TyreqResult TYREQ(float T, float D_in, const UnitConstants& c, const PivotLoad& load, float DKPp, float Y_now,
                  const Tolerances& tol) {
  const float flag = single(std::fabs(double(T)) - kTiny);

  // Zero-slip distance of the linear tyre law, closed form:
  // D = S2 / (S1 + M0/T), plus DKP' * M0 / (S1 + M0/T) for the prime mover.
  // With no angle (|T| at most TINY) a moment from behind turns the unit
  // about its pivot (D practically 0), while without one nothing turns it:
  // the zero-slip point stays where straight running has it, S2/S1.
  const auto linear_law = [&]() -> float {
    float G = std::fabs(load.M0) <= kTiny ? c.S1 : SIGNBIG(T, load.M0);
    if (flag > 0) G = single(double(load.M0) / T + c.S1);
    if (flag > 0 && std::fabs(G) <= kTiny) return SIGNBIG(G, c.S2);
    return single(double(c.S2) / G + double(DKPp) * load.M0 / G);
  };

  float D = D_in;
  int count = 0;
  bool final = false;
  TyreqOutcome final_outcome = TyreqOutcome::LinearLaw;
  float Dp = 0, Yp = 0, Mp = 0;
  for (;;) {
    const float h = single(std::fabs((double(D) - c.Lg) * tol.TOL2) + 0.05);
    const float R = flag <= 0 ? SIGNBIG(T, D) : single(double(D) / T - DKPp);
    if (c.K < 2 || c.K > 4) {
      // Nothing to balance: the single axle rolls without slip.
      if (std::fabs(load.Yc) <= 1.0e-5f) {
        const float at_axle = c.effective_length();
        return {at_axle, 0.0f, count, TyreqOutcome::NoLoad, at_axle};
      }
    }
    const Balance b = balance(c, load, D, R);
    if (final) return {D, b.Y, count, final_outcome, D};

    if (std::fabs(b.slip_a) <= tol.TOL3 && std::fabs(b.slip_b) <= tol.TOL3) {
      // Evaluate the forces once more at the closed-form distance.
      D = linear_law();
      final = true;
      final_outcome = TyreqOutcome::LinearLaw;
      continue;
    }
    if (std::fabs(b.M) <= kTiny) return {D, b.Y, count, TyreqOutcome::MomentZero, D};

    if (count > 0 && (b.M < 0) != (Mp < 0)) {
      const float Ds = single(Dp - double(Mp) * (double(D) - Dp) / (double(b.M) - Mp));
      const float Ys = single(Yp + (double(b.Y) - Yp) * (double(Ds) - Dp) / (double(D) - Dp));
      return {Ds, Ys, count, TyreqOutcome::Interpolated, D};
    }
    const float step = -h * sign_of(b.M) * sign_of(T);
    Dp = D;
    Yp = b.Y;
    Mp = b.M;
    D = single(double(D) + step);
    if (std::fabs(D) >= tol.TOL6 && std::fabs(D) > std::fabs(Dp)) {
      final = true;
      final_outcome = TyreqOutcome::RanAway;
      continue;
    }
    ++count;
    if (count > tol.TOL5) {
      if (!tol.TOL7) return {D_in, Y_now, count, TyreqOutcome::LimitStop, D};
      D = linear_law();
      final = true;
      final_outcome = TyreqOutcome::LimitLinear;
    }
  }
}

}  // namespace engine
