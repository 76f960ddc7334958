#pragma once
// The names, positions and definition texts of the vehicle's three
// parameters and of a unit's eighteen. The same names tag the data tree's
// parameter nodes and the unit board's dimension lines.

#include <array>
#include <string_view>

namespace feeditor {

inline constexpr int kVehParamCount = 3;
inline constexpr int kUnitParamCount = 18;

// DKP, DT, MSA by position.
inline constexpr std::array<std::string_view, kVehParamCount> kVehParamNames{"DKP", "DT", "MSA"};
// FO .. MTA by position; the position is also the unit's value index.
inline constexpr std::array<std::string_view, kUnitParamCount> kUnitParamNames{
    "FO", "W", "TR", "LR", "LT", "LA", "DA1", "DA2", "DA3",
    "TS1", "TS2", "TS3", "TS4", "AL1", "AL2", "AL3", "AL4", "MTA"};

// The definition texts (UTF-8), by the same positions.
extern const std::array<std::string_view, kVehParamCount> kVehParamDefinitions;
extern const std::array<std::string_view, kUnitParamCount> kUnitParamDefinitions;

// The position of a name in either table (exact case), or -1.
[[nodiscard]] int VehParamPosition(std::string_view name);
[[nodiscard]] int UnitParamPosition(std::string_view name);

}  // namespace feeditor
