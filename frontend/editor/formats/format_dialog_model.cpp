/*
 * Keeps a working copy of a board's format, taken from the editor's properties at construction.
 * The Choose calls change only that copy and set the flag of the tab they touch. write copies one
 * tab's colour, width and style, plus the font and lead-line angle on the dimension tab, from the
 * copy into the referenced properties. Apply writes one tab whether flagged or not, and Ok writes
 * only the flagged tabs; each then calls the update callback with the board key.
 */
#include "frontend/editor/formats/format_dialog_model.hpp"

#include <cmath>

namespace feeditor {

namespace {

// References into one DrawingFormat: assigning through them changes that format, so a LineRefs
// must not outlive it.
struct LineRefs {
  RgbColour& colour;
  double& width;
  std::int16_t& style;
};

// Any tab other than Outline or CenterLine, DimensionLine included, maps to the dimension-line
// fields.
LineRefs LineOf(DrawingFormat& f, FormatTab tab) {
  switch (tab) {
    case FormatTab::Outline: return {f.OutlineColor, f.OutlineWidth, f.OutlineStyle};
    case FormatTab::CenterLine: return {f.CenterlineColor, f.CenterlineWidth, f.CenterlineStyle};
    case FormatTab::DimensionLine: break;
  }
  return {f.DimlineColor, f.DimlineWidth, f.DimlineStyle};
}

}  // namespace

FormatDialogModel::FormatDialogModel(DrawingFormat& properties, QString dwg_identifier, UpdateDrawing update_drawing)
    : properties_(properties),
      dwg_identifier_(std::move(dwg_identifier)),
      update_drawing_(std::move(update_drawing)),
      working_(properties) {}

// Index 2 sets style kFormatStyles[2], which is 2. An index of -1 or 5 returns before the flag is
// set.
void FormatDialogModel::ChooseStyle(FormatTab tab, int index) {
  if (index < 0 || index >= static_cast<int>(kFormatStyles.size())) return;
  LineOf(working_, tab).style = kFormatStyles[static_cast<std::size_t>(index)];
  changed(tab);
}

// Index 0 gives 0.75; the width stays fractional here and is rounded only when it reaches the
// board.
void FormatDialogModel::ChooseWidth(FormatTab tab, int index) {
  if (index < 0 || index >= static_cast<int>(kFormatWidths.size())) return;
  LineOf(working_, tab).width = kFormatWidths[static_cast<std::size_t>(index)];
  changed(tab);
}

void FormatDialogModel::ChooseColour(FormatTab tab, RgbColour colour) {
  LineOf(working_, tab).colour = colour;
  changed(tab);
}

void FormatDialogModel::ChooseFont(RgbColour colour, double size, const QString& name) {
  working_.DimFontColor = colour;
  const double rounded = std::nearbyint(size);
  if (rounded >= -32768.0 && rounded <= 32767.0) working_.DimFontSize = static_cast<std::int16_t>(rounded);
  if (!name.isEmpty()) working_.DimFontName = name;
  changed(FormatTab::DimensionLine);
}

// There is no range check: any 16-bit angle is taken.
void FormatDialogModel::ChooseLeadLineAngle(std::int16_t degrees) {
  working_.DimLeadlineAngle = degrees;
  changed(FormatTab::DimensionLine);
}

void FormatDialogModel::write(FormatTab tab) {
  LineRefs to = LineOf(properties_, tab);
  const LineRefs from = LineOf(working_, tab);
  to.colour = from.colour;
  to.width = from.width;
  to.style = from.style;
  if (tab == FormatTab::DimensionLine) {
    properties_.DimFontColor = working_.DimFontColor;
    properties_.DimFontSize = working_.DimFontSize;
    properties_.DimFontName = working_.DimFontName;
    properties_.DimLeadlineAngle = working_.DimLeadlineAngle;
  }
}

// The drawing is updated even when the tab had no changes.
void FormatDialogModel::Apply(FormatTab tab) {
  write(tab);
  changed_[static_cast<std::size_t>(tab)] = false;
  if (update_drawing_) update_drawing_(dwg_identifier_);
}

// Tabs are written in enum order, and the callback runs at most once, after all of them.
void FormatDialogModel::Ok() {
  bool written = false;
  for (int t = 0; t < kFormatTabs; ++t) {
    if (!changed_[static_cast<std::size_t>(t)]) continue;
    write(static_cast<FormatTab>(t));
    written = true;
  }
  if (written && update_drawing_) update_drawing_(dwg_identifier_);
}

}  // namespace feeditor
