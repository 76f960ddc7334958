#pragma once
// The date and time of day as the programs read them. Programs take a Clock
// so that tests can fix it and compare listings byte for byte.

namespace platform {

struct DateTime {
  int year = 2000;  // four digits
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual DateTime now() const = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
 public:
  [[nodiscard]] DateTime now() const override;
};

// Always the same moment.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTime at) : at_(at) {}
  [[nodiscard]] DateTime now() const override { return at_; }
  void set(DateTime at) { at_ = at; }

 private:
  DateTime at_;
};

// The clock every program uses unless it is handed another.
[[nodiscard]] const Clock& system_clock();

// Sleeps for the given number of seconds (no busy waiting).
void sleep_seconds(double seconds);

}  // namespace platform
