/*
 * Computes the editor's geometry as boxes in twips, without touching any widget. LayoutEditor does
 * the first placement: the window's size and position, fixed offsets, the horizontal handle at a
 * share of the height, and the vertical handles at a fixed left. ResizeEditor then stretches the
 * full-width boxes and calls LayoutPanesVertically (heights) before each pane's horizontal layout
 * (widths), since the widths read boxes that the earlier steps set. A horizontal drag moves only a
 * ghost bar until release; a vertical drag relays out its pane at every move. Move calls made
 * outside a Down/Up pair are ignored.
 */
#include "frontend/editor/window/pane_layout.hpp"

namespace feeditor {

namespace {
using C = EditorControl;

// The window takes 90% of each screen side and is centred: a 28800-twip-wide screen gives 25920
// wide at left 1440.
constexpr double kScreenShare = 0.9;
constexpr double kUpperShare = 0.65;
// The vertical drag limits are 1000 twips from the left and half the client width.
constexpr double kHorizontalMargin = 550.0;  // the ghost bar keeps this far from the window's edges
constexpr double kVerticalMinimum = 1000.0;
}  // namespace

EditorPaneLayout::EditorPaneLayout() {
  // The ghost bar stays hidden until HorizontalSplitDown shows it.
  box(C::picHorizSplit).visible = false;
}

void EditorPaneLayout::setWidth(EditorControl c, double w) {
  // A width of zero is accepted; only a negative one is skipped.
  if (w >= 0.0) box(c).width = w;
}

void EditorPaneLayout::setHeight(EditorControl c, double h) {
  if (h >= 0.0) box(c).height = h;
}

void EditorPaneLayout::LayoutEditor(double screenWidth, double screenHeight, double frameWidth, double frameHeight) {
  window_.width = screenWidth * kScreenShare;
  window_.height = screenHeight * kScreenShare;
  window_.left = (screenWidth - window_.width) / 2.0;
  window_.top = (screenHeight - window_.height) / 2.0;
  scale_width_ = window_.width - frameWidth;
  scale_height_ = window_.height - frameHeight;
  // The status bar keeps to the bottom of the client area.
  box(C::sbStatusBar).left = 0.0;
  // This needs the status bar's own height, so the window must set it before the call.
  box(C::sbStatusBar).top = scale_height_ - box(C::sbStatusBar).height;
  setWidth(C::sbStatusBar, scale_width_);

  const double toolbarHeight = box(C::tlbMain).height;
  box(C::fraMaintlb).top = -70.0;
  box(C::fraMaintlb).left = 0.0;
  setHeight(C::fraMaintlb, toolbarHeight + 200.0);
  box(C::tlbMain).top = 150.0;
  box(C::tlbMain).left = 30.0;

  TwipsBox& handle = box(C::imgHorizSplit);
  // The handle sits at 65% of (status top − toolbar height), measured from 0. For example, (10000
  // − 600) × 0.65 = 6110.
  handle.top = (box(C::sbStatusBar).top - toolbarHeight) * kUpperShare;
  handle.left = 0.0;
  handle.height = kHandleThickness;
  box(C::picHorizSplit).top = handle.top;
  box(C::picHorizSplit).left = handle.left;
  box(C::picHorizSplit).height = kHandleThickness;

  // The upper pane starts 80 twips above the bottom of the toolbar strip.
  box(C::picVehUnit0).top = box(C::fraMaintlb).height - 80.0;
  box(C::picVehUnit0).left = 0.0;
  for (C c : {C::imgSplitVehUnit, C::picSplitVehUnit, C::imgSplitVeh, C::picSplitVeh}) {
    box(c).top = 0.0;
    box(c).left = kFirstVerticalHandle;
    box(c).width = kHandleThickness;
  }
  for (C c : {C::picVehUnit2, C::picVeh2}) {
    box(c).top = 0.0;
    box(c).left = 0.0;
  }
  box(C::picVehUnit1).top = 0.0;
  box(C::picVeh1).top = 0.0;
  // The lower pane starts just under the handle, so the two panes never overlap.
  box(C::picVeh0).top = handle.top + handle.height;
  box(C::picVeh0).left = 0.0;

  struct Header {
    C toolbar, frame, content;
  };
  for (const Header& h : {Header{C::tlbVehUnit1, C::fraVehUnit1, C::tvVehUnit},
                          Header{C::tlbVehUnit0, C::fraVehUnit0, C::dbrdVehicleUnit},
                          Header{C::tlbVeh1, C::fraVeh1, C::tvVeh}, Header{C::tlbVeh0, C::fraVeh0, C::dbrdEntireVehicle}}) {
    box(h.toolbar).top = 150.0;
    box(h.frame).top = -100.0;
    box(h.frame).left = -20.0;
    setHeight(h.frame, box(h.toolbar).height + 200.0);
    // Each content box starts 90 twips below its toolbar's height, inside its sub-pane.
    box(h.content).top = box(h.toolbar).height + 90.0;
    box(h.content).left = 0.0;
  }
  box(C::cboVehicleUnit).top = 150.0;
  box(C::cboVehicleUnit).width = 1500.0;
  // This is the same formula as in FitVehicleViewPane, so the label keeps its width from the first
  // layout to later resizes.
  setWidth(C::lblVeh0, box(C::fraVeh0).width - box(C::tlbVeh0).width - 200.0);
}

void EditorPaneLayout::ResizeEditor(double scaleWidth, double scaleHeight) {
  scale_width_ = scaleWidth;
  scale_height_ = scaleHeight;
  box(C::sbStatusBar).top = scale_height_ - box(C::sbStatusBar).height;
  // These widths must come first: LayoutPane reads the pane widths set here.
  for (C c : {C::sbStatusBar, C::fraMaintlb, C::imgHorizSplit, C::picVehUnit0, C::picVeh0}) setWidth(c, scaleWidth);
  LayoutPanesVertically();
  LayoutUnitPane();
  LayoutVehiclePane();
}

void EditorPaneLayout::LayoutPanesVertically() {
  TwipsBox& upper = box(C::picVehUnit0);
  TwipsBox& lower = box(C::picVeh0);
  const TwipsBox& handle = box(C::imgHorizSplit);
  const TwipsBox& status = box(C::sbStatusBar);
  const auto upperParts = {C::imgSplitVehUnit, C::picSplitVehUnit, C::picVehUnit2, C::picVehUnit1};
  // With the handle hidden, the lower pane is hidden and the upper pane reaches down to the status
  // bar. A height of 0 is accepted here, while the visible branch needs more than 0.
  if (!handle.visible) {
    lower.visible = false;
    const double h = status.top - upper.top;
    if (h >= 0.0) {
      upper.height = h;
      for (C c : upperParts) box(c).height = upper.height;
    }
  } else {
    double h = handle.top - upper.top;
    if (h > 0.0) {
      upper.height = h;
      for (C c : upperParts) box(c).height = upper.height;
    }
    lower.top = handle.top + handle.height;
    // With the status bar at the bottom, this equals status top − lower top.
    h = scale_height_ - lower.top - status.height;
    if (h > 0.0) {
      lower.height = h;
      for (C c : {C::picVeh2, C::picVeh1, C::imgSplitVeh, C::picSplitVeh}) box(c).height = lower.height;
    }
  }
  // The content heights are derived from the sub-pane heights just set, so they must follow them.
  FitUnitPaneHeights();
  FitVehiclePaneHeights();
}

void EditorPaneLayout::FitUnitPaneHeights() {
  const double a = box(C::picVehUnit2).height - box(C::tvVehUnit).top;
  const double b = box(C::picVehUnit1).height - box(C::dbrdVehicleUnit).top;
  setHeight(C::tvVehUnit, a);
  setHeight(C::dbrdVehicleUnit, b);
}

void EditorPaneLayout::FitVehiclePaneHeights() {
  const double a = box(C::picVeh2).height - box(C::tvVeh).top;
  const double b = box(C::picVeh1).height - box(C::dbrdEntireVehicle).top;
  setHeight(C::tvVeh, a);
  setHeight(C::dbrdEntireVehicle, b);
}

// For example, with a handle at left 2500 and a pane 12000 wide, the left part is 2500 wide and
// the right part starts at 2550 and is 9450 wide. With the handle hidden, the right part takes the
// whole width.
void EditorPaneLayout::LayoutPane(EditorControl pane, EditorControl handle, EditorControl left, EditorControl right) {
  if (!box(handle).visible) {
    box(left).visible = false;
    box(right).left = 0.0;
    setWidth(right, box(pane).width);
  } else {
    setWidth(left, box(handle).left);
    box(right).left = box(handle).left + box(handle).width;
    setWidth(right, box(pane).width - box(right).left);
  }
}

void EditorPaneLayout::LayoutUnitPane() {
  LayoutPane(C::picVehUnit0, C::imgSplitVehUnit, C::picVehUnit2, C::picVehUnit1);
  // The loaded-vehicle sub-pane is fitted only while its handle is shown; when hidden, it keeps
  // its old sizes.
  if (box(C::imgSplitVehUnit).visible) FitLoadedVehiclePane();
  FitUnitEditorPane();
}

void EditorPaneLayout::LayoutVehiclePane() {
  LayoutPane(C::picVeh0, C::imgSplitVeh, C::picVeh2, C::picVeh1);
  FitVehicleViewPane();
  if (box(C::imgSplitVeh).visible) FitVehicleListPane();
}

void EditorPaneLayout::FitLoadedVehiclePane() {
  const double w = box(C::picVehUnit2).width;
  setWidth(C::fraVehUnit1, w + 30.0);
  box(C::tlbVehUnit1).left = w - box(C::tlbVehUnit1).width;
  setWidth(C::tvVehUnit, w);
}

void EditorPaneLayout::FitUnitEditorPane() {
  const double w = box(C::picVehUnit1).width;
  setWidth(C::fraVehUnit0, w + 30.0);
  TwipsBox& selector = box(C::cboVehicleUnit);
  // For example, with w = 9450 and a selector 1500 wide, the selector's left is 7550. A 1000-wide
  // toolbar then starts at 6500.
  selector.left = w - selector.width - 400.0;
  box(C::tlbVehUnit0).left = selector.left - box(C::tlbVehUnit0).width - 50.0;
  setWidth(C::dbrdVehicleUnit, w);
}

void EditorPaneLayout::FitVehicleListPane() {
  const double w = box(C::picVeh2).width;
  setWidth(C::fraVeh1, w + 30.0);
  box(C::tlbVeh1).left = w - box(C::tlbVeh1).width;
  setWidth(C::tvVeh, w);
}

void EditorPaneLayout::FitVehicleViewPane() {
  const double w = box(C::picVeh1).width;
  setWidth(C::fraVeh0, w + 30.0);
  box(C::tlbVeh0).left = w - box(C::tlbVeh0).width;
  // The description label follows its header, as it is first placed.
  setWidth(C::lblVeh0, box(C::fraVeh0).width - box(C::tlbVeh0).width - 200.0);
  setWidth(C::dbrdEntireVehicle, w);
}

void EditorPaneLayout::HorizontalSplitDown() {
  const TwipsBox& handle = box(C::imgHorizSplit);
  TwipsBox& bar = box(C::picHorizSplit);
  bar.left = handle.left;
  bar.top = handle.top;
  // The ghost bar is 270 twips narrower than the handle and starts at the handle's current top.
  setWidth(C::picHorizSplit, handle.width - 270.0);
  bar.height = handle.height;
  bar.visible = true;
  horizontal_dragging_ = true;
}

void EditorPaneLayout::HorizontalSplitMove(double y) {
  if (!horizontal_dragging_) return;
  // `y` is relative to the handle. With a client height of 10000 and a status bar at 9700, p =
  // 9600 passes 9450 and puts the bar at 9650, just above the status bar.
  const double p = box(C::imgHorizSplit).top + y;
  TwipsBox& bar = box(C::picHorizSplit);
  if (p < kHorizontalMargin)
    bar.top = kHorizontalMargin;
  else if (p > scale_height_ - kHorizontalMargin)
    bar.top = box(C::sbStatusBar).top - kHandleThickness;
  else
    bar.top = p;
}

void EditorPaneLayout::HorizontalSplitUp() {
  // Only here does the handle take the bar's position. The panes follow, and then the bar is
  // hidden again.
  box(C::imgHorizSplit).top = box(C::picHorizSplit).top;
  LayoutPanesVertically();
  box(C::picHorizSplit).visible = false;
  horizontal_dragging_ = false;
}

void EditorPaneLayout::VerticalSplitDown() { vertical_dragging_ = true; }

void EditorPaneLayout::VerticalSplitMove(VerticalHandle handle, double x) {
  if (!vertical_dragging_) return;
  TwipsBox& h = box(handle == VerticalHandle::Upper ? C::imgSplitVehUnit : C::imgSplitVeh);
  // For example, with a client width of 20000, p = 12000 is limited to 10000 and p = 600 is raised
  // to 1000.
  const double p = h.left + x;
  if (p < kVerticalMinimum)
    h.left = kVerticalMinimum;
  else if (p > scale_width_ / 2.0)
    h.left = scale_width_ / 2.0;
  else
    h.left = p;
  if (handle == VerticalHandle::Upper)
    LayoutUnitPane();
  else
    LayoutVehiclePane();
}

// The handle keeps its last position; only further moves stop.
void EditorPaneLayout::VerticalSplitUp() { vertical_dragging_ = false; }

}  // namespace feeditor
