#pragma once
// Moving, copying, inserting and deleting units of the loaded vehicle
// through a one-place clipboard. A unit is recorded by its key ("vu" for a
// unit of the loaded vehicle, "lu" for a unit of a vehicle of the list) and
// taken by position when it is pasted. The first unit of a vehicle is never
// cut, copied or deleted, and no vehicle gets more than 10 units.

#include <string>
#include <string_view>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"

namespace feeditor {

inline constexpr int kMaxVehicleUnits = 10;

inline constexpr std::string_view kClipboardCopy = "copy";
inline constexpr std::string_view kClipboardCopyList = "copy_list";
inline constexpr std::string_view kClipboardCut = "cut";

// The editor's clipboard fields, wherever the editor keeps them.
struct UnitClipboardFields {
  std::string& copiedUnitKey;
  std::string& cutUnitKey;
  std::string& clipboardMode;
};

// The unit number of a unit key (its last two digits); 0 for any other key.
[[nodiscard]] int UnitNumberOfKey(std::string_view key);

// Records a unit for copying: a "vu" or "lu" key of unit 2 or later.
void CopyUnit(std::string_view key, UnitClipboardFields clipboard);
// Records a unit of the loaded vehicle for moving: an 8-character "vu" key
// of unit 2 or later. Nothing moves until the paste.
void CutUnit(std::string_view key, UnitClipboardFields clipboard);

enum class PasteOutcome {
  Nothing,   // nothing happened: the clipboard and the vehicle are as they were
  Emptied,   // nothing was inserted, the clipboard is emptied: show the vehicle again
  Inserted,  // the vehicle changed and the clipboard is emptied: show it again
};

// Inserts the recorded unit behind the unit of `key` (a "vu" key) of the
// loaded vehicle, or moves the cut unit there. A copied unit of a list
// vehicle carries the type it has in that vehicle. A unit that no longer
// exists at the recorded position, a target outside the vehicle, or a
// vehicle of 10 units inserts nothing. Sets the vehicle's changed flag when
// it inserts.
PasteOutcome PasteUnit(std::string_view key, fecore::VehicleObject& loaded, const fecore::VehicleListObject& working,
                       UnitClipboardFields clipboard);

// Deletes the unit of a "vu" key (unit 2 or later) of the loaded vehicle
// after the user confirmed it; true when deleted (the vehicle is then marked
// changed). The clipboard is not touched.
bool DeleteUnit(std::string_view key, fecore::VehicleObject& loaded, fecore::MessageUi& ui);

}  // namespace feeditor
