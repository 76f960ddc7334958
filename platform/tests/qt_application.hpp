#pragma once
// The one QApplication of a widget test program, on the offscreen platform
// unless the environment chooses another. Made at the first call and never
// destroyed: Qt's globals go away with the process. Only for test programs
// that link Qt Widgets.

#include <QApplication>

#include <cerrno>

namespace testing_support {

inline QApplication& qt_application() {
  static int argc = 1;
  static char* argv[] = {program_invocation_short_name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace testing_support
