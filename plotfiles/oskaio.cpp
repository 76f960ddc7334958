#include "plotfiles/oskaio.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/file_result.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/temporaries.hpp"
#include "plotfiles/plot_file_set.hpp"
#include "platform/processes/process.hpp"
#include "plotfiles/fields.hpp"

namespace plotfiles {

namespace {

constexpr int kInputUnit = 82;
constexpr int kPathUnit = 16;
constexpr int kTerminalUnit = 3;
constexpr int kDatimeWidth = 24;

std::string two_digits(int value) { return format_i(value, 2, 2); }

std::string_view first_word(std::string_view text) {
  const size_t blank = text.find(' ');
  return blank == std::string_view::npos ? text : text.substr(0, blank);
}

std::string_view left_adjusted(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The devices the device question offers.
struct DeviceChoice {
  std::string_view code;
  std::string_view description;
};
constexpr DeviceChoice kDevices[] = {
    {"HP", "HP-GL pen plotter"},
    {"HPS", "HP-GL plotter, output spooled"},
    {"HPM", "HP-GL/2 plotter, monochrome"},
    {"HPC", "HP-GL/2 plotter, colour"},
    {"HP7475", "HP-GL A3 plotter"},
    {"HI", "Houston Instrument plotter"},
    {"T4663", "Tektronix 4663 plotter"},
    {"DOGS", "DOGS parametric symbol macro"},
    {"DXF", "DXF drawing file"},
    {"T4010", "Tektronix 4010 terminal"},
    {"T4014", "Tektronix 4014 terminal"},
    {"T4016", "Tektronix 4016 terminal"},
    {"PSM", "PostScript printer, monochrome"},
    {"PSC", "PostScript printer, colour"},
    {"ALPHA", "HP-GL plotter of the lower standard"},
};
// The device word of the device question: the device in 5 characters,
// then the hardware-characters and pen-mode answers.
constexpr std::size_t kDeviceWord = 7;
// The first columns of the command line that may name a device.
constexpr std::size_t kDeviceColumns = 16;

// Characters `from` to `to` (1-based, inclusive) of a text, blank where the text is shorter.
std::string columns(std::string_view text, int from, int to) {
  return format_a(column_field(text, from, to - from + 1), to - from + 1);
}

}  // namespace

Oskaio::Oskaio(BuildProfile profile, MessageSink& messages, const platform::Clock& clock)
    : profile_(profile), messages_(messages), clock_(clock) {}

std::string_view Oskaio::used_name(std::string_view name) const {
  if (profile_ == BuildProfile::PlotDriver) return platform::trim_trailing_blanks(name);
  return first_word(name);
}

platform::RecordFile* Oskaio::file(int unit) {
  const auto it = units_.find(unit);
  return it != units_.end() && it->second.is_open() ? &it->second : nullptr;
}

void Oskaio::write_console(std::string_view line) {
  if (profile_ == BuildProfile::Sheetcut) {
    if (platform::RecordFile* out = file(kSheetcutConsoleUnit);
        out != nullptr && out->write_text(line))
      return;
  }
  if (profile_ == BuildProfile::PlotDriver && console_ != nullptr) console_->message(line);
  else messages_.message(line);
}

// A message of the service: a line of the console output with its leading
// blank, or in the plot driver one message box.
void Oskaio::write_message(std::string_view text) {
  if (profile_ == BuildProfile::PlotDriver) messages_.message(text);
  else write_console(Line().x(1).a(text).str());
}

void Oskaio::io_error(int mode, int unit, std::string_view name, int run_time_status, bool error_number) {
  const std::string shown(platform::trim_trailing_blanks(name));
  const std::string full(platform::trim_trailing_blanks(full_name_));
  // The status number is followed by what it means.
  std::string reason = error_number ? platform::error_reason(run_time_status) : std::string();
  // A device file of another user's: whose it is and what to do.
  if (error_number && run_time_status == platform::kUntrustedFile)
    reason = " " + platform::not_read_message(full, run_time_status);
  // Another user's file in the run's way: who may remove it.
  if (error_number && (run_time_status == platform::kOtherUsersFile || run_time_status == EACCES ||
                       run_time_status == EPERM))
    if (const std::string who = platform::who_may_remove(full_name_); !who.empty()) reason += "; " + who;
  // A refusal of the file module's own shows 0, the system having failed
  // nothing; a program's exit status shows as it is.
  const int status = error_number ? platform::shown_status(run_time_status) : run_time_status;
  if (profile_ == BuildProfile::PlotDriver) {
    write_message(Line().a(kIoErrorMessage).i(mode, 2).a(" UNITNO=").i(unit, 3).a(" FILNAM=").a(shown)
                      .a(" IOSTAT=").i(status, 6).a(reason).str());
  } else {
    write_message(Line().a(kIoErrorMessage).i(mode, 2).a(" UNITNO=").i(unit, 4).a(" FILNAM=").a(shown)
                      .a(" IOSTAT=").i(status, 5).a(reason).str());
  }
  // The whole name, not its first 40 characters: a long folder is exactly
  // when the user needs to see it. sheetcut's input is named only through
  // its job word, so its file is named too.
  if (mode == static_cast<int>(OskaioMode::Open) || mode == static_cast<int>(OskaioMode::OpenInput))
    write_message(std::string(kFullNameMessage) + full);
}


void Oskaio::refresh_datime() {
  run_time_ = clock_.now();
  const auto& t = run_time_;
  datime_ = format_a(two_digits(t.day) + "/" + two_digits(t.month) + "/" + two_digits(t.year % 100) + " " +
                         two_digits(t.hour) + ":" + two_digits(t.minute) + ":" + two_digits(t.second),
                     kDatimeWidth);
}

OskaioStatus Oskaio::resolve(std::string_view name, OskaioMode mode, Resolved& out) {
  std::string_view used = used_name(name);
  if (used.empty()) return OskaioStatus::Failed;
  const auto row = find_logical_name(used, profile_);
  auto not_found = [&] {
    const std::string text = std::string(kNotFoundMessage) + " " + std::string(used);
    write_message(text);
    if (profile_ == BuildProfile::PlotDriver && console_ != nullptr) console_->message(Line().x(1).a(text).str());
    return OskaioStatus::Failed;
  };
  if (!row) return not_found();

  std::string n(used);
  if (profile_ == BuildProfile::Sheetcut && row->name_class == NameClass::ConsoleOutput) n = "OZSTDOUT";
  out = Resolved{};
  out.unit = row->unit;
  const std::string job_extension = "." + job_number_.substr(3, 3);
  const auto text_or_binary = [&] { return text_form_ ? platform::Form::Text : platform::Form::Binary; };

  switch (row->name_class) {
    case NameClass::ConsoleInput:
      out.file = false;
      return OskaioStatus::Done;
    case NameClass::ConsoleOutput:
      if (profile_ != BuildProfile::Sheetcut) {
        out.file = false;
        return OskaioStatus::Done;
      }
      full_name_ = folders_.work_folder + n.substr(0, 8) + job_extension;
      // The report is a file the run makes for itself in its work folder.
      out.intent = platform::Intent::Work;
      break;
    case NameClass::WorkText:
    case NameClass::Spool:
      full_name_ = folders_.work_folder + n + job_extension;
      // The files a run makes for itself in a work folder it may share with
      // others; SWITCH is the user's, which the run only reads.
      if (row->name != "SWITCH") out.intent = platform::Intent::Work;
      break;
    case NameClass::WorkBinary:
      full_name_ = folders_.work_folder + n + job_extension;
      out.form = platform::Form::Binary;
      out.intent = platform::Intent::Work;
      out.scratch = true;
      break;
    case NameClass::Config: {
      const std::string path = platform::join_path(current_folder_, n.substr(6) + ".CFG");
      full_name_ = platform::find_existing_nocase(path).value_or(path);
      // A device file names where the plot driver writes: only a trusted one is read.
      out.intent = platform::Intent::ReadSteering;
      break;
    }
    case NameClass::Header:
      full_name_ = plot_prefix_ + "HDR";
      out.is_header = true;
      if (mode == OskaioMode::Open) {
        text_form_ = false;
      } else if (mode == OskaioMode::OpenHeader) {
        text_form_ = true;
      }
      out.form = text_or_binary();
      break;
    case NameClass::Index:
      full_name_ = plot_prefix_ + kIndexExtension;
      out.form = text_or_binary();
      break;
    case NameClass::Area: {
      const auto drawing = read_i(column_field(n, 5, 3));
      const auto area = read_i(column_field(n, 12, 2));
      if (!drawing || !area || *drawing < 0 || *area < 0) return not_found();
      full_name_ = plot_prefix_ + area_extension(static_cast<int>(*drawing), static_cast<int>(*area));
      out.form = text_or_binary();
      break;
    }
    case NameClass::DevicePath:
      full_name_ = n.substr(4);
      if (full_name_.starts_with("/DEV/SIO") || full_name_.starts_with("/dev/sio"))
        out.intent = platform::Intent::Append;
      break;
    case NameClass::Breakup:
      full_name_ = folders_.work_folder + n.substr(0, 4) + "PF" + job_extension;
      out.form = platform::Form::Binary;
      out.intent = platform::Intent::Work;
      out.scratch = true;
      break;
    case NameClass::SystemFile: {
      const std::string path = folders_.system_folder + n;
      full_name_ = platform::find_existing_nocase(path).value_or(path);
      out.intent = platform::Intent::Read;
      break;
    }
  }
  return OskaioStatus::Done;
}

OskaioStatus Oskaio::open_resolved(int mode, std::string_view name, int unit, const Resolved& how, bool silent) {
  int failure = 0;
  platform::RecordFile opened;
  if (file(unit) != nullptr) failure = EBUSY;  // the caller must close the unit first
  else if (platform::trim_trailing_blanks(full_name_).empty()) failure = ENOENT;
  else if (full_name_.size() > kFullNameField) failure = ENAMETOOLONG;
  else failure = opened.open(full_name_, how.form, how.intent).number;
  if (failure != 0) {
    last_error_ = failure;
    // A header that is simply missing is the reader's test for a set; a pipe
    // or a device put in its place is told, with what it is.
    if (!silent || platform::is_wrong_kind(failure)) io_error(mode, unit, name, failure);
    return OskaioStatus::Failed;
  }
  if (how.scratch) platform::note_temporary(full_name_);
  units_[unit] = std::move(opened);
  if (trace_) write_console(Line().a(" ").a(kOpenTrace).a(" ").a(full_name_).a(" UNIT= ").a(std::to_string(unit)).str());
  return OskaioStatus::Done;
}

OskaioStatus Oskaio::open(std::string_view name, int& unit, Access access) {
  Resolved how;
  if (const OskaioStatus st = resolve(name, OskaioMode::Open, how); st != OskaioStatus::Done) return st;
  unit = how.unit;
  if (!how.file) return OskaioStatus::Done;
  if (access == Access::ReadOnly && how.intent != platform::Intent::ReadSteering) how.intent = platform::Intent::Read;
  if (access == Access::Replace) how.intent = platform::Intent::Replace;
  return open_resolved(static_cast<int>(OskaioMode::Open), name, unit, how, how.is_header);
}

OskaioStatus Oskaio::open_if_there(std::string_view name, int& unit) {
  Resolved how;
  if (const OskaioStatus st = resolve(name, OskaioMode::Open, how); st != OskaioStatus::Done) return st;
  unit = how.unit;
  if (!how.file) return OskaioStatus::Done;
  if (how.intent != platform::Intent::ReadSteering) how.intent = platform::Intent::Read;
  const int mode = static_cast<int>(OskaioMode::Open);
  // Silent about a missing file only; a pipe or device is said by the open.
  if (open_resolved(mode, name, unit, how, true) == OskaioStatus::Done) return OskaioStatus::Done;
  if (last_error_ == ENOENT || last_error_ == ENOTDIR || last_error_ == EISDIR) return OskaioStatus::Missing;
  if (!platform::is_wrong_kind(last_error_)) io_error(mode, unit, name, last_error_);
  return OskaioStatus::Failed;
}

OskaioStatus Oskaio::open_header(std::string_view name, int& unit, Access access) {
  Resolved how;
  if (const OskaioStatus st = resolve(name, OskaioMode::OpenHeader, how); st != OskaioStatus::Done) return st;
  // The unit is the row's, also for a name that is no header and opens nothing.
  unit = how.unit;
  if (!how.is_header) return OskaioStatus::Failed;
  if (access == Access::ReadOnly) how.intent = platform::Intent::Read;
  if (access == Access::Replace) how.intent = platform::Intent::Replace;
  return open_resolved(static_cast<int>(OskaioMode::Open), name, unit, how, true);
}

OskaioStatus Oskaio::close(int unit, std::string_view how) {
  // With the trace on every close keeps its file, whatever status it was given.
  const std::string action =
      trace_ ? "KEEP" : platform::to_upper(platform::trim_trailing_blanks(columns(how, 1, 40)));
  if (action != "KEEP" && action != "DELETE") {
    io_error(static_cast<int>(OskaioMode::Close), unit, how, EINVAL);
    return OskaioStatus::Failed;
  }
  const platform::CloseAction close_action =
      action == "DELETE" ? platform::CloseAction::Delete : platform::CloseAction::Keep;
  if (trace_) write_console(Line().a(" ").a(kCloseTrace).a(" ").a(std::to_string(unit)).str());
  const auto it = units_.find(unit);
  if (it == units_.end()) return OskaioStatus::Done;
  platform::RecordFile f = std::move(it->second);
  units_.erase(it);
  // Kept or removed here, a work file is no longer the signal's to remove.
  platform::forget_temporary(f.path());
  if (const platform::FileResult closed = f.close(close_action); !closed) {
    io_error(static_cast<int>(OskaioMode::Close), unit, how, closed.number);
    return OskaioStatus::Failed;
  }
  return OskaioStatus::Done;
}

OskaioStatus Oskaio::stage(int unit, platform::RecordFile::Staged& staged) {
  if (trace_) write_console(Line().a(" ").a(kCloseTrace).a(" ").a(std::to_string(unit)).str());
  const auto it = units_.find(unit);
  if (it == units_.end()) {
    staged = {};
    return OskaioStatus::Done;
  }
  platform::RecordFile f = std::move(it->second);
  units_.erase(it);
  if (const platform::FileResult placed = f.stage(staged); !placed) {
    last_error_ = placed.number;
    io_error(static_cast<int>(OskaioMode::Close), unit, "KEEP", placed.number);
    return OskaioStatus::Failed;
  }
  return OskaioStatus::Done;
}

OskaioStatus Oskaio::inquire(std::string_view name) {
  Resolved how;
  if (const OskaioStatus st = resolve(name, OskaioMode::Inquire, how); st != OskaioStatus::Done) return st;
  if (!how.file) return OskaioStatus::Done;
  // Anything but a folder counts: whether it is a file that can be read is
  // told by the open itself (a pipe planted under the name, or a link the
  // look-up does not follow, is refused there, saying what it is, and never
  // waited on). The name is looked up as every open looks it up, never
  // through a link that another user planted.
  bool exists = false;
  if (full_name_.size() <= kFullNameField) {
    platform::FileHandle found;
    const platform::FileResult looked = platform::look_up(full_name_, platform::kFollowLast | platform::kRegularFile, found);
    exists = looked || looked.code().category() == platform::refusal_category();
  }
  if (trace_) write_console(Line().a(" ").a(kInquireTrace).a(" ").a(full_name_).a(" EXIST= ").a(exists ? "T" : "F").str());
  return exists ? OskaioStatus::Done : OskaioStatus::Missing;
}

OskaioStatus Oskaio::init(int unit, std::string& name) {
  refresh_datime();
  if (unit == -100) return OskaioStatus::Done;
  if (unit == 0) {
    const std::string line(left_adjusted(command_line_));
    job_number_ = format_a(line, 6);
    job_word_ = format_a(left_adjusted(line.size() > 6 ? std::string_view(line).substr(6) : std::string_view()), 12);
  } else {
    job_word_ = std::string(12, ' ');
    if (unit > 0) job_number_ = "999999";
  }

  const char* table_name = path_table_file_name(profile_);
  PathTable table;
  std::string cause;
  switch (read_path_table(platform::join_path(current_folder_, table_name), table, &cause)) {
    case PathTableStatus::Missing:
      write_message(std::string(platform::trim_trailing_blanks(
          Line().a(kPathTableMissingMessage).a(table_name, 40).str())));
      return OskaioStatus::Failed;
    case PathTableStatus::Refused:
      // Another user's table, or a pipe planted under its name: not read.
      write_message(std::string(platform::trim_trailing_blanks(
                        Line().a(kPathTableMissingMessage).a(table_name, 40).str())) +
                    ": " + cause);
      return OskaioStatus::Failed;
    case PathTableStatus::Unreadable:
      // A table that did not simply end too soon says what is wrong with it.
      write_message(Line().a(kPathTableEndedMessage).a(table_name, 40).a(kPathTableEndedTail)
                        .a(cause.empty() ? std::string() : ": " + cause).str());
      return OskaioStatus::Missing;
    case PathTableStatus::Ok:
      break;
  }
  folders_ = std::move(table);
  plot_prefix_ = folders_.plot_folder;
  if (name.size() < 6) name.resize(6, ' ');
  name.replace(0, 6, job_number_);
  return OskaioStatus::Done;
}

OskaioStatus Oskaio::set_plot(std::string_view identifier) {
  std::string_view set_name = column_field(identifier, 5, static_cast<int>(identifier.size()));
  set_name = profile_ == BuildProfile::PlotDriver ? platform::trim_trailing_blanks(set_name) : first_word(set_name);
  // Every file of a set is named in upper case, whatever case the job used.
  plot_prefix_ = folders_.plot_folder + platform::to_upper(set_name) + ".";
  return OskaioStatus::Done;
}

OskaioStatus Oskaio::open_input(int& unit, std::string& name) {
  unit = kInputUnit;
  if (job_word_.starts_with("COGO")) {
    full_name_ = folders_.work_folder + std::string(first_word(columns(job_word_, 7, 12))) + ".COG";
  } else {
    full_name_ = folders_.work_folder + columns(job_word_, 1, 6) + "." + columns(job_word_, 10, 12);
  }
  name = job_word_;
  Resolved how;
  how.form = platform::Form::Binary;
  how.intent = platform::Intent::Read;
  return open_resolved(static_cast<int>(OskaioMode::OpenInput), name, unit, how, false);
}

OskaioStatus Oskaio::open_path(std::string_view path, int& unit) {
  if (used_name(path).empty()) return OskaioStatus::Failed;
  unit = kPathUnit;
  full_name_ = std::string(platform::trim_trailing_blanks(path));
  return open_resolved(static_cast<int>(OskaioMode::Open), path, unit, Resolved{}, false);
}

OskaioStatus Oskaio::run_command(const std::vector<std::string>& argv) {
  constexpr int kMode = static_cast<int>(OskaioMode::System);
  const std::string program = argv.empty() ? std::string() : argv.front();
  if (platform::trim_trailing_blanks(program).empty()) return OskaioStatus::Failed;
  platform::SpawnOptions options;
  options.null_input = true;  // nobody is there to answer a question it asks
  const platform::Spawned started = platform::spawn_program(argv, options);
  if (!started) {
    io_error(kMode, 0, program, started.error);
    return OskaioStatus::Failed;
  }
  const int status = platform::wait_for_exit(started.pid);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // The exit status, or as a shell shows it 128 and the signal that ended it.
    const int shown = status == -1 ? ECHILD : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    io_error(kMode, 0, program, shown, status == -1);
    return OskaioStatus::Failed;
  }
  return OskaioStatus::Done;
}

OskaioStatus Oskaio::device(std::string& name) {
  const size_t named = command_line_.find_first_not_of(' ');
  if (named != std::string::npos && named < kDeviceColumns) {
    if (name.size() < 6) name.resize(6, ' ');
    name.replace(0, 6, columns(command_line_, static_cast<int>(named) + 1, static_cast<int>(named) + 6));
    return OskaioStatus::Done;
  }
  if (input_ == nullptr) return OskaioStatus::Failed;

  write_console(kSelectDevice);
  for (const DeviceChoice& d : kDevices) write_console(Line().x(2).a(d.code, 8).a(d.description).str());
  write_console("");
  write_console(kEnterDevice);
  std::string answer;
  if (!input_->read_line(answer)) return OskaioStatus::Failed;
  std::string word = format_a(answer, 5);
  if (word.starts_with("T401") || word.starts_with("t401")) {
    word += "NY";
    write_console(kTerminalHelp1);
    write_console(kTerminalHelp2);
  } else {
    for (const std::string_view question : {kAskHardwareCharacters, kAskPenMode}) {
      write_console(question);
      if (!input_->read_line(answer)) return OskaioStatus::Failed;
      word += answer.empty() ? ' ' : answer.front();
    }
  }
  // The rest of the caller's name is blank, as after a read into it.
  name = format_a(word, static_cast<int>(std::max(name.size(), kDeviceWord)));
  return OskaioStatus::Done;
}

void Oskaio::stop() { throw ServiceStop{}; }

int Oskaio::OSKAIO(int& unit, std::string& name, int& mode) {
  Resolved how;
  switch (mode) {
    case static_cast<int>(OskaioMode::Open):
      return code(open(name, unit));
    case static_cast<int>(OskaioMode::Close):
      return code(close(unit, name));
    case static_cast<int>(OskaioMode::Inquire):
      return code(inquire(name));
    case static_cast<int>(OskaioMode::Init):
    case static_cast<int>(OskaioMode::InitAgain):
      return code(init(unit, name));
    case static_cast<int>(OskaioMode::SetPlot):
    case static_cast<int>(OskaioMode::SetPlotReader):
      return code(set_plot(name));
    case static_cast<int>(OskaioMode::OpenInput):
      return code(open_input(unit, name));
    case static_cast<int>(OskaioMode::Noop):
    case static_cast<int>(OskaioMode::NoopFlush):
      return code(OskaioStatus::Done);
    case static_cast<int>(OskaioMode::TermUnit):
      unit = kTerminalUnit;
      if (name.size() < 3) name.resize(3, ' ');
      name.replace(0, 3, 3, '\0');
      return code(OskaioStatus::Done);
    case static_cast<int>(OskaioMode::OpenHeader): {
      if (used_name(name).empty()) return code(OskaioStatus::Failed);
      const auto row = find_logical_name(used_name(name), profile_);
      if (row && row->name_class == NameClass::Header) mode = static_cast<int>(OskaioMode::Open);
      return code(open_header(name, unit));
    }
    case static_cast<int>(OskaioMode::OpenPath):
      if (used_name(name).empty()) return code(OskaioStatus::Failed);
      mode = static_cast<int>(OskaioMode::Open);
      return code(open_path(name, unit));
    case static_cast<int>(OskaioMode::Wait):
      platform::sleep_seconds(unit);
      return code(OskaioStatus::Failed);
    case static_cast<int>(OskaioMode::Device):
      return code(device(name));
    case static_cast<int>(OskaioMode::Stop):
      stop();
    case static_cast<int>(OskaioMode::System):
      // A command is never built from a text and run: run_command takes
      // the program and its arguments as a list.
      write_message(Line().a(kUnsupportedMessage).a(" ").a(std::to_string(mode)).str());
      return code(OskaioStatus::Failed);
    default: {
      // Resolve (mode 0) and any unknown mode: the name is resolved, nothing opened.
      const OskaioStatus st = resolve(name, OskaioMode::Resolve, how);
      if (st == OskaioStatus::Done && !how.file) return code(OskaioStatus::Done);
      return code(OskaioStatus::Failed);
    }
  }
}

}  // namespace plotfiles
