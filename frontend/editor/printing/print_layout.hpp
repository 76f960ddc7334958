#pragma once
// The editor's printed pages, laid out on any printer in twips from the
// page's top-left corner: the drawing scale, the data sheet of a unit and the
// sheet of parameter definitions. Every copy is a document of its own.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "frontend/drawing/board/printing.hpp"
#include "frontend/drawing/board/view_fit.hpp"
#include "platform/processes/clock.hpp"

namespace feeditor {

using fedrawing::DrawTarget;
using fedrawing::PrintBackend;

// What the printer dialog gave.
struct PageSettings {
  std::int16_t copies = 1;
  std::int16_t orientation = 1;  // 1 portrait, 2 landscape
  double paper_width = 0.0;      // cm, the short side
  double paper_height = 0.0;     // cm, the long side
  double margin_x = 2.0;         // cm: the text block's left edge, and the margin each side of a fitted drawing
  double margin_y = 1.5;         // cm: the text block's top edge
  bool cancelled = false;
};

inline constexpr const char* kSheetFont = "Courier New";
inline constexpr double kDataSheetPoints = 8.0;
inline constexpr double kDefinitionsPoints = 9.0;

// Centimetres of paper per metre of the object: the usable side of the paper
// (width upright, height across) over the length, never more than 1; 0 for
// an orientation that is neither, and 1 for an object without length.
[[nodiscard]] double ComputePrintZoom(int orientation, double paper_width, double paper_height, double margin,
                                      double length);

// Where a board prints its drawing: the zoom, and the object length and
// reference from which the board centres the drawing across the page.
struct DrawingPlacement {
  double zoom = 1.0;           // cm of paper a metre
  double object_len = 0.0;     // metres
  std::int16_t object_ref = 0; // metres
};

// The depth of the title block a board prints above its drawing, from its
// top edge: five lines and a half of 8-point type, and a little room.
inline constexpr double kTitleBlockDepthCm = 2.0;

// The placement at which everything a drawing prints, its dimension texts
// included, lies inside the page: `margin_x` from either side, below the
// title block and `margin_y` above the bottom edge; as large as that allows
// but never above 1 cm a metre, and centred across the page. The board
// keeps the world's x axis along the page's middle. `printed` gives what
// the drawing covers at a zoom (texts and ticks keep their printed size, so
// the cover changes with the zoom). Nothing for a drawing that prints
// nothing, an orientation that is neither 1 nor 2, or a page with no room.
[[nodiscard]] std::optional<DrawingPlacement> FitDrawingOnPage(
    const PageSettings& settings, const std::function<fedrawing::WorldExtent(double zoom)>& printed);

// "Zelvo Way " and the version: "1.0.0"; a major version of 0 is left out.
[[nodiscard]] QString PrintTitle(int major, int minor, int revision);
// The title with this program's version.
[[nodiscard]] QString PrintTitle();

// The page size for an orientation: 1 upright, 2 across; false for any other,
// which leaves the printer's page as it is.
bool SetSheetPageSize(PrintBackend& printer, int orientation, double paper_width, double paper_height);

// A definition broken into at most three lines for a line of `width_cm`
// of the current (fixed-pitch) font: the first line, then continuation
// lines, which are printed `indent` twips in, under the first character
// after the separator and its blanks.
struct WrappedDefinition {
  QString first;
  QString second;
  QString third;
  double indent = 0.0;
};
// TargetRejected when the font has no width or the line holds no text after the separator.
[[nodiscard]] WrappedDefinition WrapDefinitionText(DrawTarget& printer, double width_cm, const QString& text,
                                                   QChar separator);

// A value as the data sheet prints it: two decimals in the user's number
// format, rounded half away from zero from the value as it was typed,
// right-aligned in 13 characters, of which a longer text keeps the first 13.
[[nodiscard]] QString DataSheetValue(double value);

// One parameter row of the data sheet.
struct SheetParameter {
  QString name;
  double value = 0.0;
};

// The data sheet: the title block, the two header lines again with a rule
// under them, then the vehicle's three parameters and the unit's eighteen.
// x and y place it in cm from the page's top-left.
struct DataSheet {
  QString title;
  std::array<QString, 3> header;  // the unit's heading, the vehicle's name line, its description line
  std::array<SheetParameter, 3> vehicle;
  std::array<SheetParameter, 18> unit;
};
void PrintDataSheet(PrintBackend& printer, int orientation, double paper_width, double paper_height, int copies,
                    double x_cm, double y_cm, const DataSheet& sheet, const platform::Clock& clock);

// The sheet of definitions: title block, heading with a rule, then the
// vehicle's definitions, an empty row and the unit's.
void PrintDefinitionsSheet(PrintBackend& printer, const PageSettings& settings, const QString& title,
                           const QString& heading, const platform::Clock& clock);

}  // namespace feeditor
