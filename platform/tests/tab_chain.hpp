#pragma once
// The keyboard's way through a window: the controls that take the focus,
// one Tab (or Shift+Tab) after another, as a user presses the key. Only for
// test programs that link Qt Widgets and Qt Test.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

namespace testing_support {

// The control with the focus after each of `presses` presses of Tab, from
// the control that has it now; null where nothing has the focus.
inline std::vector<QWidget*> tab_chain(int presses, bool backwards = false) {
  std::vector<QWidget*> visited;
  for (int i = 0; i < presses; ++i) {
    QWidget* from = QApplication::focusWidget();
    if (from == nullptr) break;
    QTest::keyClick(from, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
    visited.push_back(QApplication::focusWidget());
  }
  return visited;
}

// True when the window shows its focus as keyboard focus, so that the
// control that has it is drawn with its focus frame.
inline bool shows_keyboard_focus(const QWidget& window) {
  return window.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

}  // namespace testing_support
