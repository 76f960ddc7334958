#pragma once
// What the line-format dialog does, without its window: a working copy of a
// board's format, changed on three tabs (outline, centre line, dimension
// line), each with a changed flag, and written back into the editor's format
// properties by Apply (the selected tab) or OK (every changed tab). Writing
// calls the editor's UpdateDrawing with the dialog's board key.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "frontend/editor/formats/drawing_format.hpp"

namespace feeditor {

// The command keys that name the boards.
inline constexpr const char* kUnitViewKey = "MNUOPTIONS_UNITVIEW";
inline constexpr const char* kVehicleViewKey = "MNUOPTIONS_VEHVIEW";

enum class FormatTab : int { Outline = 0, CenterLine = 1, DimensionLine = 2 };
inline constexpr int kFormatTabs = 3;

// The choices the dialog offers, in box order.
inline constexpr std::array<std::int16_t, 5> kFormatStyles{0, 1, 2, 3, 4};
inline constexpr std::array<double, 5> kFormatWidths{0.75, 1.0, 1.25, 1.5, 1.75};
inline constexpr std::array<std::int16_t, 7> kLeadLineAngles{30, 45, 60, 90, 120, 135, 150};

class FormatDialogModel {
 public:
  using UpdateDrawing = std::function<void(const QString& dwg_identifier)>;

  // `properties` are the editor's format properties, filled from the board
  // before the dialog opens; the working copy starts from them.
  FormatDialogModel(DrawingFormat& properties, QString dwg_identifier, UpdateDrawing update_drawing);

  [[nodiscard]] const QString& DwgIdentifier() const { return dwg_identifier_; }
  [[nodiscard]] const DrawingFormat& Working() const { return working_; }
  [[nodiscard]] bool Changed(FormatTab tab) const { return changed_[static_cast<std::size_t>(tab)]; }

  // Box `index` of the style or width row; an index outside the row changes nothing.
  void ChooseStyle(FormatTab tab, int index);
  void ChooseWidth(FormatTab tab, int index);
  void ChooseColour(FormatTab tab, RgbColour colour);
  // From the font picker: the size is rounded to a whole number (halves to
  // even); an empty name keeps the font.
  void ChooseFont(RgbColour colour, double size, const QString& name);
  // An angle picked from the list.
  void ChooseLeadLineAngle(std::int16_t degrees);

  // Writes the tab's values, changed or not, clears its flag and updates the drawing.
  void Apply(FormatTab tab);
  // Writes every changed tab; updates the drawing once when any was written.
  void Ok();

 private:
  void changed(FormatTab tab) { changed_[static_cast<std::size_t>(tab)] = true; }
  void write(FormatTab tab);

  DrawingFormat& properties_;
  QString dwg_identifier_;
  UpdateDrawing update_drawing_;
  DrawingFormat working_;
  std::array<bool, kFormatTabs> changed_{};
};

}  // namespace feeditor
