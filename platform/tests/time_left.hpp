#pragma once
// How long a test may still wait for something. ctest ends a test that runs
// past its limit (the TIMEOUT that kurvo_test passes on as
// KURVO_TEST_TIMEOUT, or ctest's default of 1500 s) without a word of what
// it was doing. A wait that only guards a hang therefore gives up while the
// test still has time to say what it waited for and to end as it ends
// (windows closed, programs ended, the leak check): a quarter of the limit,
// and at least 20 s, is kept for that.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace testing_support {

// ctest's limit for the test that runs.
inline std::chrono::seconds CtestLimit() {
  const char* given = std::getenv("KURVO_TEST_TIMEOUT");
  const long seconds = given != nullptr ? std::strtol(given, nullptr, 10) : 0;
  return std::chrono::seconds(seconds > 0 ? seconds : 1500);
}

// How long the test's process has run: ctest's clock starts with it.
inline std::chrono::milliseconds TestAge() {
  // The process's start in clock ticks since boot is the 22nd field of
  // /proc/self/stat; the fields after the program's name (in parentheses,
  // which may hold spaces) start with the 3rd.
  static const auto started = [] {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t name_end = stat.rfind(')');
    std::istringstream fields(name_end == std::string::npos ? std::string() : stat.substr(name_end + 1));
    std::string field;
    int number = 2;
    while (number < 22 && fields >> field) ++number;
    const long ticks = ::sysconf(_SC_CLK_TCK);
    char* end = nullptr;
    const unsigned long long at = std::strtoull(field.c_str(), &end, 10);
    timespec now{};
    if (number != 22 || *end != '\0' || ticks <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
      return std::chrono::steady_clock::now();  // counted from the first question
    const auto since_boot = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    const auto age = since_boot - std::chrono::milliseconds(at * 1000 / static_cast<unsigned long long>(ticks));
    return std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(age);
  }();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
}

// The time the test has left to wait, before what it keeps for ending.
inline std::chrono::milliseconds TimeLeft() {
  const std::chrono::milliseconds limit = CtestLimit();
  const std::chrono::milliseconds kept = std::max<std::chrono::milliseconds>(std::chrono::seconds(20), limit / 4);
  return std::max(std::chrono::milliseconds(0), limit - kept - TestAge());
}

// A wait's limit of `ms`, shortened to the time the test has left.
inline int WithinTimeLeft(long long ms) {
  return static_cast<int>(std::clamp<long long>(ms, 0, TimeLeft().count()));
}

// Looks every 50 ms whether `done` holds, for a test without an event loop
// that waits for what another process does; false when the test's time to
// wait ran out first.
inline bool PollUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + TimeLeft();
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace testing_support
