/*
 * Holds the constant tables that describe the driver's dialogs and menus, looked up by numeric id.
 * Each DialogSpec pairs an id, a title and a button id with its table of FieldSpec entries; each
 * menu is a table of MenuEntry items whose third value nests them. find_dialog scans kDialogs for
 * the id, and find_menu picks one of the two menu tables. Both return views into namespace-scope
 * constant arrays, so what they return stays valid for the whole run.
 */
#include "plotdriver/kit/dialog_tables.hpp"

#include <array>

namespace plotdriver::kit {

namespace {

using K = FieldKind;
// Check boxes 101 to 200 fill a 10 by 10 grid from the bottom up. Box 100 + n has position numbers
// 10 − (n − 1) / 10 and (n − 1) % 10 + 1, so 101 sits at 10, 1, box 125 at 8, 5 and box 200 at 1,
// 10. Box 100 stands alone at 11, 1. Below the Select Area(s) group, box 211 sits at 13, 0 and
// boxes 201 to 210 at 13, 1 to 13, 10. The list box is 22, and OK and CANCEL are 23 and 24, ids
// that most other tables reuse for the same roles.
constexpr FieldSpec kSelectPlotFile[] = {
    {22, K::ListBox, "", 0, 0, 16, 1},
    {99, K::Group, "Select a Drawing", 0, 1, 1, 10},
    {101, K::CheckBox, "", 10, 1},
    {102, K::CheckBox, "", 10, 2},
    {103, K::CheckBox, "", 10, 3},
    {104, K::CheckBox, "", 10, 4},
    {105, K::CheckBox, "", 10, 5},
    {106, K::CheckBox, "", 10, 6},
    {107, K::CheckBox, "", 10, 7},
    {108, K::CheckBox, "", 10, 8},
    {109, K::CheckBox, "", 10, 9},
    {110, K::CheckBox, "", 10, 10},
    {111, K::CheckBox, "", 9, 1},
    {112, K::CheckBox, "", 9, 2},
    {113, K::CheckBox, "", 9, 3},
    {114, K::CheckBox, "", 9, 4},
    {115, K::CheckBox, "", 9, 5},
    {116, K::CheckBox, "", 9, 6},
    {117, K::CheckBox, "", 9, 7},
    {118, K::CheckBox, "", 9, 8},
    {119, K::CheckBox, "", 9, 9},
    {120, K::CheckBox, "", 9, 10},
    {121, K::CheckBox, "", 8, 1},
    {122, K::CheckBox, "", 8, 2},
    {123, K::CheckBox, "", 8, 3},
    {124, K::CheckBox, "", 8, 4},
    {125, K::CheckBox, "", 8, 5},
    {126, K::CheckBox, "", 8, 6},
    {127, K::CheckBox, "", 8, 7},
    {128, K::CheckBox, "", 8, 8},
    {129, K::CheckBox, "", 8, 9},
    {130, K::CheckBox, "", 8, 10},
    {131, K::CheckBox, "", 7, 1},
    {132, K::CheckBox, "", 7, 2},
    {133, K::CheckBox, "", 7, 3},
    {134, K::CheckBox, "", 7, 4},
    {135, K::CheckBox, "", 7, 5},
    {136, K::CheckBox, "", 7, 6},
    {137, K::CheckBox, "", 7, 7},
    {138, K::CheckBox, "", 7, 8},
    {139, K::CheckBox, "", 7, 9},
    {140, K::CheckBox, "", 7, 10},
    {141, K::CheckBox, "", 6, 1},
    {142, K::CheckBox, "", 6, 2},
    {143, K::CheckBox, "", 6, 3},
    {144, K::CheckBox, "", 6, 4},
    {145, K::CheckBox, "", 6, 5},
    {146, K::CheckBox, "", 6, 6},
    {147, K::CheckBox, "", 6, 7},
    {148, K::CheckBox, "", 6, 8},
    {149, K::CheckBox, "", 6, 9},
    {150, K::CheckBox, "", 6, 10},
    {151, K::CheckBox, "", 5, 1},
    {152, K::CheckBox, "", 5, 2},
    {153, K::CheckBox, "", 5, 3},
    {154, K::CheckBox, "", 5, 4},
    {155, K::CheckBox, "", 5, 5},
    {156, K::CheckBox, "", 5, 6},
    {157, K::CheckBox, "", 5, 7},
    {158, K::CheckBox, "", 5, 8},
    {159, K::CheckBox, "", 5, 9},
    {160, K::CheckBox, "", 5, 10},
    {161, K::CheckBox, "", 4, 1},
    {162, K::CheckBox, "", 4, 2},
    {163, K::CheckBox, "", 4, 3},
    {164, K::CheckBox, "", 4, 4},
    {165, K::CheckBox, "", 4, 5},
    {166, K::CheckBox, "", 4, 6},
    {167, K::CheckBox, "", 4, 7},
    {168, K::CheckBox, "", 4, 8},
    {169, K::CheckBox, "", 4, 9},
    {170, K::CheckBox, "", 4, 10},
    {171, K::CheckBox, "", 3, 1},
    {172, K::CheckBox, "", 3, 2},
    {173, K::CheckBox, "", 3, 3},
    {174, K::CheckBox, "", 3, 4},
    {175, K::CheckBox, "", 3, 5},
    {176, K::CheckBox, "", 3, 6},
    {177, K::CheckBox, "", 3, 7},
    {178, K::CheckBox, "", 3, 8},
    {179, K::CheckBox, "", 3, 9},
    {180, K::CheckBox, "", 3, 10},
    {181, K::CheckBox, "", 2, 1},
    {182, K::CheckBox, "", 2, 2},
    {183, K::CheckBox, "", 2, 3},
    {184, K::CheckBox, "", 2, 4},
    {185, K::CheckBox, "", 2, 5},
    {186, K::CheckBox, "", 2, 6},
    {187, K::CheckBox, "", 2, 7},
    {188, K::CheckBox, "", 2, 8},
    {189, K::CheckBox, "", 2, 9},
    {190, K::CheckBox, "", 2, 10},
    {191, K::CheckBox, "", 1, 1},
    {192, K::CheckBox, "", 1, 2},
    {193, K::CheckBox, "", 1, 3},
    {194, K::CheckBox, "", 1, 4},
    {195, K::CheckBox, "", 1, 5},
    {196, K::CheckBox, "", 1, 6},
    {197, K::CheckBox, "", 1, 7},
    {198, K::CheckBox, "", 1, 8},
    {199, K::CheckBox, "", 1, 9},
    {200, K::CheckBox, "", 1, 10},
    {100, K::CheckBox, "", 11, 1},
    {212, K::Group, "Select Area(s)", 12, 1, 1, 10},
    {211, K::CheckBox, "", 13, 0},
    {201, K::CheckBox, "", 13, 1},
    {202, K::CheckBox, "", 13, 2},
    {203, K::CheckBox, "", 13, 3},
    {204, K::CheckBox, "", 13, 4},
    {205, K::CheckBox, "", 13, 5},
    {206, K::CheckBox, "", 13, 6},
    {207, K::CheckBox, "", 13, 7},
    {208, K::CheckBox, "", 13, 8},
    {209, K::CheckBox, "", 13, 9},
    {210, K::CheckBox, "", 13, 10},
    {230, K::CheckBox, "Clear Screen?", 14, 0, 1, 3},
    {23, K::Button, "OK", 15, 7, 1, 2},
    {24, K::Button, "CANCEL", 15, 9, 1, 2},
};
// The drawing factor starts at "1.00", between the two values 0.25 and 2.0 that follow it. The
// hardware-characters box carries the trailing true, as does the snap box of kMeasureControls.
constexpr FieldSpec kHardcopy[] = {
    {2, K::ReadOnlyText, "", 0, 0, 1, 2},
    {1, K::Label, "Drawing Factor ", 1, 0},
    {11, K::RealField, "1.00", 1, 1, 1, 1, 0, 0.25, 2.0},
    {14, K::CheckBox, "Hardware Characters?", 2, 0, 1, 2, 0, 0, 0, {}, true},
    {23, K::Button, "OK", 3, 0},
    {24, K::Button, "CANCEL", 3, 1},
};
// The four transfer tables share field ids for the same roles. 11 is the output file name, 12 the
// number of copies where present, 14 hardware characters, 15 the first device option (landscape,
// rotate or parametric scale) and 16 the A3 option, which only PostScript has.
constexpr FieldSpec kTransferPostScript[] = {
    {11, K::TextField, "", 0, 0, 1, 1, 0, 0, 0, "Name of Output File- "},
    {12, K::IntegerField, "1", 1, 0, 1, 1, 0, 1, 0, "Number of Copies- "},
    {14, K::CheckBox, "Hardware Characters?", 2, 0, 1, 2},
    {15, K::CheckBox, "Landscape Plotting?", 3, 0, 1, 2},
    {16, K::CheckBox, "A3 Size Plotting?", 4, 0, 1, 2},
    {23, K::Button, "OK", 5, 0},
    {24, K::Button, "CANCEL", 5, 1},
};
// The same layout as PostScript without the A3 box, so OK and CANCEL move up to the position
// numbered 4.
constexpr FieldSpec kTransferHpgl2[] = {
    {11, K::TextField, "", 0, 0, 1, 1, 0, 0, 0, "Name of Output File- "},
    {12, K::IntegerField, "1", 1, 0, 1, 1, 0, 1, 0, "Number of Copies- "},
    {14, K::CheckBox, "Hardware Characters?", 2, 0, 1, 2},
    {15, K::CheckBox, "Rotate Drawing?", 3, 0, 1, 2},
    {23, K::Button, "OK", 4, 0},
    {24, K::Button, "CANCEL", 4, 1},
};
// DXF has no copies field, so hardware characters sits directly under the file name.
constexpr FieldSpec kTransferDxf[] = {
    {11, K::TextField, "", 0, 0, 1, 1, 0, 0, 0, "Name of Output File- "},
    {14, K::CheckBox, "Hardware Characters?", 1, 0, 1, 2},
    {23, K::Button, "OK", 2, 0},
    {24, K::Button, "CANCEL", 2, 1},
};
// DXF's layout plus id 15 for the parametric scale option, which pushes OK and CANCEL to 3.
constexpr FieldSpec kTransferDogs[] = {
    {11, K::TextField, "", 0, 0, 1, 1, 0, 0, 0, "Name of Output File- "},
    {14, K::CheckBox, "Hardware Characters?", 1, 0, 1, 2},
    {15, K::CheckBox, "Set Scale in PARAMETRIC?", 2, 0, 1, 2},
    {23, K::Button, "OK", 3, 0},
    {24, K::Button, "CANCEL", 3, 1},
};
// Holds only the list box 22 and the shared OK and CANCEL ids.
constexpr FieldSpec kDeletePlotFile[] = {
    {22, K::ListBox, "", 0, 0, 1, 2},
    {23, K::Button, "OK", 1, 0},
    {24, K::Button, "CANCEL", 1, 1},
};
// Radio buttons 51 and 52 carry 51 as the value after their spans, and 53 and 54 carry 53. Each
// pair thus shares the id of its first button, as the three bitmap choices share 50. The
// coordinate fields are followed by -1e12 and 1e12, and the tolerance starts at "3", between 0 and
// 10.
constexpr FieldSpec kMeasureControls[] = {
    {6, K::Label, "START POINT", 0, 0, 1, 2},
    {51, K::RadioButton, "Screen Input", 1, 0, 1, 1, 51},
    {52, K::RadioButton, "Coordinate Input", 1, 1, 1, 1, 51},
    {16, K::RealField, "", 2, 0, 1, 1, 0, -1e12, 1e12, "X= "},
    {17, K::RealField, "", 3, 0, 1, 1, 0, -1e12, 1e12, "Y= "},
    {9, K::Label, "END POINT", 4, 0, 1, 2},
    {53, K::RadioButton, "Screen Input", 5, 0, 1, 1, 53},
    {54, K::RadioButton, "Coordinate Input", 5, 1, 1, 1, 53},
    {18, K::RealField, "", 6, 0, 1, 1, 0, -1e12, 1e12, "X= "},
    {19, K::RealField, "", 7, 0, 1, 1, 0, -1e12, 1e12, "Y= "},
    {15, K::CheckBox, "Snap to nearest entity", 8, 0, 1, 2, 0, 0, 0, {}, true},
    {11, K::RealField, "3", 9, 0, 1, 1, 0, 0, 10, "Tolerance (Metres)"},
    {23, K::Button, "OK", 10, 0},
    {24, K::Button, "CANCEL", 10, 1},
};
// Read-only texts 2 to 5 sit under groups 102 to 105 for start point, end point, distance and
// bearing. The only button is OK, which kDialogs gives as this dialog's third value.
constexpr FieldSpec kCoordinates[] = {
    {102, K::Group, "Start Point", 0, 0},
    {2, K::ReadOnlyText, "", 1, 0},
    {103, K::Group, "End Point", 0, 1},
    {3, K::ReadOnlyText, "", 1, 1},
    {104, K::Group, "Distance", 2, 0},
    {4, K::ReadOnlyText, "", 3, 0},
    {105, K::Group, "Bearing", 2, 1},
    {5, K::ReadOnlyText, "", 3, 1},
    {23, K::Button, "OK", 4, 0, 1, 2},
};
// OK and CANCEL are 1 and 2 here rather than 23 and 24, and kDialogs gives 2 as this dialog's
// third value to match.
constexpr FieldSpec kBitmap[] = {
    {0, K::Group, "Select BITMAP File Name", 0, 0, 1, 4},
    {52, K::TextField, "", 1, 0, 1, 4},
    {50, K::RadioButton, "SCREEN INPUT", 2, 0, 1, 2, 50},
    {51, K::RadioButton, "COORDINATE INPUT", 3, 0, 1, 2, 50},
    {57, K::RadioButton, "WHOLE DRAWING", 4, 0, 1, 2, 50},
    {0, K::Label, "CORNER POINT", 5, 0, 1, 2},
    {0, K::Label, "OPPOSITE CORNER", 5, 2, 1, 2},
    {53, K::RealField, "", 6, 0, 1, 1, 0, -1e12, 1e12, "X= "},
    {54, K::RealField, "", 7, 0, 1, 1, 0, -1e12, 1e12, "Y= "},
    {55, K::RealField, "", 6, 2, 1, 1, 0, -1e12, 1e12, "X= "},
    {56, K::RealField, "", 7, 2, 1, 1, 0, -1e12, 1e12, "Y= "},
    {1, K::Button, "OK", 8, 0, 1, 2},
    {2, K::Button, "CANCEL", 8, 2, 1, 2},
};
// Any message closes it (the run waits for one): OK is the one a user sees,
// and the one that Esc and the close box stand for.
constexpr FieldSpec kAllPlotsSent[] = {
    {0, K::Label, "ALL PLOTS SENT!!! ", 0, 0},
    {23, K::Button, "OK", 1, 0},
};
// Holds a single picture field. Its kDialogs entry has 0 as the third value, since the dialog has
// no button.
constexpr FieldSpec kFrontPicture[] = {
    {60120, K::Picture, "OSKA", 0, 0},
};

// The third value of each entry equals the id of that dialog's CANCEL button, or of its OK button
// 23 where there is no CANCEL, or 0 where there is no button. The kAllPlotsSent comment ties this
// value to Esc and the close box. Dialogs 103 to 106 share a title and differ only in their
// fields.
constexpr DialogSpec kDialogs[] = {
    {101, "SELECT PLOT FILE", 24, kSelectPlotFile},
    {102, "Hardcopy Parameters", 24, kHardcopy},
    {103, "Data Transfer Parameters", 24, kTransferPostScript},
    {104, "Data Transfer Parameters", 24, kTransferHpgl2},
    {105, "Data Transfer Parameters", 24, kTransferDxf},
    {106, "Data Transfer Parameters", 24, kTransferDogs},
    {107, "DELETE PLOT FILE", 24, kDeletePlotFile},
    {108, "Measure Controls", 24, kMeasureControls},
    {109, "Coordinates and Bearing", 23, kCoordinates},
    {110, "OSKA BITMAP", 2, kBitmap},
    {111, "", 23, kAllPlotsSent},
    {120, "", 0, kFrontPicture},
};

// The third value nests the entries: 0 for Runmode and Exit, 1 for the items under Runmode, 2 for
// the five transfer targets under TRANSFER TO. The two entries with id 0 are the ones that deeper
// entries follow, and Exit returns to the level of Runmode.
constexpr MenuEntry kRunMode[] = {
    {0, "&Runmode", 0},
    {40001, "&PREVIEW", 1},
    {40010, "PLO&T", 1},
    {0, "&TRANSFER TO", 1},
    {40002, "DXF - Data eXchange Format (AutoCAD)", 2},
    {40003, "HPC - Colour Plotters using HPGL/2", 2},
    {40004, "HPM - Monochrome Plotters using HPGL/2", 2},
    {40005, "PSC - Colour Plotters using PostScript", 2},
    {40006, "PSM - Monochrome Plotters using PostScript", 2},
    {40007, "DOGS - Parametric", 2},
    {40009, "&DELETE", 1},
    {40008, "E&xit", 0},
};

// Eight commands, 60001 to 60008, all with third value 0, so this menu has no nested entries.
constexpr MenuEntry kPreview[] = {
    {60001, "&OVERLAY DRAWING", 0}, {60002, "&ZOOM", 0},  {60003, "&WINDOW", 0}, {60004, "&REDRAW", 0},
    {60005, "PLO&T", 0},            {60006, "&MEASURE", 0}, {60007, "&BITMAP", 0}, {60008, "&QUIT", 0},
};

}  // namespace

// A linear scan in which the first entry with the id wins. An unknown id gives nullptr.
const DialogSpec* find_dialog(int id) {
  for (const DialogSpec& d : kDialogs)
    if (d.id == id) return &d;
  return nullptr;
}

// The returned span views a namespace-scope constexpr array with static storage duration, so it
// stays valid. Any other id gives an empty span.
std::span<const MenuEntry> find_menu(int id) {
  if (id == kRunModeMenu) return kRunMode;
  if (id == kPreviewMenu) return kPreview;
  return {};
}

}  // namespace plotdriver::kit
