// Run Kurvo on a real X server. A junction study of 320 swept paths: the
// window keeps the last 50,000 characters cut at a line start, exactly as
// the text given whole to the area shows them, and gets there by adding at
// the end, never by giving the area its whole text again. (How fast it keeps
// up with the engine is measured in bench/output_area_bench.cpp.) An engine
// that falls silent, as it does while it waits for a lock: its last lines
// are on the screen while it waits.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/large_job.hpp"
#include "frontend/core/application/program_runner.hpp"
#include "frontend/main/cad/session_cad.hpp"
#include "frontend/main/engine_run.hpp"
#include "frontend/main/qt/main_window.hpp"
#include "frontend/main/tests/test_bench.hpp"
#include "platform/tests/child_end.hpp"
#include "platform/tests/time_left.hpp"
#include "platform/text/utf8_text.hpp"
#include "tests/display/x_display.hpp"

namespace femain {
namespace {

namespace fs = std::filesystem;

MainWindow::Parts parts(testing::Installation& i) {
  return {*i.source, *i.job_files, i.dialogs, " V3.0.3", &i.ui, &i.desktop, {}};
}

MainWindow::Parts parts(testing::Bench& b) {
  return {b.settings, b.job_files, b.dialogs, " V3.0.3", &b.ui, &b.desktop, {}};
}

// Whether the output area on the screen, read back from the X server, is
// what the area draws for the text it holds now.
bool OnTheScreen(QPlainTextEdit& area) { return displaytest::OnTheScreen(*area.viewport()); }

// The one temporary command file the window wrote into the work folder.
std::string command_file(const std::string& work) {
  std::string found;
  for (const auto& e : fs::directory_iterator(work))
    if (e.path().extension() == ".tmp") found = e.path().string();
  return found;
}

TEST(RunKurvoOnScreen, AJunctionStudyKeepsTheLast50000CharactersAddingAtTheEnd) {
  NEED_X_SERVER();
  displaytest::Application();
  testing::Installation i;
  const std::string custom_file = i.settings->GetCustomVehFile();
  fs::create_directories(i.dir.file("jobs"));
  i.dir.write("jobs/study.job", bench::junction_study_job("STUDY.DXF", custom_file));
  {
    std::ofstream out(custom_file, std::ios::binary | std::ios::trunc);
    out << bench::junction_vehicles();
  }
  MainWindow w(parts(i));
  w.show();
  (void)displaytest::WaitForPainted(w);
  i.desktop.open_answers.push_back(i.dir.file("jobs/study.job"));
  w.findChild<QAction*>("FileLoad")->trigger();
  ASSERT_TRUE(i.ui.shown.empty()) << i.ui.shown.front().text;
  ASSERT_EQ(w.commands().Job().NoOfSteeringPaths(), 16 * (7 + bench::kStudyCustomVehicles));
  const std::string before = w.output_area()->toPlainText().toStdString();

  // The engine alone on the command file the window wrote, its screen into a file.
  const FolderSettings folders = i.source->folders();
  const std::vector<std::string> engine =
      EngineArguments(folders.program_folder, ListingFileName(i.dir.file("jobs/study.job"), folders.user_work_folder),
                      StatusFileName(folders.user_work_folder), command_file(folders.user_work_folder));
  const int screen_fd = ::open(i.dir.file("screen.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(screen_fd, 0);
  platform::SpawnOptions options;
  options.output_fd = screen_fd;
  options.null_input = true;
  options.working_folder = folders.program_folder;
  const platform::Spawned alone = platform::spawn_program(engine, options);
  ASSERT_TRUE(alone);
  // The limit only guards a hang: an engine still running then is ended.
  const testing_support::Ended ended = testing_support::wait_for_child(alone.pid, testing_support::TimeLeft());
  EXPECT_EQ(ended.exit_code, 0) << "the engine alone: " << ended.how;
  ::close(screen_fd);
  const std::string screen = i.dir.read("screen.txt");
  ASSERT_GT(screen.size(), 150000u);

  const OutputArea& area = w.output_text();
  const std::size_t bytes_before = area.document_bytes();
  const int rebuilds_before = area.rebuilds();
  const int paints_before = area.paints();
  w.findChild<QAction*>("OptionsRunKurvo")->trigger();
  const std::size_t bytes = area.document_bytes() - bytes_before;
  const int paints = area.paints() - paints_before;
  RecordProperty("screen_bytes", std::to_string(screen.size()));
  RecordProperty("document_bytes", std::to_string(bytes));
  RecordProperty("paints", std::to_string(paints));
  // Each byte of the screen is handed to the document once, but for a
  // carriage return that waits at the end for its line feed and goes again
  // with the next paint; and the area is never given its whole text again.
  fecore::StringOutputText whole_screen;
  {
    ScreenTextFilter filtered(whole_screen);
    filtered.insert_at_end(screen);
  }
  // After the engine's lines, the window names the files the run wrote, each
  // whole on a line of its own within the window's width, as the screen
  // shows it.
  const QString area_text = w.output_area()->toPlainText();
  const qsizetype files_at = area_text.lastIndexOf(QStringLiteral("\nFiles written:\n"));
  ASSERT_GE(files_at, 0) << area_text.right(400).toStdString();
  const std::string files = area_text.mid(files_at + 1).toStdString();
  EXPECT_TRUE(files.starts_with("Files written:\n  the listing ")) << files;
  EXPECT_NE(files.find("\n  the exit-status file "), std::string::npos) << files;
  EXPECT_TRUE(files.ends_with("/STUDY.DXF\n")) << files;
  ASSERT_TRUE(displaytest::WaitUntil([&] { return OnTheScreen(*w.output_area()); }));
  const QFontMetrics area_font(w.output_area()->font());
  for (const QString& line : QString::fromStdString(files).split('\n', Qt::SkipEmptyParts))
    EXPECT_LE(area_font.horizontalAdvance(line), w.output_area()->viewport()->width()) << line.toStdString();
  EXPECT_EQ(w.output_area()->horizontalScrollBar()->value(), 0);
  EXPECT_LE(bytes, whole_screen.length() + static_cast<std::size_t>(paints) + files.size());
  EXPECT_EQ(area.rebuilds() - rebuilds_before, 0);
  EXPECT_TRUE(i.ui.shown.empty());

  // The same screen, kept as the runner keeps it and given whole to an area.
  fecore::StringOutputText kept;
  kept.insert_at_end(before);
  {
    ScreenTextFilter filtered(kept);
    fecore::OutputBatcher batcher(filtered);
    for (std::size_t at = 0; at < screen.size(); at += fecore::kOutputPieceSize)
      batcher.after_read(std::string_view(screen).substr(at, fecore::kOutputPieceSize));
    batcher.at_end();
  }
  kept.insert_at_end(files);
  EXPECT_LE(kept.length(), fecore::kOutputTextLimit + files.size());
  EXPECT_NE(kept.text().find("END OF RUN"), std::string::npos);
  QPlainTextEdit whole;
  whole.setPlainText(QString::fromStdString(platform::utf8_from_bytes(kept.text())));
  EXPECT_TRUE(w.output_area()->document()->toRawText() == whole.document()->toRawText())
      << "the area ends with:\n"
      << w.output_area()->toPlainText().right(400).toStdString() << "\nthe whole text given ends with:\n"
      << whole.toPlainText().right(400).toStdString();

  const QImage shown = displaytest::ReadWindow(w);
  displaytest::SaveArtifact(shown, KURVO_ARTIFACTS_DIR, "run_kurvo_junction_study.png");
  w.commands().Job().SetDataChanged(false);
}

// The stand-in engine prints a line and waits, printing nothing, until the
// test lets it go through a named pipe: the line is on the screen while it
// waits, and so is the window made larger meanwhile. (Were they not,
// nothing would let the stand-in go; it gives up after a minute and the
// steps fail.)
TEST(RunKurvoOnScreen, WhileTheEngineIsSilentItsLastLineAndAResizeAreOnTheScreen) {
  NEED_X_SERVER();
  displaytest::Application();
  testing::Bench b;
  const std::string go = b.dir.file("go");
  ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
  fs::create_directories(b.dir.file("jobs"));
  b.dir.write("jobs/site.dat", "plot SITE1\n");
  MainWindow w(parts(b));
  w.show();
  (void)displaytest::WaitForPainted(w);
  b.desktop.open_answers.push_back(b.dir.file("jobs/site.dat"));
  w.findChild<QAction*>("FileLoad")->trigger();
  ::setenv("FAKE_TOOL_LINES", "1", 1);
  ::setenv("FAKE_TOOL_WAIT", go.c_str(), 1);

  const QString line = "line      1 of the stand-in's output .....";
  const QSize larger = w.size() + QSize(120, 90);
  int let_go = -1;  // the pipe's end the stand-in reads, once it waits on it
  bool run_over = false;
  displaytest::Steps steps;
  steps
      .Then("the line on the screen while the stand-in waits",
            [&] { return w.output_area()->toPlainText().contains(line) && OnTheScreen(*w.output_area()); },
            [&] {
              displaytest::SaveArtifact(displaytest::ReadWindow(w), KURVO_ARTIFACTS_DIR,
                                        "run_kurvo_engine_silent.png");
              EXPECT_FALSE(run_over) << "seen only once the run was over";
              // The user makes the window larger, as a window manager would.
              QProcess::execute("xdotool", {"windowsize", QString::number(displaytest::WindowOf(w)),
                                            QString::number(larger.width()), QString::number(larger.height())});
            })
      .Then("the larger window painted while the stand-in waits",
            [&] {
              if (w.size() != larger || !OnTheScreen(*w.output_area())) return false;
              let_go = ::open(go.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              return let_go >= 0;
            },
            [&] {
              displaytest::SaveArtifact(displaytest::ReadWindow(w), KURVO_ARTIFACTS_DIR,
                                        "run_kurvo_engine_silent_resized.png");
              EXPECT_FALSE(run_over) << "seen only once the run was over";
              EXPECT_EQ(::write(let_go, "now\n", 4), 4);
              ::close(let_go);
            });
  steps.Start(120000);
  w.findChild<QAction*>("OptionsRunKurvo")->trigger();
  run_over = true;
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  EXPECT_TRUE(w.output_area()->toPlainText().endsWith(line + "\nlet go: now\n"))
      << w.output_area()->toPlainText().toStdString();
  ::unsetenv("FAKE_TOOL_WAIT");
  w.commands().Job().SetDataChanged(false);
}

// The engine waits for the lock of the plot-file set it writes, which the
// test holds: its message is on the screen while it waits, and once the
// test lets go the run ends cleanly.
TEST(RunKurvoOnScreen, TheEnginesWaitForALockIsOnTheScreenWhileItWaits) {
  NEED_X_SERVER();
  displaytest::Application();
  testing::Installation i;
  fs::create_directories(i.dir.file("jobs"));
  std::string job = testing_support::TempDir::read_file(KURVO_SOURCE_DIR "/examples/demo.job");
  const std::size_t dxf = job.find("PLOT/FILE DEMO.DXF");
  ASSERT_NE(dxf, std::string::npos);
  job.replace(dxf, 18, "PLOT/FILE DEMO");
  i.dir.write("jobs/demo.job", job);
  MainWindow w(parts(i));
  w.show();
  (void)displaytest::WaitForPainted(w);
  i.desktop.open_answers.push_back(i.dir.file("jobs/demo.job"));
  w.findChild<QAction*>("FileLoad")->trigger();
  ASSERT_TRUE(i.ui.shown.empty()) << i.ui.shown.front().text;

  std::string plots = i.source->folders().user_plot_folder;
  if (!plots.empty() && plots.back() != '/') plots += '/';
  int held = ::open((plots + "KPDEMO.LCK").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const QString waiting =
      QString::fromStdString("Waiting 30 seconds for another process to let go of the lock file " + plots + "KPDEMO.LCK");
  bool run_over = false;
  QImage waiting_shown;
  displaytest::Steps steps;
  // The lock is let go the moment the message is seen on the screen, before
  // anything else, so that the engine's wait has all the time it allows.
  steps.Then("the engine's wait on the screen while it waits",
             [&] {
               if (!w.output_area()->toPlainText().contains(waiting) || !OnTheScreen(*w.output_area())) return false;
               waiting_shown = displaytest::ReadWindow(w);
               return true;
             },
             [&] {
               ::close(held);
               held = -1;
               EXPECT_FALSE(run_over) << "seen only once the run was over";
               displaytest::SaveArtifact(waiting_shown, KURVO_ARTIFACTS_DIR, "run_kurvo_waiting_for_lock.png");
             });
  steps.Start(120000);
  w.findChild<QAction*>("OptionsRunKurvo")->trigger();
  run_over = true;
  if (held >= 0) ::close(held);
  ASSERT_TRUE(steps.Finish()) << steps.Failure() << "\n" << w.output_area()->toPlainText().toStdString();
  EXPECT_TRUE(i.ui.shown.empty());
  EXPECT_EQ(w.status_label()->text().toStdString(), "") << "a clean run";
  EXPECT_TRUE(fs::exists(plots + "KPDEMO.HDR"));
  w.commands().Job().SetDataChanged(false);
}

// A steering path picked in a drawing that lies deep in folders whose names
// hold blanks: once its swept path is merged in, the status line says the
// drawing was changed and shows its file name whole within the window's
// width, the whole name on its tool tip; the output area names it whole.
TEST(RunKurvoOnScreen, AMergeSaysInTheStatusLineWhichDrawingItChanged) {
  NEED_X_SERVER();
  displaytest::Application();
  testing::Bench b;
  testing::ReaderJobFiles reader;
  b.settings.current.standard_vehicle_file = std::string(KURVO_SOURCE_DIR) + "/engine/data/VEHICLES.STD";
  std::string folder = b.dir.file("cad");
  while (folder.size() < 240) folder += "/Ring road and Mill Lane roundabout";
  fs::create_directories(folder);
  const std::string drawing = folder + "/site.dxf";
  fs::copy_file(std::string(KURVO_SOURCE_DIR) + "/frontend/main/cad/tests/data/site.dxf", drawing);
  b.dir.write("cad/session.ini",
              "[Application]\nVersion=15.0\n[Document]\nDrawing=" + drawing + "\n[Picks]\n1=0.2,0.1,0\n");
  fecad::SessionConnector cad(b.dir.file("cad/session.ini"));
  ::setenv("FAKE_TOOL_WRITE", b.dir.file("Kurvo/PLOT/KurvoInt.DXF").c_str(), 1);
  ::setenv("FAKE_TOOL_WRITE_FROM", KURVO_SOURCE_DIR "/engine/tests/golden/outputs/sequence.DXF", 1);

  MainWindow w({b.settings, reader, b.dialogs, " V3.0.3", &b.ui, &b.desktop, {}, &cad});
  w.show();
  const displaytest::WindowId id = displaytest::WindowOf(w);
  (void)displaytest::WaitForPainted(w);
  // The pointer away from the window: moved over it, it clears the status line.
  displaytest::MoveTo(id, w.width() + 40, w.height() + 40);

  displaytest::Steps steps;
  steps.Then("the pick's details",
             [] {
               auto* d = displaytest::ActiveModal<QDialog>();
               return d != nullptr && d->isVisible() && d->findChild<QPushButton*>("cmdOK") != nullptr;
             },
             [] {
               auto* d = displaytest::ActiveModal<QDialog>();
               auto* vehicle = d->findChild<QComboBox*>("cboVName");
               auto* layer = d->findChild<QComboBox*>("cboACADLayer");
               vehicle->setCurrentIndex(vehicle->findText("WB-15"));
               layer->setCurrentIndex(layer->findText("Kerb"));
               displaytest::Focus(displaytest::WindowOf(*d));
               d->findChild<QPushButton*>("cmdOK")->setFocus();
               displaytest::Keys("space");
             });
  steps.Start(120000);
  w.findChild<QAction*>("ACADSelectSPath")->trigger();
  ASSERT_TRUE(steps.Finish()) << steps.Failure();
  EXPECT_TRUE(b.ui.shown.empty()) << b.ui.shown.front().text;

  const std::string said = "Drawing changed, the swept path merged in: " + drawing;
  platform::ElidedLabel& line = *w.status_label();
  EXPECT_EQ(line.fullText().toStdString(), said);
  ASSERT_TRUE(displaytest::WaitUntil([&] { return displaytest::OnTheScreen(line); })) << "the status line on the screen";
  displaytest::SaveArtifact(displaytest::ReadWindow(w), KURVO_ARTIFACTS_DIR, "merge_names_the_drawing.png");
  const std::string shown = line.text().toStdString();
  EXPECT_TRUE(shown.starts_with("Drawing changed, the swept path merged in: \u2026/")) << shown;
  EXPECT_TRUE(shown.ends_with("/Ring road and Mill Lane roundabout/site.dxf")) << shown;
  EXPECT_LE(line.fontMetrics().horizontalAdvance(line.text()), line.contentsRect().width()) << shown;
  EXPECT_EQ(line.toolTip().toStdString(), said);
  const std::string area = w.output_area()->toPlainText().toStdString();
  EXPECT_TRUE(area.ends_with("\nDrawing changed, the swept path merged in:\n  " + drawing + "\n")) << area;
  w.commands().Job().SetDataChanged(false);
}

}  // namespace
}  // namespace femain
