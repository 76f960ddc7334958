/*
 * Holds the definition texts that the parameter definitions sheet prints, each at the position of
 * its name in the name tables, and finds a name's position by scanning either table in order.
 */
#include "frontend/editor/param_table.hpp"

namespace feeditor {

// Kept in the order DKP, DT, MSA of kVehParamNames; each text starts with its name and an '=',
// after which the definitions sheet skips the blanks to find where a wrapped line's indent begins.
const std::array<std::string_view, kVehParamCount> kVehParamDefinitions{
    "DKP  =  Distance between the prime mover centre line and the front axle king pin.",
    "DT   =  Distance between the king pin and the outside edge of the front tyre.",
    "MSA  =  Maximum Steering Angle.",
};

// Kept in the order of kUnitParamNames, FO first and MTA last; adjacent literals join into one
// text, so a long definition stays a single entry.
const std::array<std::string_view, kUnitParamCount> kUnitParamDefinitions{
    "FO   =  Front overhang of vehicle unit, i.e. distance from the front axle (or articulation point) to the "
    "front of the body.",
    "W    =  Half the width of the vehicle unit. See \"The vehicle library\" in Help / Contents.",
    // Ends in a no-break space.
    "Tr   =  Distance from the vehicle centre line to the outside edge of the tyres on the trailing axle group.\xC2\xA0",
    "LR   =  Distance from the front axle (or articulation point) to the rear of the body.",
    "LT   =  Distance from the front axle (or articulation point) to the trailer attachment point. May be given as "
    "zero for the last vehicle unit.",
    "LA   =  Distance from the front axle (or articulation point) to the first (leading) trailing axle of the "
    "vehicle unit.",
    "DA1  =  Distance between the first and second trailing axles (give as zero if only one trailing axle).",
    "DA2  =  Distance between the second and third trailing axles (give as zero if only one or two trailing axles).",
    "DA3  =  Distance between the third and fourth trailing axles (give as zero if only one, two or three trailing "
    "axles).",
    "TS1  =  Total stiffness of tyres used on the first trailing axle in kg/rad.",
    "TS2  =  Total stiffness of tyres used on the second trailing axle in kg/rad (give as zero if only one trailing "
    "axle).",
    "TS3  =  Total stiffness of tyres used on the third trailing axle in kg/rad (give as zero if only one or two "
    "trailing axles).",
    "TS4  =  Total stiffness of tyres used on the fourth trailing axle in kg/rad (give as zero if only one, two or "
    "three trailing axles).",
    "AL1  =  Axle load for the first trailing axle in kg.",
    "AL2  =  Axle load for the second trailing axle in kg (give as zero if only one trailing axle).",
    "AL3  =  Axle load for the third trailing axle in kg (give as zero if only one or two trailing axles).",
    "AL4  =  Axle load for the fourth trailing axle in kg (give as zero if only one, two or three trailing axles).",
    "MTA  =  Maximum trailer angle to avoid jack knifeing.",
};

namespace {
// Compares exactly, case included, and returns the first match: with kUnitParamNames, "DA2" gives
// 7 and "da2" gives -1.
template <std::size_t N>
int position_in(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

// VehParamPosition("MSA") gives 2; a unit name such as "FO" gives -1 here, since each function
// searches only its own table.
int VehParamPosition(std::string_view name) { return position_in(kVehParamNames, name); }
int UnitParamPosition(std::string_view name) { return position_in(kUnitParamNames, name); }

}  // namespace feeditor
