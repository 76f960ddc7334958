#include "plotlib/core/device_family.hpp"

#include <array>
#include <string>

#include "plotlib/devices/dogs_writer.hpp"
#include "plotlib/devices/dxf_writer.hpp"
#include "plotlib/devices/hpgl_writer.hpp"
#include "plotlib/devices/null_writer.hpp"
#include "plotlib/devices/postscript_writer.hpp"
#include "plotlib/devices/screen_writer.hpp"
#include "plotlib/devices/tektronix_writer.hpp"

namespace plotlib {

namespace {

template <class Writer, auto... Args>
std::unique_ptr<DeviceWriter> make_writer() {
  return std::make_unique<Writer>(Args...);
}

struct FamilyEntry {
  std::string_view name;
  FamilyChoice choice;
  std::unique_ptr<DeviceWriter> (*make)();
};

// The family table: each family name with its family and its writer.
constexpr std::array<FamilyEntry, 12> kFamilies = {{
    {"HP   ", {DeviceFamily::Hp}, make_writer<HpglWriter, DeviceFamily::Hp>},
    {"ALPHA", {DeviceFamily::Alpha}, make_writer<HpglWriter, DeviceFamily::Alpha>},
    {"T4663", {DeviceFamily::T4663}, make_writer<HpglWriter, DeviceFamily::T4663>},
    {"HI   ", {DeviceFamily::Hi}, make_writer<HpglWriter, DeviceFamily::Hi>},
    {"DOGS ", {DeviceFamily::Dogs}, make_writer<DogsWriter>},
    {"DXF  ", {DeviceFamily::Dxf}, make_writer<DxfWriter>},
    {"PSCRI", {DeviceFamily::PostScript}, make_writer<PostScriptWriter>},
    {"GKS  ", {DeviceFamily::Screen}, make_writer<ScreenWriter>},
    {"XVIEW", {DeviceFamily::Xview}, make_writer<NullWriter>},
    {"T4010", {DeviceFamily::Tektronix, TerminalModel::T4010}, make_writer<TektronixWriter, TerminalModel::T4010>},
    {"T4014", {DeviceFamily::Tektronix, TerminalModel::T4014}, make_writer<TektronixWriter, TerminalModel::T4014>},
    {"T4016", {DeviceFamily::Tektronix, TerminalModel::T4016}, make_writer<TektronixWriter, TerminalModel::T4016>},
}};

// Any name the table does not know.
constexpr FamilyEntry kOtherTerminal = {"", {DeviceFamily::Tektronix, TerminalModel::Other},
                                        make_writer<TektronixWriter, TerminalModel::Other>};

const FamilyEntry& entry_of(std::string_view name) {
  std::string key(name.substr(0, 5));
  key.resize(5, ' ');
  for (const FamilyEntry& e : kFamilies)
    if (e.name == key) return e;
  return kOtherTerminal;
}

}  // namespace

FamilyChoice choose_family(std::string_view name) { return entry_of(name).choice; }

DeviceFamily device_family(std::string_view name) { return choose_family(name).family; }

std::unique_ptr<DeviceWriter> make_device_writer(const FamilyChoice& choice) {
  for (const FamilyEntry& e : kFamilies)
    if (e.choice == choice) return e.make();
  return kOtherTerminal.make();
}

}  // namespace plotlib
