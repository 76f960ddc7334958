#pragma once
// What the vehicle routines need from the engine around them: page control
// and the two output streams, the error count, and the end of an abandoned
// run. The command loop gives them its listing, screen and job state through
// this; tests give them a recorder.

#include <cstdlib>
#include <string_view>

namespace engine {

class VehicleContext {
 public:
  virtual ~VehicleContext() = default;
  // Reserves lines of the listing page (NEWLINES).
  virtual void NEWLINES(int lines) = 0;
  // One record, beginning with its carriage-control character.
  virtual void to_listing(std::string_view record) = 0;
  virtual void to_screen(std::string_view record) = 0;
  // One more rejected command (NERR + 1).
  virtual void count_error() = 0;
  // Ends the run as abandoned with its end-of-run message (ENDRUN with ABORT).
  [[noreturn]] void abandon(std::string_view message) {
    end_run(message);
    std::abort();  // end_run never comes back
  }

 protected:
  // Ends the run; it leaves by ending the process or by an exception.
  virtual void end_run(std::string_view message) = 0;
};

// Reports a message: one line reserved, the record to the listing and to the
// screen, and counted when `counted`.
inline void report(VehicleContext& ctx, std::string_view record, bool counted) {
  ctx.NEWLINES(1);
  ctx.to_listing(record);
  ctx.to_screen(record);
  if (counted) ctx.count_error();
}

}  // namespace engine
