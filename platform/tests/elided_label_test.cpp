#include "platform/qt/elided_label.hpp"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include "platform/tests/qt_application.hpp"

namespace platform {
namespace {

// Paths left out from their start until the text is at most `room`
// characters long.
TEST(ShortenedPaths, FoldersGoFromThePathsStartAndTheFileNameStaysWhole) {
  const struct {
    const char* text;
    int room;
    const char* shown;
  } cases[] = {
      // Short enough: as it stands.
      {"DXF file written: /home/designer/OSKA/KPDEMO.DXF", 100, "DXF file written: /home/designer/OSKA/KPDEMO.DXF"},
      // One folder after another, until it fits.
      {"DXF file written: /home/designer/OSKA/KPDEMO.DXF", 45, "DXF file written: \u2026/designer/OSKA/KPDEMO.DXF"},
      {"DXF file written: /home/designer/OSKA/KPDEMO.DXF", 40, "DXF file written: \u2026/OSKA/KPDEMO.DXF"},
      // Nothing fits: every folder gone, the file name kept.
      {"DXF file written: /home/designer/OSKA/KPDEMO.DXF", 5, "DXF file written: \u2026/KPDEMO.DXF"},
      // A folder's name with a blank is one folder; a file name with a blank
      // stays whole.
      {"Drawing changed: /home/Max Müller/cad/site plan.dxf", 5, "Drawing changed: \u2026/site plan.dxf"},
      {"Drawing changed: /home/Max Müller/cad/site.dxf", 40, "Drawing changed: \u2026/cad/site.dxf"},
      {"DXF file written: /t/road scheme 2026/road scheme 2026/KPONE.DXF", 5, "DXF file written: \u2026/KPONE.DXF"},
      // A path ends at ": ", ", ", "; ", " - ", " (" and before another path.
      {"/w/WORK/status.log: Is a pipe (FIFO): it is not read", 5, "\u2026/status.log: Is a pipe (FIFO): it is not read"},
      {"the lock file /p/KPONE.LCK (nobody's, held by process 12)", 5, "the lock file \u2026/KPONE.LCK (nobody's, held by process 12)"},
      // The longest path loses a folder first.
      {"copied /a/bb/cc/x.txt to /d/e.txt", 32, "copied \u2026/bb/cc/x.txt to /d/e.txt"},
      {"copied /a/bb/cc/x.txt to /dd/eeeeeeeeeeee/f.txt", 5, "copied \u2026/x.txt to \u2026/f.txt"},
      // The words after a path are not part of it; a word with a "/" inside
      // is no path.
      {"DXF file written: /a/b/K.DXF - Select Runmode to PREVIEW/PLOT", 5,
       "DXF file written: \u2026/K.DXF - Select Runmode to PREVIEW/PLOT"},
      {"Select Runmode to PREVIEW/PLOT -Exit to finish", 5, "Select Runmode to PREVIEW/PLOT -Exit to finish"},
      // A folder keeps its own name; what follows a file name stays.
      {"in /home/u/Kurvo/PLOT/", 5, "in \u2026/PLOT/"},
      {"the file (/x/y/z.log) is shown.", 5, "the file (\u2026/z.log) is shown."},
      {"/", 0, "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString shown = ShortenedPaths(QString::fromUtf8(c.text),
                                         [&c](const QString& text) { return text.size() <= c.room; });
    EXPECT_EQ(shown.toStdString(), c.shown);
  }
}

// The label in a window too narrow for its text: the file name whole at the
// end, within the label's width, the whole text on the tooltip; of a text
// of two lines the first, the whole on the tooltip. Wide enough, it shows
// the text as it is.
TEST(ElidedLabel, ShowsTheFileNameWholeWithinItsWidth) {
  (void)testing_support::qt_application();
  ElidedLabel label;
  label.show();
  label.resize(260, 20);
  const QString text = QStringLiteral("DXF file written: /home/designer/projects/road-scheme-2026/OSKA/KPDEMO.DXF");
  label.setFullText(text);
  const QFontMetrics metrics(label.font());
  ASSERT_GT(metrics.horizontalAdvance(text), label.contentsRect().width());
  EXPECT_TRUE(label.text().startsWith(QStringLiteral("DXF file written: \u2026/"))) << label.text().toStdString();
  EXPECT_TRUE(label.text().endsWith(QStringLiteral("/KPDEMO.DXF"))) << label.text().toStdString();
  EXPECT_LE(metrics.horizontalAdvance(label.text()), label.contentsRect().width());
  EXPECT_EQ(label.toolTip(), text);

  label.resize(metrics.horizontalAdvance(text) + 20, 20);
  EXPECT_EQ(label.text(), text);
  EXPECT_TRUE(label.toolTip().isEmpty());

  const QString two_lines = QStringLiteral("Shown in Kurvo's own viewer.\nTo set a program: xdg-mime default");
  label.setFullText(two_lines);
  EXPECT_EQ(label.text(), QStringLiteral("Shown in Kurvo's own viewer."));
  EXPECT_EQ(label.toolTip(), two_lines);
}

}  // namespace
}  // namespace platform
