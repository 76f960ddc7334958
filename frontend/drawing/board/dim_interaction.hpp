#pragma once
// Changing a dimension with the pointer on a laid-out board: dragging the
// handle at its draggable end while a box shows the new value, or clicking its
// text and typing a value. Either way the board reports the line's tag and
// the value in metres. The rules live here; the board widget shows the
// result through BoardView. Positions are canvas twips.

#include <QString>

#include <cstdint>

#include "frontend/drawing/board/dim_layout.hpp"
#include "frontend/drawing/board/mapping.hpp"
#include "frontend/drawing/edges.hpp"

namespace fedrawing {

enum class PointerShape { Cross, IBeam, SizeNS, SizeWE };

// The four grey bars that mark the moving and the fixed end during a drag:
// upright ones for a horizontal dimension, lying ones for a vertical one.
enum class Marker { VertDim, VertDimFix, HorizDim, HorizDimFix };

// What the interaction needs of the board that shows it.
class BoardView {
 public:
  virtual ~BoardView() = default;
  virtual void setPointer(PointerShape shape) = 0;
  // Shown with its top-left corner at (x, y).
  virtual void showMarker(Marker marker, double x, double y) = 0;
  // All four hidden, the upright ones at the canvas's left edge, the lying ones at its top edge.
  virtual void parkMarkers() = 0;

  // The one-line box over the canvas, for typing a value or showing the dragged one.
  // The board's dimension font name, size and colour given to the box.
  virtual void applyEditFont() = 0;
  virtual void showEditBox(double x, double y, double width, double height, const QString& text) = 0;
  // Hidden, moved to (0, 0) and emptied.
  virtual void clearEditBox() = 0;
  // Moved to (0, 0), left as it is otherwise.
  virtual void moveEditBoxAway() = 0;
  virtual void selectAllAndFocusEditBox() = 0;
  [[nodiscard]] virtual QString editBoxText() const = 0;

  // Text size on the canvas in the edit box's font.
  [[nodiscard]] virtual TextMeasure& measure() = 0;
  // The visible canvas range, recomputed now.
  [[nodiscard]] virtual VisibleRange updateVisibleRange() = 0;
  [[nodiscard]] virtual CanvasMapping canvasMapping() const = 0;
  [[nodiscard]] virtual const EdgeListClass& drawingData() const = 0;

  virtual void itemEdited(const QString& tag, double value) = 0;
  // A typed value refused with its reason (written with a thousands
  // separator, or beyond the range of a number), for the holder to show.
  virtual void valueRefused(const QString& reason) = 0;
  virtual void dwgClick() = 0;
  virtual void repaint() = 0;
};

class DimInteraction {
 public:
  explicit DimInteraction(BoardView& view) : view_(view) {}

  // A new table from DimensionDwg; the board is dimensioned from then on.
  void setTable(DimHitTable table);
  // No dimension editing: the table and every interaction state cleared.
  void reset();
  void pointerMoved(double x, double y);
  void pointerPressed(double x, double y);
  void pointerReleased();
  void clicked();
  // The user changed the text of the box opened over a dimension text
  // (typed, deleted or pasted): Enter or a click on the canvas commits it.
  void textEdited();
  // Enter in the edit box: the changed text committed; nothing before a change.
  void enterPressed();
  // Esc in the edit box: the box closed, the dimension keeps its value.
  void escapePressed();

  [[nodiscard]] bool Dimensioned() const { return dimensioned_; }
  [[nodiscard]] const DimHitTable& table() const { return table_; }
  [[nodiscard]] int SelectedDim() const { return selected_; }
  [[nodiscard]] bool HoverText() const { return hover_text_; }
  [[nodiscard]] bool Dragging() const { return dragging_; }
  [[nodiscard]] int EditDim() const { return edit_dim_; }

  // The value a typed text stands for: a number in the user's format, taken
  // to single precision and rounded there to three decimals. False for any
  // other text, and for a number that single precision cannot hold; for a
  // text refused with a reason the user is to see, that reason in `reason`.
  [[nodiscard]] static bool ReadDimValue(const QString& text, double& value, QString* reason = nullptr);
  // The text the value box shows for a handle dragged that many metres from
  // the fixed end: the length, without a sign, as the dimension's text shows
  // it. A value of LRx or LTx dragged ahead of the fixed end is reported
  // below zero all the same.
  [[nodiscard]] static QString DragValueText(double metres);

 private:
  void DragStep(double x, double y, int k);
  // `typed`: the value was typed over the text, not dragged to.
  void CommitDimEdit(const QString& text, int k, bool typed);
  // The typed value committed; no text is selected or hovered afterwards.
  void CommitTypedValue();

  BoardView& view_;
  DimHitTable table_;
  bool dimensioned_ = false;
  int selected_ = 0;
  bool hover_text_ = false;
  bool dragging_ = false;
  bool dragged_ahead_ = false;  // the handle stands ahead of the fixed end
  int edit_dim_ = 0;
  int opened_dim_ = 0;
};

}  // namespace fedrawing
