#pragma once
// The one application object of the operations' Qt tests, offscreen unless
// the environment chooses a platform.

#include <QApplication>

namespace feeditor::testing {

QApplication& TestApplication();

}  // namespace feeditor::testing
