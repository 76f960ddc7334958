#pragma once
// Windows that fit the screen they open on, and boxes that show their whole
// title.
//
// A window sized for a large screen (or by a layout that asks for much)
// runs off a smaller one, its buttons or status line out of reach. And a
// window manager cuts a title that is wider than the window's title bar
// ("Kurvo: initi…e settings."): a message box or a small dialog is sized
// by its text and buttons, which may be narrower than its title.

#include <QMargins>
#include <QMessageBox>
#include <QRect>
#include <QSize>
#include <QString>

class QApplication;
class QWidget;

namespace platform {

// The title as the window manager shows it: Qt shows the application's
// name for an empty title.
[[nodiscard]] QString ShownTitle(const QWidget& window);

// The width of a window whose title bar shows `title` whole: the title in
// the title bar's font (bold, as most window managers draw it) with room for
// the window manager's icon and buttons on either side.
[[nodiscard]] int TitleBarWidth(const QString& title);

// The window manager's frame around a top-level window: its own once the
// window has been on the screen, else an estimate (a title bar and thin
// borders) that errs on the large side.
[[nodiscard]] QMargins FrameMargins(const QWidget& window);

// Where a window of `size` (its frame not counted) with `frame` around it,
// wanted at `pos` (the frame's top-left corner), stands on `screen` (an
// available geometry): never larger than the screen, wholly on it.
struct Placement {
  QSize size;
  QPoint pos;
};
[[nodiscard]] Placement FitOnScreen(QSize size, QPoint pos, const QMargins& frame, const QRect& screen);

// Puts a top-level window with its frame's top-left corner at `frame_pos`
// (the frame as FrameMargins gives it), as far as the screen's available
// geometry allows: its title bar and its buttons on the screen. The window
// is placed by its own (inner) geometry, which a window manager keeps as
// given and frames around, so that this holds on its first showing too,
// before the frame is known; FitWindowsToScreen then leaves its place alone.
void PlaceWholly(QWidget& window, QPoint frame_pos);

// From now on every top-level window of the application, as it is shown,
// is made at least as wide as its title bar needs (as far as the screen
// allows), then no larger than the screen's available geometry and placed
// wholly on it. Pop-up menus and tool tips place themselves.
void FitWindowsToScreen(QApplication& app);

// A message box whose title is shown whole: Qt sizes a box by its text and
// buttons (and its title in another font, with too little room for the
// window manager's buttons); this one is widened to its title bar's width.
class TitledMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool event(QEvent* event) override;

 private:
  void fit_title();
};

}  // namespace platform
