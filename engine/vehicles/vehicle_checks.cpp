#include "engine/vehicles/vehicle_checks.hpp"

#include "engine/engine.hpp"
#include "engine/records.hpp"

namespace engine {

namespace {

constexpr float kSmallest = 0.01f;
constexpr float kLongest = 30.0f;

float value(std::span<const float> RPAR, size_t i) { return i < RPAR.size() ? RPAR[i] : 0.0f; }

void fail(Engine& run, std::string_view message, bool& error) {
  run.report(message, Counted::Yes);
  error = true;
}

}  // namespace

std::string axle_spacing_message(int k) {
  return " ERROR: AXLE SPACING " + std::to_string(k) + " > 30";
}
std::string tyre_stiffness_message(int i) {
  return " ERROR: TYRE STIFFNESS " + std::to_string(i) + " <= 0";
}
std::string axle_load_message(int i) { return " ERROR: AXLE LOAD " + std::to_string(i) + " <= 0"; }

void CHKTYPE(Engine& run, std::span<const float> RPAR, bool& error) {
  Vehicle& vehicle = run.job.vehicle;
  // Rounded halves away from zero, so 0.5 gives 1 and 11.5 gives 12; the
  // range is judged before the conversion so a huge value cannot overflow.
  const float units = value(RPAR, 0);
  if (units >= 0.5f && units < 11.5f) {
    vehicle.NUNITS = round_half_away(units);
  } else {
    vehicle.NUNITS = 0;
    fail(run, kInvalidUnitCount, error);
  }
  vehicle.DKP = value(RPAR, 1);
  vehicle.DT = value(RPAR, 2);
  if (vehicle.DKP < kNegativeZero) fail(run, kNegativeDKP, error);
  if (vehicle.DT < kNegativeZero) fail(run, kNegativeDT, error);
}

void CHKUNIT(Engine& run, int u, std::span<const float> RPAR, bool& error) {
  Vehicle& vehicle = run.job.vehicle;
  const bool clear_on_entry = !error;
  bool failed = false;
  auto check = [&](bool bad, std::string_view message) {
    if (bad) {
      run.report(message, Counted::Yes);
      failed = true;
    }
  };

  const float LT = value(RPAR, 4);
  const float LA = value(RPAR, 5);
  if (u != vehicle.NUNITS) check(LT < kSmallest || LT > kLongest, kBadLT);
  check(LA < kSmallest || LA > kLongest, kBadLA);

  int axles = 1;
  for (int k = 1; k <= 3; ++k) {
    const float spacing = value(RPAR, static_cast<size_t>(5 + k));
    check(spacing > kLongest, axle_spacing_message(k));
    if (spacing < kSmallest) break;
    ++axles;
  }
  for (int i = 1; i <= axles; ++i) {
    check(value(RPAR, static_cast<size_t>(8 + i)) < kSmallest, tyre_stiffness_message(i));
    check(value(RPAR, static_cast<size_t>(12 + i)) < kSmallest, axle_load_message(i));
  }

  if (failed) error = true;
  if (failed || !clear_on_entry || u < 1 || u > kMaxUnits) return;
  VehicleUnit& unit = vehicle.unit[static_cast<size_t>(u - 1)];
  unit.FO = value(RPAR, 0);
  unit.W = value(RPAR, 1);
  unit.TR = value(RPAR, 2);
  unit.LR = value(RPAR, 3);
  unit.LT = LT;
  unit.LA = LA;
  for (size_t k = 0; k < 3; ++k) unit.DA[k] = value(RPAR, 6 + k);
  for (size_t i = 0; i < 4; ++i) {
    unit.TS[i] = value(RPAR, 9 + i);
    unit.AL[i] = value(RPAR, 13 + i);
  }
}

float vehicle_length(const Vehicle& vehicle) {
  const int n = vehicle.NUNITS;
  if (n < 1 || n > kMaxUnits) return 1.0f;
  float length = 1.0f;
  for (int u = 1; u < n; ++u) length += vehicle.unit[static_cast<size_t>(u - 1)].LT;
  return length + vehicle.unit[static_cast<size_t>(n - 1)].LR;
}

}  // namespace engine
