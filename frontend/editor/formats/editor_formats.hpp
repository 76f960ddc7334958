#pragma once
// The drawing formats of the editor's two boards: read from the per-user
// store when the editor window loads, changed through the line-format
// dialog, applied to the board a command key names, and stored again when
// the window unloads.

#include <QString>

#include <memory>

#include "frontend/drawing/board/drawing_board.hpp"
#include "frontend/editor/formats/drawing_format.hpp"
#include "frontend/editor/formats/editor_format_form.hpp"
#include "frontend/editor/formats/format_dialog_model.hpp"

class QWidget;

namespace feeditor {

// A board's format as the editor's format properties hold it, and back: the
// board rounds widths to whole pixels (halves to even) and takes styles as text.
[[nodiscard]] DrawingFormat FormatOfBoard(const fedrawing::DrawingBoardControl& board);
void SetBoardFormat(fedrawing::DrawingBoardControl& board, const DrawingFormat& format);

class EditorFormats {
 public:
  EditorFormats(fedrawing::DrawingBoardControl& unit_board, fedrawing::DrawingBoardControl& vehicle_board,
                DrawingFormatSettings settings = DrawingFormatSettings());

  // Both boards from the store ("DwgVehUnit", then "DwgEntireVeh").
  void LoadDrawingFormats();
  // Both boards into the store, in one write.
  [[nodiscard]] platform::FileResult SaveDrawingFormats() const;

  // The board a command key names: "MNUOPTIONS_UNITVIEW" the unit board,
  // "MNUOPTIONS_VEHVIEW" the whole-vehicle board; null for any other key.
  [[nodiscard]] fedrawing::DrawingBoardControl* BoardOf(const QString& key) const;

  // Fills the format properties from the board the key names and shows the
  // line-format dialog modally. The dialog calls `update_drawing` with the
  // key when it writes the properties; the editor's UpdateDrawing calls
  // ApplyDrawingFormats and repaints. Without a display nothing is shown.
  void ShowFormatDialog(const QString& key, QWidget* parent, FormatDialogModel::UpdateDrawing update_drawing,
                        FormatPickers& pickers);
  // The same dialog, not yet shown: for a caller that shows it itself.
  struct OpenDialog {
    std::unique_ptr<FormatDialogModel> model;
    std::unique_ptr<EditorFormatForm> form;
  };
  [[nodiscard]] OpenDialog MakeFormatDialog(const QString& key, QWidget* parent,
                                            FormatDialogModel::UpdateDrawing update_drawing, FormatPickers& pickers);

  // The format properties onto the board the key names, which is refreshed;
  // `repaint` is set so that the editor's next paint redraws both boards.
  // Any other key does nothing.
  void ApplyDrawingFormats(const QString& key, bool& repaint);

  // The editor's thirteen format properties.
  [[nodiscard]] DrawingFormat& Properties() { return properties_; }

 private:
  fedrawing::DrawingBoardControl& unit_board_;
  fedrawing::DrawingBoardControl& vehicle_board_;
  DrawingFormatSettings settings_;
  DrawingFormat properties_;
};

}  // namespace feeditor
