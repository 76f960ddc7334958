#include "platform/files/instance_lock.hpp"
#include "platform/files/internal.hpp"
#include "platform/tests/temp_dir.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

using platform::InstanceLock;
using testing_support::TempDir;

// Outside the anonymous namespace: GoogleTest derives each test from it.
class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }
  TempDir dir;
};

TEST_F(InstanceLockTest, ASecondClaimIsRefusedWhileTheFirstHoldsIt) {
  InstanceLock first("kurvomnu");
  ASSERT_TRUE(first.result().ok) << first.result().error;
  EXPECT_EQ(first.path(), dir.file("kurvomnu.lock"));
  {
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
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  EXPECT_EQ(state, 'H');
  EXPECT_TRUE(InstanceLock("kurvomnu").held_by_other());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(InstanceLock("kurvomnu").result().ok);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(InstanceLockPath, WithoutARuntimeFolderTheLockIsInTmpUnderTheUsersId) {
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(platform::instance_lock_path("kurvomnu"), "/tmp/kurvomnu-" + std::to_string(::getuid()) + ".lock");
}

TEST_F(InstanceLockTest, ALinkInPlaceOfTheLockFileIsNotUsed) {
  dir.write("target", "keep");
  ::symlink(dir.file("target").c_str(), dir.file("kurvomnu.lock").c_str());
  InstanceLock lock("kurvomnu");
  EXPECT_FALSE(lock.result().ok);
  EXPECT_FALSE(lock.held_by_other());
  EXPECT_FALSE(lock.result().error.empty());
}
