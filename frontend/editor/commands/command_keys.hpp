/*
 * Defines one string constant per command, so the senders and the dispatcher share a single
 * spelling. Most values are upper-case with underscores, and the tree node keys use mixed case.
 * Because matching is exact, a sender that still uses an old text no longer matches after a value
 * changes.
 */
#pragma once
// The command keys that menus, toolbars, trees, the unit selector and the
// unit board send to the editor's dispatcher (compared case-sensitively).

#include <string_view>

namespace feeditor::cmdkey {

inline constexpr std::string_view kHelpContents = "MNUHELP_CONTENTS";
inline constexpr std::string_view kHelpAbout = "MNUHELP_ABOUT";
// The vehicle list, vehicle data and vehicle view each have a toolbar key and a separate menu key.
// Each pair is two distinct strings, and each string has to be handled.
inline constexpr std::string_view kToolbarVehicleList = "TLB_VLIST";
inline constexpr std::string_view kMenuVehicleList = "MNUVIEW_VLIST";
// The collapse and expand keys extend the toolbar vehicle-list key, but they are separate keys,
// not the same string.
inline constexpr std::string_view kCollapse = "TLB_VLIST_COLLAPSE";
inline constexpr std::string_view kExpand = "TLB_VLIST_EXPAND";
inline constexpr std::string_view kToolbarVehicleData = "TLB_ULIST";
inline constexpr std::string_view kMenuVehicleData = "MNUVIEW_VDATA";
inline constexpr std::string_view kToolbarVehicleView = "TLB_VIEW";
inline constexpr std::string_view kMenuVehicleView = "MNUVIEW_VEHICLE";
inline constexpr std::string_view kFormatUnitView = "MNUOPTIONS_UNITVIEW";
inline constexpr std::string_view kFormatVehicleView = "MNUOPTIONS_VEHVIEW";
// The vehicle list keys share one prefix, and the unit editing keys that follow share another.
inline constexpr std::string_view kLoadVehicle = "MNUVEHLIST_LOAD";
inline constexpr std::string_view kCopyVehicle = "MNUVEHLIST_COPY";
inline constexpr std::string_view kDeleteVehicle = "MNUVEHLIST_DELETE";
inline constexpr std::string_view kRenameVehicle = "MNUVEHLIST_RENAME";
inline constexpr std::string_view kImportVehicle = "MNUVEHLIST_IMPORT";
inline constexpr std::string_view kExportVehicle = "MNUVEHLIST_EXPORT";
inline constexpr std::string_view kCutUnit = "MNUVEHICLE_CUT";
inline constexpr std::string_view kCopyUnit = "MNUVEHICLE_COPY";
inline constexpr std::string_view kPasteUnit = "MNUVEHICLE_PASTE";
inline constexpr std::string_view kDeleteUnit = "MNUVEHICLE_DELETE";
inline constexpr std::string_view kSaveVehicle = "MNUVEHICLE_SAVE";
inline constexpr std::string_view kSaveVehicleAs = "MNUVEHICLE_SAVEAS";
// The print keys are separate for the vehicle drawing and for the drawing and data of one unit or
// of all units.
inline constexpr std::string_view kPrintVehicleDrawing = "MNUPRINT_VEH_DWG";
inline constexpr std::string_view kPrintAllUnitsDrawings = "MNUPRINT_ALLUNITS_DWG";
inline constexpr std::string_view kPrintAllUnitsData = "MNUPRINT_ALLUNITS_DATA";
inline constexpr std::string_view kPrintUnitDrawing = "MNUPRINT_UNIT_DWG";
inline constexpr std::string_view kPrintUnitData = "MNUPRINT_UNIT_DATA";
inline constexpr std::string_view kPrintParamDefinitions = "MNUPRINT_PARAMDEF";
inline constexpr std::string_view kPrintUnitCaption = "CHANGECAPTION_PRINTUNIT";
// These node keys keep mixed case, so senders must spell them exactly as written.
inline constexpr std::string_view kVehicleListVehicleNode = "VL_VehicleNode";
inline constexpr std::string_view kVehicleListUnitNode = "VL_UnitNode";
inline constexpr std::string_view kLoadedUnitNode = "Vehi_UnitNode";
inline constexpr std::string_view kVehicleDataClick = "VehiUnit_TV";
// Written in upper case like the menu keys, although it names no menu item.
inline constexpr std::string_view kGetLoadedVehicle = "GETLOADEDVEHICLE";

}  // namespace feeditor::cmdkey
