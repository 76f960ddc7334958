/*
 * Gives the Qt tests one application object, made on the first call and offscreen unless
 * QT_QPA_PLATFORM is already set. InteractiveAs changes, for its lifetime, the environment
 * variables the program uses to judge whether it has a display, and its destructor puts DISPLAY,
 * KURVO_NONINTERACTIVE and QT_QPA_PLATFORM back as they were.
 */
#include "frontend/editor/operations/tests/qt_application.hpp"

namespace feeditor::testing {

QApplication& TestApplication() {
  // These are static because QApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "frontend_editor_operations_qt_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Made once and never destroyed: Qt's globals go away with the process.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

namespace {

void restore(const char* name, const QByteArray& value) {
  // A null value stands for a variable that was unset or empty before, so it is removed rather
  // than set to an empty string.
  if (value.isNull()) {
    qunsetenv(name);
  } else {
    qputenv(name, value);
  }
}

}  // namespace

InteractiveAs::InteractiveAs(bool interactive)
    : display_(qgetenv("DISPLAY")),
      noninteractive_(qgetenv("KURVO_NONINTERACTIVE")),
      platform_(qgetenv("QT_QPA_PLATFORM")) {
  if (display_.isEmpty()) display_ = QByteArray();  // unset or empty: unset afterwards
  if (noninteractive_.isEmpty()) noninteractive_ = QByteArray();
  if (platform_.isEmpty()) platform_ = QByteArray();
  if (interactive) {
    qputenv("DISPLAY", ":99");
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("KURVO_NONINTERACTIVE");
  } else {
    qputenv("KURVO_NONINTERACTIVE", "1");
  }
}

InteractiveAs::~InteractiveAs() {
  restore("DISPLAY", display_);
  restore("KURVO_NONINTERACTIVE", noninteractive_);
  restore("QT_QPA_PLATFORM", platform_);
}

}  // namespace feeditor::testing
