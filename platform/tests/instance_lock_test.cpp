/*
 * Tests InstanceLock, which claims a lock file by name so that one holder at a time has that name,
 * and instance_lock_path, which says where that file lies. The fixture points XDG_RUNTIME_DIR at a
 * fresh TempDir before each test and removes it after, so each test's lock files land in a folder
 * of its own. A claim is made by constructing a lock; result() says whether it was taken and why
 * not, and held_by_other() says whether a holder already had it.
 */
#include "platform/files/instance_lock.hpp"
#include "platform/files/internal.hpp"
#include "platform/tests/temp_dir.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

using platform::InstanceLock;
using testing_support::TempDir;

// Outside the anonymous namespace: GoogleTest derives each test from it.
class InstanceLockTest : public ::testing::Test {
 protected:
  // dir is constructed before SetUp runs, so the folder it names exists when the variable is set.
  void SetUp() override { ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1); }
  // Nothing earlier is restored: later tests in the process see no XDG_RUNTIME_DIR at all.
  void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }
  TempDir dir;
};

TEST_F(InstanceLockTest, ASecondClaimIsRefusedWhileTheFirstHoldsIt) {
  InstanceLock first("kurvomnu");
  ASSERT_TRUE(first.result().ok) << first.result().error;
  EXPECT_EQ(first.path(), dir.file("kurvomnu.lock"));
  {
    // held_by_other reports true here even though the first holder is this same process.
    InstanceLock second("kurvomnu");
    EXPECT_TRUE(second.held_by_other());
  }
  InstanceLock other("OskaLaunch");
  EXPECT_TRUE(other.result().ok) << "each name has its own lock";
}

TEST_F(InstanceLockTest, TheLockGoesWithAKilledHolder) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held("kurvomnu");
    const char state = held.result().ok ? 'H' : 'x';
    (void)::write(ready[1], &state, 1);
    ::pause();
    ::_exit(0);
  }
  char state = 0;
  // The read blocks until the child has made its claim, so the checks below never run before the
  // child holds the lock.
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  EXPECT_EQ(state, 'H');
  EXPECT_TRUE(InstanceLock("kurvomnu").held_by_other());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The child was killed without running any destructor, and still the next claim succeeds: the
  // lock does not outlast its holder's process.
  EXPECT_TRUE(InstanceLock("kurvomnu").result().ok);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(InstanceLockPath, WithoutARuntimeFolderTheLockIsInTmpUnderTheUsersId) {
  ::unsetenv("XDG_RUNTIME_DIR");
  // With no runtime folder the name and the real user id are joined; for uid 1000 that is
  // /tmp/kurvomnu-1000.lock.
  EXPECT_EQ(platform::instance_lock_path("kurvomnu"), "/tmp/kurvomnu-" + std::to_string(::getuid()) + ".lock");
}

// What stands under the lock file's name before the first claim: a link or
// another user's file is not used (nor changed); a file of this user's own
// that an earlier version left open to others is taken and made private.
TEST_F(InstanceLockTest, OnlyAFileOfThisUsersOwnIsTakenAndItIsMadePrivate) {
  // A mode of 0 means nothing is created before the claim; owner decides whether the file is given
  // away with chown, which only root may do.
  const struct {
    const char* what;
    bool link;
    uid_t owner;
    mode_t mode;
    bool taken;
    mode_t mode_after;
  } cases[] = {
      {"no file yet", false, ::getuid(), 0, true, 0600},
      {"this user's file open to others", false, ::getuid(), 0666, true, 0600},
      {"another user's file open to all", false, 65534, 0666, false, 0666},
      {"a link to a file of this user's", true, ::getuid(), 0600, false, 0600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only root can give a file to another user.
    if (c.owner != ::getuid() && ::geteuid() != 0) continue;
    // Each case gets a folder of its own, since a lock file left by an earlier case would change
    // what the claim finds.
    TempDir here;
    ::setenv("XDG_RUNTIME_DIR", here.path().c_str(), 1);
    const std::string lock_file = here.file("kurvomnu.lock");
    // For a link, the file checked is the target, so the mode check at the end shows the target
    // was not changed through the link.
    const std::string file = c.link ? here.file("target") : lock_file;
    if (c.mode != 0) {
      here.write(c.link ? "target" : "kurvomnu.lock", "");
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
      if (c.owner != ::getuid()) {
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.owner), 0);
      }
    }
    if (c.link) {
      ASSERT_EQ(::symlink(file.c_str(), lock_file.c_str()), 0);
    }
    const InstanceLock lock("kurvomnu");
    EXPECT_EQ(lock.result().ok, c.taken) << lock.result().error;
    // A refusal of a file that is not taken still reports no other holder, so a caller can tell
    // the two cases apart.
    EXPECT_FALSE(lock.held_by_other());
    if (!c.taken) {
      EXPECT_NE(lock.result().error.find(lock_file), std::string::npos) << lock.result().error;
    }
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // stat follows a link, so for the link case this reads the target's mode, expected to be left
    // at 0600.
    EXPECT_EQ(st.st_mode & 07777, c.mode_after);
  }
}
