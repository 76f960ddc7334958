#include "platform/files/temporaries.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <cstring>
#include <span>

#include "platform/files/internal.hpp"

namespace platform {

namespace {

enum SlotState : int { kFree = 0, kFilling = 1, kNoted = 2 };

struct Slot {
  std::atomic<int> state{kFree};
  char key[kTemporaryNameSlot]{};   // the name the caller noted it by
  char name[kTemporaryNameSlot]{};  // its name in `folder`
  int folder = 0;                   // the folder that holds it, held open while noted
  // The file the name named when it was noted: the name is removed only
  // while it still names that file, never one that has taken its place.
  dev_t device = 0;
  ino_t inode = 0;
};

// True when the name still names the file noted in `slot` (fstatat is safe
// in a signal handler).
bool still_noted_file(const Slot& slot) {
  struct stat st {};
  return ::fstatat(slot.folder, slot.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == slot.device &&
         st.st_ino == slot.inode;
}

// Every member of a slot starts at zero, and only the slots below the
// highest one ever taken are looked at: the slots take no memory until
// they are used.
Slot g_slots[kTemporarySlots];
std::atomic<std::size_t> g_slots_used{0};

// The slots that have been taken at some time.
std::span<Slot> used_slots() {
  return std::span<Slot>(g_slots, g_slots_used.load(std::memory_order_acquire));
}

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The ending signal whose handler removes the files (0 before any).
std::atomic<int> g_ending{0};

extern "C" void remove_temporaries_and_end(int signal_number) {
  // The ending signals are blocked while the handler runs, so that a second
  // one (a second kill, or timeout signalling the process and then its
  // group) cannot end the program half way through the removal. One that
  // reaches another thread of the program waits there for the end.
  int none = 0;
  if (!g_ending.compare_exchange_strong(none, signal_number)) {
    for (;;) ::pause();
  }
  for (Slot& slot : used_slots())
    if (slot.state.load(std::memory_order_acquire) == kNoted && still_noted_file(slot))
      (void)::unlinkat(slot.folder, slot.name, 0);
  // The program ends as the first signal asks: at its default action,
  // raised again and let through alone; the others stay blocked.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  ::sigemptyset(&default_action.sa_mask);
  (void)::sigaction(signal_number, &default_action, nullptr);
  (void)::raise(signal_number);
  sigset_t first;
  ::sigemptyset(&first);
  ::sigaddset(&first, signal_number);
  (void)::pthread_sigmask(SIG_UNBLOCK, &first, nullptr);
  ::_exit(128 + signal_number);  // not reached: the default action of each of them ends the program
}

// Puts the handler in place for each signal still at its default action;
// one that is ignored (nohup) or has a handler (this one, or the program's
// own) stays as it is.
void watch_signals() {
  for (const int signal_number : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = remove_temporaries_and_end;
    ::sigemptyset(&action.sa_mask);
    for (const int ending : kEndingSignals) ::sigaddset(&action.sa_mask, ending);
    action.sa_flags = 0;
    (void)::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

void note_temporary_in(int folder, const std::string& name, const std::string& key) {
  if (name.empty() || name.size() >= kTemporaryNameSlot || key.size() >= kTemporaryNameSlot) return;
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;  // nothing there to remove
  const int held = ::fcntl(folder, F_DUPFD_CLOEXEC, 3);
  if (held < 0) return;
  watch_signals();
  for (std::size_t i = 0; i < kTemporarySlots; ++i) {
    Slot& slot = g_slots[i];
    int expected = kFree;
    if (!slot.state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel)) continue;
    // Counted as used before it is noted, so that a signal finds it.
    std::size_t used = g_slots_used.load(std::memory_order_acquire);
    while (used < i + 1 && !g_slots_used.compare_exchange_weak(used, i + 1, std::memory_order_acq_rel)) {
    }
    std::memcpy(slot.key, key.c_str(), key.size() + 1);
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.folder = held;
    slot.device = st.st_dev;
    slot.inode = st.st_ino;
    slot.state.store(kNoted, std::memory_order_release);
    return;
  }
  ::close(held);
}

void note_temporary(const std::string& path) {
  HeldName held;
  if (look_up(path, kAsItStands, held) != 0 || held.name.empty()) return;
  note_temporary_in(held.folder.get(), held.name, path);
}

void forget_temporary(const std::string& key) {
  if (key.empty() || key.size() >= kTemporaryNameSlot) return;
  for (Slot& slot : used_slots()) {
    if (slot.state.load(std::memory_order_acquire) != kNoted || std::strcmp(slot.key, key.c_str()) != 0) continue;
    const int folder = slot.folder;
    slot.state.store(kFree, std::memory_order_release);
    ::close(folder);
    return;
  }
}

std::size_t noted_temporaries() {
  std::size_t n = 0;
  for (const Slot& slot : used_slots())
    if (slot.state.load(std::memory_order_acquire) == kNoted) ++n;
  return n;
}

}  // namespace platform
