#include "plotlib/core/device_family.hpp"

#include <array>
#include <string>
#include <utility>

namespace plotlib {

namespace {

// The name filled with blanks or cut to five characters.
std::string five(std::string_view name) {
  std::string out(name.substr(0, 5));
  out.resize(5, ' ');
  return out;
}

}  // namespace

DeviceFamily device_family(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, DeviceFamily>, 9> kNames = {{
      {"HP   ", DeviceFamily::Hp},
      {"ALPHA", DeviceFamily::Alpha},
      {"T4663", DeviceFamily::T4663},
      {"HI   ", DeviceFamily::Hi},
      {"DOGS ", DeviceFamily::Dogs},
      {"DXF  ", DeviceFamily::Dxf},
      {"PSCRI", DeviceFamily::PostScript},
      {"GKS  ", DeviceFamily::Screen},
      {"XVIEW", DeviceFamily::Xview},
  }};
  const std::string key = five(name);
  for (const auto& [n, family] : kNames)
    if (key == n) return family;
  return DeviceFamily::Tektronix;
}

bool hp_like(DeviceFamily family) {
  return family == DeviceFamily::Hp || family == DeviceFamily::Alpha || family == DeviceFamily::T4663 ||
         family == DeviceFamily::Hi;
}

bool library_clips_lines(std::string_view name) {
  static constexpr std::array<std::string_view, 10> kClipped = {"ALPHA", "HI   ", "T4010", "T4014", "T4016",
                                                                "DOGS ", "DXF  ", "PSCRI", "GKS  ", "XVIEW"};
  const std::string key = five(name);
  for (const auto n : kClipped)
    if (key == n) return true;
  return false;
}

}  // namespace plotlib
