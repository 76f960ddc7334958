/*
 * Gives the board tests the shared QApplication from the platform's test support.
 */
#include "frontend/drawing/board/tests/qt_application.hpp"

#include "platform/tests/qt_application.hpp"

namespace fedrawing::testing {

QApplication& TestApplication() { return testing_support::qt_application(); }

}  // namespace fedrawing::testing
