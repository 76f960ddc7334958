/*
 * Turns pointer and key events on a dimensioned board into dimension edits, testing positions
 * against a table of 1-based hits. Hovering picks a dimension's text or shows a resize pointer
 * over its handle. A press on a handle starts a drag, each move then runs DragStep to show the
 * value and markers, and release commits through CommitDimEdit. A click on hovered text opens the
 * edit box, textEdited arms it, and Enter or the next click commits while Esc drops it. The
 * pointer handlers do nothing until setTable has made the board dimensioned.
 */
#include "frontend/drawing/board/dim_interaction.hpp"

#include <QLocale>

#include <cfloat>
#include <cmath>

#include "platform/qt/shown_numbers.hpp"

namespace fedrawing {

namespace {

// The pointer is on a handle within 20 twips either way.
bool OnHandle(const DimHit& h, double x, double y) {
  // The bounds are strict, so a pointer exactly 20 twips off is outside.
  return h.HandleX - 20 < x && x < h.HandleX + 20 && h.HandleY - 20 < y && y < h.HandleY + 20;
}

// Any other Align value is neither, so its handle gets no resize pointer, no marker and no drag
// step.
bool Horizontal(const DimHit& h) { return h.Align == 1 || h.Align == 2; }
bool Vertical(const DimHit& h) { return h.Align == 3 || h.Align == 4; }

}  // namespace

void DimInteraction::setTable(DimHitTable table) {
  table_ = std::move(table);
  dimensioned_ = true;
}

void DimInteraction::reset() {
  table_ = DimHitTable{};
  dimensioned_ = false;
  selected_ = 0;
  hover_text_ = false;
  dragging_ = false;
  dragged_ahead_ = false;
  edit_dim_ = 0;
  opened_dim_ = 0;
}

void DimInteraction::pointerMoved(double x, double y) {
  if (!dimensioned_) return;
  if (!dragging_) {
    // The first hit decides. A hit that is neither handle nor text sets Cross and the loop goes
    // on, so a miss on every hit ends with Cross and no hover. selected_ keeps the last hovered
    // text.
    for (int k = 1; k <= table_.DimHitCount(); ++k) {
      const DimHit& h = table_.at(k);
      if (OnHandle(h, x, y)) {
        if (Horizontal(h)) view_.setPointer(PointerShape::SizeWE);
        else if (Vertical(h)) view_.setPointer(PointerShape::SizeNS);
        return;
      }
      if (h.HitLeft < x && x < h.HitRight && h.HitTop < y && y < h.HitBottom) {
        view_.setPointer(PointerShape::IBeam);
        selected_ = k;
        hover_text_ = true;
        return;
      }
      view_.setPointer(PointerShape::Cross);
      hover_text_ = false;
    }
    return;
  }
  if (selected_ < 1 || selected_ > table_.DimHitCount()) return;
  const DimHit& h = table_.at(selected_);
  if (Horizontal(h)) {
    // Outside the band between the limits, within 100 twips of the handle, the pointer turns to
    // Cross and the last shown value stays.
    if (h.Limit1 < x && x < h.Limit2 && h.HandleY - 100 < y && y < h.HandleY + 100) {
      view_.setPointer(PointerShape::SizeWE);
      DragStep(x, y, selected_);
    } else {
      view_.setPointer(PointerShape::Cross);
    }
  } else if (Vertical(h)) {
    // For a vertical dimension the limits run from Limit2 up to Limit1 in canvas y.
    if (h.HandleX - 100 < x && x < h.HandleX + 100 && h.Limit2 < y && y < h.Limit1) {
      view_.setPointer(PointerShape::SizeNS);
      DragStep(x, y, selected_);
    } else {
      view_.setPointer(PointerShape::Cross);
    }
  }
}

void DimInteraction::pointerPressed(double x, double y) {
  if (!dimensioned_) return;
  // The drag limits are recomputed from a freshly computed visible range before any handle is
  // tested.
  RefreshDragLimits(table_, view_.updateVisibleRange());
  view_.applyEditFont();
  // The loop does not stop at a match. When handles overlap, the last one under the pointer is the
  // one selected, boxed and marked.
  for (int k = 1; k <= table_.DimHitCount(); ++k) {
    const DimHit& h = table_.at(k);
    if (!OnHandle(h, x, y)) continue;
    selected_ = k;
    dragging_ = true;
    dragged_ahead_ = false;
    view_.showEditBox(h.DragTextLeft, h.DragTextTop, view_.measure().width(QString()), view_.measure().height(QString()),
                      QString());
    if (Horizontal(h)) view_.showMarker(Marker::VertDimFix, h.FixMarkX, h.FixMarkY);
    else if (Vertical(h)) view_.showMarker(Marker::HorizDimFix, h.FixMarkX, h.FixMarkY);
  }
}

void DimInteraction::DragStep(double x, double y, int k) {
  const DimHit& h = table_.at(k);
  const CanvasMapping mapping = view_.canvasMapping();
  double metres = 0.0;
  if (Horizontal(h)) {
    // This is the signed distance from the fixed mark. Example: x 1500 with FixMarkX 1000 at 0.002
    // metres per twip gives 1.0.
    metres = (x - h.FixMarkX) * mapping.MetresPerTwipX();
    view_.showMarker(Marker::VertDim, x, h.DragMarkY);
  } else {
    metres = (y - h.FixMarkY) * mapping.MetresPerTwipY();
    view_.showMarker(Marker::HorizDim, h.DragMarkX, y);
  }
  const double v = RoundHalfEven(metres, 4);
  // The sign is tested at three decimals, as the text shows it, so a drag of -0.0004 shows 0 and
  // does not count as ahead.
  dragged_ahead_ = RoundHalfEven(v, 3) < 0;
  const QString text = DragValueText(v);
  view_.showEditBox(h.DragTextLeft, h.DragTextTop, view_.measure().width(text), view_.measure().height(text), text);
}

QString DimInteraction::DragValueText(double metres) {
  // Rounded first, then the sign is dropped: -1.2346 shows as 1.235 in the user's locale.
  return QString::fromStdString(platform::shown_number(std::fabs(RoundHalfEven(metres, 3)), QLocale()));
}

bool DimInteraction::ReadDimValue(const QString& text, double& value, QString* reason) {
  // As shown in the user's locale (any script's digits, its decimal sign and
  // minus) or in the ASCII form; "nan" and "inf" are words, not lengths.
  const platform::TypedNumber typed = platform::read_typed_number(text, QLocale());
  // The reader's message is copied before the value is checked, so reason may be set whether or
  // not a value was read.
  if (reason != nullptr && typed.told()) *reason = QString::fromStdString(typed.message);
  if (!typed.value) return false;
  // This refuses the value before the cast to float below, which could not hold it.
  if (std::fabs(*typed.value) > FLT_MAX) {
    if (reason != nullptr) *reason = text.trimmed() + QStringLiteral(" is too large a number for a dimension.");
    return false;
  }
  const double read = *typed.value;
  const float single = static_cast<float>(read);
  // The result is rounded in single precision and then widened, so 1.2346 becomes the float
  // nearest 1.235.
  value = static_cast<double>(static_cast<float>(RoundHalfEven(single, 3)));
  return true;
}

void DimInteraction::CommitDimEdit(const QString& text, int k, bool typed) {
  // The box is cleared before k is checked, so even a stale index closes it.
  view_.clearEditBox();
  double value = 0.0;
  QString reason;
  if (k < 1 || k > table_.DimHitCount()) return;
  const auto line = view_.drawingData().DimLineEdge(table_.at(k).EdgeIndex);
  if (!ReadDimValue(text, value, &reason)) {
    // An emptied box changes nothing and asks nothing; any other text is
    // refused with the reason, as the data tree refuses it.
    if (reason.isEmpty() && !text.trimmed().isEmpty()) {
      QString name = line ? line->LineTag() : QString();
      // The trailing x is dropped only for the message, so LRx is named LR.
      if (name.endsWith(QLatin1Char('x'))) name.chop(1);
      reason = QStringLiteral("\"") + text.trimmed() + QStringLiteral("\" is not a number") +
               (name.isEmpty() ? QString() : QStringLiteral(": ") + name + QStringLiteral(" keeps its value")) +
               QStringLiteral(". Type a number of metres, such as ") +
               QString::fromStdString(platform::shown_number(12.5, QLocale())) + QStringLiteral(".");
    }
    if (!reason.isEmpty()) view_.valueRefused(reason);
    return;
  }
  if (!line) return;
  const QString tag = line->LineTag();  // the holder may rebuild the drawing while it handles the event
  // A length is shown without a sign; LRx and LTx count back from R, so a
  // length typed over a line that runs forwards, or dragged ahead of the
  // fixed end, is a value below zero.
  const bool ahead = typed ? line->EndPoint()->x() < line->StartPoint()->x() : dragged_ahead_;
  if (ahead && (tag == "LTx" || tag == "LRx")) value = -value;
  view_.itemEdited(tag, value);
  view_.repaint();
}

void DimInteraction::CommitTypedValue() {
  // edit_dim_ is the dimension opened when the first edit arrived.
  CommitDimEdit(view_.editBoxText(), edit_dim_, true);
  selected_ = 0;
  hover_text_ = false;
  edit_dim_ = 0;
}

void DimInteraction::pointerReleased() {
  if (!dimensioned_ || !dragging_) return;
  // selected_ is the handle chosen by the press that started the drag.
  CommitDimEdit(view_.editBoxText(), selected_, false);
  view_.parkMarkers();
  view_.clearEditBox();
  view_.setPointer(PointerShape::Cross);
  dragging_ = false;
  edit_dim_ = 0;
}

void DimInteraction::clicked() {
  if (!dimensioned_) {
    view_.dwgClick();
    return;
  }
  // Any click, wherever it lands, commits a pending typed edit and is not passed to dwgClick.
  if (edit_dim_ > 0) {
    CommitTypedValue();
    return;
  }
  // Without hovered text the box is moved away but keeps its text, and the click still reaches
  // dwgClick.
  if (!hover_text_ || selected_ < 1 || selected_ > table_.DimHitCount()) {
    view_.moveEditBoxAway();
    view_.dwgClick();
    return;
  }
  const DimHit& h = table_.at(selected_);
  opened_dim_ = selected_;
  // The box is 40 twips wider than the text. Nothing commits until textEdited arms edit_dim_.
  view_.showEditBox(h.EditLeft, h.EditTop, view_.measure().width(h.Text) + 40, view_.measure().height(h.Text), h.Text);
  view_.selectAllAndFocusEditBox();
  view_.dwgClick();
}

void DimInteraction::textEdited() {
  // Only the first edit after opening sets edit_dim_; later edits keep it.
  if (edit_dim_ == 0) edit_dim_ = opened_dim_;
}

void DimInteraction::enterPressed() {
  if (edit_dim_ > 0) CommitTypedValue();
}

void DimInteraction::escapePressed() {
  if (dragging_) return;  // the value box of a drag never has the keys
  view_.clearEditBox();
  selected_ = 0;
  hover_text_ = false;
  edit_dim_ = 0;
  opened_dim_ = 0;
}

}  // namespace fedrawing
