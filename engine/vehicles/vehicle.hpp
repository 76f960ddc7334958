#pragma once
// The design vehicle the engine simulates: a rigid vehicle, or a prime mover
// with trailers, up to eleven units, each with up to four trailing axles.
// Lengths are metres; the fields keep the names of the vehicle records.

#include <array>
#include <string>

namespace engine {

inline constexpr int kMaxUnits = 11;
inline constexpr int kMaxTrailingAxles = 4;

// One unit, with the seventeen values of its VEHICLE/UNIT record in order.
struct VehicleUnit {
  float FO = 0;   // front axle (or articulation point) to the front of the body
  float W = 0;    // half the width of the unit
  float TR = 0;   // centre line to the outside edge of the tyres of the trailing axle group
  float LR = 0;   // front axle (or articulation point) to the rear of the body
  float LT = 0;   // front axle (or articulation point) to the trailer attachment point
  float LA = 0;   // front axle (or articulation point) to the first trailing axle
  std::array<float, 3> DA{};  // spacings between trailing axles 1-2, 2-3, 3-4 (0 when absent)
  std::array<float, 4> TS{};  // total tyre stiffness of trailing axles 1 to 4
  std::array<float, 4> AL{};  // load of trailing axles 1 to 4

  // Number of trailing axles: 1 + the leading spacings of 0.01 or more
  // (counting stops at the first smaller one).
  [[nodiscard]] int NTRAX() const {
    int n = 1;
    for (const float d : DA) {
      if (d < 0.01f) break;
      ++n;
    }
    return n;
  }
};

// The vehicle fields of the job state.
struct Vehicle {
  int NUNITS = 0;        // 1 to 11 once a type has been accepted
  float DKP = 0;         // prime mover centre line to the front-axle king pin
  float DT = 0;          // king pin to the outside edge of the front tyre
  std::string VIDENT;    // identification, up to 68 characters
  bool VEHOK = false;    // a complete vehicle is current
  bool TYPEOK = false;   // VEHICLE/TYPE accepted, units being defined
  int UNITNO = 0;        // units accepted so far
  float VEHLEN = 0;      // 1 + sum of LT over all units but the last + LR of the last
  std::array<VehicleUnit, kMaxUnits> unit{};  // unit[0] is unit 1
};

}  // namespace engine
