#include "frontend/editor/operations/tests/qt_application.hpp"

namespace feeditor::testing {

QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "frontend_editor_operations_qt_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Made once and never destroyed: Qt's globals go away with the process.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace feeditor::testing
