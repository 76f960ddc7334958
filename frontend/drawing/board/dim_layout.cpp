/*
 * Turns the dimension lines of an edge list into a table of canvas hit boxes, drag handles and
 * marker positions, and works out how far each handle may be dragged. LayoutDimensions walks the
 * lines once. It maps world points with CanvasMapping, sizes texts with TextMeasure, moves them by
 * DimTextShifts, and records the handles of chained tags in a Recorded. A second pass turns those
 * records into limit codes and values by tag. RefreshDragLimits resolves these against the visible
 * window, so the resolved limits match the window only as it was at its last call.
 */
#include "frontend/drawing/board/dim_layout.hpp"

#include <cmath>
#include <optional>
#include <vector>

#include "frontend/drawing/board/edge_list_drawing.hpp"

namespace fedrawing {

namespace {

// Offsets of the marker bars from the ends, and the text's boxes as factors
// of its width (x) and height (y), for one alignment.
struct AlignLayout {
  // A is added to x and B to y. Alignments 1 and 2 shift only y; 3 and 4 shift only x.
  double A = 0, B = 0;
  // Each factor is multiplied by the text width (left, right) or height (top, bottom) and added to
  // the text point. With alignment 1, a 600-twip-wide text gets a hit box from 300 left to 300
  // right of the point, running from one text height above the point down to it.
  double hit_left = 0, hit_right = 0, hit_top = 0, hit_bottom = 0;
  double edit_left = 0, edit_top = 0;
  double value_left = 0, value_top = 0;
};

// Fills out for alignments 1 to 4 and returns true. Any other alignment returns false and leaves
// out untouched.
bool LayoutOf(int align, AlignLayout& out) {
  switch (align) {
    case 1: out = {0, 142, -0.5, 0.5, -1, 0, -0.5, -1, -0.5, 0.25}; return true;
    case 2: out = {0, -142, -0.5, 0.5, 1, 2, -0.5, 1, -0.5, -0.25}; return true;
    case 3: out = {284, 0, -1, 0, -0.5, 0.5, -1, -0.5, 0.5, -0.5}; return true;
    case 4: out = {1247, 0, 0, 1, -0.5, 0.5, 0, -0.5, 2.2, -0.5}; return true;
    default: return false;
  }
}

// Canvas positions recorded by tag while the lines are walked.
struct Recorded {
  // The x of each chained handle (xLA, xDA1 to xDA3), the x the link before it had when it was met
  // (pLA, pDA1, pDA2), and the LAx, W and DKP coordinates. A tag that is never met leaves its
  // fields at 0.
  double xLA = 0, pLA = 0, xDA1 = 0, pDA1 = 0, xDA2 = 0, pDA2 = 0, xDA3 = 0, yDKP = 0, xLAx = 0, yW = 0;
};

// Chooses the limit pair by tag. Each link of the chain LA, DA1, DA2, DA3 may move from the handle
// of the link before it up to the right edge, less the spans of the links after it.
void SetLimits(DimHit& h, const QString& tag, const Recorded& r) {
  // With pLA 1000, xDA1 2000, pDA1 2000, xDA2 3500, pDA2 3500 and xDA3 4000, this gives S1 = 500,
  // S2 = 2000 and S3 = 3000, so LA stops at VisibleRight - 3000.
  const double S3 = (r.xDA3 - r.pDA2) + (r.xDA2 - r.pDA1) + (r.xDA1 - r.pLA);
  const double S2 = (r.xDA3 - r.pDA2) + (r.xDA2 - r.pDA1);
  const double S1 = r.xDA3 - r.pDA2;
  const auto set = [&](std::int16_t c1, double v1, std::int16_t c2, double v2) {
    h.LimitCode1 = c1;
    h.LimitValue1 = v1;
    h.LimitCode2 = c2;
    h.LimitValue2 = v2;
  };
  // FO runs from the left edge to the LAx point. W, TR, DKP and DT run between the bottom edge and
  // a stored y. Any other tag gets fixed 0 to 0.
  if (tag == "FO") set(kLimitLeft, 0, kLimitFixed, r.xLAx);
  else if (tag == "LAx" || tag == "LRx" || tag == "LTx") set(kLimitFixed, r.xLAx, kLimitRight, 0);
  else if (tag == "LA") set(kLimitFixed, r.xLAx, kLimitRight, S3);
  else if (tag == "DA1") set(kLimitFixed, r.pLA, kLimitRight, S2);
  else if (tag == "DA2") set(kLimitFixed, r.pDA1, kLimitRight, S1);
  else if (tag == "DA3") set(kLimitFixed, r.pDA2, kLimitRight, 0);
  else if (tag == "W" || tag == "TR" || tag == "DKP") set(kLimitBottom, 0, kLimitFixed, r.yW);
  else if (tag == "DT") set(kLimitBottom, 0, kLimitFixed, r.yDKP);
  else set(kLimitFixed, 0, kLimitFixed, 0);
}

// An unknown code falls through as fixed and gives the stored value.
double Resolve(std::int16_t code, double value, const VisibleRange& v) {
  switch (code) {
    case kLimitLeft: return v.Left - value;
    case kLimitRight: return v.Right - value;
    case kLimitBottom: return v.Bottom - value;
    default: return value;
  }
}

}  // namespace

DimHitTable LayoutDimensions(const EdgeListClass& list, const CanvasMapping& mapping, TextMeasure& measure,
                             const DimTextFormat& format) {
  DimHitTable table;
  Recorded r;
  AlignLayout lay;
  // The texts stand where the drawing writes them, clear of each other.
  const std::vector<TwipPoint> shifts = DimTextShifts(
      list, [&](double x, double y) { return mapping.WorldToTarget(x, y); },
      [&](const QString& t) { return measure.width(t); }, [&](const QString& t) { return measure.height(t); });
  // Lines are numbered from 1, so the shift for line i sits at shifts[i - 1].
  for (int i = 1; i <= list.NoOfDimLines(); ++i) {
    const auto line = list.DimLineEdge(i);
    // Missing lines and lines with DragEnd 0 get no entry, so an entry's number and its EdgeIndex
    // can differ.
    if (!line || line->DragEnd() == 0) continue;
    // The entry is added before its text is read, so a text that fails still leaves an entry.
    table.entries.emplace_back();
    DimHit& h = table.entries.back();
    h.EdgeIndex = static_cast<std::int16_t>(i);
    const std::optional<double> shown = format.Read(line->DimensionTxt());
    if (!shown) return table;  // the layout ends here, without limits
    const double value = *shown;
    h.Text = format.Format(value);
    h.Align = line->TxtAlign();
    LayoutOf(line->TxtAlign(), lay);  // another alignment keeps the previous line's values

    const QString& tag = line->LineTag();
    // DragEnd 1 drags the start point and keeps the end fixed; 2 does the reverse. Any other
    // nonzero value gives an entry whose handle and marks stay at 0.
    const bool ends = line->DragEnd() == 1 || line->DragEnd() == 2;
    if (ends) {
      const PointClass& d = line->DragEnd() == 1 ? *line->StartPoint() : *line->EndPoint();
      const PointClass& f = line->DragEnd() == 1 ? *line->EndPoint() : *line->StartPoint();
      const TwipPoint hd = mapping.WorldToTarget(d.x(), d.Y());
      h.HandleX = hd.x;
      h.HandleY = hd.y;
      h.DragMarkX = h.HandleX + lay.A;
      h.DragMarkY = h.HandleY + lay.B;
      // Only lines dragged at their end point feed the chain records, and in list order, so DA1
      // takes LA's x only if LA came earlier.
      if (line->DragEnd() == 2) {
        if (tag == "LA") r.xLA = h.HandleX;
        else if (tag == "DA1") r.pLA = r.xLA, r.xDA1 = h.HandleX;
        else if (tag == "DA2") r.pDA1 = r.xDA1, r.xDA2 = h.HandleX;
        else if (tag == "DA3") r.pDA2 = r.xDA2, r.xDA3 = h.HandleX;
        else if (tag == "DKP") r.yDKP = h.HandleY;
      }
      const TwipPoint hf = mapping.WorldToTarget(f.x(), f.Y());
      h.FixMarkX = hf.x + lay.A;
      h.FixMarkY = hf.y + lay.B;
      if (line->DragEnd() == 2) {
        if (tag == "LAx") r.xLAx = hf.x;
        else if (tag == "W") r.yW = hf.y;
      }
    }
    // Sizes are taken from the stored text, while Text holds the reformatted value.
    const double tw = measure.width(line->DimensionTxt());
    const double th = measure.height(line->DimensionTxt());
    TwipPoint t = mapping.WorldToTarget(line->txtInsPoint()->x(), line->txtInsPoint()->Y());
    const TwipPoint& shift = shifts[static_cast<std::size_t>(i - 1)];
    t = {t.x + shift.x, t.y + shift.y};
    h.HitLeft = t.x + lay.hit_left * tw;
    h.HitRight = t.x + lay.hit_right * tw;
    h.HitTop = t.y + lay.hit_top * th;
    h.HitBottom = t.y + lay.hit_bottom * th;
    h.EditLeft = t.x + lay.edit_left * tw;
    h.EditTop = t.y + lay.edit_top * th;
    h.DragTextLeft = t.x + lay.value_left * tw;
    h.DragTextTop = t.y + lay.value_top * th;
  }
  // Limits are set only after every line has been walked, so a tag can use positions recorded by
  // lines that come after it.
  for (int k = 1; k <= table.DimHitCount(); ++k) {
    const auto line = list.DimLineEdge(table.at(k).EdgeIndex);
    SetLimits(table.at(k), line->LineTag(), r);
  }
  return table;
}

// The stored codes and values stay; only Limit1 and Limit2 are rewritten.
void RefreshDragLimits(DimHitTable& table, const VisibleRange& visible) {
  for (DimHit& h : table.entries) {
    h.Limit1 = Resolve(h.LimitCode1, h.LimitValue1, visible);
    h.Limit2 = Resolve(h.LimitCode2, h.LimitValue2, visible);
  }
}

}  // namespace fedrawing
