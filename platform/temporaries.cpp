#include "platform/temporaries.hpp"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

enum SlotState : int { kFree = 0, kFilling = 1, kNoted = 2 };

struct Slot {
  std::atomic<int> state{kFree};
  char name[kTemporaryNameSlot];
};

Slot g_slots[kTemporarySlots];

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void remove_temporaries_and_end(int signal_number) {
  const int saved = errno;
  for (Slot& slot : g_slots)
    if (slot.state.load(std::memory_order_acquire) == kNoted) (void)::unlink(slot.name);
  errno = saved;
  // The handler was reset to the default action as it was entered and the
  // signal is not blocked in it: raised again, it ends the program as it
  // would have without the handler.
  (void)::raise(signal_number);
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
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    (void)::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

void note_temporary(const std::string& name) {
  if (name.empty() || name.size() >= kTemporaryNameSlot) return;
  watch_signals();
  for (Slot& slot : g_slots) {
    int expected = kFree;
    if (!slot.state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel)) continue;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.state.store(kNoted, std::memory_order_release);
    return;
  }
}

void forget_temporary(const std::string& name) {
  if (name.empty() || name.size() >= kTemporaryNameSlot) return;
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_acquire) != kNoted || std::strcmp(slot.name, name.c_str()) != 0) continue;
    slot.state.store(kFree, std::memory_order_release);
    return;
  }
}

std::size_t noted_temporaries() {
  std::size_t n = 0;
  for (const Slot& slot : g_slots)
    if (slot.state.load(std::memory_order_acquire) == kNoted) ++n;
  return n;
}

}  // namespace platform
