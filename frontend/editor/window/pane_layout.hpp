#pragma once
// The geometry of the vehicle editor's window, in twips (1440 to the logical
// inch): a toolbar strip at the top, the upper pane (data tree | unit board)
// and the lower pane (vehicle list | vehicle board) split by a horizontal
// handle, each split again by a vertical handle, and the status bar at the
// bottom. Every box is placed in its container's coordinates; the window
// only copies the boxes onto its widgets. Whether an optional pane is shown
// is carried by its handle's visibility.

#include <array>
#include <cstddef>

namespace feeditor {

enum class EditorControl : std::size_t {
  fraMaintlb,        // toolbar strip (window)
  tlbMain,           // main toolbar (fraMaintlb)
  sbStatusBar,       // status bar (window)
  imgHorizSplit,     // horizontal handle (window)
  picHorizSplit,     // ghost bar of a horizontal drag (window)
  picVehUnit0,       // upper pane (window)
  picVehUnit2,       // loaded-vehicle sub-pane, left (picVehUnit0)
  imgSplitVehUnit,   // upper vertical handle (picVehUnit0)
  picSplitVehUnit,   // grey bar under the upper handle (picVehUnit0)
  picVehUnit1,       // unit-editor sub-pane, right (picVehUnit0)
  picVeh0,           // lower pane (window)
  picVeh2,           // vehicle-list sub-pane, left (picVeh0)
  imgSplitVeh,       // lower vertical handle (picVeh0)
  picSplitVeh,       // grey bar under the lower handle (picVeh0)
  picVeh1,           // vehicle-view sub-pane, right (picVeh0)
  fraVehUnit1,       // header of the loaded-vehicle sub-pane (picVehUnit2)
  tlbVehUnit1,       // its close toolbar (fraVehUnit1)
  tvVehUnit,         // data tree (picVehUnit2)
  fraVehUnit0,       // header of the unit editor (picVehUnit1)
  tlbVehUnit0,       // previous / next (fraVehUnit0)
  cboVehicleUnit,    // unit selector (fraVehUnit0)
  dbrdVehicleUnit,   // unit board (picVehUnit1)
  fraVeh1,           // header of the vehicle list (picVeh2)
  tlbVeh1,           // its close toolbar (fraVeh1)
  tvVeh,             // vehicle list tree (picVeh2)
  fraVeh0,           // header of the vehicle view (picVeh1)
  tlbVeh0,           // its close toolbar (fraVeh0)
  lblVeh0,           // the vehicle's description (fraVeh0)
  dbrdEntireVehicle,  // vehicle board (picVeh1)
  count
};

struct TwipsBox {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  bool visible = true;
};

struct TwipsRect {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
};

class EditorPaneLayout {
 public:
  static constexpr double kHandleThickness = 50.0;
  static constexpr double kFirstVerticalHandle = 2500.0;

  EditorPaneLayout();

  // The toolbars' and the status bar's own sizes come from the window: set
  // them here before LayoutEditor.
  TwipsBox& box(EditorControl c) { return boxes_[static_cast<std::size_t>(c)]; }
  [[nodiscard]] const TwipsBox& box(EditorControl c) const { return boxes_[static_cast<std::size_t>(c)]; }
  // The window on the screen, and the size of its client area.
  [[nodiscard]] const TwipsRect& window() const { return window_; }
  [[nodiscard]] double scaleWidth() const { return scale_width_; }
  [[nodiscard]] double scaleHeight() const { return scale_height_; }

  // The layout of a window opening on a screen of that size; `frameWidth`
  // and `frameHeight` are what the window's frame, title and menu bar take
  // from its size.
  void LayoutEditor(double screenWidth, double screenHeight, double frameWidth, double frameHeight);
  // The client area has that size now: full-width items, then both panes.
  void ResizeEditor(double scaleWidth, double scaleHeight);
  void LayoutPanesVertically();
  void LayoutUnitPane();
  void LayoutVehiclePane();

  // The horizontal handle moves a ghost bar while dragged and the panes at
  // release; y and x are the pointer's position within the handle.
  void HorizontalSplitDown();
  void HorizontalSplitMove(double y);
  void HorizontalSplitUp();
  [[nodiscard]] bool HorizontalSplitDragging() const { return horizontal_dragging_; }

  // The vertical handles move their pane's parts at every move.
  enum class VerticalHandle { Upper, Lower };
  void VerticalSplitDown();
  void VerticalSplitMove(VerticalHandle handle, double x);
  void VerticalSplitUp();
  [[nodiscard]] bool VerticalSplitDragging() const { return vertical_dragging_; }

 private:
  void FitUnitPaneHeights();
  void FitVehiclePaneHeights();
  void FitLoadedVehiclePane();
  void FitUnitEditorPane();
  void FitVehicleListPane();
  void FitVehicleViewPane();
  void LayoutPane(EditorControl pane, EditorControl handle, EditorControl left, EditorControl right);

  // A size the window would refuse (negative) is skipped.
  void setWidth(EditorControl c, double w);
  void setHeight(EditorControl c, double h);

  std::array<TwipsBox, static_cast<std::size_t>(EditorControl::count)> boxes_{};
  TwipsRect window_;
  double scale_width_ = 0.0;
  double scale_height_ = 0.0;
  bool horizontal_dragging_ = false;
  bool vertical_dragging_ = false;
};

}  // namespace feeditor
