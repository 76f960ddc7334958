#pragma once
// The bounds every vehicle must keep for the engine to take it, whether it
// comes from a library or is typed in place: plain checks over the three
// values of VEHICLE/TYPE and the seventeen of each VEHICLE/UNIT. The engine
// reports what they find; the vehicle editor checks a vehicle with them
// before it saves it, so that it never writes one the engine refuses.

#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rules/numbers.hpp"
#include "engine/vehicles/vehicle.hpp"

namespace engine {

// LT (of every unit but the last), LA, a spacing that counts, a tyre
// stiffness and an axle load must reach this; a length and a spacing may not
// pass the longest.
inline constexpr float kLeastVehicleValue = 0.01f;
inline constexpr float kLongestVehicleLength = 30.0f;

inline constexpr std::string_view kInvalidUnitCount = " ERROR: INVALID NUMBER OF VEHICLE UNITS";
inline constexpr std::string_view kNegativeDKP = " ERROR: PARAMETER DKP < 0";
inline constexpr std::string_view kNegativeDT = " ERROR: PARAMETER DT < 0";
inline constexpr std::string_view kBadLT = " ERROR: PARAMETER LT <= 0 OR > 30";
inline constexpr std::string_view kBadLA = " ERROR: PARAMETER LA <= 0 OR > 30";
// " ERROR: AXLE SPACING k > 30", " ERROR: TYRE STIFFNESS i <= 0",
// " ERROR: AXLE LOAD i <= 0".
[[nodiscard]] inline std::string axle_spacing_message(int k) {
  return " ERROR: AXLE SPACING " + std::to_string(k) + " > 30";
}
[[nodiscard]] inline std::string tyre_stiffness_message(int i) {
  return " ERROR: TYRE STIFFNESS " + std::to_string(i) + " <= 0";
}
[[nodiscard]] inline std::string axle_load_message(int i) {
  return " ERROR: AXLE LOAD " + std::to_string(i) + " <= 0";
}

// The number of units a VEHICLE/TYPE value gives: rounded halves away from
// zero, so 0.5 gives 1 and 11.5 gives 12; 0 when it is out of range (judged
// before the conversion, so that a huge value cannot overflow).
[[nodiscard]] inline int unit_count(float units) {
  return units >= 0.5f && units < 11.5f ? static_cast<int>(std::round(units)) : 0;
}

// What the engine refuses in the values of VEHICLE/TYPE (units, DKP, DT), as
// the messages it reports, in order.
[[nodiscard]] inline std::vector<std::string> vehicle_type_refusals(float units, float DKP, float DT) {
  std::vector<std::string> refused;
  if (unit_count(units) == 0) refused.emplace_back(kInvalidUnitCount);
  if (DKP < kNegativeZero) refused.emplace_back(kNegativeDKP);
  if (DT < kNegativeZero) refused.emplace_back(kNegativeDT);
  return refused;
}

// What the engine refuses in the seventeen values of VEHICLE/UNIT (FO, W,
// TR, LR, LT, LA, three spacings, four tyre stiffnesses, four axle loads) of
// unit `u` (1-based) of a vehicle of `units` units, as the messages it
// reports, in order. Missing values count as 0.
[[nodiscard]] inline std::vector<std::string> vehicle_unit_refusals(int u, int units, std::span<const float> RPAR) {
  const auto value = [&](std::size_t i) { return i < RPAR.size() ? RPAR[i] : 0.0f; };
  std::vector<std::string> refused;
  const auto check = [&](bool bad, std::string message) {
    if (bad) refused.push_back(std::move(message));
  };
  const float LT = value(4);
  const float LA = value(5);
  // The last unit pulls nothing: its LT is not used.
  if (u != units) check(LT < kLeastVehicleValue || LT > kLongestVehicleLength, std::string(kBadLT));
  check(LA < kLeastVehicleValue || LA > kLongestVehicleLength, std::string(kBadLA));

  int axles = 1;
  for (int k = 1; k <= 3; ++k) {
    const float spacing = value(static_cast<std::size_t>(5 + k));
    check(spacing > kLongestVehicleLength, axle_spacing_message(k));
    if (spacing < kLeastVehicleValue) break;
    ++axles;
  }
  for (int i = 1; i <= axles; ++i) {
    check(value(static_cast<std::size_t>(8 + i)) < kLeastVehicleValue, tyre_stiffness_message(i));
    check(value(static_cast<std::size_t>(12 + i)) < kLeastVehicleValue, axle_load_message(i));
  }
  return refused;
}

}  // namespace engine
