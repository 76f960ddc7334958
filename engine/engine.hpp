#pragma once
// One run of the engine: the job state, the command-loop state, the start-up
// values and the channels of the run (console screen, command input, listing,
// work file), with the reporting of messages and the end of the run.
// Everything lives in this object, so two engines can run side by side.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/console.hpp"
#include "engine/job_state.hpp"
#include "engine/listing.hpp"
#include "engine/output/output.hpp"
#include "engine/record_source.hpp"
#include "engine/run_output.hpp"
#include "engine/screen.hpp"
#include "engine/services.hpp"
#include "platform/processes/clock.hpp"
#include "platform/files/record_file.hpp"

namespace engine {

// How the engine is started.
struct EngineOptions {
  std::vector<std::string> arguments;  // the command line, without the program name
  // Where KPPARAM, KPRUN.DAT and KURVO.INI are looked for first and relative
  // names are found; empty means the process's current folder.
  std::string current_folder;
  // The program folder (platform::choose_program_folder), the last place
  // KURVO.INI is looked for.
  std::string program_folder;
  // The most steps one computation takes, and the most bytes one drawing
  // may add to the output (tests meet smaller bounds).
  int most_steps = kMostSteps;
  std::size_t most_drawing_bytes = kMostDrawingBytes;
};

// Start-up values kept for the run besides those of the job state.
struct StartupValues {
  std::string INFIL;      // command file
  std::string OUTFIL;     // listing
  std::string STAFIL;     // exit-status file
  std::string run_id = "0";
  // KURVO.INI values for the start-up questions.
  bool form_questions = false;    // I1: questions on a full-screen form
  char default_answer = ' ';      // I2: keyboard or file
  std::string default_data_dir;   // I3
  bool show_data_dir = true;      // I4
  std::string default_listing;    // I5
  bool ask_listing = false;       // I6
};

// The state of the command loop that the handlers read.
struct CommandState {
  int CMDNO = 0;        // current command, 0 after an unrecognised word
  int PREVNO = 0;       // the previous command, for the order rules
  bool FOUND = false;   // the last command word was recognised
  bool CONTIN = false;  // parameters still missing
  int PARCOL = 1;       // column where scanning goes on
  int NGOT = 0;         // parameters collected
  int NREQ = 0;         // parameters required
  std::array<float, 17> RPAR{};        // numbers of a number-type command
  std::array<std::string, 33> APAR{};  // words of a word-type command
  std::string RECORD;                  // the record last read for the command
};

enum class Counted { No, Yes };
enum class EndStatus { Normal, Abort };

// Thrown by ENDRUN to leave the run from wherever it ended; caught by run_engine.
struct RunEnded {
  int status;  // -1 after a fatal condition, else the number of rejected commands
};

// Fixed channel numbers, named in the engine's messages.
inline constexpr int kCommandUnit = 5;
inline constexpr int kSettingsUnit = 10;
inline constexpr int kHelpUnit = 12;
// The longest file name the engine opens; a longer one is refused like a
// file that cannot be opened.
inline constexpr size_t kMaxFileName = 255;

class Engine {
 public:
  Engine(const EngineOptions& options, Console& console, Listing& listing, const platform::Clock& clock,
         Services& services);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The folders the run's files are put into, each synced once at the end
  // of the run, when its status file is in place.
  platform::FolderSyncs placed_folders;
  JobState job;
  CommandState cmd;
  StartupValues start;

  const EngineOptions& options;
  Screen screen;
  Listing& listing;
  const platform::Clock& clock;
  Services& services;

  std::unique_ptr<RecordSource> input;  // the command file, or the console in command mode
  platform::RecordFile work_file;       // KURVO.WRK
  FileRecords vehicle_library;          // the vehicle library, open only while STDVEH reads it
  // The record read after a vehicle's last unit (to see that no further unit
  // follows) and its line: the next record STDVEH takes from the library.
  std::optional<std::pair<long, std::string>> vehicle_library_held;
  std::string work_file_name;

  // The plot or CAD output of the run, once PLOT/FILE has opened it.
  EngineOutputHost output_host{*this};
  std::unique_ptr<Output> output;

  // A name as the engine opens it: relative names are found in the current folder.
  [[nodiscard]] std::string resolve(std::string_view name) const;

  // Reports a message record: reserves `lines` listing lines, writes the
  // record to the listing and then to the screen, and counts it when asked.
  void report(std::string_view record, Counted counted, int lines = 1);

  // Removes the work file that the run holds (nothing when it holds none).
  void remove_work_file();

  // Ends the run: the work file removed, the message on the screen, " RUN
  // ABANDONED" after a fatal condition, the exit-status file when one is
  // named. Never returns.
  [[noreturn]] void ENDRUN(EndStatus status, std::string_view message);
};

}  // namespace engine
