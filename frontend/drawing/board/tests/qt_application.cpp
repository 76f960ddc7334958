#include "frontend/drawing/board/tests/qt_application.hpp"

namespace fedrawing::testing {

QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "drawing_board_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Made once and never destroyed: Qt's globals go away with the process.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace fedrawing::testing
