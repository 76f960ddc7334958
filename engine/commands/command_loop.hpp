#pragma once
// CMDLOOP, the engine's main routine: start-up, banner, then one command
// record after another until $END, the end of the input or a fatal condition.

#include <initializer_list>
#include <string_view>

#include "engine/console.hpp"
#include "engine/engine.hpp"
#include "engine/listing.hpp"
#include "engine/services.hpp"
#include "platform/processes/clock.hpp"

namespace engine {

// How a run ended.
struct RunResult {
  int status = 0;     // -1 for an abandoned run, else the number of rejected commands
  int exit_code = 0;  // the process exit code for that status
};

// Runs the engine from its start-up to its end of run.
[[nodiscard]] RunResult run_engine(const EngineOptions& options, Console& console, Listing& listing,
                                   const platform::Clock& clock, Services& services);

// The command loop of a started engine; it returns only by the end of run.
[[noreturn]] void CMDLOOP(Engine& run);

// Messages of the command loop.
inline constexpr std::string_view kInvalidCommand = " ERROR: INVALID COMMAND";
inline constexpr std::string_view kRepeatInvalidCommand = " ERROR: ATTEMPT TO REPEAT INVALID COMMAND";
inline constexpr std::string_view kContinuationExpected = " ERROR: CONTINUATION LINE EXPECTED";
inline constexpr std::string_view kEndOnContinuation =
    " ERROR: $END ON A CONTINUATION LINE IS NO COMMAND (A COMMAND BEGINS IN COLUMN 1).  COMMAND IGNORED";
// Followed by the values of the record that its command did not take.
inline constexpr std::string_view kValuesLeftUnread = " WARNING: MORE VALUES THAN THE COMMAND TAKES; LEFT UNREAD: ";
// The end message of a run stopped by a failure nothing foresaw; the failure's own text follows.
inline constexpr std::string_view kUnexpectedFailure = "KURVO: RUN STOPPED BY AN UNEXPECTED ERROR: ";

// Order rules: true when the previous command (PREVNO) is one of `allowed`.
[[nodiscard]] bool previous_command_in(const Engine& run, std::initializer_list<int> allowed);
// Reports the out-of-order message, counted.
void report_out_of_order(Engine& run);

}  // namespace engine
