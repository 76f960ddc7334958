// Every way a run of the console programs ends, as a user meets it: the
// program says why in its status file, its report or on standard error,
// ends with its exit code, leaves no temporary or work file, and keeps the
// outputs it did not finish. Each row is one program and one way out; the
// programs run as built, each in a folder of its own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/tests/child_end.hpp"
#include "platform/tests/temp_dir.hpp"
#include "sheetcut/tests/raw_files.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::Ended;
using testing_support::TempDir;
using testing_support::with_folder;

// A run still going after this long is stuck (a normal run takes a second;
// the limit only guards a hang, on a machine however busy).
constexpr auto kStuck = std::chrono::seconds(300);

// sheetcut breaks a drawing up into sheets ("DG") or sorts records broken up already.
enum class Program { Engine, Pdtool, Sheetcut, SheetcutSort };

// How the run is made to end.
enum class WayOut {
  ScreenClosedPipe,   // standard output is a pipe whose reader has gone (`| head`)
  ReaderStops,        // `fifo` is a pipe whose reader reads a little and stops
  FileSizeLimit,      // ulimit -f 16 (16 KB)
  FifoWithoutReader,  // `fifo` is a pipe that no program opens for reading
  AbandonedRun,       // the engine's job takes its vehicle from a library it cannot read
  StatusFileLink,     // the engine's status file j.end is a link to status/j.end
};

// Where the program says why it ended.
enum class Said { StatusFile, Screen, Errors, LogFile, Report };

// A row of the table.
struct Case {
  const char* name;
  Program program;
  WayOut way;
  const char* fifo;  // the output name made a pipe (ReaderStops, FifoWithoutReader)
  int exit_code;
  Said said_in;
  std::string said;       // text that must be there; "@" stands for the run's folder
  bool old_outputs_kept;  // false: the run replaced them with its own
  // A work file that is kept after this failure: what the failed step read.
  const char* kept_for_inspection = nullptr;
  // sheetcut's job word, when not that of the job set up.
  const char* job_word = nullptr;
};

// The engine's job: one vehicle through a right turn, tabulated in the
// listing (some 12 KB) and drawn into J.DXF (some 20 KB).
const char* const kJob =
    "$JOB Ways out\nPLOT/FILE J.DXF\nSTANDARD/VEHICLE SU\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n"
    "PRINT\nPLOT/SWEPT/PATH\n$END\n";
// The plot-file set that pdtool transfers, written by the engine.
const char* const kPlotJob =
    "$JOB Ways out\nPLOT/FILE JOB\nSTANDARD/VEHICLE WB-15\nSTEERING/PATH 1 R 0.6\nSTEERING/SEGMENT 15 90 20\n"
    "PLOT/SWEPT/PATH\n$END\n";

// A program's folder, set up for the run of one row: its settings, its
// input, and the outputs of an earlier run.
struct Scene {
  TempDir dir;
  std::vector<std::string> argv;
  std::map<std::string, std::string> old_outputs;  // name and bytes before the run
  std::vector<std::string> work_files;             // names that must not be left
};

int run_plain(const std::vector<std::string>& argv, const std::string& folder);

void engine_settings(const TempDir& dir) {
  for (const char* f : {"work", "plots"}) fs::create_directory(dir.file(f));
  const std::string d = dir.path();
  dir.write("KURVO.INI", "q\nf\n" + d + "\nn\n" + d + "kpout.out\nn\n" + d + "work/\n" KURVO_BIN_DIR
                         "/VEHICLES.STD\n" + d + "HELP.TXT\n" + d + "\n" + d + "\n" + d +
                         "\nDefault X Dimension of plotter = 840  Default Y dimension = 594\n"
                         "Default plot Scale = 250\nRED BLACK\n");
  dir.write("PLPTHNAM.INI", d + "work/\n" + d + "plots/\n\n");
}

// A drawing of 600 lines on one sheet as the breakup or the sort takes it
// (its breakup output is some 38 KB).
void sheetcut_input(const TempDir& dir, const std::string& name) {
  sheetcut_test::write_drawing_of_lines(dir.file("work/" + name), 600);
}

void set_up(Program program, Scene& s) {
  const TempDir& dir = s.dir;
  switch (program) {
    case Program::Engine:
      engine_settings(dir);
      dir.write("j.job", kJob);
      s.argv = {KURVO_BIN_DIR "/kurvo", "-Ij.job", "-Oj.out", "-Xj.end"};
      dir.write("J.DXF", "old\n");
      s.old_outputs = {{"J.DXF", "old\n"}};
      s.work_files = {"work/KURVO.WRK"};
      break;
    case Program::Pdtool:
      engine_settings(dir);
      dir.write("plot.job", kPlotJob);
      EXPECT_EQ(run_plain({KURVO_BIN_DIR "/kurvo", "-Iplot.job", "-Oplot.out", "-Xplot.end"}, dir.path()), 0);
      dir.write("PSC.CFG", "out/\nPOSTSCRIPT\n%!\nPSCRI\n0\n");
      s.argv = {PDTOOL, "-C", dir.path(), "transfer", "PSC", "PLOTKPJOB", "1 0", "T.PS"};
      dir.write("T.PS", "old\n");
      s.old_outputs = {{"T.PS", "old\n"}};
      break;
    case Program::Sheetcut:
    case Program::SheetcutSort: {
      for (const char* f : {"work", "plots", "sys"}) fs::create_directory(dir.file(f));
      dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
      const std::string stage = program == Program::Sheetcut ? "DG" : "SR";
      // The set of an earlier run, then the job's input again.
      sheetcut_input(dir, "CALC" + stage + ".123");
      s.argv = {KURVO_BIN_DIR "/sheetcut", "000123", "CALC" + stage + "000123"};
      EXPECT_EQ(run_plain(s.argv, dir.path()), 0);
      sheetcut_input(dir, "CALC" + stage + ".123");
      for (const char* name : {"plots/PS000123.HDR", "plots/PS000123.IDX", "plots/PS000123.011"})
        s.old_outputs[name] = dir.read(name);
      s.work_files = {"work/CALCPF.123", "work/PLTSRT.123", "work/SORT1.123", "work/SORT2.123",
                      "work/SORT3.123", "work/SORT4.123", "work/SWITCH.123"};
      break;
    }
  }
}

// Runs `argv` in `folder` as a shell would start it: every signal at its
// default action, standard output into screen.txt (or a pipe whose reader
// has gone), standard error into errors.txt, and at most `file_limit` bytes
// in any file it writes (0: no limit).
Ended run(const std::vector<std::string>& argv, const std::string& folder, bool screen_closed_pipe,
          rlim_t file_limit) {
  int screen[2] = {-1, -1};
  if (screen_closed_pipe && ::pipe2(screen, O_CLOEXEC) != 0) return {-1, "no pipe"};
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string screen_file = folder + "screen.txt";
  const std::string errors_file = folder + "errors.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls that are safe between fork and exec.
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (const int s : {SIGPIPE, SIGXFSZ, SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &default_action, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = screen_closed_pipe ? screen[1] : ::open(screen_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errors_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(121);
    if (file_limit > 0) {
      const struct rlimit limit {file_limit, file_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
    }
    ::execv(args[0], args.data());
    ::_exit(123);
  }
  if (screen_closed_pipe) {
    // The reader is gone before the program writes its first line.
    ::close(screen[0]);
    ::close(screen[1]);
  }
  return testing_support::wait_for_child(pid, kStuck);
}

int run_plain(const std::vector<std::string>& argv, const std::string& folder) {
  return run(argv, folder, false, 0).exit_code;
}

// The reader of a pipe that takes the first bytes written to it and then
// stops reading; the pipe holds little, so the writer soon finds it gone.
class StoppingReader {
 public:
  explicit StoppingReader(const std::string& fifo) : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ >= 0) (void)::fcntl(fd_, F_SETPIPE_SZ, 4096);
  }
  ~StoppingReader() { stop(); }
  StoppingReader(const StoppingReader&) = delete;
  StoppingReader& operator=(const StoppingReader&) = delete;
  [[nodiscard]] bool open() const { return fd_ >= 0; }
  // Waits (at most as long as a stuck run) for something to read, reads a
  // little of it, and stops.
  void read_a_little_and_stop() {
    struct pollfd p {fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kStuck).count())) > 0) {
      char bytes[100];
      (void)::read(fd_, bytes, sizeof bytes);
    }
    stop();
  }

 private:
  void stop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
};

// Runs the row's program on its way out.
Ended run_case(const Case& c, Scene& s) {
  const std::string& folder = s.dir.path();
  if (c.fifo != nullptr) {
    fs::remove(s.dir.file(c.fifo));
    EXPECT_EQ(::mkfifo(s.dir.file(c.fifo).c_str(), 0644), 0);
  }
  if (c.way == WayOut::AbandonedRun) {
    // The library is a folder, which no run can read.
    fs::create_directory(s.dir.file("nolib.std"));
    std::string job = s.dir.read("j.job");
    job.insert(job.find("STANDARD/VEHICLE SU\n"), "STANDARD/VEHICLE FILE nolib.std\n");
    s.dir.write("j.job", job);
  }
  if (c.way == WayOut::StatusFileLink) {
    fs::create_directory(s.dir.file("status"));
    s.dir.write("status/j.end", "   3\nKURVO: END OF RUN\n");
    fs::create_symlink("status/j.end", s.dir.file("j.end"));
  }
  if (c.way != WayOut::ReaderStops)
    return run(s.argv, folder, c.way == WayOut::ScreenClosedPipe, c.way == WayOut::FileSizeLimit ? 16 * 1024 : 0);
  // The reader is there when the program opens the pipe, and stops while it writes.
  StoppingReader reader(s.dir.file(c.fifo));
  EXPECT_TRUE(reader.open());
  Ended ended;
  std::thread program([&] { ended = run(s.argv, folder, false, 0); });
  reader.read_a_little_and_stop();
  program.join();
  return ended;
}

// Every name under `folder` that a run must not leave: its temporary files
// (".tmp" followed by six characters) and the given work files.
std::vector<std::string> left_behind(const Case& c, const Scene& s) {
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(s.dir.path())) {
    const std::string name = e.path().filename().string();
    if (name.find(".tmp") != std::string::npos) left.push_back(fs::relative(e.path(), s.dir.path()).string());
  }
  for (const std::string& work : s.work_files)
    if (fs::exists(s.dir.file(work)) && (c.kept_for_inspection == nullptr || work != c.kept_for_inspection))
      left.push_back(work);
  return left;
}

std::string said_in(const Case& c, const Scene& s) {
  switch (c.said_in) {
    case Said::StatusFile: return s.dir.read("j.end");
    case Said::Screen: return s.dir.read("screen.txt");
    case Said::Errors: return s.dir.read("errors.txt");
    case Said::LogFile: return s.dir.read("work/LOGFIL.123");
    case Said::Report: return s.dir.read("work/OZSTDOUT.123");
  }
  return {};
}

}  // namespace

TEST(WaysOut, EveryWayARunEndsIsSaidAndLeavesNothingBehind) {
  const Case cases[] = {
      {"engine: the screen is a pipe whose reader has gone", Program::Engine, WayOut::ScreenClosedPipe, nullptr, 0,
       Said::StatusFile, "   0\nKURVO: END OF RUN\n", false},
      {"engine: the listing is a pipe whose reader stops", Program::Engine, WayOut::ReaderStops, "j.out", 255,
       Said::StatusFile, "  -1\nUNABLE TO WRITE OUTPUT FILE j.out: Broken pipe\n", true},
      {"engine: ulimit -f", Program::Engine, WayOut::FileSizeLimit, nullptr, 255, Said::StatusFile,
       "  -1\nUNABLE TO WRITE WORK FILE @work/KURVO.WRK: File too large\n", true},
      {"engine: the listing is a pipe no program reads", Program::Engine, WayOut::FifoWithoutReader, "j.out", 255,
       Said::StatusFile, "  -1\nKPINIT: UNABLE TO OPEN OUTPUT FILE j.out: No program reads this pipe\n", true},
      {"engine: the status file is a pipe no program reads", Program::Engine, WayOut::FifoWithoutReader, "j.end", 255,
       Said::Screen, "\nUNABLE TO WRITE EXIT STATUS FILE j.end: No program reads this pipe\n", false},
      {"engine: the DXF is a pipe no program reads", Program::Engine, WayOut::FifoWithoutReader, "J.DXF", 255,
       Said::StatusFile, "  -1\nPOPEN: UNABLE TO OPEN OUTPUT FILE @J.DXF: No program reads this pipe\n", true},
      {"engine: an abandoned run", Program::Engine, WayOut::AbandonedRun, nullptr, 255, Said::StatusFile,
       "  -1\nSTDVEH: UNABLE TO OPEN VEHICLES FILE nolib.std: Is a directory\n", true},
      {"engine: the status file is a link", Program::Engine, WayOut::StatusFileLink, nullptr, 0, Said::StatusFile,
       "   0\nKURVO: END OF RUN\n", false},
      {"pdtool: the PostScript file is a pipe whose reader stops", Program::Pdtool, WayOut::ReaderStops, "T.PS", 1,
       Said::Errors, "CAN NOT WRITE T.PS: Broken pipe\n", true},
      {"pdtool: ulimit -f", Program::Pdtool, WayOut::FileSizeLimit, nullptr, 1, Said::Errors,
       "CAN NOT WRITE T.PS: File too large\n", true},
      {"pdtool: the PostScript file is a pipe no program reads", Program::Pdtool, WayOut::FifoWithoutReader, "T.PS", 1,
       Said::Errors, "CAN NOT OPEN T.PS: No program reads this pipe\n", true},
      {"sheetcut: a failed run tells a screen whose reader has gone", Program::Sheetcut, WayOut::ScreenClosedPipe,
       nullptr, 1, Said::Report, "FILNAM=CALXDG000123 IOSTAT=    2 No such file or directory\n", true, nullptr,
       "CALXDG000123"},
      {"sheetcut: ulimit -f", Program::Sheetcut, WayOut::FileSizeLimit, nullptr, 1, Said::LogFile,
       "*** ERROR IN WRITING OUTPUT FILE: File too large\n", true},
      {"sheetcut, sorting only: ulimit -f", Program::SheetcutSort, WayOut::FileSizeLimit, nullptr, 1, Said::LogFile,
       "  ERROR IN WRITING TO UNIT 94, FILE @work/SORT1.123: File too large\n", true},
      {"sheetcut: a file of the set is a pipe no program reads", Program::Sheetcut, WayOut::FifoWithoutReader,
       "plots/PS000123.011", 1, Said::LogFile,
       "PLOTWR REPLY    3 RECODE     21 RECORD NUMBER        0: No program reads this pipe\n", true,
       "work/PLTSRT.123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    set_up(c.program, s);
    if (c.job_word != nullptr) s.argv.back() = c.job_word;
    const Ended ended = run_case(c, s);
    EXPECT_EQ(ended.exit_code, c.exit_code) << ended.how << "\n" << s.dir.read("screen.txt") << s.dir.read("errors.txt");
    const std::string said = said_in(c, s);
    EXPECT_NE(said.find(with_folder(c.said, s.dir.path())), std::string::npos) << said;
    EXPECT_EQ(left_behind(c, s), std::vector<std::string>{});
    if (c.kept_for_inspection != nullptr) {
      EXPECT_TRUE(s.dir.exists(c.kept_for_inspection));
    }
    if (c.way == WayOut::StatusFileLink) {
      EXPECT_TRUE(fs::is_symlink(s.dir.file("j.end"))) << "the link is replaced by a file";
    }
    for (const auto& [output, bytes] : s.old_outputs) {
      if (c.fifo != nullptr && output == c.fifo) continue;
      EXPECT_EQ(s.dir.read(output) == bytes, c.old_outputs_kept) << output;
    }
  }
}
