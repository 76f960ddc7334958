#pragma once
// The selection dialog (plot-file set, drawing and areas of the current
// overlay slot) and the deletion dialog of whole plot-file sets.

#include <string>
#include <string_view>
#include <vector>

#include "plotdriver/core/app/session.hpp"

namespace plotdriver::app {

inline constexpr int kSelectDialog = 101;
inline constexpr int kDeleteDialog = 107;
inline constexpr int kFieldSets = 22;
inline constexpr int kButtonOk = 23;
inline constexpr int kButtonCancel = 24;
inline constexpr int kBoxAllDrawings = 100;  // box 100 + d for drawing d
inline constexpr int kFirstAreaBox = 201;
inline constexpr int kBoxAllAreas = 211;
inline constexpr int kBoxClearScreen = 230;

inline constexpr std::string_view kSelectPlotFile = "Select a OSKA plot file";
inline constexpr std::string_view kSelectDrawing = "Select a OSKA drawing";
inline constexpr std::string_view kSelectOrChangeArea = "Select or change area";
inline constexpr std::string_view kReadyToDraw = "Ready to draw";
inline constexpr std::string_view kSelectAreaOrChange = "Select an area or change your plot file or drawing";
inline constexpr std::string_view kNoSuchDrawing = "No such Drawing -  choose another or re-select plot file";
inline constexpr std::string_view kReadyToProcess = "Ready to PROCESS";
inline constexpr std::string_view kSelectAreas = "Select an AREA(s)";
inline constexpr std::string_view kNoSuchArea = "No such Area - choose again";
inline constexpr std::string_view kSelectForDeletion = "Select OSKA plot file for deletion";
inline constexpr std::string_view kCannotDelete = "CANNOT DELETE FILE ";

// The plot-file sets of the plot folder: the header files ("*.HDR", letter
// case ignored) cut at their first ".", sorted without regard to case.
[[nodiscard]] std::vector<std::string> list_sets(Session& s);

// oz_file: the selection dialog. Returns 0 when a selection was made, 1 when
// it was cancelled.
int oz_file(Session& s);

// oz_set_plot_file: opens the current slot's set and labels the drawing boxes.
void oz_set_plot_file(Session& s);
// oz_query: the used table of the open set.
void oz_query(Session& s);
void oz_set_drawings(Session& s);
void oz_set_areas(Session& s, int box);
void oz_unset_areas(Session& s, int box);

// oz_delete_file: the deletion dialog; deletes every file of the chosen set.
void oz_delete_file(Session& s);

// The file names of a set's area files, for the used areas of the table:
// the set prefix, the drawing modulo 100 in two digits, the area modulo 10.
[[nodiscard]] std::vector<std::string> area_file_names(const std::string& prefix, const UsedTable& used);

}  // namespace plotdriver::app

namespace plotdriver::app {

// Opens the set named by `identifier` for the reader (closing an open area
// file first); "PLOT FILE NOT FOUND" and false when it cannot be opened.
bool open_set(Session& s, std::string_view identifier);

}  // namespace plotdriver::app
