#pragma once
// Locks as other file systems give them, and a look from another process at
// whether a file may be locked now, for the tests of file locks.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace testing_support {

// flock as a Linux NFS client gives it: a byte-range lock over the whole
// file (fcntl). An exclusive one needs a descriptor open for writing (EBADF
// otherwise); the lock is the process's, so two descriptors of one process
// do not exclude each other, and closing any descriptor of the file lets go
// of it.
inline int byte_range_flock(int fd, int operation) {
  struct flock range{};
  range.l_whence = SEEK_SET;  // from 0 to the end, however long the file grows
  switch (operation & ~LOCK_NB) {
    case LOCK_SH: range.l_type = F_RDLCK; break;
    case LOCK_EX: range.l_type = F_WRLCK; break;
    case LOCK_UN: range.l_type = F_UNLCK; break;
    default: errno = EINVAL; return -1;
  }
  if (::fcntl(fd, (operation & LOCK_NB) != 0 ? F_SETLK : F_SETLKW, &range) == 0) return 0;
  if (errno == EACCES || errno == EAGAIN) errno = EWOULDBLOCK;
  return -1;
}

// A file system that keeps no locks at all, failing every flock with `Error`.
template <int Error>
int flock_failing(int, int) {
  errno = Error;
  return -1;
}

using LockCallFn = int (*)(int fd, int operation);

enum class OtherProcess { Locks, ShutOut, Fails };

// Whether another process, asking through `call` (flock when null), gets an
// exclusive lock on the file that `path` names now, without waiting.
inline OtherProcess other_process_locking(const std::string& path, LockCallFn call = nullptr) {
  const pid_t pid = ::fork();
  if (pid < 0) return OtherProcess::Fails;
  if (pid == 0) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) ::_exit(2);
    const int got = call != nullptr ? call(fd, LOCK_EX | LOCK_NB) : ::flock(fd, LOCK_EX | LOCK_NB);
    ::_exit(got == 0 ? 0 : errno == EWOULDBLOCK ? 1 : 2);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return OtherProcess::Fails;
  switch (WEXITSTATUS(status)) {
    case 0: return OtherProcess::Locks;
    case 1: return OtherProcess::ShutOut;
    default: return OtherProcess::Fails;
  }
}

// How a LockHoldingProcess holds its lock: shared (on a descriptor open for
// reading) instead of exclusive, and as the unprivileged user "nobody"
// instead of the test's own user (when the test runs as root).
struct Holding {
  bool shared = false;
  bool as_nobody = false;
};

// Another process that holds an exclusive lock on the file `path` names,
// asked through `call` (flock when null), until it is let go or ends.
class LockHoldingProcess {
 public:
  explicit LockHoldingProcess(const std::string& path, LockCallFn call = nullptr, Holding how = {}) {
    int ready[2];
    int go[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(go) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      const passwd* nobody = how.as_nobody ? ::getpwnam("nobody") : nullptr;
      const bool as_asked = !how.as_nobody || (nobody != nullptr && ::setgid(nobody->pw_gid) == 0 &&
                                              ::setuid(nobody->pw_uid) == 0 && ::geteuid() != 0);
      const int fd = as_asked ? ::open(path.c_str(), (how.shared ? O_RDONLY : O_RDWR) | O_CLOEXEC) : -1;
      const int operation = how.shared ? LOCK_SH : LOCK_EX;
      const bool held = fd >= 0 && (call != nullptr ? call(fd, operation) : ::flock(fd, operation)) == 0;
      const char said = held ? 'y' : 'n';
      if (::write(ready[1], &said, 1) != 1) ::_exit(2);
      char ignored = 0;
      (void)::read(go[0], &ignored, 1);  // a byte, or the end of the test
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    go_ = go[1];
    as_nobody_ = how.as_nobody;
    char said = 'n';
    held_ = pid_ > 0 && ::read(ready[0], &said, 1) == 1 && said == 'y';
    ::close(ready[0]);
  }
  ~LockHoldingProcess() { let_go(); }
  LockHoldingProcess(const LockHoldingProcess&) = delete;
  LockHoldingProcess& operator=(const LockHoldingProcess&) = delete;

  [[nodiscard]] bool held() const { return held_; }
  [[nodiscard]] pid_t pid() const { return pid_; }
  // How a waiter names this process as the lock's holder: its user and number.
  [[nodiscard]] std::string holder() const {
    const struct passwd* user = as_nobody_ ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
    return (user != nullptr ? std::string(user->pw_name) : std::to_string(::geteuid())) + "'s, held by process " +
           std::to_string(pid_);
  }
  // Lets go of the lock; the process ends.
  void let_go() {
    if (go_ >= 0) {
      (void)::write(go_, "x", 1);
      ::close(go_);
    }
    go_ = -1;
    if (pid_ > 0) {
      int status = 0;
      (void)::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
  bool held_ = false;
  bool as_nobody_ = false;
};

}  // namespace testing_support
