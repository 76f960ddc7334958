// The sheet records of the plot commands, byte for byte.

#include "engine/drawing/plot_report.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlotReport, DefaultStationeryRecordHasSixFieldsAndTheFixedPens) {
  EXPECT_EQ(default_stationery_record(420, 297.25f, 12.35f, -40, -90, 500),
            " ***** STATIONERY 2   420.0  297.3   12.4  -40.0  -90.0  500.0 25 2 25 1");
  // A value too wide for F7.1 is written whole after a blank, never cut nor
  // as asterisks; one that fills its field is kept apart from the one before.
  EXPECT_EQ(default_stationery_record(123456, 0, 0, 0, 0, 10000),
            " ***** STATIONERY 2  123456.0    0.0    0.0    0.0    0.0 10000.0 25 2 25 1");
}

TEST(PlotReport, WillNotFitNamesDrawingThenPlotter) {
  EXPECT_EQ(drawing_will_not_fit_record(1189, 841, 840, 594),
            " ERROR:  1189.0X  841.0 DRAWING WILL NOT FIT ON   840.0X  594.0 PLOTTER");
}

}  // namespace
}  // namespace engine
