/*
 * Builds the editor dialog: a menu bar over a client area that holds an upper pane (data tree and
 * unit board), a lower pane (vehicle list and whole-vehicle board), a status bar and draggable
 * split handles. Each widget that gets placed is recorded in controls_ at its EditorControl slot,
 * and apply_layout copies the matching twips box from layout_ onto it as pixel geometry and
 * visibility. LayoutEditor resets the layout, measures the bars, places the window and fits the
 * panes. showEvent and client resizes refit it afterwards. Trees are filled from TreeNode models,
 * and each item's key, tag and built text are kept in data roles for the lookup helpers at the
 * end.
 */
#include "frontend/editor/window/vehicle_editor_form.hpp"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

#include "frontend/drawing/board/drawing_board.hpp"

namespace feeditor {

namespace {
using C = EditorControl;

// Custom roles above Qt::UserRole keep these values apart from the display text. The built text
// stays as it was made, so ItemShownText still returns it after an in-place edit has changed the
// displayed label.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kBuiltTextRole = Qt::UserRole + 2;

// Auto-fill makes the pane paint its palette's window colour instead of showing what lies behind
// it.
QWidget* plain_pane(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setAutoFillBackground(true);
  return w;
}

// A mid-grey filled strip, used for the split bars and for the ghost bar that stays hidden until
// layout_ marks it visible.
QWidget* grey_bar(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, QColor(128, 128, 128));
  w->setPalette(p);
  return w;
}

QFrame* header_frame(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  f->setFrameShadow(QFrame::Raised);
  f->setAutoFillBackground(true);
  return f;
}

// One column with no header and Qt's sorting off, so children appear exactly in the order of the
// TreeNode model.
QTreeWidget* editor_tree(QWidget* parent) {
  auto* t = new QTreeWidget(parent);
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  t->setSortingEnabled(false);  // the node models carry the order
  t->setIndentation(19);
  t->setRootIsDecorated(true);
  return t;
}

// Declared ahead because make_item and add_children call each other to build a whole subtree.
void add_children(QTreeWidgetItem* parent, const TreeNode& node);

// Builds the item and its entire subtree recursively. The returned item has no parent until the
// caller adds it to an item or a tree, which then owns it.
QTreeWidgetItem* make_item(const TreeNode& node) {
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(node.text)});
  item->setData(0, kKeyRole, QString::fromStdString(node.key));
  item->setData(0, kTagRole, QString::fromStdString(node.tag));
  item->setData(0, kBuiltTextRole, QString::fromStdString(node.text));
  if (node.bold) {
    QFont f = item->font(0);
    f.setBold(true);
    item->setFont(0, f);
  }
  add_children(item, node);
  return item;
}

void add_children(QTreeWidgetItem* parent, const TreeNode& node) {
  for (const TreeNode& child : node.children) parent->addChild(make_item(child));
}

// Walks the items and the nodes side by side, stopping at the smaller child count, so a model with
// more children than the items cannot index past the end.
void expand_as_built(QTreeWidgetItem* item, const TreeNode& node) {
  item->setExpanded(node.expanded);
  const std::size_t shown = static_cast<std::size_t>(item->childCount());
  for (std::size_t i = 0; i < node.children.size() && i < shown; ++i)
    expand_as_built(item->child(static_cast<int>(i)), node.children[i]);
}

}  // namespace

// A splitter handle: transparent, with the pointer shape of its direction,
// handing its button and move events on with the pointer's position.
class VehicleEditorForm::Handle final : public QWidget {
 public:
  // Only the cursor is set here; the handle draws nothing of its own, and what a press, move or
  // release does is decided by the three callbacks.
  Handle(QWidget* parent, Qt::CursorShape shape, std::function<void(int)> down, std::function<void(QPoint)> move,
         std::function<void()> up)
      : QWidget(parent), down_(std::move(down)), move_(std::move(move)), up_(std::move(up)) {
    setCursor(shape);
  }

 protected:
  // The button is handed on as an int. Positions are in the handle's own coordinates. Without
  // mouse tracking, which is never turned on, moves arrive only while a button is held.
  void mousePressEvent(QMouseEvent* e) override { down_(static_cast<int>(e->button())); }
  void mouseMoveEvent(QMouseEvent* e) override { move_(e->position().toPoint()); }
  void mouseReleaseEvent(QMouseEvent*) override { up_(); }

 private:
  std::function<void(int)> down_;
  std::function<void(QPoint)> move_;
  std::function<void()> up_;
};

// The menu bar is given to the layout as its menu bar, and client_ takes all the remaining space.
// The event filter on client_ lets every resize refit the panes.
VehicleEditorForm::VehicleEditorForm(QWidget* parent) : QDialog(parent) {
  setObjectName("VehicleEditorForm");
  setWindowTitle("Kurvo - Vehicle Editor");
  setModal(true);
  setSizeGripEnabled(false);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  menu_bar_ = new QMenuBar(this);
  outer->setMenuBar(menu_bar_);
  client_ = new QWidget(this);
  outer->addWidget(client_, 1);
  client_->installEventFilter(this);
  build_panes();
}

VehicleEditorForm::~VehicleEditorForm() = default;

QToolBar* VehicleEditorForm::header_toolbar(QWidget* parent) {
  auto* t = new QToolBar(parent);
  t->setIconSize(QSize(16, 16));
  t->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return t;
}

// The set lambda stores each widget at its enum slot. Children are parented to their pane, so the
// box coordinates apply_layout uses are relative to that pane.
void VehicleEditorForm::build_panes() {
  auto set = [this](C c, QWidget* w) { controls_[static_cast<std::size_t>(c)] = w; };

  auto* strip = new QFrame(client_);
  set(C::fraMaintlb, strip);
  tlbMain_ = new QToolBar(strip);
  tlbMain_->setObjectName("tlbMain");
  tlbMain_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  set(C::tlbMain, tlbMain_);

  // Upper pane: the data tree | the unit board.
  QWidget* upper = plain_pane(client_);
  set(C::picVehUnit0, upper);
  set(C::picSplitVehUnit, grey_bar(upper));
  QWidget* dataPane = plain_pane(upper);
  set(C::picVehUnit2, dataPane);
  QWidget* unitPane = plain_pane(upper);
  set(C::picVehUnit1, unitPane);
  fraVehUnit1_ = header_frame(dataPane);
  set(C::fraVehUnit1, fraVehUnit1_);
  lblVehUnit1_ = new QLabel("Vehicle Data", fraVehUnit1_);
  tlbVehUnit1_ = header_toolbar(fraVehUnit1_);
  set(C::tlbVehUnit1, tlbVehUnit1_);
  tvVehUnit_ = editor_tree(dataPane);
  tvVehUnit_->setObjectName("tvVehUnit");
  tvVehUnit_->viewport()->installEventFilter(this);
  set(C::tvVehUnit, tvVehUnit_);
  fraVehUnit0_ = header_frame(unitPane);
  set(C::fraVehUnit0, fraVehUnit0_);
  new QLabel("Vehicle Unit", fraVehUnit0_);
  tlbVehUnit0_ = header_toolbar(fraVehUnit0_);
  set(C::tlbVehUnit0, tlbVehUnit0_);
  cboVehicleUnit_ = new QComboBox(fraVehUnit0_);
  cboVehicleUnit_->setObjectName("cboVehicleUnit");
  set(C::cboVehicleUnit, cboVehicleUnit_);
  dbrdVehicleUnit_ = new fedrawing::DrawingBoardControl(unitPane);
  dbrdVehicleUnit_->setObjectName("dbrdVehicleUnit");
  set(C::dbrdVehicleUnit, dbrdVehicleUnit_);

  // Lower pane: the vehicle list | the whole-vehicle board.
  QWidget* lower = plain_pane(client_);
  set(C::picVeh0, lower);
  set(C::picSplitVeh, grey_bar(lower));
  QWidget* listPane = plain_pane(lower);
  set(C::picVeh2, listPane);
  QWidget* viewPane = plain_pane(lower);
  set(C::picVeh1, viewPane);
  auto* listHeader = header_frame(listPane);
  set(C::fraVeh1, listHeader);
  new QLabel("Vehicle List", listHeader);
  tlbVeh1_ = header_toolbar(listHeader);
  set(C::tlbVeh1, tlbVeh1_);
  tvVeh_ = editor_tree(listPane);
  tvVeh_->setObjectName("tvVeh");
  tvVeh_->installEventFilter(this);
  set(C::tvVeh, tvVeh_);
  fraVeh0_ = header_frame(viewPane);
  set(C::fraVeh0, fraVeh0_);
  lblVeh0_ = new QLabel(fraVeh0_);
  set(C::lblVeh0, lblVeh0_);
  tlbVeh0_ = header_toolbar(fraVeh0_);
  set(C::tlbVeh0, tlbVeh0_);
  dbrdEntireVehicle_ = new fedrawing::DrawingBoardControl(viewPane);
  dbrdEntireVehicle_->setObjectName("dbrdEntireVehicle");
  set(C::dbrdEntireVehicle, dbrdEntireVehicle_);

  sbStatusBar_ = new QStatusBar(client_);
  sbStatusBar_->setSizeGripEnabled(false);
  status_panel_ = new QLabel(sbStatusBar_);
  sbStatusBar_->addWidget(status_panel_, 1);
  set(C::sbStatusBar, sbStatusBar_);

  // The handles lie over the panes; the ghost bar over everything.
  auto refresh = [this] { apply_layout(); };
  // Pressing and releasing relayout at once. A move converts the pointer's y to twips for the
  // layout and reapplies it on every step of the drag.
  auto* horizontal = new Handle(
      client_, Qt::SizeVerCursor, [this, refresh](int) { layout_.HorizontalSplitDown(); refresh(); },
      [this](QPoint p) {
        layout_.HorizontalSplitMove(twips(p.y()));
        apply_layout();
      },
      [this, refresh] {
        layout_.HorizontalSplitUp();
        refresh();
      });
  set(C::imgHorizSplit, horizontal);
  // Builds the upper or lower vertical handle; which tells the layout which one moved. Moves are
  // ignored unless the layout reports a drag in progress, and release does not relayout.
  auto vertical = [this](QWidget* pane, EditorPaneLayout::VerticalHandle which) {
    return new Handle(
        pane, Qt::SizeHorCursor, [this](int) { layout_.VerticalSplitDown(); },
        [this, which](QPoint p) {
          if (!layout_.VerticalSplitDragging()) return;
          layout_.VerticalSplitMove(which, twips(p.x()));
          apply_layout();
        },
        [this] { layout_.VerticalSplitUp(); });
  };
  set(C::imgSplitVehUnit, vertical(upper, EditorPaneLayout::VerticalHandle::Upper));
  set(C::imgSplitVeh, vertical(lower, EditorPaneLayout::VerticalHandle::Lower));
  set(C::picHorizSplit, grey_bar(client_));
  // The ghost bar starts hidden. The vertical handles were created before the panes' later
  // children, so they are raised to lie on top and receive the mouse.
  control(C::picHorizSplit)->hide();
  control(C::imgSplitVehUnit)->raise();
  control(C::imgSplitVeh)->raise();
}

// 1440 twips per inch divided by the logical DPI: at 96 dpi one pixel is 15 twips, so px(1500)
// gives 100 and twips(7) gives 105.
double VehicleEditorForm::twipsPerPixel() const { return 1440.0 / logicalDpiX(); }

int VehicleEditorForm::px(double twips) const { return static_cast<int>(std::lround(twips / twipsPerPixel())); }

double VehicleEditorForm::twips(int pixels) const { return pixels * twipsPerPixel(); }

// Bar heights come from Qt size hints, converted to twips. The lblVeh0 offsets of 100 and 150
// twips come to about 7 and 10 pixels at 96 dpi.
void VehicleEditorForm::measure_bars() {
  auto measure = [this](C c, QWidget* w) {
    const QSize s = w->sizeHint();
    layout_.box(c).width = twips(s.width());
    layout_.box(c).height = twips(s.height());
  };
  measure(C::tlbMain, tlbMain_);
  for (auto [c, t] : {std::pair{C::tlbVehUnit1, tlbVehUnit1_}, std::pair{C::tlbVehUnit0, tlbVehUnit0_},
                      std::pair{C::tlbVeh1, tlbVeh1_}, std::pair{C::tlbVeh0, tlbVeh0_}}) {
    measure(c, t);
    // A header is never lower than its selector.
    layout_.box(c).height = std::max(layout_.box(c).height, twips(cboVehicleUnit_->sizeHint().height()));
  }
  layout_.box(C::sbStatusBar).height = twips(sbStatusBar_->sizeHint().height());
  layout_.box(C::cboVehicleUnit).height = twips(cboVehicleUnit_->sizeHint().height());
  layout_.box(C::lblVeh0).left = 100.0;
  layout_.box(C::lblVeh0).top = 150.0;
  layout_.box(C::lblVeh0).height = layout_.box(C::tlbVeh0).height;
}

// The frame measured here is saved in frame_used_, so showEvent can tell whether it changed once
// the window is shown. The menu bar's height is passed in with the frame height. Without a screen,
// an 800 by 600 area is used.
void VehicleEditorForm::LayoutEditor() {
  // Every opening starts again from the first layout, all panes shown.
  layout_ = EditorPaneLayout();
  measure_bars();
  const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
  const QRect area = s ? s->availableGeometry() : QRect(0, 0, 800, 600);
  const int frameW = frameGeometry().width() - geometry().width();
  const int frameH = frameGeometry().height() - geometry().height();
  frame_used_ = QSize(frameW, frameH);
  const int menuH = menu_bar_->sizeHint().height();
  layout_.LayoutEditor(twips(area.width()), twips(area.height()), twips(frameW), twips(frameH + menuH));
  place_window();
  apply_layout();
  resize_editor();
}

// The layout's window rectangle includes the frame, so the client geometry is moved in by half the
// frame and shrunk by the whole frame. With a 16-pixel frame width, left grows by 8 and width
// shrinks by 16.
void VehicleEditorForm::place_window() {
  // The window's frame is known only once it is shown: then it is placed again.
  const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
  const QRect area = s ? s->availableGeometry() : QRect(0, 0, 800, 600);
  const int frameW = frameGeometry().width() - geometry().width();
  const int frameH = frameGeometry().height() - geometry().height();
  const TwipsRect& w = layout_.window();
  setGeometry(area.left() + px(w.left) + frameW / 2, area.top() + px(w.top) + frameH / 2, px(w.width) - frameW,
              px(w.height) - frameH);
}

// Feeds the client area's current size back into the layout and replaces every control.
void VehicleEditorForm::resize_editor() {
  layout_.ResizeEditor(twips(client_->width()), twips(client_->height()));
  apply_layout();
}

// Each preset changes only the layout's boxes; apply_layout then puts them on screen.
void VehicleEditorForm::LayoutUnitPane() {
  layout_.LayoutUnitPane();
  apply_layout();
}

void VehicleEditorForm::LayoutVehiclePane() {
  layout_.LayoutVehiclePane();
  apply_layout();
}

void VehicleEditorForm::LayoutPanesVertically() {
  layout_.LayoutPanesVertically();
  apply_layout();
}

// Changes only the boxes and takes effect at the next apply_layout. Showing also makes the pane's
// box visible, while hiding leaves the pane's box as it was.
void VehicleEditorForm::SetLowerPaneShown(bool shown) {
  layout_.box(C::imgHorizSplit).visible = shown;
  if (shown) layout_.box(C::picVeh0).visible = true;
}

void VehicleEditorForm::SetVehicleListShown(bool shown) {
  layout_.box(C::imgSplitVeh).visible = shown;
  if (shown) layout_.box(C::picVeh2).visible = true;
}

void VehicleEditorForm::SetVehicleDataShown(bool shown) {
  layout_.box(C::imgSplitVehUnit).visible = shown;
  if (shown) layout_.box(C::picVehUnit2).visible = true;
}

// Empty slots are skipped, and negative sizes are clamped to zero so setGeometry never receives
// them.
void VehicleEditorForm::apply_layout() {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    QWidget* w = controls_[i];
    if (!w) continue;
    const TwipsBox& b = layout_.box(static_cast<C>(i));
    w->setGeometry(px(b.left), px(b.top), std::max(0, px(b.width)), std::max(0, px(b.height)));
    w->setVisible(b.visible);
  }
  // The header titles stand left of their buttons.
  for (QFrame* f : {fraVehUnit1_, fraVehUnit0_, static_cast<QFrame*>(control(C::fraVeh1))}) {
    // The title is the first direct QLabel child of each header frame. lblVeh0_ sits in fraVeh0_,
    // which is not in this list, and is excluded again by the check.
    auto* title = f->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    if (title && title != lblVeh0_) title->setGeometry(px(100), px(150), title->sizeHint().width(), px(layout_.box(C::tlbVeh0).height));
  }
  // Raised after the loop so the ghost bar lies over the panes it crosses.
  if (layout_.box(C::picHorizSplit).visible) control(C::picHorizSplit)->raise();
}

void VehicleEditorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The frame is known once the window is shown; the first layout assumed none.
  if (frameGeometry().size() - geometry().size() != frame_used_)
    LayoutEditor();
  else
    resize_editor();
}

// A close_question_ that answers false cancels the close and leaves the dialog open. unload_ runs
// only after the dialog has actually ended.
void VehicleEditorForm::done(int result) {
  if (close_question_ && !close_question_()) return;
  QDialog::done(result);
  if (unload_) unload_();
}

void VehicleEditorForm::keyPressEvent(QKeyEvent* event) {
  // The window closes from its menu or its frame, not on Esc.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

bool VehicleEditorForm::eventFilter(QObject* watched, QEvent* event) {
  // The resize still goes on to QDialog's filter below; only the Enter key in the vehicle list is
  // consumed.
  if (watched == client_ && event->type() == QEvent::Resize) resize_editor();
  // Enter in the vehicle list, which the tree would pass on to the window.
  if (tvVeh_ && watched == tvVeh_ && event->type() == QEvent::KeyPress && list_enter_) {
    const auto* e = static_cast<QKeyEvent*>(event);
    // Enter counts only with no modifier other than the keypad flag, so Shift+Enter or Ctrl+Enter
    // is left to the tree.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      list_enter_();
      return true;
    }
  }
  // A release on empty space in the data tree's viewport calls blank_click_. The event is not
  // consumed.
  if (tvVehUnit_ && watched == tvVehUnit_->viewport() && event->type() == QEvent::MouseButtonRelease && blank_click_) {
    const auto* e = static_cast<QMouseEvent*>(event);
    if (tvVehUnit_->itemAt(e->position().toPoint()) == nullptr) blank_click_();
  }
  return QDialog::eventFilter(watched, event);
}

// Clears and rebuilds the whole tree, so any item pointer held from before becomes invalid.
void VehicleEditorForm::ShowTree(QTreeWidget* tree, const TreeNode& root) {
  tree->clear();
  QTreeWidgetItem* top = make_item(root);
  tree->addTopLevelItem(top);
  expand_as_built(top, root);
}

// A pre-order walk over every item. It returns the first match, so of duplicate keys only the
// first is found, and it returns null when no key matches.
QTreeWidgetItem* VehicleEditorForm::FindItem(QTreeWidget* tree, const std::string& key) {
  const QString k = QString::fromStdString(key);
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->data(0, kKeyRole).toString() == k) return *it;
  return nullptr;
}

// A null item gives an empty key, the same as an item built with an empty key.
std::string VehicleEditorForm::ItemKey(const QTreeWidgetItem* item) {
  return item ? item->data(0, kKeyRole).toString().toStdString() : std::string();
}

// Reapplies the model's expanded states to the items already present without rebuilding them. Only
// the first top-level item is visited.
void VehicleEditorForm::ApplyExpansion(QTreeWidget* tree, const TreeNode& root) {
  if (tree->topLevelItemCount() > 0) expand_as_built(tree->topLevelItem(0), root);
}

QString VehicleEditorForm::ItemShownText(const QTreeWidgetItem* item) {
  return item ? item->data(0, kBuiltTextRole).toString() : QString();
}

std::string VehicleEditorForm::ItemTag(const QTreeWidgetItem* item) {
  return item ? item->data(0, kTagRole).toString().toStdString() : std::string();
}

}  // namespace feeditor
