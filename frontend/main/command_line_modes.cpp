#include "frontend/main/command_line_modes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "frontend/core/application/program_runner.hpp"
#include "frontend/core/application/startup.hpp"
#include "frontend/main/engine_run.hpp"
#include "frontend/main/settings_report.hpp"
#include "platform/settings/folders.hpp"
#include "platform/text/letter_case.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/files/safe_write.hpp"
#include "platform/processes/exit_codes.hpp"

namespace femain {

namespace {

// The exit code when the settings report was asked for and not written.
constexpr int kReportNotWritten = 1;
// The exit code of a command line that is not understood (but for the
// engine mode, which ends as a run that could not be made).
constexpr int kNotUnderstood = 1;

std::string join(const std::vector<std::string>& words) {
  std::string line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) line += ' ';
    line += words[i];
  }
  return line;
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The report's file name: the rest of the line, trimmed, without one
// leading and one trailing double quote.
std::string report_name(std::string_view command_line) {
  std::string name = trimmed(command_line.substr(2));
  if (!name.empty() && name.front() == '"') name.erase(0, 1);
  if (!name.empty() && name.back() == '"') name.pop_back();
  return name;
}

std::string parent_folder(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : name.substr(0, slash);
}

constexpr std::string_view kReportError = "Error in OutputSettingsToFile:\r\n";

// Why the report cannot go to the file of that full name, once its look-up
// has refused it: only what the user is told, looked at by name; empty
// when nothing more can be said.
std::string report_refusal(const std::string& file) {
  if (platform::is_directory(file)) return "cannot write " + file + ": it is a folder";
  const std::string parent = parent_folder(file);
  if (platform::is_directory(parent)) return {};
  std::error_code ec;
  return "cannot write " + file + ": " +
         (std::filesystem::exists(parent, ec) ? parent + " is not a folder" : "there is no folder " + parent);
}

bool is_switch(std::string_view item, char letter) {
  return item.size() >= 2 && item[0] == '-' && platform::ascii_upper(item[1]) == letter;
}

// The engine's switches that take a value: the job file, the listing, the
// status file, the run's identifier and the site.
constexpr std::string_view kValueSwitches = "IOXPS";
// The engine reads no more items than these.
constexpr std::size_t kEngineItems = 5;

// The items of the engine's command line, split at blanks; a switch that
// takes a value, written alone and followed by a word that is no switch,
// takes that word as its value ("-I job" is "-Ijob").
std::vector<std::string> engine_items(const std::vector<std::string>& arguments) {
  std::vector<std::string> items;
  const std::string line = join(arguments);
  bool value_follows = false;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    std::string item = line.substr(at, end - at);
    at = end;
    if (value_follows && item.front() != '-') {
      items.back() += item;
      value_follows = false;
      continue;
    }
    value_follows = item.size() == 2 && item[0] == '-' &&
                    kValueSwitches.find(platform::ascii_upper(item[1])) != std::string_view::npos;
    items.push_back(std::move(item));
  }
  return items;
}

// A file name of the engine's command line ("?" for blanks) against a folder.
std::string against(const std::string& folder, const std::string& name) {
  if (name.empty() || name.front() == '/' || folder.empty()) return name;
  return platform::blank_to_question(platform::with_trailing_slash(folder)) + name;
}

// What of the engine mode's items the engine would not take as meant.
std::string engine_problem(const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    if (item.size() < 2 || item[0] != '-' || std::string_view("IOXKPS").find(platform::ascii_upper(item[1])) ==
                                                 std::string_view::npos)
      return "\"" + item + "\" is not understood";
    if (item.size() == 2 && (is_switch(item, 'I') || is_switch(item, 'O') || is_switch(item, 'X')))
      return item + (is_switch(item, 'I') ? " needs the job file's name" : " needs a file name");
  }
  if (items.size() > kEngineItems)
    return "\"" + items[kEngineItems] + "\" is not understood: the engine reads no more than five items";
  return {};
}

// The number of Kurvomnu's own stream (0, 1, 2, or another descriptor its
// caller handed over, such as that of >(…)) that the output `name` opens,
// however it is spelled (/dev/stdout, /proc/self/fd/1, /dev/stderr, a link
// to one of them, or the very file the stream writes to); -1 for any other
// name.
int own_stream(const std::string& name) { return platform::caller_stream(name); }

// The engine's outputs that name one of Kurvomnu's own streams. The engine
// runs with streams of its own, which Kurvomnu reads, so such a name handed
// on would name those, and what the engine writes there would be lost. The
// engine writes them into a private folder instead, and after the run they
// are written into Kurvomnu's streams, the listing before the status file,
// as the engine puts them in place.
class StreamOutputs {
 public:
  StreamOutputs() = default;
  ~StreamOutputs() {
    for (const Diverted& d : outputs_) (void)platform::remove_file(d.path);
    if (!folder_.empty()) ::rmdir(folder_.c_str());
  }
  StreamOutputs(const StreamOutputs&) = delete;
  StreamOutputs& operator=(const StreamOutputs&) = delete;

  // The engine's item for the output of the switch `item` (-O or -X, its
  // name as the engine reads it) when that names one of Kurvomnu's streams;
  // the item unchanged otherwise.
  std::string divert(const std::string& item) {
    const int stream = own_stream(platform::question_to_blank(item.substr(2)));
    if (stream < 0) return item;
    if (folder_.empty()) make_folder();
    const char letter = platform::ascii_upper(item[1]);
    const std::string path = folder_ + (letter == 'O' ? "/listing" : "/status");
    outputs_.push_back({letter, path, stream});
    std::sort(outputs_.begin(), outputs_.end(),
              [](const Diverted& a, const Diverted& b) { return a.letter < b.letter; });
    return item.substr(0, 2) + platform::blank_to_question(path);
  }

  // Writes what the engine wrote into the streams; an output the engine did
  // not write (a run abandoned before its listing was opened) is passed
  // over. False, with `why` set, when a stream cannot take it.
  bool deliver(std::string& why) {
    for (const Diverted& d : outputs_) {
      std::string bytes;
      if (!read_own(d.path, bytes)) continue;
      // Written through the stream itself, named by its number: the module
      // takes such a name for the caller's stream only while it is one the
      // caller handed over.
      platform::FileHandle stream;
      platform::FileResult written = platform::look_up("/proc/self/fd/" + std::to_string(d.stream),
                                                       platform::kFollowLast | platform::kMayBeStream, stream);
      if (written) written = stream.append(bytes);
      const int err = written.number;
      if (!written) {
        why = std::string(d.letter == 'O' ? "the listing" : "the status file") + " cannot be written to " +
              (d.stream == 2   ? std::string("standard error")
               : d.stream == 1 ? std::string("standard output")
               : d.stream == 0 ? std::string("standard input")
                               : "the descriptor " + std::to_string(d.stream) + " its caller handed over") +
              platform::error_reason(err, ": ");
        return false;
      }
    }
    return true;
  }

 private:
  struct Diverted {
    char letter;
    std::string path;
    int stream;
  };

  // A folder of this user's only, made new, where the engine's names stay
  // short: TMPDIR, else /tmp.
  void make_folder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
    if (base.size() > 40) base = "/tmp";
    std::string templ = platform::join_path(base, "kurvomnu-XXXXXX");
    if (::mkdtemp(templ.data()) == nullptr)
      throw std::runtime_error("no private folder can be made for the engine's outputs in " + base +
                               platform::error_reason(errno, ": "));
    folder_ = templ;
  }

  // The whole of a file the engine wrote into the private folder.
  static bool read_own(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[65536];
    for (ssize_t n = 0; ok && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        ok = errno == EINTR;
        continue;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
  }

  std::string folder_;
  std::vector<Diverted> outputs_;
};

// The engine's screen, kept to tell why a run was abandoned, through which
// each wait the engine says (a job's pipe that no program writes yet, a
// lock another process holds, an output pipe without its reader) goes on
// to standard error as it comes: the run may wait long, and nothing else
// of the hidden engine is seen.
class WaitsPassedOn final : public fecore::OutputText {
 public:
  WaitsPassedOn(fecore::OutputText& kept, std::ostream& errors) : kept_(kept), errors_(errors) {}

  [[nodiscard]] std::size_t length() const override { return kept_.length(); }
  [[nodiscard]] std::string head(std::size_t n) const override { return kept_.head(n); }
  void insert_at_end(std::string_view text) override {
    kept_.insert_at_end(text);
    for (const char c : text) {
      if (c != '\n') {
        line_.push_back(c);
        continue;
      }
      pass_on();
      line_.clear();
      said_.clear();
    }
  }
  void remove_front(std::size_t n) override { kept_.remove_front(n); }
  void caret_to_end() override { kept_.caret_to_end(); }
  void redraw() override { kept_.redraw(); }
  void refresh() override { kept_.refresh(); }
  // The engine ends a wait's line only when the wait is over: the line so
  // far is passed on while the engine is silent.
  void quiet() override {
    pass_on();
    kept_.quiet();
  }

 private:
  void pass_on() {
    std::string line = line_;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, 8, "Waiting ") != 0 || line == said_) return;
    errors_ << "Kurvomnu: " << line.substr(start) << '\n' << std::flush;
    said_ = line;
  }

  fecore::OutputText& kept_;
  std::ostream& errors_;
  std::string line_;  // the line the engine is writing
  std::string said_;  // the wait of that line passed on already
};

}  // namespace

std::string CommandLineProblem(const std::vector<std::string>& arguments) {
  const std::string line = join(arguments);
  const std::string mode = fecore::CommandLineMode(arguments);
  if (mode == "-i") {
    // An item holding a blank is refused on its own, with its own message.
    for (const std::string& argument : arguments)
      if (argument.find(' ') != std::string::npos) return {};
    return engine_problem(engine_items(arguments));
  }
  if (mode == "-s") return report_name(line).empty() ? line.substr(0, 2) + " needs a file name" : std::string();
  return "\"" + line + "\" is not understood";
}

std::vector<std::string> EngineArguments(const std::vector<std::string>& arguments, const std::string& start_folder) {
  std::vector<std::string> items = engine_items(arguments);
  for (std::string& item : items) {
    if (is_switch(item, 'I') || is_switch(item, 'O') || is_switch(item, 'X')) {
      item = item.substr(0, 2) + against(start_folder, item.substr(2));
    } else if (!is_switch(item, 'K') && !is_switch(item, 'P') && !is_switch(item, 'S')) {
      item = against(start_folder, item);  // the job file
    }
  }
  return items;
}

namespace {

// The report's file, looked up once: a folder under the name is refused; a
// pipe, device or stream of the caller's is written where it stands.
platform::FileResult look_up_report(const std::string& file, platform::FileHandle& report) {
  platform::FileResult found =
      platform::look_up(file, platform::kFollowLast | platform::kMayBeStream | platform::kCreate, report);
  struct stat st{};
  if (found && report.stream() < 0 &&
      (report.name().empty() ||
       (::fstatat(report.folder(), report.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))))
    found = platform::FileResult{false, "cannot write " + file + platform::error_reason(EISDIR, ": "), EISDIR};
  return found;
}

bool write_report(platform::FileHandle& report, const SettingsValues& values, fecore::MessageUi& ui) {
  std::string text;
  for (const std::string& line : SettingsReportLines(values, CurrentDateTimeText())) text += line + "\n";
  const platform::FileResult written = report.replace(text);
  if (!written) ui.message(std::string(kReportError) + written.error, {}, fecore::Icon::Stop, fecore::Buttons::Ok);
  return written.ok;
}

}  // namespace

bool OutputSettingsToFile(const std::string& file, const SettingsValues& values, fecore::MessageUi& ui) {
  platform::FileHandle report;
  if (const platform::FileResult found = look_up_report(file, report); !found) {
    ui.message(std::string(kReportError) + found.error, {}, fecore::Icon::Stop, fecore::Buttons::Ok);
    return false;
  }
  return write_report(report, values, ui);
}

int RunKurvoFromCommandLine(const std::vector<std::string>& arguments, SettingsSource& settings,
                            fecore::MessageUi& ui, std::ostream& errors) {
  const std::string command_line = join(arguments);
  const std::string mode = fecore::CommandLineMode(arguments);
  if (const std::string problem = CommandLineProblem(arguments); !problem.empty()) {
    errors << "Kurvomnu: " << problem << '\n' << kUsage << '\n' << std::flush;
    return mode == "-i" ? fecore::kEngineNotRunExitCode : kNotUnderstood;
  }
  std::string folder;
  int exit_code = 0;
  try {
    if (mode == "-i") {
      exit_code = fecore::kEngineNotRunExitCode;
      // The names the user gave are meant from where Kurvomnu was started.
      const std::string start_folder = std::filesystem::current_path().string();
      const SettingsValues values = settings.values();
      // No folder another user owns or can write to is run from.
      if (values.program_folder.empty())
        throw std::runtime_error("The engine is not run. " +
                                 (values.no_program_folder.empty() ? "There is no program folder." : values.no_program_folder));
      folder = values.program_folder;
      // Looked up once: the engine judged there is the engine run.
      platform::FileHandle held;
      if (const std::string why = HoldProgramFolder(folder, held, settings.installation_folder()); !why.empty())
        throw std::runtime_error(why);
      // The engine splits its command line at blanks: the part of an item
      // after a blank would be taken as an item of its own, the job file
      // perhaps. Such an item is refused, and no engine is run.
      for (const std::string& argument : arguments)
        if (argument.find(' ') != std::string::npos)
          throw std::runtime_error("the command line item \"" + argument + "\" holds a blank: write ? for each blank");
      std::vector<std::string> argv{platform::join_path(folder, fecore::kEngineProgram)};
      StreamOutputs streams;
      for (const std::string& item : EngineArguments(arguments, start_folder))
        argv.push_back(is_switch(item, 'O') || is_switch(item, 'X') ? streams.divert(item) : item);
      // The engine runs hidden; its screen is kept only to tell why, when it
      // abandons the run (the status file, when there is one, says it too).
      fecore::StringOutputText screen;
      WaitsPassedOn waits(screen, errors);
      ScreenTextFilter shown(waits);
      int wait_status = -1;
      int start_error = 0;
      if (fecore::RunWithOutput(argv, shown, ui, held, std::string(fecore::kEngineProgram), &wait_status,
                                &start_error) ==
          fecore::RunOutcome::NotStarted) {
        errors << "Kurvomnu: the engine " << argv.front() << " cannot be started"
               << platform::error_reason(start_error, ": ") << '\n' << std::flush;
      } else {
        exit_code = wait_status < 0 ? fecore::kEngineNotRunExitCode : platform::exit_code_of_wait_status(wait_status);
        if (std::string why; !streams.deliver(why)) {
          errors << "Kurvomnu: " << why << '\n' << std::flush;
          exit_code = fecore::kEngineNotRunExitCode;
        }
        if (exit_code == fecore::kEngineNotRunExitCode) {
          const std::vector<std::string> reason = AbandonedRunReason(screen.text());
          errors << "Kurvomnu: " << kRunAbandoned << (reason.empty() ? "." : ": " + reason.front()) << '\n';
          for (std::size_t i = 1; i < reason.size(); ++i) errors << "Kurvomnu: " << reason[i] << '\n';
          errors << std::flush;
        }
      }
    } else if (mode == "-s") {
      // A report that is not written whole is a failed run, whatever the reason.
      exit_code = kReportNotWritten;
      std::string name = report_name(command_line);
      // A relative name is meant from where Kurvomnu was started.
      if (!name.empty() && name.front() != '/')
        name = platform::join_path(std::filesystem::current_path().string(), name);
      platform::FileHandle report;
      if (const platform::FileResult found = look_up_report(name, report); !found) {
        // Said as plainly as the names allow: a folder, or a missing one on the way.
        const std::string refusal = found.number == EISDIR || found.number == ENOENT || found.number == ENOTDIR
                                        ? report_refusal(name)
                                        : std::string();
        ui.message(std::string(kReportError) + (refusal.empty() ? found.error : refusal), {}, fecore::Icon::Stop,
                   fecore::Buttons::Ok);
      } else if (write_report(report, settings.values(), ui)) {
        exit_code = 0;
      }
    }
  } catch (const std::exception& e) {
    ui.message("Error in RunKurvoFromCommandLine:\r\n" + std::string(e.what()) + "\r\nkurvoAppPath = " + folder, {},
               fecore::Icon::Stop, fecore::Buttons::Ok);
  }
  return exit_code;
}

}  // namespace femain
