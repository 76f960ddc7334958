#pragma once
// The one QApplication of a widget test binary, on the offscreen platform
// unless the environment chooses another.

#include <QApplication>

namespace fedrawing::testing {

QApplication& TestApplication();

}  // namespace fedrawing::testing
