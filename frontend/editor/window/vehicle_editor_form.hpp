#pragma once
// The vehicle library editor's window on Qt Widgets: the menu bar, the main
// toolbar in its strip, the upper pane (the loaded vehicle's data tree | the
// unit board under the unit selector), the lower pane (the vehicle list | the
// whole-vehicle board), the three splitter handles and the status bar. The
// panes are placed by EditorPaneLayout in twips; this window copies its
// boxes onto the widgets and feeds the handles' pointer events back to it.
// What the trees, boards and commands do is bound from outside.

#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "frontend/editor/trees.hpp"
#include "frontend/editor/window/pane_layout.hpp"

class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace fedrawing {
class DrawingBoardControl;
}

namespace feeditor {

class VehicleEditorForm : public QDialog {
  Q_OBJECT

 public:
  explicit VehicleEditorForm(QWidget* parent = nullptr);
  ~VehicleEditorForm() override;

  // ---- The controls -------------------------------------------------------
  [[nodiscard]] QMenuBar* menuBar() const { return menu_bar_; }
  [[nodiscard]] QToolBar* mainToolbar() const { return tlbMain_; }
  // tlbVehUnit(1), tlbVehUnit(0), tlbVeh(1), tlbVeh(0).
  [[nodiscard]] QToolBar* dataPaneToolbar() const { return tlbVehUnit1_; }
  [[nodiscard]] QToolBar* unitPaneToolbar() const { return tlbVehUnit0_; }
  [[nodiscard]] QToolBar* listPaneToolbar() const { return tlbVeh1_; }
  [[nodiscard]] QToolBar* vehiclePaneToolbar() const { return tlbVeh0_; }
  [[nodiscard]] QTreeWidget* vehicleListTree() const { return tvVeh_; }
  [[nodiscard]] QTreeWidget* dataTree() const { return tvVehUnit_; }
  [[nodiscard]] QComboBox* unitSelector() const { return cboVehicleUnit_; }
  [[nodiscard]] fedrawing::DrawingBoardControl& unitBoard() const { return *dbrdVehicleUnit_; }
  [[nodiscard]] fedrawing::DrawingBoardControl& vehicleBoard() const { return *dbrdEntireVehicle_; }
  [[nodiscard]] QStatusBar* statusBar() const { return sbStatusBar_; }
  [[nodiscard]] QLabel* statusPanel() const { return status_panel_; }
  // The header frames and title labels that carry tooltips.
  [[nodiscard]] QFrame* dataHeader() const { return fraVehUnit1_; }
  [[nodiscard]] QLabel* dataTitle() const { return lblVehUnit1_; }
  [[nodiscard]] QFrame* unitHeader() const { return fraVehUnit0_; }
  [[nodiscard]] QFrame* vehicleHeader() const { return fraVeh0_; }
  [[nodiscard]] QLabel* vehicleTitle() const { return lblVeh0_; }
  // The widget that shows a control of the layout.
  [[nodiscard]] QWidget* control(EditorControl c) const { return controls_[static_cast<std::size_t>(c)]; }

  // ---- Layout -------------------------------------------------------------
  [[nodiscard]] EditorPaneLayout& paneLayout() { return layout_; }
  [[nodiscard]] double twipsPerPixel() const;
  // Sizes the window on its screen and places everything for a fresh
  // opening: every opening starts from this layout.
  void LayoutEditor();
  // The layouts run after a pane was shown or hidden (its handle's
  // visibility in paneLayout()); each is copied onto the widgets.
  void LayoutUnitPane();
  void LayoutVehiclePane();
  void LayoutPanesVertically();
  // The optional panes: the lower pane, the vehicle list beside the
  // vehicle board and the data tree beside the unit board. Showing makes
  // the handle and its pane visible; hiding hides the handle and leaves the
  // pane to the layout. The caller runs the layout.
  void SetLowerPaneShown(bool shown);
  void SetVehicleListShown(bool shown);
  void SetVehicleDataShown(bool shown);

  // ---- The trees ----------------------------------------------------------
  // Every node of the model, in its order; the key is kept in the item.
  static void ShowTree(QTreeWidget* tree, const TreeNode& root);
  [[nodiscard]] static QTreeWidgetItem* FindItem(QTreeWidget* tree, const std::string& key);
  [[nodiscard]] static std::string ItemKey(const QTreeWidgetItem* item);
  [[nodiscard]] static std::string ItemTag(const QTreeWidgetItem* item);
  // The text the node was built with.
  [[nodiscard]] static QString ItemShownText(const QTreeWidgetItem* item);
  // Opens and closes the nodes as the model says (same shape as shown).
  static void ApplyExpansion(QTreeWidget* tree, const TreeNode& root);
  // A click in the data tree beside its nodes.
  void SetDataTreeBlankClick(std::function<void()> click) { blank_click_ = std::move(click); }
  // Enter (either key, no modifier) in the vehicle list.
  void SetVehicleListEnter(std::function<void()> enter) { list_enter_ = std::move(enter); }

  // Asked when the window is to close: true lets it close.
  void SetCloseQuestion(std::function<bool()> question) { close_question_ = std::move(question); }
  // Runs when the window has closed.
  void SetUnload(std::function<void()> unload) { unload_ = std::move(unload); }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Handle;

  void build_panes();
  QToolBar* header_toolbar(QWidget* parent);
  void measure_bars();
  void place_window();
  void resize_editor();
  void apply_layout();
  [[nodiscard]] int px(double twips) const;
  [[nodiscard]] double twips(int pixels) const;

  EditorPaneLayout layout_;
  std::array<QWidget*, static_cast<std::size_t>(EditorControl::count)> controls_{};
  QSize frame_used_;
  std::function<bool()> close_question_;
  std::function<void()> unload_;
  std::function<void()> blank_click_;
  std::function<void()> list_enter_;

  QMenuBar* menu_bar_ = nullptr;
  QWidget* client_ = nullptr;
  QToolBar* tlbMain_ = nullptr;
  QStatusBar* sbStatusBar_ = nullptr;
  QLabel* status_panel_ = nullptr;
  QToolBar* tlbVehUnit0_ = nullptr;
  QToolBar* tlbVehUnit1_ = nullptr;
  QToolBar* tlbVeh0_ = nullptr;
  QToolBar* tlbVeh1_ = nullptr;
  QFrame* fraVehUnit0_ = nullptr;
  QFrame* fraVehUnit1_ = nullptr;
  QFrame* fraVeh0_ = nullptr;
  QLabel* lblVehUnit1_ = nullptr;
  QLabel* lblVeh0_ = nullptr;
  QTreeWidget* tvVeh_ = nullptr;
  QTreeWidget* tvVehUnit_ = nullptr;
  QComboBox* cboVehicleUnit_ = nullptr;
  fedrawing::DrawingBoardControl* dbrdVehicleUnit_ = nullptr;
  fedrawing::DrawingBoardControl* dbrdEntireVehicle_ = nullptr;
};

}  // namespace feeditor
