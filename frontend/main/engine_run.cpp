/*
 * Prepares and interprets one run of the engine: it picks a fresh temporary command file name, the
 * listing and status file names and the argument list, and holds the program folder the engine is
 * started from. After the run, the wait status and the exit-status file's text become the window's
 * end message, and the screen text gives the reason for an abandoned run. WrittenFiles must be
 * built before the run and asked for text() after it, since it compares modification times across
 * the run. ScreenTextFilter keeps its escape state between insert_at_end calls and passes the
 * remaining text to the wrapped output.
 */
#include "frontend/main/engine_run.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "frontend/core/application/utilities.hpp"
#include "frontend/core/jobs/job_data.hpp"
#include "platform/files/file_access.hpp"
#include "platform/files/file_handle.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/settings/folders.hpp"
#include "platform/text/letter_case.hpp"

namespace femain {

// Numbers are tried in order and the file is made empty and left in place; with 00000.tmp and
// 00001.tmp present, folder/00002.tmp is returned.
std::string NextTempFileName(const std::string& folder, std::string_view extension) {
  for (int n = 0; n <= 99999; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", n);
    const std::string name = platform::join_path(folder, std::string(number) + "." + std::string(extension));
    // The name is taken by making the file, new: one that another program
    // or user made meanwhile is passed over, never written.
    const platform::FileResult made = platform::create_file_exclusively(name, {});
    if (made) return name;
    // Only "already exists" moves on to the next number; any other failure, such as a missing or
    // unwritable folder, ends the search with the empty text.
    if (!made.error.ends_with(platform::error_reason(EEXIST, ": "))) return {};
  }
  return {};
}

std::string HoldProgramFolder(std::string& folder, platform::FileHandle& held, const std::string& instead) {
  // `folder` and `held` change only when the installation folder replaces a missing program
  // folder; otherwise `held` is whatever the first lookup left.
  platform::FolderUse use = platform::hold_program_folder(folder, held);
  if (use == platform::FolderUse::Missing && !instead.empty()) {
    // The installation serves only when it could be the program folder
    // itself, judged on the folder then run from.
    platform::FileHandle installation;
    if (platform::hold_program_folder(instead, installation) == platform::FolderUse::Usable &&
        platform::try_writing_in(installation)) {
      folder = instead;
      held = std::move(installation);
      use = platform::FolderUse::Usable;
    }
  }
  if (use == platform::FolderUse::Usable) return {};
  if (use == platform::FolderUse::Missing) return "The program folder cannot be found: " + folder;
  return "The programs cannot run from " + folder + ": " + platform::refusal_reason(use) + ".";
}

// The extension is found only after the last slash, so dots in folder names do not count:
// "/d/a.b/ROAD" gives work/ROAD.out, "x.y.kur" gives work/x.y.out, ".kur" and "/d/" give
// work/kpout.out.
std::string ListingFileName(const std::string& job_file, const std::string& work_folder) {
  const std::string fallback = platform::join_path(work_folder, kDefaultListingName);
  if (job_file.empty()) return fallback;
  const std::size_t slash = job_file.rfind('/');
  const std::string name = slash == std::string::npos ? job_file : job_file.substr(slash + 1);
  const std::size_t point = name.rfind('.');
  if (point != std::string::npos) {
    if (point == 0) return fallback;
    return platform::join_path(work_folder, name.substr(0, point + 1) + "out");
  }
  if (name.empty()) return fallback;
  return platform::join_path(work_folder, name + ".out");
}

std::string StatusFileName(const std::string& work_folder) {
  return platform::join_path(work_folder, kStatusFileName);
}

std::string RunEndText(int wait_status, std::string_view status_file) {
  // -1 stands for a run whose wait status was never obtained.
  if (wait_status == -1) return std::string(kRunEndUnknown);
  if (WIFSIGNALED(wait_status)) return std::string(kRunStopped) + std::to_string(WTERMSIG(wait_status)) + ".";
  if (!WIFEXITED(wait_status)) return std::string(kRunEndUnknown);
  const int code = WEXITSTATUS(wait_status);
  if (code == 0) return {};

  // The exit-status file: the value in four columns, then the end message;
  // lines end with LF or CRLF.
  const auto line = [&status_file](std::size_t n) {
    std::string_view rest = status_file;
    for (; n > 0 && rest.find('\n') != std::string_view::npos; --n) rest.remove_prefix(rest.find('\n') + 1);
    if (n > 0) return std::string_view();
    rest = rest.substr(0, rest.find('\n'));
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    return rest;
  };
  const std::string value_text = platform::trim_spaces(line(0));
  std::optional<long> value;
  long read = 0;
  const auto [at, ec] = std::from_chars(value_text.data(), value_text.data() + value_text.size(), read);
  // The value counts only when the whole trimmed line parses as a long: "12x" or an empty line
  // leave it unset.
  if (!value_text.empty() && ec == std::errc() && at == value_text.data() + value_text.size()) value = read;
  const std::string message(platform::trim_trailing_blanks(line(1)));
  if (code == 255) {
    // The file tells of this end only when it says the run was abandoned.
    if (value == -1 && !message.empty()) return std::string(kRunAbandoned) + ": " + message;
    return std::string(kRunAbandoned) + ".";
  }
  // The exit code stops at 254; the file keeps the full count.
  const long rejected = code == 254 && value && *value > 254 ? *value : code;
  return std::string(kRunEndedWith) + std::to_string(rejected) +
         std::string(rejected == 1 ? kRejectedCommand : kRejectedCommands);
}

std::vector<std::string> AbandonedRunReason(std::string_view screen) {
  std::vector<std::string> lines;
  const std::string text = fecore::with_lf_line_breaks(screen);
  // Text after the last line break still forms a line, because min turns npos into the text's
  // size; a final line break adds no empty line.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(platform::trim_spaces(std::string_view(text).substr(at, end - at)));
    at = end + 1;
  }
  // Searching from the back finds the last "RUN ABANDONED", so an earlier abandoned run on the
  // same screen is passed over.
  const auto abandoned = std::find(lines.rbegin(), lines.rend(), kScreenRunAbandoned);
  if (abandoned == lines.rend()) return {};
  std::vector<std::string> reason;
  const auto before = std::find_if(abandoned + 1, lines.rend(), [](const std::string& l) { return !l.empty(); });
  if (before != lines.rend()) reason.push_back(*before);
  // base() of the reverse iterator is the line just after "RUN ABANDONED"; for "Bad radius", "",
  // "RUN ABANDONED", "", "no status" the result is "Bad radius", "no status".
  std::copy_if(abandoned.base(), lines.end(), std::back_inserter(reason),
               [](const std::string& l) { return !l.empty(); });
  return reason;
}

std::vector<std::string> EngineArguments(const std::string& program_folder, const std::string& listing,
                                         const std::string& status_file, const std::string& command_file) {
  return {platform::join_path(program_folder, fecore::kEngineProgram), "-O" + platform::blank_to_question(listing),
          "-X" + platform::blank_to_question(status_file), "-I" + platform::blank_to_question(command_file)};
}

void TempCommandFile::set(const std::string& name) {
  // A failed removal is ignored, so taking the new name never fails.
  if (!name_.empty()) (void)platform::remove_file(name_);
  name_ = name;
}

void ScreenTextFilter::insert_at_end(std::string_view text) {
  // ESC "[" parameters and intermediates, ended by a byte from "@" to "~";
  // ESC followed by anything else is a two-byte sequence.
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // For "A", ESC "[2J" then "B" in two calls, "A" and "B" are kept; the byte after a lone ESC is
    // dropped too, and so is a sequence's final byte.
    switch (state_) {
      case State::Text:
        if (b == 0x1b)
          state_ = State::Escape;
        else
          kept.push_back(c);
        break;
      case State::Escape:
        state_ = b == '[' ? State::Sequence : State::Text;
        break;
      case State::Sequence:
        if (b >= 0x40 && b <= 0x7e) state_ = State::Text;
        break;
    }
  }
  // A piece made only of escape bytes sends nothing on.
  if (!kept.empty()) shown_.insert_at_end(kept);
}

namespace {

// Nothing for a missing path, a directory, a pipe or a time that cannot be read.
std::optional<std::filesystem::file_time_type> changed_at(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return time;
}

}  // namespace

std::optional<RunOutput> PlotOutput(const std::string& plot_file_name, int kind, const std::string& data_folder,
                                    const std::string& plot_folder) {
  // Blanks written as "?" are turned back, so the name matches the engine's.
  const std::string name = platform::question_to_blank(platform::trim_spaces(plot_file_name));
  if (name.empty()) return std::nullopt;
  if (kind == fecore::kPlotFileOska)
    return RunOutput{"the plot-file set", platform::join_path(plot_folder, "KP" + platform::to_upper(name) + ".HDR")};
  // A name starting with "/" stands as it is; any other is taken in the data folder.
  const std::string path = name.front() == '/' ? name : platform::join_path(data_folder, name);
  switch (kind) {
    case fecore::kPlotFileDxf: return RunOutput{"the DXF file", path};
    case fecore::kPlotFileScript: return RunOutput{"the AutoCAD script", path};
    case fecore::kPlotFileLisp: return RunOutput{"the AutoLISP file", path};
    case fecore::kPlotFileMoss: return RunOutput{"the MOSS GENIO file", path};
    default: return RunOutput{"the plot file", path};
  }
}

WrittenFiles::WrittenFiles(std::vector<RunOutput> outputs) : outputs_(std::move(outputs)) {
  // before_ holds one time per output, at the same index as outputs_.
  for (const RunOutput& o : outputs_) before_.push_back(changed_at(o.path));
}

std::string WrittenFiles::text() const {
  std::string said;
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    const auto now = changed_at(outputs_[i].path);
    // A file missing before the run and present after it counts as written, since an empty time
    // differs from any time; a file removed by the run does not count.
    if (!now || now == before_[i]) continue;
    // The heading is added only before the first file written.
    said += (said.empty() ? "Files written:" : "") + std::string("\n  ") + outputs_[i].what + " " + outputs_[i].path;
  }
  return said;
}

}  // namespace femain
