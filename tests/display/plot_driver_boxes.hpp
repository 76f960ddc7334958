#pragma once
// The plot driver's boxes brought up as its program brings them up, for the
// display tests that read them back from the server (x_display.hpp).

#include <QWidget>

#include "plotdriver/core/app/plot_driver.hpp"
#include "plotdriver/kit/kit.hpp"
#include "plotdriver/qt/qt_kit.hpp"
#include "tests/display/x_display.hpp"

namespace displaytest {

// The plot driver's "ALL PLOTS SENT!!!" box over its window, shown modeless
// as after a print; null when the box is not made or does not come up.
inline QWidget* ShowAllPlotsSentBox(plotdriver::qt::QtKit& kit) {
  using plotdriver::app::kPlotsSentDialog;
  kit.windowopen1("PLOT DRIVER FILE - ", 0);
  kit.wdialogload(kPlotsSentDialog);
  kit.wdialogselect(kPlotsSentDialog);
  kit.wdialogshow(plotdriver::kit::kCentred, plotdriver::kit::kCentred, 0, plotdriver::kit::DialogMode::Modeless);
  QWidget* box = kit.dialog(kPlotsSentDialog);
  return box != nullptr && WaitUntil([box] { return box->isVisible(); }) ? box : nullptr;
}

}  // namespace displaytest
