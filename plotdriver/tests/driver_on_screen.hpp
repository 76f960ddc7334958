#pragma once
// The plot driver run in the test program on a real X server: a preview
// brought to its menu as a user does it, and a run ended once the steps
// driving it have given up.

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

#include <string>

#include "plotdriver/core/app/selection.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "tests/display/x_display.hpp"

namespace plotdriver_testing {

// Whether that part of the plot driver's status line says the text.
inline bool StatusSays(plotdriver::qt::QtKit& kit, const char* text, int part = 2) {
  return kit.windowstatustext(part).find(text) != std::string::npos;
}

// The preview menu, while it is up.
inline QMenu* PreviewMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The drawing on the screen waits for a key: it is given the keyboard focus
// and then Return, which brings up the preview menu.
inline displaytest::Steps& ToThePreviewMenu(displaytest::Steps& steps, plotdriver::qt::QtKit& kit) {
  return steps
      .Then("the drawing, waiting for a key", [&kit] { return StatusSays(kit, "Hit any key"); },
            [&kit] {
              displaytest::Focus(displaytest::WindowOf(*kit.canvas()));
              kit.canvas()->setFocus();
            })
      .Then("the drawing with the keyboard focus",
            [&kit] { return kit.canvas()->hasFocus() && kit.main_window()->isActiveWindow(); },
            [] { displaytest::Keys("Return"); });
}

// Once the steps have given up, ends the run as a user would: the pop-up
// menu closed, Esc, CANCEL of a dialog the run waits in (the selection), and
// the main window's close, until the run returns, so that the test says
// which step never came instead of waiting on.
class GiveUp {
 public:
  GiveUp(plotdriver::qt::QtKit& kit, const displaytest::Steps& steps) {
    QObject::connect(&timer_, &QTimer::timeout, [&kit, &steps] {
      if (!steps.Done() || steps.Failure().empty()) return;
      if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
      kit.queue({plotdriver::kit::MessageKind::KeyDown, plotdriver::kit::kKeyEscape});
      kit.queue({plotdriver::kit::MessageKind::PushButton, plotdriver::app::kButtonCancel});
      kit.queue({plotdriver::kit::MessageKind::CloseRequest});
    });
    timer_.start(100);
  }

 private:
  QTimer timer_;
};

}  // namespace plotdriver_testing
