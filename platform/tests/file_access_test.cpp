// The one way files are written, locked and removed, where it differs from
// what a plain open or unlink would do: private work files and temporaries
// whatever the umask, a wait on another process's lock that ends, and
// removals that touch only the file the name names.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/direct_output.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/file_lock.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/replacement.hpp"
#include "platform/tests/file_locks.hpp"
#include "platform/tests/temp_dir.hpp"

namespace {

using testing_support::TempDir;

mode_t mode_of(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sets the umask for a test and puts the old one back.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

TEST(FileAccess, WorkFilesAndTemporariesArePrivateWhateverTheUmask) {
  TempDir dir;
  const Umask loose(0);
  platform::RecordFile work;
  ASSERT_TRUE(work.open_held(dir.file("KURVO.WRK"), platform::Form::Binary).ok);
  EXPECT_EQ(mode_of(dir.file("KURVO.WRK")), 0600u);
  // A work file of this user's left with a loose mode is made private as it is taken.
  dir.write("SORT1.123", "left");
  ASSERT_EQ(::chmod(dir.file("SORT1.123").c_str(), 0666), 0);
  platform::RecordFile sort;
  ASSERT_TRUE(sort.open(dir.file("SORT1.123"), platform::Form::Binary, platform::Intent::Work));
  EXPECT_EQ(mode_of(dir.file("SORT1.123")), 0600u);

  platform::SafeFileWriter out(dir.file("out.lst"));
  ASSERT_TRUE(out.is_open());
  out.stream() << "listing";
  for (const auto& [name, bytes] : TempDir::files_in(dir.path())) {
    if (name.find(".tmp-kurvo-") != std::string::npos) {
      EXPECT_EQ(mode_of(dir.file(name)), 0600u) << name;
    }
  }
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(mode_of(dir.file("out.lst")), 0666u) << "an output gets the umask's mode as it is put in place";
}

// Where the umask cannot be read (no /proc), it is taken as 077, so that
// no output is made for others to read: a child process with a mount
// namespace of its own, /proc hidden under an empty file system.
TEST(FileAccess, WithoutProcTheUmaskIsTakenAsTheStrictest) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
      ::_exit(77);
    ::umask(022);
    ::_exit(platform::current_umask() == 077 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace of the test's own (it needs root)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the umask was not taken as 077";
  const Umask known(022);
  EXPECT_EQ(platform::current_umask(), 022u) << "read from /proc";
}

// The wait is said also when the patience is over before the first try
// ends (none at all here, as a busy machine may make a short one).
TEST(FileAccess, ALockAnotherProcessHoldsIsWaitedForABoundedTimeAndSaidOnTheScreen) {
  TempDir dir;
  dir.write("KPTURN.LCK", "");
  testing_support::LockHoldingProcess other(dir.file("KPTURN.LCK"));
  ASSERT_TRUE(other.held());
  const struct {
    std::chrono::milliseconds patience;
    const char* said;  // how long the wait is said to be
  } cases[] = {{std::chrono::milliseconds(300), "1 second"}, {std::chrono::milliseconds(0), "0 seconds"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    std::string shown;
    platform::show_reader_wait_on([&shown](const std::string& line) { shown += line + "\n"; });
    platform::FileLock lock;
    const platform::FileResult locked = lock.lock(dir.file("KPTURN.LCK"), platform::FileLock::Mode::Exclusive, c.patience);
    EXPECT_FALSE(locked);
    platform::show_reader_wait_on({});
    // The wait and its end say how long was waited and, where this system can
    // tell, which process holds the lock; the screen is told when the wait
    // is over (an empty line).
    const std::string holder = " (" + other.holder() + ")";
    EXPECT_EQ(shown, "Waiting " + std::string(c.said) + " for another process to let go of the lock file " +
                         dir.file("KPTURN.LCK") + holder + "\n\n");
    EXPECT_EQ(locked.number, platform::kLockNotFreed);
    EXPECT_EQ(locked.error, "cannot lock " + dir.file("KPTURN.LCK") +
                                ": Is locked by another process, which did not let go of it within " +
                                std::string(c.said) + holder);
  }
}

TEST(FileAccess, RemovalTouchesOnlyTheRegularFileTheNameNames) {
  TempDir dir;
  dir.write("old.lst", "old");
  dir.write("kept.txt", "kept");
  ASSERT_EQ(::symlink("kept.txt", dir.file("link").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder"));
  EXPECT_TRUE(platform::remove_file(dir.file("old.lst")));
  EXPECT_FALSE(dir.exists("old.lst"));
  EXPECT_TRUE(platform::remove_file(dir.file("missing"))) << "a missing file is no failure";
  // What is not a regular file stays, and that is said.
  const struct {
    const char* name;
    int number;
  } refused[] = {{"pipe", platform::kNotRegularFile}, {"folder", EISDIR}};
  for (const auto& r : refused) {
    const platform::FileResult removed = platform::remove_file(dir.file(r.name));
    EXPECT_FALSE(removed) << r.name;
    EXPECT_EQ(removed.number, r.number) << removed.error;
    EXPECT_EQ(removed.error, "cannot remove " + dir.file(r.name) + platform::error_reason(r.number, ": "));
    EXPECT_TRUE(dir.exists(r.name));
  }
  // A link of this user's leads to the file named: that file goes, the link stays.
  EXPECT_TRUE(platform::remove_file(dir.file("link")));
  EXPECT_FALSE(dir.exists("kept.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
}

TEST(FileAccess, AFileMadeExclusivelyIsWholeOrNotThere) {
  TempDir dir;
  EXPECT_TRUE(platform::create_file_exclusively(dir.file("VEHICLES.CUS"), "first\n"));
  EXPECT_EQ(dir.read("VEHICLES.CUS"), "first\n");
  ASSERT_EQ(::symlink("nowhere", dir.file("dangling").c_str()), 0);
  for (const char* taken : {"VEHICLES.CUS", "dangling"}) {
    const platform::FileResult again = platform::create_file_exclusively(dir.file(taken), "second\n");
    EXPECT_FALSE(again) << taken;
    EXPECT_NE(again.error.find("File exists"), std::string::npos) << again.error;
  }
  EXPECT_EQ(dir.read("VEHICLES.CUS"), "first\n");
  EXPECT_FALSE(dir.exists("nowhere"));
  EXPECT_EQ(TempDir::files_in(dir.path()).size(), 1u) << "no temporary is left";
}

// Under umask 077 every file is private, so a lock is all that tells a run's
// work file from an output: a file put in place carries none, even while the
// stream that wrote it is still open.
TEST(FileAccess, AnOutputPutInPlaceIsNoRunsWorkFileWhileItsStreamIsStillOpen) {
  TempDir dir;
  const Umask strict(077);
  platform::Replacement out;
  ASSERT_TRUE(out.open(dir.file("KPTURN.P01")));
  const int stream = out.release_fd();
  ASSERT_EQ(::write(stream, "drawing", 7), 7);
  ASSERT_TRUE(out.place());
  EXPECT_EQ(mode_of(dir.file("KPTURN.P01")), 0600u);
  EXPECT_EQ(testing_support::other_process_locking(dir.file("KPTURN.P01")), testing_support::OtherProcess::Locks);
  // Another run writing the same output meanwhile replaces it.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    platform::Replacement again;
    if (!again.open(dir.file("KPTURN.P01"))) ::_exit(1);
    ::_exit(::write(again.fd(), "second", 6) == 6 && again.place() ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(dir.read("KPTURN.P01"), "second");
  ::close(stream);
}

}  // namespace
