#include "platform/files/file_lock.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/tests/file_locks.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

using platform::FileHandle;
using platform::LockMode;
using testing_support::byte_range_flock;
using testing_support::flock_failing;
using testing_support::LockHoldingProcess;
using testing_support::OtherProcess;
using testing_support::TempDir;

namespace {

// What happens on the waiter's second try, after it has opened the file and
// before it asks for the lock (a try opens the file afresh each time).
std::function<void()> g_on_second_try;
int g_tries = 0;

template <testing_support::LockCallFn Real>
int lock_after_second_open(int fd, int operation) {
  if (++g_tries == 2 && g_on_second_try) g_on_second_try();
  return Real != nullptr ? Real(fd, operation) : ::flock(fd, operation);
}

// The lock of the file `path`, which must be there, as the plot driver
// takes a set's: looked up, then locked on its handle.
platform::FileResult lock_existing(FileHandle& file, const std::string& path, LockMode mode,
                                   std::chrono::milliseconds patience, const std::function<void()>& waiting = {},
                                   platform::LockCall call = nullptr) {
  const platform::FileResult found = platform::look_up(path, platform::kFollowLast | platform::kRegularFile, file);
  return found ? file.lock(mode, patience, waiting, call) : found;
}

}  // namespace

// A writer replaces the file (a new one renamed over it) while holding the
// old one, and lets go of it just as a waiter that polls has opened the old
// one again: the waiter ends holding the file the name names now, not the
// one it opened.
TEST(FileLock, AWaiterEndsOnTheFileThatReplacedTheOneItWaitedFor) {
  struct Case {
    const char* name;
    platform::LockCall writer_call;
    platform::LockCall waiter_call;
    LockMode mode;
  };
  const Case cases[] = {
      {"flock, shared", nullptr, &lock_after_second_open<nullptr>, LockMode::Shared},
      {"flock, exclusive", nullptr, &lock_after_second_open<nullptr>, LockMode::Exclusive},
      {"byte ranges, shared", &byte_range_flock, &lock_after_second_open<&byte_range_flock>,
       LockMode::Shared},
      {"byte ranges, exclusive", &byte_range_flock, &lock_after_second_open<&byte_range_flock>,
       LockMode::Exclusive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("VEHICLES.CUS", "old\n");
    const std::string path = dir.file("VEHICLES.CUS");
    LockHoldingProcess writer(path, c.writer_call);
    ASSERT_TRUE(writer.held());
    g_tries = 0;
    g_on_second_try = [&] {
      dir.write("new.tmp", "new\n");
      ASSERT_EQ(std::rename(dir.file("new.tmp").c_str(), path.c_str()), 0);
      writer.let_go();
    };
    int waits = 0;
    FileHandle waiter;
    const bool got = lock_existing(waiter, path, c.mode, std::chrono::seconds(20), [&] { ++waits; }, c.waiter_call).ok;
    g_on_second_try = nullptr;
    ASSERT_TRUE(got);
    EXPECT_EQ(waits, 1) << "the waiter polled while the writer held the file";

    const platform::FileText read = waiter.read();
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.bytes, "new\n");
    EXPECT_EQ(testing_support::other_process_locking(path, c.writer_call), OtherProcess::ShutOut);
  }
}

// A lock found taken is waited for once, the wait shown, however short the
// patience: also when the patience is over before the first try ends, as on
// a busy machine, the user sees the wait before being told the file is held.
TEST(FileLock, ALockFoundTakenIsWaitedForOnceHoweverShortThePatience) {
  TempDir dir;
  dir.write("VEHICLES.CUS", "vehicles\n");
  const std::string path = dir.file("VEHICLES.CUS");
  LockHoldingProcess other(path);
  ASSERT_TRUE(other.held());
  for (const LockMode mode : {LockMode::Shared, LockMode::Exclusive}) {
    SCOPED_TRACE(mode == LockMode::Shared ? "shared" : "exclusive");
    int waits = 0;
    FileHandle lock;
    const platform::FileResult got = lock_existing(lock, path, mode, std::chrono::milliseconds(0), [&] { ++waits; });
    EXPECT_FALSE(got);
    EXPECT_EQ(got.number, platform::kLockNotFreed);
    EXPECT_EQ(waits, 1);
    EXPECT_LT(lock.fd(), 0);
  }
}

// An exclusive lock is asked on a descriptor open for writing, which a
// network file system needs for it; a file that may not be written is
// held open for reading, and where no lock can be had there, or the file
// system keeps none, the file is held all the same, unlocked, and read
// through the descriptor that holds it.
TEST(FileLock, AnExclusiveLockIsAskedOnADescriptorOpenForWritingAndNoLocksAreNoLock) {
  struct Case {
    const char* name;
    platform::LockCall call;
    mode_t file_mode;
    bool locked;
  };
  const Case cases[] = {
      {"flock, writable", nullptr, 0644, true},
      {"flock, read-only", nullptr, 0444, true},
      {"byte ranges, writable", &byte_range_flock, 0644, true},
      {"byte ranges, read-only: EBADF", &byte_range_flock, 0444, false},
      {"no locks: ENOLCK", &flock_failing<ENOLCK>, 0644, false},
      {"no locks: EOPNOTSUPP", &flock_failing<EOPNOTSUPP>, 0644, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("VEHICLES.CUS", "vehicles\n");
    const std::string path = dir.file("VEHICLES.CUS");
    // Bit 0: the lock gave true; bit 1: locked(); bit 2: read() gave the bytes.
    const int seen = testing_support::run_unprivileged(dir.path(), [&] {
      if (::chmod(path.c_str(), c.file_mode) != 0) return 8;
      FileHandle lock;
      const bool got = lock_existing(lock, path, LockMode::Exclusive, std::chrono::milliseconds(0), {}, c.call).ok;
      const platform::FileText text = lock.read();
      const bool read = text.ok && text.bytes == "vehicles\n";
      return (got ? 1 : 0) | (lock.locked() ? 2 : 0) | (read ? 4 : 0);
    });
    EXPECT_EQ(seen, 1 | (c.locked ? 2 : 0) | 4);
  }
}

// A pipe or a device put under the name of a file to be locked is refused at
// once: opening a pipe without a writer would otherwise wait for ever, and a
// device is no file to guard anything.
TEST(FileLock, APipeOrADeviceUnderTheNameIsRefusedWithoutWaiting) {
  TempDir dir;
  const std::string pipe = dir.file("KPTEST.LCK");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string device_link = dir.file("VEHICLES.CUS");
  ASSERT_EQ(::symlink("/dev/null", device_link.c_str()), 0);
  for (const std::string& path : {pipe, device_link}) {
    for (const LockMode mode : {LockMode::Shared, LockMode::Exclusive}) {
      SCOPED_TRACE(path);
      FileHandle lock;
      EXPECT_FALSE(lock_existing(lock, path, mode, std::chrono::milliseconds(0)).ok);
      EXPECT_LT(lock.fd(), 0);
    }
  }
}

namespace {

// The lock file's name, replaced before each lock asked by one who wins
// that race every time: a new file renamed over it, so that the lock taken
// is on a file the name no longer names. After a thousand rounds the name
// is left alone, so that a wait that went round without end still ends.
std::string g_replaced;
int g_rounds = 0;

int replace_then_lock(int fd, int operation) {
  if ((operation & LOCK_UN) == 0 && ++g_rounds <= 1000) {
    const std::string fresh = g_replaced + ".new";
    { std::ofstream(fresh) << "another lock file\n"; }
    (void)std::rename(fresh.c_str(), g_replaced.c_str());
  }
  return ::flock(fd, operation);
}

}  // namespace

// A lock file replaced under the wait every time round keeps the wait to its
// one deadline: each round after the first comes after a pause, so no more
// rounds are made than pauses fit into the patience, and the wait ends
// failed, saying the file was replaced again and again.
TEST(FileLock, ALockFileReplacedOverAndOverEndsTheWaitAtItsDeadlineAfterItsPauses) {
  constexpr int kPauses = 10;
  const auto patience = platform::kLockPause * kPauses;
  const struct {
    const char* name;
    bool made;  // a lock file made when missing (FileLock), or a file there locked on its handle
    LockMode mode;
  } cases[] = {
      {"a lock file, exclusive", true, LockMode::Exclusive},
      {"a lock file, shared", true, LockMode::Shared},
      {"a file there, shared", false, LockMode::Shared},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("KPTEST.LCK", "");
    g_replaced = dir.file("KPTEST.LCK");
    g_rounds = 0;
    platform::FileLock made(&replace_then_lock);
    FileHandle there;
    const platform::FileResult got = c.made ? made.lock(g_replaced, c.mode, patience)
                                            : lock_existing(there, g_replaced, c.mode, patience, {}, &replace_then_lock);
    EXPECT_FALSE(got);
    EXPECT_EQ(got.number, platform::kLockNotFreed);
    EXPECT_NE(got.error.find("replaced by another process again and again"), std::string::npos) << got.error;
    EXPECT_GE(g_rounds, 2);
    EXPECT_LE(g_rounds, kPauses + 1) << "the wait went round without pausing";
    EXPECT_FALSE(made.locked() || there.locked());
  }
}

// Anyone who may read a file may lock it. A lock found taken holds a run off
// only when its process runs as this user or root, or, on a private file
// (0600), as the file's owner: another user's lock on a file others may open
// is passed over at once, the file held unlocked. A lock file made here is
// private whatever the umask, and one of this user's made before is made so.
TEST(FileLock, AnotherUsersLockOnAFileOthersMayOpenHoldsNobodyOff) {
  if (::geteuid() != 0 || ::getpwnam("nobody") == nullptr) GTEST_SKIP() << "needs root and the user nobody";
  const struct {
    const char* name;
    bool nobodys_file;
    mode_t mode;
    testing_support::Holding how;
    bool counts;
  } cases[] = {
      {"root's 0644 file, nobody's shared lock", false, 0644, {true, true}, false},
      {"nobody's 0644 file, nobody's exclusive lock", true, 0644, {false, true}, false},
      {"nobody's 0600 file, nobody's shared lock", true, 0600, {true, true}, true},
      {"root's 0644 file, another process of root's", false, 0644, {true, false}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    dir.write("KPTEST.LCK", "");
    const std::string path = dir.file("KPTEST.LCK");
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    if (c.nobodys_file) {
      ASSERT_TRUE(testing_support::give_to_nobody(path));
    }
    LockHoldingProcess other(path, nullptr, c.how);
    ASSERT_TRUE(other.held());
    int waits = 0;
    FileHandle lock;
    const platform::FileResult got =
        lock_existing(lock, path, LockMode::Exclusive, std::chrono::milliseconds(0), [&] { ++waits; });
    EXPECT_EQ(got.ok, !c.counts) << got.error;
    EXPECT_EQ(waits, c.counts ? 1 : 0);
    EXPECT_FALSE(lock.locked());
    EXPECT_EQ(lock.lock_passed_over(), !c.counts);
    if (c.counts) {
      EXPECT_EQ(lock.holder(), other.holder());
    }
  }
  // The lock file of a set, made under a umask of 022 and made again where
  // root's run of before left it 0644: private, and nobody's lock on it, taken
  // while it was not, holds root's run off no more.
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const mode_t umask_before = ::umask(022);
  platform::FileLock made;
  ASSERT_TRUE(made.lock(dir.file("KPNEW.LCK"), LockMode::Exclusive, std::chrono::milliseconds(0)).ok);
  ::umask(umask_before);
  struct stat st{};
  ASSERT_EQ(::stat(dir.file("KPNEW.LCK").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600U);
  dir.write("KPOLD.LCK", "");
  ASSERT_EQ(::chmod(dir.file("KPOLD.LCK").c_str(), 0644), 0);
  LockHoldingProcess nobody(dir.file("KPOLD.LCK"), nullptr, {true, true});
  ASSERT_TRUE(nobody.held());
  platform::FileLock old;
  ASSERT_TRUE(old.lock(dir.file("KPOLD.LCK"), LockMode::Exclusive, std::chrono::milliseconds(0)).ok);
  ASSERT_EQ(::stat(dir.file("KPOLD.LCK").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600U);
}
