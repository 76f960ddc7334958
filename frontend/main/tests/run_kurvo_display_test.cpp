// Run Kurvo on a real X server with a junction study of 320 swept paths: the
// window shows the engine's screen as it comes and is done soon after the
// engine, keeping the last 50,000 characters cut at a line start, exactly
// as the text given whole to the area shows them.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/large_job.hpp"
#include "frontend/core/application/program_runner.hpp"
#include "frontend/main/engine_run.hpp"
#include "frontend/main/qt/main_window.hpp"
#include "frontend/main/tests/test_bench.hpp"
#include "platform/text/utf8_text.hpp"
#include "tests/display/x_display.hpp"

namespace femain {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time, user and system, of this process or of its children that
// have been waited for.
double cpu_seconds(int who) {
  rusage used{};
  ::getrusage(who, &used);
  const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return s(used.ru_utime) + s(used.ru_stime);
}

// The one temporary command file the window wrote into the work folder.
std::string command_file(const std::string& work) {
  std::string found;
  for (const auto& e : fs::directory_iterator(work))
    if (e.path().extension() == ".tmp") found = e.path().string();
  return found;
}

TEST(RunKurvoOnScreen, AJunctionStudyEndsAtTheEnginesPaceWithTheLast50000Characters) {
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
  MainWindow w({*i.source, *i.job_files, i.dialogs, " V3.0.3", &i.ui, &i.desktop, {}});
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
  const Clock::time_point engine_start = Clock::now();
  const double children_before = cpu_seconds(RUSAGE_CHILDREN);
  const platform::Spawned alone = platform::spawn_program(engine, options);
  ASSERT_TRUE(alone);
  EXPECT_EQ(platform::wait_for_exit(alone.pid), 0);
  const double engine_seconds = seconds_since(engine_start);
  const double engine_cpu = cpu_seconds(RUSAGE_CHILDREN) - children_before;
  ::close(screen_fd);
  const std::string screen = i.dir.read("screen.txt");
  ASSERT_GT(screen.size(), 150000u);

  const Clock::time_point run_start = Clock::now();
  const double window_before = cpu_seconds(RUSAGE_SELF);
  w.findChild<QAction*>("OptionsRunKurvo")->trigger();
  const double run_seconds = seconds_since(run_start);
  const double window_cpu = cpu_seconds(RUSAGE_SELF) - window_before;
  RecordProperty("engine_seconds", std::to_string(engine_seconds));
  RecordProperty("engine_cpu_seconds", std::to_string(engine_cpu));
  RecordProperty("run_kurvo_seconds", std::to_string(run_seconds));
  RecordProperty("window_cpu_seconds", std::to_string(window_cpu));
  RecordProperty("screen_bytes", std::to_string(screen.size()));
  EXPECT_LE(run_seconds, 1.5 * engine_seconds + 0.3)
      << "the engine alone took " << engine_seconds << " s, Run Kurvo " << run_seconds << " s";
  // The same bound on the window's own work while the engine runs, which a
  // busy machine does not blur: a slow engine (a build with sanitizers)
  // would otherwise hide a slow window.
  EXPECT_LE(window_cpu, 0.5 * engine_cpu + 0.3)
      << "the engine used " << engine_cpu << " s of processor time, the window " << window_cpu << " s";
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
  EXPECT_LE(kept.length(), fecore::kOutputTextLimit);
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

}  // namespace
}  // namespace femain
