/* A library preloaded into a program (LD_PRELOAD) to make one system call
 * fail on the files a test chooses, as a network file system or a full quota
 * reports a failure late: at fsync, at close, or at the rename that puts a
 * file in place.
 *
 *   KURVO_FAIL_CALL     fsync (fsync and fdatasync), close (close and
 *                       fclose: the file is closed all the same, as a
 *                       network file system does), or rename (rename,
 *                       renameat, renameat2, and the linkat that names a
 *                       new file)
 *   KURVO_FAIL_PATTERN  a shell pattern (fnmatch, "*" also across "/")
 *                       matched against the file's full name: the name the
 *                       descriptor holds (/proc/self/fd), for a rename either
 *                       name, the folder of a relative one put before it
 *   KURVO_FAIL_ERRNO    EIO, ENOSPC or EDQUOT (EIO when not set)
 *
 * Without KURVO_FAIL_CALL every call goes through unchanged. The settings
 * are read at each call, so a test that has the library preloaded into
 * itself may set and clear them as it goes. Each call that is made to fail
 * is told on standard error ("fail_shim: ..."), so that a test can tell the
 * failure was injected at all.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int chosen_errno(void) {
  const char* name = getenv("KURVO_FAIL_ERRNO");
  if (name == NULL || strcmp(name, "EIO") == 0) return EIO;
  if (strcmp(name, "ENOSPC") == 0) return ENOSPC;
  if (strcmp(name, "EDQUOT") == 0) return EDQUOT;
  return EIO;
}

static int call_chosen(const char* call) {
  const char* chosen = getenv("KURVO_FAIL_CALL");
  return chosen != NULL && strcmp(chosen, call) == 0;
}

static int matches(const char* path) {
  const char* pattern = getenv("KURVO_FAIL_PATTERN");
  return pattern != NULL && path != NULL && fnmatch(pattern, path, 0) == 0;
}

static void tell(const char* call, const char* path) {
  char line[PATH_MAX + 64];
  const int n = snprintf(line, sizeof line, "fail_shim: %s %s\n", call, path);
  if (n > 0) {
    ssize_t ignored = write(2, line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
    (void)ignored;
  }
}

/* The name the descriptor holds; empty when it holds none. */
static void name_of(int fd, char* out, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, out, size - 1);
  out[n > 0 ? n : 0] = '\0';
}

/* The full name of `path` in the folder `dirfd`. */
static void name_at(int dirfd, const char* path, char* out, size_t size) {
  if (path[0] == '/') {
    snprintf(out, size, "%s", path);
    return;
  }
  if (dirfd == AT_FDCWD) {
    if (getcwd(out, size) == NULL) out[0] = '\0';
  } else {
    name_of(dirfd, out, size);
  }
  const size_t used = strlen(out);
  snprintf(out + used, size - used, "/%s", path);
}

/* True when the call on `fd` is to fail; tells so. */
static int fails_on_fd(const char* call, int fd) {
  if (!call_chosen(call)) return 0;
  char path[PATH_MAX];
  name_of(fd, path, sizeof path);
  if (!matches(path)) return 0;
  tell(call, path);
  return 1;
}

static void* next(const char* name) { return dlsym(RTLD_NEXT, name); }

int fsync(int fd) {
  if (fails_on_fd("fsync", fd)) {
    errno = chosen_errno();
    return -1;
  }
  int (*real)(int) = (int (*)(int))next("fsync");
  return real(fd);
}

int fdatasync(int fd) {
  if (fails_on_fd("fsync", fd)) {
    errno = chosen_errno();
    return -1;
  }
  int (*real)(int) = (int (*)(int))next("fdatasync");
  return real(fd);
}

int close(int fd) {
  const int fail = fails_on_fd("close", fd);
  int (*real)(int) = (int (*)(int))next("close");
  const int done = real(fd);
  if (fail && done == 0) {
    errno = chosen_errno();
    return -1;
  }
  return done;
}

int fclose(FILE* stream) {
  const int fail = stream != NULL && fails_on_fd("close", fileno(stream));
  int (*real)(FILE*) = (int (*)(FILE*))next("fclose");
  const int done = real(stream);
  if (fail && done == 0) {
    errno = chosen_errno();
    return EOF;
  }
  return done;
}

static int rename_fails(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
  if (!call_chosen("rename")) return 0;
  char from[PATH_MAX];
  char to[PATH_MAX];
  name_at(olddirfd, oldpath, from, sizeof from);
  name_at(newdirfd, newpath, to, sizeof to);
  if (!matches(from) && !matches(to)) return 0;
  tell("rename", to);
  errno = chosen_errno();
  return 1;
}

int rename(const char* oldpath, const char* newpath) {
  if (rename_fails(AT_FDCWD, oldpath, AT_FDCWD, newpath)) return -1;
  int (*real)(const char*, const char*) = (int (*)(const char*, const char*))next("rename");
  return real(oldpath, newpath);
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
  if (rename_fails(olddirfd, oldpath, newdirfd, newpath)) return -1;
  int (*real)(int, const char*, int, const char*) = (int (*)(int, const char*, int, const char*))next("renameat");
  return real(olddirfd, oldpath, newdirfd, newpath);
}

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags) {
  if (rename_fails(olddirfd, oldpath, newdirfd, newpath)) return -1;
  int (*real)(int, const char*, int, const char*, unsigned int) =
      (int (*)(int, const char*, int, const char*, unsigned int))next("renameat2");
  return real(olddirfd, oldpath, newdirfd, newpath, flags);
}

/* A new file is put in place by giving its unnamed temporary the file's
 * name: that link is the step a "rename" failure stands for there. */
int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags) {
  if (call_chosen("rename")) {
    char to[PATH_MAX];
    name_at(newdirfd, newpath, to, sizeof to);
    if (matches(to)) {
      tell("rename", to);
      errno = chosen_errno();
      return -1;
    }
  }
  int (*real)(int, const char*, int, const char*, int) = (int (*)(int, const char*, int, const char*, int))next("linkat");
  return real(olddirfd, oldpath, newdirfd, newpath, flags);
}
