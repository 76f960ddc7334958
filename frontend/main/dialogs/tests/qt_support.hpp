#pragma once
// Driving the dialogs' windows offscreen as a user would.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/tests/qt_application.hpp"
#include "platform/tests/qt_typing.hpp"

namespace fedialogs::testing {

// The application, offscreen unless the environment asks for a platform.
inline QApplication& application() { return testing_support::qt_application(); }

inline void show(QWidget& w) {
  application();
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Types into a line edit as the user would: focus, replace the text.
inline void type_into(QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  testing_support::type_text(edit, text);
}

// Near the left edge, where a stretched option button still has its circle.
inline void click(QAbstractButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(10, b->width() / 2), b->height() / 2));
  QApplication::processEvents();
}

}  // namespace fedialogs::testing
