// The listing and the help on a real X server where no program is set up to
// open them (the desktop's opener finds none, as on a computer with a plain
// window manager): Kurvomnu shows each in a read-only window of its own,
// the listing in a fixed-width font, the help as a page, each within the
// screen, said in the status line and closed with Esc. Driven with the real
// keyboard; pictures in build/artifacts/frontend/.

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

#include "frontend/main/qt/main_window.hpp"
#include "frontend/main/tests/test_bench.hpp"
#include "tests/display/x_display.hpp"

namespace femain {
namespace {

using testing::Bench;

// The viewer that is shown, if any.
QWidget* shown_viewer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "FileViewer" && w->isVisible()) return w;
  return nullptr;
}

// A listing wider and longer than a screen, with text beyond ASCII.
std::string wide_listing() {
  std::string text = "\f ZELVO WAY - Stra\xC3\x9F" "e \xE6\x9D\xB1 1\n";
  for (int row = 1; row <= 400; ++row) {
    // Appended: " " + std::to_string(row) draws a false -Wrestrict from GCC 12 at -O3.
    std::string line = std::string(" ").append(std::to_string(row));
    while (line.size() < 200) line += "   12.345";
    text += line + "\n";
  }
  return text;
}

// The window as it stands on the screen: inside the screen, painted, kept
// as a picture.
void expect_on_screen(QWidget& viewer, const std::string& picture) {
  const displaytest::WindowId id = displaytest::WindowOf(viewer);
  const QRect screen(QPoint(0, 0), displaytest::ScreenSize());
  EXPECT_TRUE(screen.contains(displaytest::WindowGeometry(id)))
      << "window " << displaytest::WindowGeometry(id).x() << "," << displaytest::WindowGeometry(id).y() << " "
      << viewer.width() << "x" << viewer.height();
  const QImage image = displaytest::WaitForPainted(id);
  EXPECT_GT(displaytest::ColourCount(image, 3), 2);
  displaytest::SaveArtifact(image, KURVO_ARTIFACTS_DIR, picture);
}

TEST(OwnViewerOnScreen, WithoutAProgramForThemTheListingAndTheHelpAreShownReadOnly) {
  NEED_X_SERVER();
  displaytest::Application();
  Bench b;
  b.settings.current.text_editor = "xdg-open";
  testing::FakeOpener opener(3);  // as xdg-open ends when it finds no program for the file
  const std::string listing = wide_listing();
  b.dir.write("install/kurvo.html",
              "<html><head><title>Kurvo</title></head><body><h1>Kurvo help</h1>"
              "<p><a href=\"#commands\">Commands</a></p><h2 id=\"commands\">Commands</h2>"
              "<p>STEERING/PATH ...</p></body></html>");
  MainWindow window(MainWindow::Parts{b.settings, b.job_files, b.dialogs, " V3.0.3", &b.ui, nullptr, {}, nullptr});
  window.show();
  ASSERT_TRUE(displaytest::WaitUntil([&] { return window.isVisible(); }));
  const displaytest::WindowId main_id = displaytest::WindowOf(window);
  (void)displaytest::WaitForPainted(main_id);
  b.dir.write("Kurvo/WORK/kpout.out", listing);  // after the opening work, which removes it

  // Options / View Output File, from the keyboard.
  displaytest::Focus(main_id);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return window.isActiveWindow(); }));
  displaytest::Keys("alt+o o");
  ASSERT_TRUE(displaytest::WaitUntil([] { return shown_viewer() != nullptr; }))
      << "status: " << window.status_label()->text().toStdString()
      << "; boxes: " << (b.ui.shown.empty() ? std::string() : b.ui.shown.front().text);
  QWidget* viewer = shown_viewer();
  EXPECT_EQ(viewer->windowTitle().toStdString(), b.work("kpout.out") + " - Kurvo (read-only)");
  auto* text = viewer->findChild<QPlainTextEdit*>("txtViewer");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_TRUE(QFontInfo(text->font()).fixedPitch()) << QFontInfo(text->font()).family().toStdString();
  QString expected = QString::fromUtf8(listing.c_str());
  expected.remove('\f');
  EXPECT_TRUE(text->toPlainText() == expected) << text->toPlainText().left(200).toStdString();
  // What is so, whole in the status line; how to set a program on its tool tip.
  EXPECT_EQ(window.status_label()->text().toStdString(),
            "No program is set up for text files: kpout.out is shown in Kurvo's own viewer.");
  EXPECT_EQ(window.status_label()->toolTip().toStdString(),
            "No program is set up for text files: kpout.out is shown in Kurvo's own viewer.\n"
            "To set a program: xdg-mime default <program>.desktop text/plain");
  EXPECT_LE(window.status_label()->fontMetrics().horizontalAdvance(window.status_label()->text()),
            window.status_label()->contentsRect().width());
  ASSERT_TRUE(displaytest::WaitUntil([&] { return text->hasFocus(); }));
  expect_on_screen(*viewer, "own_viewer_listing.png");

  // Typing changes nothing; Esc closes the window.
  displaytest::Type("x");
  EXPECT_TRUE(text->toPlainText() == expected);
  displaytest::Keys("Escape");
  ASSERT_TRUE(displaytest::WaitUntil([] { return shown_viewer() == nullptr; }));

  // Help / Contents (F1): the help as a page, its own link followed.
  displaytest::Focus(main_id);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return window.isActiveWindow(); }));
  displaytest::Keys("F1");
  ASSERT_TRUE(displaytest::WaitUntil([] { return shown_viewer() != nullptr; }));
  viewer = shown_viewer();
  auto* page = viewer->findChild<QTextBrowser*>("txtViewer");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isReadOnly());
  // Shown as a page, not as its source.
  EXPECT_TRUE(page->document()->toPlainText().startsWith("Kurvo help\nCommands\nCommands\nSTEERING/PATH ..."))
      << page->document()->toPlainText().toStdString();
  EXPECT_EQ(window.status_label()->text().toStdString(),
            "No program is set up for HTML files: kurvo.html is shown in Kurvo's own viewer.");
  ASSERT_TRUE(displaytest::WaitUntil([&] { return page->hasFocus(); }));
  expect_on_screen(*viewer, "own_viewer_help.png");
  displaytest::Keys("Escape");
  ASSERT_TRUE(displaytest::WaitUntil([] { return shown_viewer() == nullptr; }));
}

}  // namespace
}  // namespace femain
