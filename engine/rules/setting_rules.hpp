#pragma once
// The bounds the engine's setting commands keep: plain checks over the
// numbers of SCALE, PLOTTER/SIZE and STATIONERY, and the layer name of
// PLOT/FILE. The engine refuses what they find (and reads no layer past its
// length); the front end's job dialogs refuse the same at entry, so that no
// job they write loses a setting to them.

#include <cstddef>

namespace engine {

// The bytes of a CAD layer name PLOT/FILE takes after the file's name.
inline constexpr std::size_t kLongestLayerName = 48;

// The smallest scale (1:N) the engine draws at.
inline constexpr float kLeastScale = 0.01f;
// A plotter size (mm) must lie above this.
inline constexpr float kLeastPlotterSize = 0.01f;

// SCALE takes the least scale itself, STATIONERY only what lies above it.
[[nodiscard]] constexpr bool valid_scale(float scale) { return scale >= kLeastScale; }
[[nodiscard]] constexpr bool valid_stationery_scale(float scale) { return scale > kLeastScale; }

[[nodiscard]] constexpr bool valid_plotter_size(float millimetres) { return millimetres > kLeastPlotterSize; }

// A drawing area of a stationery (mm); a negative zero is no size either.
[[nodiscard]] constexpr bool valid_sheet_size(float millimetres) { return millimetres > 0.0f; }

}  // namespace engine
