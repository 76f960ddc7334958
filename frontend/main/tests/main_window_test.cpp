// The main window offscreen: its menus and toolbar reach the commands, the
// engine's output is shown as it comes, and closing asks about a changed job.

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QTimer>
#include <QDialog>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/main/qt/file_viewer.hpp"
#include "frontend/main/qt/main_window.hpp"
#include "frontend/main/qt/qt_desktop.hpp"
#include "frontend/main/qt/qt_message_ui.hpp"
#include "frontend/main/tests/test_bench.hpp"

namespace femain {
namespace {

namespace fs = std::filesystem;
using testing::Bench;

class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = new QApplication(argc_, argv_);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[26] = "frontend_main_window_test";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

void save_artefact(QWidget& widget, const char* name) {
  const fs::path dir = KURVO_ARTIFACTS_DIR;
  fs::create_directories(dir);
  widget.grab().save(QString::fromStdString((dir / name).string()));
}

MainWindow::Parts parts(Bench& b) {
  MainWindow::Parts p{b.settings, b.job_files, b.dialogs, " V3.0.3", nullptr, nullptr, {}};
  p.ui = &b.ui;
  p.desktop = &b.desktop;
  return p;
}

QStringList captions(const QMenu* menu, bool visible_only) {
  QStringList list;
  for (const QAction* a : menu->actions())
    if (!visible_only || a->isVisible()) list << (a->isSeparator() ? "-" : a->text());
  return list;
}

TEST(MainWindow, MenusAndToolbarAsTheUserSeesThem) {
  Bench b;
  MainWindow w(parts(b));
  w.show();
  QStringList tops;
  for (const QAction* a : w.menuBar()->actions()) tops << a->text();
  EXPECT_EQ(tops, (QStringList{"&File", "&Edit", "&Options", "&AutoCAD", "&Help"}));
  const QMenu* file = w.menuBar()->actions()[0]->menu();
  EXPECT_EQ(captions(file, true), (QStringList{"&New", "&Load ...", "&Save", "Save &As ...", "-", "E&xit"}));
  EXPECT_EQ(captions(w.options_menu(), true),
            (QStringList{"&Run Kurvo", "&Preview Plot", "View &Output File", "-", "Properties"}));

  // Without a CAD session the AutoCAD menu's items and the toolbar button
  // for the same command are greyed alike, each saying why.
  const QString no_cad = QStringLiteral(
      "AutoCAD cannot be found: no CAD session is set up: KURVO_CAD_SESSION names its session file (see "
      "docs/programs.md).");
  QStringList tips;
  for (const QAction* a : w.findChild<QToolBar*>("tbToolBar")->actions()) tips << a->toolTip();
  EXPECT_EQ(tips, (QStringList{"New", "Load", "Save", "Select Steering Path from AutoCAD Drawing\n" + no_cad,
                               "Run Kurvo", "Preview Plot", "View Output File", "View status file"}));
  EXPECT_FALSE(w.findChild<QAction*>("ACADSelectSPath")->isEnabled());

  // The menu's preview follows the plot file kind each time it opens.
  QAction* preview = w.options_menu()->actions()[1];
  w.commands().Job().SetPlotFileName("x.DXF");
  emit w.options_menu()->aboutToShow();
  EXPECT_FALSE(preview->isEnabled());
  w.commands().Job().SetPlotFileName("SITE1");
  emit w.options_menu()->aboutToShow();
  EXPECT_TRUE(preview->isEnabled());
  emit w.autocad_menu()->aboutToShow();
  for (const QAction* item : w.autocad_menu()->actions()) {
    EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_TRUE(item->toolTip().endsWith(no_cad)) << item->toolTip().toStdString();
  }
  EXPECT_EQ(w.status_label()->text(), no_cad);

  // A greyed button does nothing.
  w.findChild<QAction*>("ACADSelectSPath")->trigger();
  EXPECT_TRUE(b.ui.shown.empty());
  w.commands().Job().SetDataChanged(false);
}

TEST(MainWindow, ARunShowsTheEnginesOutputAndClosingAsksAboutChanges) {
  Bench b;
  fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/engine/data/VEHICLES.STD", b.settings.current.standard_vehicle_file,
                fs::copy_options::overwrite_existing);
  b.dir.write("Kurvo/WORK/kpout.out", "old");
  MainWindow w(parts(b));
  w.show();
  EXPECT_EQ(w.output_area()->toPlainText(), "Welcome to Zelvo Way");
  EXPECT_EQ(w.status_label()->text(), " Welcome to Kurvo ");
  EXPECT_FALSE(fs::exists(b.work("kpout.out")));

  fs::create_directories(b.dir.file("jobs"));
  b.dir.write("jobs/site.dat", "plot SITE1\n");
  b.desktop.open_answers.push_back(b.dir.file("jobs/site.dat"));
  w.findChild<QAction*>("FileLoad")->trigger();
  EXPECT_EQ(w.windowTitle().toStdString(), "Kurvo - " + b.dir.file("jobs/site.dat"));

  ::setenv("FAKE_TOOL_LINES", "30", 1);
  w.findChild<QAction*>("OptionsRunKurvo")->trigger();
  const QString shown = w.output_area()->toPlainText();
  EXPECT_TRUE(shown.startsWith("Welcome to Zelvo Way"));
  EXPECT_TRUE(shown.endsWith("line     30 of the stand-in's output .....\n")) << shown.toStdString();
  save_artefact(w, "main_window_after_run.png");

  w.commands().Job().SetPlotFileName("SITE2");
  b.ui.answers = {fecore::Answer::Cancel};
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(fs::exists(b.work("00000.tmp")));
  b.ui.answers = {fecore::Answer::No};
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(fs::exists(b.work("00000.tmp")));
}

TEST(MainWindow, ARunOfTheEngineAsTheUserSeesIt) {
  testing::Installation i;
  fs::create_directories(i.dir.file("jobs"));
  fs::copy_file(KURVO_SOURCE_DIR "/examples/demo.job", i.dir.file("jobs/demo.job"));
  MainWindow::Parts p{*i.source, *i.job_files, i.dialogs, " V3.0.3", &i.ui, &i.desktop, {}};
  MainWindow w(p);
  w.show();
  i.desktop.open_answers.push_back(i.dir.file("jobs/demo.job"));
  w.findChild<QAction*>("FileLoad")->trigger();
  w.findChild<QAction*>("OptionsRunKurvo")->trigger();
  EXPECT_TRUE(i.ui.shown.empty());
  EXPECT_TRUE(w.output_area()->toPlainText().contains("Z E L V O"));
  EXPECT_TRUE(fs::exists(i.work("demo.out")));
  save_artefact(w, "main_window_after_engine_run.png");
}

// The Load dialog lists every file of the folder under "Kurvo Files(*.*)",
// also a job without a point in its name, as the CAD link writes it.
TEST(MainWindow, TheLoadDialogListsJobFilesWithoutAPoint) {
  Bench b;
  b.dir.write("Kurvo/KurvoInt", "plot INT\n");
  b.dir.write("Kurvo/site.dat", "plot SITE1\n");
  // The file dialog keeps what it was last shown in the user's settings:
  // this test's are in its own folder.
  ::setenv("XDG_CONFIG_HOME", b.dir.file("config").c_str(), 1);
  MainWindow::Parts p = parts(b);
  p.desktop = nullptr;  // the window's own file dialogs
  MainWindow w(p);
  w.show();

  QStringList listed;
  QString filter;
  QTimer::singleShot(0, &w, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* view = dialog->findChild<QListView*>("listView");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(view, nullptr);
    // The folder is read in the background: wait until the view lists both
    // files (the limit only guards a hang).
    const QDeadlineTimer hang(300000);
    for (;;) {
      listed.clear();
      for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
      if ((listed.contains("KurvoInt") && listed.contains("site.dat")) || hang.hasExpired()) break;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    filter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
    // The user types the name and presses Open.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("KurvoInt");
    QMetaObject::invokeMethod(dialog, "accept");
    // Should the dialog refuse the file, it is closed all the same.
    QTimer::singleShot(0, dialog, &QDialog::reject);
  });
  w.findChild<QAction*>("FileLoad")->trigger();

  EXPECT_TRUE(listed.contains("KurvoInt")) << listed.join(", ").toStdString();
  EXPECT_TRUE(listed.contains("site.dat")) << listed.join(", ").toStdString();
  EXPECT_EQ(filter, "Kurvo Files(*.*)");
  EXPECT_EQ(w.windowTitle().toStdString(), "Kurvo - " + b.dir.file("Kurvo/KurvoInt"));
  EXPECT_EQ(w.commands().Job().PlotFileName(), "INT");
  w.commands().Job().SetDataChanged(false);
}

// The pick dialogs' "Invalid Data" box: Cancel, Try Again and Continue in
// this order, and no OK; each button gives its own answer.
TEST(MessageBoxes, TheThreeButtonBoxHasCancelTryAgainAndContinue) {
  struct Case {
    QString press;
    fecore::Answer answer;
  };
  const Case cases[] = {{"Cancel", fecore::Answer::Cancel},
                        {"Try Again", fecore::Answer::TryAgain},
                        {"Continue", fecore::Answer::Continue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press.toStdString());
    QtMessageUi ui;
    QStringList buttons;  // from left to right
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QList<QAbstractButton*> shown = box->buttons();
      std::sort(shown.begin(), shown.end(), [box](const QAbstractButton* a, const QAbstractButton* b) {
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
      });
      QAbstractButton* press = nullptr;
      for (QAbstractButton* b : shown) {
        buttons << b->text();
        if (b->text() == c.press) press = b;
      }
      if (press != nullptr) press->click();
      else box->close();  // a box without that button
    });
    EXPECT_EQ(ui.message("            Invalid Data            ", "Error", fecore::Icon::None,
                         fecore::Buttons::CancelTryAgainContinue),
              c.answer);
    EXPECT_EQ(buttons, (QStringList{"Cancel", "Try Again", "Continue"}));
  }
}

TEST(SettingsDialog, ShowsTheReportTextWithItsOkButton) {
  QDialog* dialog = make_settings_dialog(nullptr, "Kurvo  V3.0.3\nUser data folder:      /home/u/My Data\n");
  dialog->show();
  EXPECT_EQ(dialog->windowTitle(), "Kurvo Settings.");
  const auto* text = dialog->findChild<QPlainTextEdit*>("txtSettings");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_TRUE(text->toPlainText().contains("/home/u/My Data"));
  save_artefact(*dialog, "settings_dialog.png");
  delete dialog;
}

// The own viewer takes the room its text asks for, within the screen: a
// short status file a small window, a listing wider and longer than the
// screen the screen less room for a frame, centred, the rest scrolled to.
TEST(FileViewer, ItsWindowFitsItsTextWithinTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  std::string wide;
  for (int row = 0; row < 300; ++row) wide += std::string(250, 'w') + "\n";
  FileViewer small(nullptr, {"/tmp/status.log", "   0\n", ViewedAs::Text, {}});
  FileViewer large(nullptr, {"/tmp/kpout.out", wide, ViewedAs::Text, {}});
  FileViewer help(nullptr, {"/tmp/kurvo.html", "<h1>Kurvo</h1>", ViewedAs::Html, {}});
  for (FileViewer* v : {&small, &large, &help}) {
    SCOPED_TRACE(v->path());
    v->show();
    EXPECT_TRUE(screen.contains(v->frameGeometry())) << v->width() << "x" << v->height();
    EXPECT_LE(std::abs(v->frameGeometry().center().x() - screen.center().x()), 2);  // centred
  }
  EXPECT_LT(small.height(), large.height());
  EXPECT_LT(small.width(), large.width());
  EXPECT_GE(large.width(), screen.width() - 60);
  EXPECT_GE(large.height(), screen.height() - 60);
  // The first 80 columns of a narrow text fit without scrolling sideways.
  const auto* text = small.findChild<QPlainTextEdit*>("txtViewer");
  ASSERT_NE(text, nullptr);
  EXPECT_GE(text->viewport()->width(), QFontMetrics(text->font()).horizontalAdvance(QString(80, '0')));
  save_artefact(large, "own_viewer_large.png");
}

}  // namespace
}  // namespace femain
