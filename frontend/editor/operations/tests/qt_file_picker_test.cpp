// The Qt file picker offscreen: the destination picker takes an existing
// file without a question and adds the ".cus" suffix to a bare name.

#include "frontend/editor/operations/qt/qt_file_picker.hpp"

#include <cstdlib>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include "frontend/editor/operations/tests/qt_application.hpp"
#include "platform/tests/temp_dir.hpp"

namespace feeditor {
namespace {

// Chooses `file` in the picker once it is open, and notes its title.
void choose_when_open(const QString& file, QString& title) {
  QTimer::singleShot(0, [file, &title] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    dialog->selectFile(file);
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

TEST(QtFilePicker, TheDestinationPickerAsksNothingAndAddsTheSuffix) {
  testing::TestApplication();
  testing::InteractiveAs interactive(true);
  testing_support::TempDir dir;
  dir.write("old.cus", "END-OF-VEHICLES\n");
  // The picker keeps what it was last shown in the user's settings: this
  // test's are in its own folder.
  ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
  QtFilePicker picker(nullptr);
  FilePickerRequest request;
  request.title = "Kurvo Graphical Editor - Select the destination file ";
  request.filter = "Custom Vehicle file (*.cus)";
  request.defaultSuffix = "cus";
  request.initialPath = dir.file("old.cus");

  QString title;
  choose_when_open(QString::fromStdString(dir.file("old.cus")), title);
  EXPECT_EQ(picker.pick(request), dir.file("old.cus"));
  EXPECT_EQ(title.toStdString(), request.title);

  choose_when_open(QString::fromStdString(dir.file("fresh")), title);
  EXPECT_EQ(picker.pick(request), dir.file("fresh.cus"));

  // Without a display no picker is shown: nothing is chosen.
  testing::InteractiveAs without(false);
  EXPECT_EQ(picker.pick(request), "");
}

}  // namespace
}  // namespace feeditor
