#include "platform/files/file_handle.hpp"
#include "platform/tests/file_locks.hpp"
#include "platform/tests/temp_dir.hpp"
#include "platform/tests/unprivileged.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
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
