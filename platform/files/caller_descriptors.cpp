// The descriptors the caller handed over: those open when the program
// started. Besides 0, 1 and 2 a shell hands over others, such as those of
// <(…) and >(…), which the program is then given by the names /dev/fd/N or
// /proc/self/fd/N. They are recorded (number, device and inode) before the
// program opens any of its own, so that a name of a descriptor the program
// opened itself names nothing, and one the caller's number was closed and
// reused for names nothing either.
//
// A standard stream the caller left closed (`>&-`, some services) is first
// opened on /dev/null, so that no file the program opens takes its number:
// otherwise the program's screen output would go into its own file, and
// /dev/stdout would name that file.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/internal.hpp"

namespace platform {

namespace {

struct Handed {
  int fd;
  dev_t device;
  ino_t inode;
};

// Plain data, set by the recording below before any dynamic initialisation
// of the program runs.
constexpr int kMostHanded = 64;
Handed g_handed[kMostHanded];
int g_handed_count = 0;

void note_handed(int fd) {
  struct stat st{};
  if (g_handed_count < kMostHanded && ::fstat(fd, &st) == 0)
    g_handed[g_handed_count++] = Handed{fd, st.st_dev, st.st_ino};
}

// Opens /dev/null on each of 0, 1 and 2 that is closed.
void fill_closed_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number: this one, the lower ones being open.
    const int null = ::open("/dev/null", O_RDWR | O_NOCTTY);
    if (null < 0) return;  // a system without /dev/null: as the caller left it
    if (null != fd) {
      (void)::dup2(null, fd);
      ::close(null);
    }
  }
}

// Runs when the program is loaded, before the constructors of its objects
// and before main. /proc/self/fd lists what is open; the descriptor of the
// listing itself is left out.
__attribute__((constructor(101))) void record_handed_descriptors() {
  fill_closed_standard_streams();
  const int listing = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* folder = listing < 0 ? nullptr : ::fdopendir(listing);
  if (folder == nullptr) {
    if (listing >= 0) ::close(listing);
    // Without /proc: the lowest numbers, as far as a shell hands them over.
    for (int fd = 0; fd < 256; ++fd)
      if (::fcntl(fd, F_GETFD) >= 0) note_handed(fd);
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    const int fd = std::atoi(entry->d_name);
    if (fd != listing) note_handed(fd);
  }
  ::closedir(folder);
}

}  // namespace

bool handed_over(int fd) {
  if (fd < 0) return false;
  // The standard streams are the caller's whatever they hold now: a program
  // may point them elsewhere (dup2) after it started.
  if (fd <= 2) return ::fcntl(fd, F_GETFD) >= 0;
  for (int i = 0; i < g_handed_count; ++i) {
    if (g_handed[i].fd != fd) continue;
    struct stat st{};
    return ::fstat(fd, &st) == 0 && st.st_dev == g_handed[i].device && st.st_ino == g_handed[i].inode;
  }
  return false;
}

int handed_over_holding(const struct stat& st, bool for_writing) {
  Handed now[kMostHanded + 3];
  int count = 0;
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat held{};
    if (::fstat(fd, &held) == 0) now[count++] = Handed{fd, held.st_dev, held.st_ino};
  }
  for (int i = 0; i < g_handed_count; ++i)
    if (g_handed[i].fd > 2) now[count++] = g_handed[i];
  for (int i = 0; i < count; ++i) {
    const Handed& h = now[i];
    if (h.device != st.st_dev || h.inode != st.st_ino || !handed_over(h.fd)) continue;
    const int status = ::fcntl(h.fd, F_GETFL);
    if (status < 0) continue;
    const int access = status & O_ACCMODE;
    if (for_writing ? access != O_RDONLY : access != O_WRONLY) return h.fd;
  }
  return -1;
}

}  // namespace platform
