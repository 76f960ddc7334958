/*
 * Moves drawing formats between the editor's two boards, the per-user store and the line-format
 * dialog. LoadDrawingFormats reads each board's section and sets it on that board, and
 * SaveDrawingFormats reads both boards back and writes them together. For the dialog,
 * MakeFormatDialog fills properties_ from the board a key names, the model edits its own copy and
 * writes into properties_, and ApplyDrawingFormats then puts properties_ onto that board. The
 * model holds a reference to properties_, so this object must outlive any dialog it makes.
 */
#include "frontend/editor/formats/editor_formats.hpp"

#include <cmath>

#include "frontend/drawing/board/mapping.hpp"
#include "platform/processes/interactive.hpp"

namespace feeditor {

namespace {

// Rounds halves to even, then clamps to the 16-bit range the board takes: 1.25 gives 1, 1.75 gives
// 2 and 2.5 gives 2.
std::int16_t Pixels(double width) {
  const double w = fedrawing::RoundHalfEven(width, 0);
  return static_cast<std::int16_t>(std::fmax(-32768.0, std::fmin(32767.0, w)));
}

// QString::toShort gives 0 for text that is not a number, so such a board style reads as style 0.
std::int16_t Style(const QString& text) { return static_cast<std::int16_t>(text.toShort()); }

}  // namespace

// Widths come over as the board reports them, styles are parsed from the board's text, and the
// lead-line angle is rounded to whole degrees.
DrawingFormat FormatOfBoard(const fedrawing::DrawingBoardControl& board) {
  DrawingFormat f;
  f.OutlineColor = board.OutlineColor();
  f.OutlineWidth = board.OutlineWidth();
  f.OutlineStyle = Style(board.OutLineType());
  f.CenterlineColor = board.CenterlineColor();
  f.CenterlineWidth = board.CenterlineWidth();
  f.CenterlineStyle = Style(board.CenterLineType());
  f.DimlineColor = board.DimlineColor();
  f.DimlineWidth = board.DimlineWidth();
  f.DimlineStyle = Style(board.DimLineType());
  f.DimFontColor = board.FontColor();
  f.DimFontSize = board.FontSize();
  f.DimFontName = board.FontName();
  f.DimLeadlineAngle = static_cast<std::int16_t>(fedrawing::RoundHalfEven(board.leadlineAngle(), 0));
  return f;
}

// The reverse of FormatOfBoard: fractional widths such as the dialog's 0.75 reach the board as
// whole pixels through Pixels, and styles go back as text.
void SetBoardFormat(fedrawing::DrawingBoardControl& board, const DrawingFormat& f) {
  board.SetOutlineColor(f.OutlineColor);
  board.SetOutlineWidth(Pixels(f.OutlineWidth));
  board.SetOutLineType(QString::number(f.OutlineStyle));
  board.SetCenterlineColor(f.CenterlineColor);
  board.SetCenterlineWidth(Pixels(f.CenterlineWidth));
  board.SetCenterLineType(QString::number(f.CenterlineStyle));
  board.SetDimlineColor(f.DimlineColor);
  board.SetDimlineWidth(Pixels(f.DimlineWidth));
  board.SetDimLineType(QString::number(f.DimlineStyle));
  board.SetFontColor(f.DimFontColor);
  board.SetFontSize(f.DimFontSize);
  board.SetFontName(f.DimFontName);
  board.SetleadlineAngle(f.DimLeadlineAngle);
}

// Only references to the boards are kept, so both boards must outlive this object.
EditorFormats::EditorFormats(fedrawing::DrawingBoardControl& unit_board,
                             fedrawing::DrawingBoardControl& vehicle_board, DrawingFormatSettings settings)
    : unit_board_(unit_board), vehicle_board_(vehicle_board), settings_(std::move(settings)) {}

// Unit board first, then vehicle board.
void EditorFormats::LoadDrawingFormats() {
  SetBoardFormat(unit_board_, settings_.Read(kUnitBoardSection));
  SetBoardFormat(vehicle_board_, settings_.Read(kVehicleBoardSection));
}

// Saves what the boards hold now, not properties_.
platform::FileResult EditorFormats::SaveDrawingFormats() const {
  return settings_.Write(FormatOfBoard(unit_board_), FormatOfBoard(vehicle_board_));
}

// An exact match on one of the two command keys; a null result makes MakeFormatDialog and
// ApplyDrawingFormats do nothing.
fedrawing::DrawingBoardControl* EditorFormats::BoardOf(const QString& key) const {
  if (key == QLatin1String(kUnitViewKey)) return &unit_board_;
  if (key == QLatin1String(kVehicleViewKey)) return &vehicle_board_;
  return nullptr;
}

// For an unknown key both pointers stay null. Otherwise properties_ is refilled from the board
// each time, so earlier values in it are replaced. The model is made first because the form takes
// a reference to it; OpenDialog declares form after model, so the form is destroyed first.
EditorFormats::OpenDialog EditorFormats::MakeFormatDialog(const QString& key, QWidget* parent,
                                                          FormatDialogModel::UpdateDrawing update_drawing,
                                                          FormatPickers& pickers) {
  OpenDialog dialog;
  const fedrawing::DrawingBoardControl* board = BoardOf(key);
  if (board == nullptr) return dialog;
  properties_ = FormatOfBoard(*board);
  dialog.model = std::make_unique<FormatDialogModel>(properties_, key, std::move(update_drawing));
  dialog.form = std::make_unique<EditorFormatForm>(*dialog.model, pickers, parent);
  return dialog;
}

void EditorFormats::ShowFormatDialog(const QString& key, QWidget* parent,
                                     FormatDialogModel::UpdateDrawing update_drawing, FormatPickers& pickers) {
  // Without a display nobody could close the dialog: it is not shown.
  if (!platform::runs_interactive()) return;
  // The dialog is local: model and form are destroyed as soon as exec returns.
  const OpenDialog dialog = MakeFormatDialog(key, parent, std::move(update_drawing), pickers);
  if (dialog.form) dialog.form->exec();
}

// On an unknown key `repaint` is left as it was.
void EditorFormats::ApplyDrawingFormats(const QString& key, bool& repaint) {
  fedrawing::DrawingBoardControl* board = BoardOf(key);
  if (board == nullptr) return;
  SetBoardFormat(*board, properties_);
  board->RefreshDrawingBoard();
  repaint = true;
}

}  // namespace feeditor
