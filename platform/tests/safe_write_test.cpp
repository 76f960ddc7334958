#include "platform/files/direct_output.hpp"
#include "platform/files/internal.hpp"
#include "platform/files/replacement.hpp"
#include "platform/files/safe_write.hpp"
#include "platform/files/temporaries.hpp"
#include "platform/tests/folder_events.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using testing_support::TempDir;

namespace {
// Waits for something a child process does; the limit only guards a hang.
constexpr int kHangMs = 300000;
size_t files_in(const std::string& folder) { return TempDir::files_in(folder).size(); }
}  // namespace

TEST(SafeWrite, ReplacesTheFileWhole) {
  TempDir dir;
  dir.write("JOB.DAT", "old content\n");
  const auto r = platform::write_file_safely(dir.file("JOB.DAT"), std::string("new\n"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(dir.read("JOB.DAT"), "new\n");
  EXPECT_EQ(files_in(dir.path()), 1u);
}

TEST(SafeWrite, AFailingStreamLeavesTheOldFileAndReportsIt) {
  TempDir dir;
  dir.write("JOB.DAT", "old content\n");
  const auto r = platform::write_file_safely(dir.file("JOB.DAT"), [](std::ostream& out) {
    out << "half of the new";
    out.setstate(std::ios::badbit);  // as a full disk does
  });
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(dir.read("JOB.DAT"), "old content\n");
  EXPECT_EQ(files_in(dir.path()), 1u) << "the temporary file is removed";
}

TEST(SafeWrite, AFolderThatCannotTakeTheFileIsReported) {
  TempDir dir;
  dir.write("not-a-folder", "x");
  const auto r = platform::write_file_safely(dir.file("not-a-folder/JOB.DAT"), std::string("new\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("JOB.DAT"), std::string::npos);
  EXPECT_EQ(dir.read("not-a-folder"), "x");
}

// A file put in place is on the disk only once its folder is synced: a
// folder this user may write but not read cannot be opened to be synced,
// and the write fails saying so, alone or among files placed together.
TEST(SafeWrite, AFolderThatCannotBeSyncedFailsTheWrite) {
  for (const bool together : {false, true}) {
    SCOPED_TRACE(together ? "placed together" : "alone");
    TempDir dir;
    std::filesystem::create_directory(dir.file("drop"));
    const int seen = testing_support::run_unprivileged(dir.path(), [&] {
      if (::chmod(dir.file("drop").c_str(), 0300) != 0) return 10;
      std::optional<platform::FolderSyncs> syncs;
      if (together) syncs.emplace();
      platform::FileResult written = platform::write_file_safely(dir.file("drop/JOB.DAT"), std::string("new\n"));
      if (syncs && written) written = syncs->sync();
      if (written) return 1;
      return written.number == EACCES ? 0 : 2;
    });
    EXPECT_EQ(seen, 0) << "1: told as written; 2: another reason";
  }
}

// A link is followed to the file it names, which is replaced, or made when
// it is not there (an earlier run removed it); the link stays a link. A loop
// of links is refused and nothing is written.
TEST(SafeWrite, ALinkKeepsPointingAtTheFileWritten) {
  const struct {
    const char* what;
    const char* link_to;  // what link.dat holds, relative to the folder
    const char* real;     // the file written through it, or nullptr when refused
    bool real_there;      // the file is there before the write
  } cases[] = {
      {"a file", "real.dat", "real.dat", true},
      {"a file not there", "real.dat", "real.dat", false},
      {"a file in a folder, by a relative link", "sub/real.dat", "sub/real.dat", false},
      {"a link to a file not there", "second.dat", "real.dat", false},
      {"a loop of links", "loop.dat", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    std::filesystem::create_symlink("real.dat", dir.file("second.dat"));
    std::filesystem::create_symlink("loop.dat", dir.file("loop.dat"));
    if (c.real_there) dir.write(c.real, "old\n");
    std::filesystem::create_symlink(c.link_to, dir.file("link.dat"));
    const auto written = platform::write_file_safely(dir.file("link.dat"), std::string("new\n"));
    EXPECT_EQ(written.ok, c.real != nullptr) << written.error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.dat")));
    EXPECT_EQ(std::filesystem::read_symlink(dir.file("link.dat")), c.link_to);
    if (c.real != nullptr) EXPECT_EQ(dir.read(c.real), "new\n");
    else EXPECT_NE(written.error.find("Too many levels of symbolic links"), std::string::npos) << written.error;
    std::size_t files = 0;  // plain files, the links not followed
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
      files += e.is_symlink() || !e.is_regular_file() ? 0u : 1u;
    EXPECT_EQ(files, c.real != nullptr ? 1u : 0u) << "a temporary file is left";
  }
}

TEST(SafeWrite, ADeviceIsWrittenAndNeverReplaced) {
  TempDir dir;
  ASSERT_TRUE(platform::write_file_safely("/dev/null", std::string("gone\n")).ok);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// A pipe is written directly when a program reads it, however slowly that
// program reads; one that no program reads is refused at once, never waited
// on. (Should the refusal not come, the test itself becomes the reader after
// a while, so that it fails rather than waits.)
// A pipe is written to its reader, also one that comes a moment after the
// writer (and the writer says which pipe it waits for); without one it is
// refused once the wait is over.
TEST(SafeWrite, APipeIsWrittenToItsReaderAndRefusedWithoutOne) {
  const std::string content(1 << 20, 'x');  // far more than the pipe holds
  enum class Reader { There, Late, None };
  const struct {
    const char* what;
    Reader reader;
    bool waits;  // the screen is told
  } cases[] = {{"read slowly", Reader::There, false}, {"reader a moment late", Reader::Late, true},
               {"no reader", Reader::None, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string fifo = dir.file("plotter");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string shown;
    std::atomic<bool> told{false};
    platform::show_reader_wait_on([&](const std::string& line) {
      shown += line + "\n";
      told.store(true);
    });
    std::atomic<bool> ready{false};
    std::string got;
    std::thread reader([&] {
      if (c.reader == Reader::None) return;
      // A late reader comes once the writer has said that it waits, however
      // long the writer took to get there.
      while (c.reader == Reader::Late && !told.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      ready.store(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      (void)::fcntl(fd, F_SETFL, 0);
      char buffer[65536];
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR && errno != EAGAIN) break;
      }
      ::close(fd);
    });
    if (c.reader == Reader::There) {
      while (!ready.load()) std::this_thread::yield();
    }
    const auto r = platform::write_file_safely(fifo, content);
    reader.join();
    platform::show_reader_wait_on({});
    EXPECT_EQ(r.ok, c.reader != Reader::None) << r.error;
    EXPECT_EQ(shown, c.waits ? std::string(platform::kWaitingForReader) + fifo + "\n" : std::string());
    if (c.reader != Reader::None) {
      EXPECT_TRUE(got == content) << got.size() << " of " << content.size() << " bytes read";
    } else {
      EXPECT_EQ(r.error, "cannot write " + fifo + ": No program reads this pipe");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "nothing takes the pipe's place";
  }
}

TEST(SafeWrite, ANameWithAControlCharacterIsRefusedAndNothingIsWritten) {
  TempDir dir;
  const auto r = platform::write_file_safely(dir.file(std::string("A\0B.DAT", 7)), std::string("new\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(files_in(dir.path()), 0u) << "the name is not cut at the NUL";
}

TEST(SafeWrite, AWriterDroppedWithoutCommitLeavesTheOldFile) {
  TempDir dir;
  dir.write("JOB.DAT", "old content\n");
  {
    platform::SafeFileWriter writer(dir.file("JOB.DAT"));
    ASSERT_TRUE(writer.is_open()) << writer.opened().error;
    writer.stream() << "half of the new";
  }
  EXPECT_EQ(dir.read("JOB.DAT"), "old content\n");
  EXPECT_EQ(files_in(dir.path()), 1u);

  platform::SafeFileWriter writer(dir.file("JOB.DAT"));
  writer.stream() << "all of the new\n";
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(dir.read("JOB.DAT"), "all of the new\n");
  EXPECT_EQ(files_in(dir.path()), 1u);
}

// Names up to the folder's limit of 255 bytes, the longest made of
// three-byte characters: the temporary name beside them must fit too.
TEST(SafeWrite, EveryNameTheFolderCanHoldCanBeWritten) {
  const std::string east = "\xE6\x9D\xB1";
  std::string wide;
  for (int k = 0; k < 85; ++k) wide += east;  // 255 bytes
  for (const std::string& name : {std::string(245, 'a'), std::string(246, 'b'), std::string(255, 'c'),
                                  std::string(251, 'd') + ".DXF", wide}) {
    TempDir dir;
    dir.write(name, "old\n");
    const auto r = platform::write_file_safely(dir.file(name), std::string("new\n"));
    EXPECT_TRUE(r.ok) << name.size() << " bytes: " << r.error;
    EXPECT_EQ(dir.read(name), "new\n") << name.size() << " bytes";
    EXPECT_EQ(files_in(dir.path()), 1u) << name.size() << " bytes";
  }
}

TEST(SafeWrite, AFullDiskIsReportedAsSuch) {
  // /dev/full takes the open and refuses every write with ENOSPC.
  const auto r = platform::write_file_safely("/dev/full", std::string(100000, 'x'));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "error while writing /dev/full: No space left on device");
}

// Temporaries made under names of their own, as on a file system without
// unnamed files (a network file system), for the tests of those names.
class NamedTemporaries {
 public:
  NamedTemporaries() { platform::allow_unnamed_temporaries(false); }
  ~NamedTemporaries() { platform::allow_unnamed_temporaries(true); }
  NamedTemporaries(const NamedTemporaries&) = delete;
  NamedTemporaries& operator=(const NamedTemporaries&) = delete;
};

TEST(SafeWrite, ARunKilledAtAnyInstantLeavesNothingOfItsUnnamedTemporary) {
  TempDir dir;
  dir.write("JOB.DAT", "old content\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::SafeFileWriter writer(dir.file("JOB.DAT"));
    writer.stream() << "half of the new" << std::flush;
    ::raise(SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(TempDir::files_in(dir.path()), (std::map<std::string, std::string>{{"JOB.DAT", "old content\n"}}));
}

TEST(SafeWrite, TheSignalsThatEndAProgramRemoveItsTemporaryFiles) {
  const NamedTemporaries named;
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    TempDir dir;
    dir.write("JOB.DAT", "old content\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(signal_number, SIG_DFL);  // as a program started from a terminal has it
      platform::SafeFileWriter writer(dir.file("JOB.DAT"));
      writer.stream() << "half of the new" << std::flush;
      if (TempDir::files_in(dir.path()).size() != 2) ::_exit(2);
      ::raise(signal_number);
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal_number) << ": exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(TempDir::files_in(dir.path()), (std::map<std::string, std::string>{{"JOB.DAT", "old content\n"}}))
        << strsignal(signal_number);
  }
}

// A run's work file that a user removed by hand, and that a second run has
// made again under the same name, is the second run's: a signal that ends
// the first run leaves it.
TEST(SafeWrite, ASignalRemovesOnlyTheFileTheProgramStillHolds) {
  TempDir dir;
  const std::string name = dir.file("KURVO.WRK");
  dir.write("KURVO.WRK", "first run's records");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGTERM, SIG_DFL);
    // The run holds its file open, as a run holds its work file.
    const int held = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (held < 0) ::_exit(2);
    platform::note_temporary(name);
    (void)!::write(ready[1], "r", 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(::unlink(name.c_str()), 0);
  dir.write("KURVO.WRK", "second run's records");
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(dir.read("KURVO.WRK"), "second run's records");
}

// A second ending signal that comes while the temporary files are being
// removed (a second kill, or timeout signalling the process and then its
// group) waits: every file goes, and the program ends as the first asked.
TEST(SafeWrite, ASecondEndingSignalDuringTheRemovalWaitsForIt) {
  const struct {
    int first, second;
  } cases[] = {{SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGHUP, SIGHUP}, {SIGTERM, SIGINT}, {SIGHUP, SIGTERM}};
  // Parent and child share one processor and the child runs at the lowest
  // priority, so that the parent, woken by the first removal, sends the
  // second signal before the child removes the next file.
  struct OneProcessor {
    cpu_set_t all{};
    bool set = false;
    OneProcessor() {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(static_cast<std::size_t>(std::max(0, ::sched_getcpu())), &one);
      set = ::sched_getaffinity(0, sizeof all, &all) == 0 && ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor() {
      if (set) (void)::sched_setaffinity(0, sizeof all, &all);
    }
  } const processor;
  ASSERT_TRUE(processor.set);
  for (const auto& c : cases) {
    const std::string what = std::string(strsignal(c.first)) + ", then " + strsignal(c.second);
    TempDir dir;
    const testing_support::FolderEvents removals({dir.path()}, IN_DELETE);
    ASSERT_TRUE(removals.watching()) << removals.why_not();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (const int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
      for (int k = 0; k < 1500; ++k) {
        const std::string name = dir.file("JOB" + std::to_string(k) + ".DAT.tmp");
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) ::_exit(3);
        ::close(fd);
        platform::note_temporary(name);
      }
      const sched_param lowest{};
      if (::sched_setscheduler(0, SCHED_IDLE, &lowest) != 0) ::_exit(2);
      (void)!::write(ready[1], "r", 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << what;
    ::close(ready[0]);
    ::kill(child, c.first);
    // At the lowest priority on a busy processor the child may wait long
    // for its turn: the limit only guards a hang.
    pollfd removal{removals.fd(), POLLIN, 0};
    ASSERT_EQ(::poll(&removal, 1, kHangMs), 1) << what << ": no file was removed";
    ::kill(child, c.second);
    const sched_param usual{};
    (void)::sched_setscheduler(child, SCHED_OTHER, &usual);  // the rest at the usual pace
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << what << ": exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.first) << what;
    EXPECT_EQ(files_in(dir.path()), 0u) << what;
  }
}

// A run killed at once leaves its temporary file: the next write into the
// folder removes it, and leaves the temporary file of a run still going and
// every other file.
TEST(SafeWrite, TheTemporaryFilesOfKilledRunsGoWithTheNextWriteIntoTheFolder) {
  const NamedTemporaries named;
  TempDir dir;
  dir.write("JOB.DAT", "old content\n");
  dir.write("JOB.DAT.tmp", "a file of the user's\n");
  // A run that makes its temporary file for `name` and then is killed, or
  // waits to be (ended with the test).
  struct Run {
    pid_t pid = -1;
    ~Run() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      (void)::waitpid(pid, nullptr, 0);
    }
  };
  const auto start_writing = [&dir](const std::string& name, bool killed, Run& run) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    run.pid = ::fork();
    ASSERT_GE(run.pid, 0);
    if (run.pid == 0) {
      platform::SafeFileWriter writer(dir.file(name));
      writer.stream() << "half of the new" << std::flush;
      (void)!::write(ready[1], "r", 1);
      if (killed) ::raise(SIGKILL);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    if (killed) {
      ASSERT_EQ(::waitpid(run.pid, nullptr, 0), run.pid);
      run.pid = -1;
    }
  };
  Run killed;
  start_writing("JOB.DAT", true, killed);
  ASSERT_EQ(files_in(dir.path()), 3u) << "the killed run's temporary file is left";
  Run live;
  start_writing("LIVE.DAT", false, live);
  ASSERT_TRUE(platform::write_file_safely(dir.file("NEW.DAT"), "new\n").ok);
  std::vector<std::string> left;
  for (const auto& [name, bytes] : TempDir::files_in(dir.path())) left.push_back(name);
  ASSERT_EQ(left.size(), 4u) << ::testing::PrintToString(left);
  EXPECT_EQ(left[0], "JOB.DAT");
  EXPECT_EQ(left[1], "JOB.DAT.tmp");
  EXPECT_TRUE(left[2].starts_with("LIVE.DAT.tmp-kurvo-" + std::to_string(live.pid) + "-")) << left[2];
  EXPECT_EQ(left[3], "NEW.DAT");
}

TEST(SafeWrite, ATemporaryFileIsNotedOnlyUntilItIsInPlaceOrGone) {
  const NamedTemporaries named;
  TempDir dir;
  const std::size_t before = platform::noted_temporaries();
  {
    platform::SafeFileWriter kept(dir.file("A"));
    platform::SafeFileWriter dropped(dir.file("B"));
    EXPECT_EQ(platform::noted_temporaries(), before + 2);
    ASSERT_TRUE(kept.commit().ok);
    EXPECT_EQ(platform::noted_temporaries(), before + 1);
  }
  EXPECT_EQ(platform::noted_temporaries(), before);
}
