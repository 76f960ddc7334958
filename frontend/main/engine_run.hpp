#pragma once
// The engine run of the main window: the temporary command file the engine
// reads, the names of its listing and status file, its argument list, and
// the output text that shows the engine's screen without its cursor and
// highlight sequences.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/application/ui.hpp"

namespace platform {
class FileHandle;
}

namespace femain {

inline constexpr std::string_view kDefaultListingName = "kpout.out";
inline constexpr std::string_view kStatusFileName = "status.log";
inline constexpr std::string_view kTempExtension = "tmp";

// The end of a run that was not clean, as the main window tells it.
inline constexpr std::string_view kRunEndedWith = "The run ended with ";
inline constexpr std::string_view kRejectedCommand = " rejected command: see the listing.";
inline constexpr std::string_view kRejectedCommands = " rejected commands: see the listing.";
inline constexpr std::string_view kRunAbandoned = "The run was abandoned";
inline constexpr std::string_view kRunStopped = "The run was stopped before its end by signal ";
// The engine's last line on its screen when it abandons a run.
inline constexpr std::string_view kScreenRunAbandoned = "RUN ABANDONED";
inline constexpr std::string_view kRunEndUnknown = "How the run ended is not known: see its output.";

// The first of folder/00000.<extension> .. folder/99999.<extension> that is
// not a file; the empty text when all of them are.
[[nodiscard]] std::string NextTempFileName(const std::string& folder, std::string_view extension);

// The engine's listing for the job file: the job's name with its last
// extension replaced by "out" (no extension: ".out" added), in the work
// folder; "kpout.out" for a job without file or a name that is only an extension.
[[nodiscard]] std::string ListingFileName(const std::string& job_file, const std::string& work_folder);
[[nodiscard]] std::string StatusFileName(const std::string& work_folder);

// program_folder/kurvo -O<listing> -X<status> -I<command file>, each name
// with its blanks written as "?".
[[nodiscard]] std::vector<std::string> EngineArguments(const std::string& program_folder, const std::string& listing,
                                                       const std::string& status_file,
                                                       const std::string& command_file);

// Looks the program folder `folder` up once into `held`, for the engine to
// be run from the folder it holds (fecore::RunWithOutput): empty, or why
// the engine is not run from it ("The program folder cannot be found: X",
// or the programs cannot run from a folder another user owns or can write
// to). With `instead` (the installation folder), a program folder that is
// missing gives way to that folder when it may serve; `folder` is then
// that folder.
[[nodiscard]] std::string HoldProgramFolder(std::string& folder, platform::FileHandle& held,
                                            const std::string& instead = {});

// What the main window says where a run of the engine ended other than
// cleanly (after the engine's own output, and in the status line): how many
// commands the engine rejected, or that the run was abandoned, with the end
// message of its exit-status file, or that it was stopped by a signal. Empty
// after a clean run (exit code 0). `wait_status` is the engine's wait
// status; `status_file` the text of its exit-status file (a value in four
// columns, then the end message), which counts only when it tells of this
// end: a file left by an earlier run is passed over.
[[nodiscard]] std::string RunEndText(int wait_status, std::string_view status_file);

// What the engine's screen gives for a run it abandoned: the reason, the
// line before its last "RUN ABANDONED", then whatever it said after that
// line (a status file it could not write). Empty when the screen tells of
// no abandoned run.
[[nodiscard]] std::vector<std::string> AbandonedRunReason(std::string_view screen);

// The one temporary command file of the main window. Naming another (or
// none) deletes the file of the name held before.
class TempCommandFile {
 public:
  TempCommandFile() = default;
  TempCommandFile(const TempCommandFile&) = delete;
  TempCommandFile& operator=(const TempCommandFile&) = delete;

  void set(const std::string& name);
  [[nodiscard]] const std::string& get() const { return name_; }

 private:
  std::string name_;
};

// Shows the engine's output in `shown` without the escape sequences of its
// screen (cursor positions, clearing, reverse video). A sequence split
// between two pieces of output is still removed whole.
// A file that a run of the engine writes, and what it is to the user.
struct RunOutput {
  std::string what;  // "the listing", "the DXF file", ...
  std::string path;
};

// The job's plot or CAD file as the engine names it from the PLOT/FILE name
// `plot_file_name` of the kind `kind` (KurvoDataObject::PlotFileNameType):
// a plot-file set by its header in the plot folder, any other file in the
// data folder, a name with a folder of its own as it stands. Nothing for a
// job without a plot file name.
[[nodiscard]] std::optional<RunOutput> PlotOutput(const std::string& plot_file_name, int kind,
                                                  const std::string& data_folder, const std::string& plot_folder);

// The files of a run as they stand before it; afterwards, which of them the
// run wrote (new, or changed since).
class WrittenFiles {
 public:
  explicit WrittenFiles(std::vector<RunOutput> outputs);
  // "Files written:" and a line for each file written, with its whole name
  // ("  the DXF file /d/JOB.DXF"), so that each name starts near the
  // window's left edge; empty when the run wrote none.
  [[nodiscard]] std::string text() const;

 private:
  std::vector<RunOutput> outputs_;
  std::vector<std::optional<std::filesystem::file_time_type>> before_;
};

class ScreenTextFilter final : public fecore::OutputText {
 public:
  explicit ScreenTextFilter(fecore::OutputText& shown) : shown_(shown) {}

  [[nodiscard]] std::size_t length() const override { return shown_.length(); }
  [[nodiscard]] std::string head(std::size_t n) const override { return shown_.head(n); }
  void insert_at_end(std::string_view text) override;
  void remove_front(std::size_t n) override { shown_.remove_front(n); }
  void caret_to_end() override { shown_.caret_to_end(); }
  void redraw() override { shown_.redraw(); }
  void refresh() override { shown_.refresh(); }
  void quiet() override { shown_.quiet(); }

 private:
  enum class State { Text, Escape, Sequence };
  fecore::OutputText& shown_;
  State state_ = State::Text;
};

}  // namespace femain
