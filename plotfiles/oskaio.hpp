#pragma once
// OSKAIO, the logical-file service: the one way the console programs and the
// plot driver name, open, test, close and delete their files. A caller passes
// a six-character logical name (SORT1, HEADER, DRAW007AREA03, CONFIGHPC ...);
// the service resolves it through its logical-name table and the folders of
// the path table, opens it on the row's unit and keeps the open file until
// the caller closes that unit.
//
// One Oskaio object holds the service state of one program; the program
// chooses its build profile (sheetcut, engine or plot driver), which decides
// where the console output goes, how a name's used length is found and how
// the set prefix is taken from a plot identifier.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/processes/clock.hpp"
#include "platform/files/record_file.hpp"
#include "plotfiles/logical_names.hpp"
#include "plotfiles/message_sink.hpp"
#include "plotfiles/path_table.hpp"

namespace plotfiles {

// The operations, by the service's mode numbers.
enum class OskaioMode : int {
  Resolve = 0,
  Open = 1,
  Close = 2,
  Inquire = 3,
  Init = 4,
  SetPlot = 5,        // from the set writer
  SetPlotReader = 6,  // from the set reader
  OpenInput = 7,
  Device = 8,
  Noop = 9,
  NoopFlush = 10,
  TermUnit = 11,
  OpenHeader = 12,
  System = 13,
  InitAgain = 14,
  Stop = 15,
  OpenPath = 16,
  Wait = 17,
};

// The outcome, by the service's status numbers.
enum class OskaioStatus : int {
  Done = 0,
  Failed = 1,
  Missing = -1,  // file not found (inquire), or a path table shorter than three lines (initialise)
};

[[nodiscard]] constexpr int code(OskaioStatus status) { return static_cast<int>(status); }

// How a file is opened: as the table says (created when missing), only to
// be read (never created), or written anew under a temporary name that
// takes the file's place when it is closed (see Oskaio::stage).
enum class Access { AsTable, ReadOnly, Replace };

// Longest full file name the service builds; a longer one is an open failure,
// never a file under a cut name.
inline constexpr std::size_t kFullNameField = 512;

// Messages, as the service writes them.
inline constexpr std::string_view kNotFoundMessage = "OSKAIO: FILE NAME NOT FOUND=";
inline constexpr std::string_view kPathTableMissingMessage = "OSKAIO: ERROR OPENING PATHNAME FILE ";
inline constexpr std::string_view kPathTableEndedMessage = "OSKAIO: ERROR - ";
inline constexpr std::string_view kPathTableEndedTail = " FILE ENDED";
inline constexpr std::string_view kIoErrorMessage = "OSKAIO: I/O ERROR MODE=";
inline constexpr std::string_view kFullNameMessage = "WRKNAM=";
inline constexpr std::string_view kOpenTrace = "OSKAIO: OPEN FILE=";
inline constexpr std::string_view kCloseTrace = "CLOSE: UNITNO=";
inline constexpr std::string_view kInquireTrace = "OSKAIO: INQUIRE FILE=";
inline constexpr std::string_view kUnsupportedMessage = "OSKAIO: MODE NOT SUPPORTED=";
// The device question.
inline constexpr std::string_view kSelectDevice = " SELECT OUTPUT DEVICE:";
inline constexpr std::string_view kEnterDevice = " ENTER DEVICE TYPE [";
inline constexpr std::string_view kAskHardwareCharacters = " HARDWARE CHARACTERS (Y/N) [Y] ? ";
inline constexpr std::string_view kAskPenMode = " ENTER PEN MODE (I/A/M) [A] ";
inline constexpr std::string_view kTerminalHelp1 = " Use \"F plotfile\" to set plotfile;  \"P Sh Ar\" to preview;";
inline constexpr std::string_view kTerminalHelp2 = " \"W\" to define window + clear screen + \"R Ar\" to redraw ";

// Thrown by the stop operation (mode 15). Each program catches it where its
// run ends and ends as it does on its own, so that no file is left half
// written.
struct ServiceStop {};

class Oskaio {
 public:
  Oskaio(BuildProfile profile, MessageSink& messages, const platform::Clock& clock = platform::system_clock());
  Oskaio(const Oskaio&) = delete;
  Oskaio& operator=(const Oskaio&) = delete;

  // --- set by the program -------------------------------------------------
  // The folder that stands for the program's current folder ("" = the
  // process's own): the path table and CONFIG files are found there.
  void set_current_folder(std::string folder) { current_folder_ = std::move(folder); }
  // The program's command line (sheetcut: job number, then the job word).
  void set_command_line(std::string line) { command_line_ = std::move(line); }
  // The file-access trace switch: every open, inquire and close is written to
  // the console output, and no close deletes a file.
  void set_trace(bool on) { trace_ = on; }
  // The plot driver's console output beside its message boxes (the not-found
  // message goes to both). Without it, console lines go to the message sink.
  void set_console(MessageSink& console) { console_ = &console; }
  // Where a question on the console is answered. Without it no question is
  // asked.
  void set_console_input(ConsoleInput& input) { input_ = &input; }

  // --- the service --------------------------------------------------------
  // OSKAIO(unit, name, mode, status): every mode, with the service's integer
  // arguments; returns the status.
  int OSKAIO(int& unit, std::string& name, int& mode);

  // The same operations by name.
  [[nodiscard]] OskaioStatus init(int unit, std::string& name);
  [[nodiscard]] OskaioStatus open(std::string_view name, int& unit, Access access = Access::AsTable);
  [[nodiscard]] OskaioStatus open_header(std::string_view name, int& unit, Access access = Access::AsTable);
  [[nodiscard]] OskaioStatus close(int unit, std::string_view how);
  // Closes a unit opened with Access::Replace keeping its records under the
  // temporary name, for a caller that puts several files in place together
  // (its Replacement's place()). A failure is reported as a failed close.
  [[nodiscard]] OskaioStatus stage(int unit, platform::RecordFile::Staged& staged);
  [[nodiscard]] OskaioStatus inquire(std::string_view name);
  // Opens `name` only to be read, as open does, when a file stands under
  // it: Missing, and nothing said, when nothing (or a folder) does. The open
  // itself tells that the file is there, so that no look at the name before
  // it decides and the file read is the one found.
  [[nodiscard]] OskaioStatus open_if_there(std::string_view name, int& unit);
  // Modes 5 (the writer) and 6 (the reader): the set prefix from a plot identifier.
  [[nodiscard]] OskaioStatus set_plot(std::string_view identifier);
  [[nodiscard]] OskaioStatus open_input(int& unit, std::string& name);
  [[nodiscard]] OskaioStatus open_path(std::string_view path, int& unit);
  // Mode 8, the device question: name characters 1 to 6 from the command
  // line when it names one in its first 16 columns; otherwise the device
  // list on the console output, and the device typed (5 characters) with
  // the answers for hardware characters and pen mode in characters 6 and 7
  // (for a Tektronix 401x terminal "N" and "Y" and two help lines). Failed,
  // with name as it was, when there is no console to ask or its input ends.
  [[nodiscard]] OskaioStatus device(std::string& name);
  // Mode 15: ends the program (throws ServiceStop).
  [[noreturn]] static void stop();
  // Mode 13, the command operation, in the form that no text can turn into
  // another command: the program `argv[0]` started with the arguments that
  // follow, each as it stands, no shell between; the service waits for it.
  // A program that cannot be started or ends with a failure gives the I/O
  // error message (its error number or exit status) and Failed.
  [[nodiscard]] OskaioStatus run_command(const std::vector<std::string>& argv);

  // The file open on a unit; nullptr when the unit is not open.
  [[nodiscard]] platform::RecordFile* file(int unit);

  // A line to the console output (in sheetcut the OZSTDOUT work file once
  // it is open), for the routines that report through the service's output.
  void write_console(std::string_view line);

  // --- state --------------------------------------------------------------
  [[nodiscard]] BuildProfile profile() const { return profile_; }
  [[nodiscard]] const PathTable& folders() const { return folders_; }
  [[nodiscard]] const std::string& plot_prefix() const { return plot_prefix_; }
  [[nodiscard]] const std::string& job_number() const { return job_number_; }
  [[nodiscard]] const std::string& job_word() const { return job_word_; }
  // "dd/mm/yy hh:mm:ss" blank-padded to 24 characters.
  [[nodiscard]] const std::string& datime() const { return datime_; }
  [[nodiscard]] const platform::DateTime& run_time() const { return run_time_; }
  [[nodiscard]] const std::string& full_name() const { return full_name_; }
  // The system's error number of the last open or close that failed (0 before any).
  [[nodiscard]] int last_error() const { return last_error_; }
  [[nodiscard]] bool text_form() const { return text_form_; }
  [[nodiscard]] bool trace() const { return trace_; }

 private:
  struct Resolved {
    bool file = true;  // false: the row names no file (console rows)
    platform::Form form = platform::Form::Text;
    platform::Intent intent = platform::Intent::Update;
    bool is_header = false;
    // A work file that lives only while the run needs it (the sort and
    // breakup files): a signal that ends the run removes it.
    bool scratch = false;
    int unit = 0;
  };

  [[nodiscard]] std::string_view used_name(std::string_view name) const;
  [[nodiscard]] OskaioStatus resolve(std::string_view name, OskaioMode mode, Resolved& out);
  [[nodiscard]] OskaioStatus open_resolved(int mode, std::string_view name, int unit, const Resolved& how,
                                           bool silent);
  // The I/O error message; a status that is an error number of the system
  // is followed by what it means (a program's exit status is not).
  void io_error(int mode, int unit, std::string_view name, int run_time_status, bool error_number = true);
  void write_message(std::string_view line);
  void refresh_datime();

  BuildProfile profile_;
  MessageSink& messages_;
  MessageSink* console_ = nullptr;
  ConsoleInput* input_ = nullptr;
  const platform::Clock& clock_;
  std::string current_folder_;
  std::string command_line_;
  bool trace_ = false;

  PathTable folders_;
  std::string plot_prefix_;  // the plot folder, then after set_plot the set prefix
  std::string job_number_ = std::string(6, ' ');
  std::string job_word_ = std::string(12, ' ');
  std::string datime_ = std::string(24, ' ');
  platform::DateTime run_time_{};
  std::string full_name_;
  int last_error_ = 0;
  bool text_form_ = true;
  std::map<int, platform::RecordFile> units_;
};

}  // namespace plotfiles
