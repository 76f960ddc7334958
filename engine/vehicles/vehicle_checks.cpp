#include "engine/vehicles/vehicle_checks.hpp"

#include "engine/engine.hpp"
#include "engine/records.hpp"

namespace engine {

namespace {

float value(std::span<const float> RPAR, size_t i) { return i < RPAR.size() ? RPAR[i] : 0.0f; }

void report_all(Engine& run, const std::vector<std::string>& messages, std::string_view where, bool& error) {
  for (const std::string& message : messages) {
    run.report(message + std::string(where), Counted::Yes);
    error = true;
  }
}

}  // namespace

std::string negative_body_message(std::string_view field) {
  return " WARNING: PARAMETER " + std::string(field) + " < 0";
}

std::vector<std::string> type_faults(std::span<const float> RPAR) {
  if (const auto refused = refused_unless_whole(value(RPAR, 0))) return {" ERROR: " + refusal_reason(*refused)};
  return vehicle_type_refusals(value(RPAR, 0), value(RPAR, 1), value(RPAR, 2));
}

std::vector<std::string> unit_faults(int u, int units, std::span<const float> RPAR) {
  return vehicle_unit_refusals(u, units, RPAR);
}

std::vector<std::string> unit_warnings(std::span<const float> RPAR) {
  std::vector<std::string> warnings;
  constexpr std::string_view kBody[] = {"FO", "W", "TR", "LR"};
  for (size_t i = 0; i < std::size(kBody); ++i)
    if (value(RPAR, i) < kNegativeZero) warnings.push_back(negative_body_message(kBody[i]));
  return warnings;
}

void CHKTYPE(Engine& run, std::span<const float> RPAR, bool& error, std::string_view where) {
  Vehicle& vehicle = run.job.vehicle;
  vehicle.NUNITS = unit_count(value(RPAR, 0));
  vehicle.DKP = value(RPAR, 1);
  vehicle.DT = value(RPAR, 2);
  report_all(run, type_faults(RPAR), where, error);
}

void CHKUNIT(Engine& run, int u, std::span<const float> RPAR, bool& error, std::string_view where) {
  Vehicle& vehicle = run.job.vehicle;
  const bool clear_on_entry = !error;
  const std::vector<std::string> faults = unit_faults(u, vehicle.NUNITS, RPAR);
  report_all(run, faults, where, error);
  if (!faults.empty() || !clear_on_entry || u < 1 || u > kMaxUnits) return;
  VehicleUnit& unit = vehicle.unit[static_cast<size_t>(u - 1)];
  unit.FO = value(RPAR, 0);
  unit.W = value(RPAR, 1);
  unit.TR = value(RPAR, 2);
  unit.LR = value(RPAR, 3);
  unit.LT = value(RPAR, 4);
  unit.LA = value(RPAR, 5);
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
