/*
 * Reads the machine's local time for SystemClock, hands out one shared SystemClock, and sleeps on
 * request.
 */
#include "platform/processes/clock.hpp"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

DateTime SystemClock::now() const {
  const auto tp = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(tp);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  // The time past the whole second that to_time_t kept gives the hundredths: 1.237 s past gives
  // 237 ms, so 23.
  const auto since_second = tp - std::chrono::system_clock::from_time_t(t);
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  d.hundredths = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10);
  if (d.hundredths < 0) d.hundredths = 0;
  if (d.hundredths > 99) d.hundredths = 99;
  return d;
}

const Clock& system_clock() {
  // A function-local static is made once, on the first call, and lives for the whole run.
  static const SystemClock clock;
  return clock;
}

void sleep_seconds(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace platform
