#include "frontend/main/engine_run.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "frontend/core/application/utilities.hpp"
#include "platform/paths.hpp"

namespace femain {

std::string NextTempFileName(const std::string& folder, std::string_view extension) {
  for (int n = 0; n <= 99999; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", n);
    const std::string name = platform::join_path(folder, std::string(number) + "." + std::string(extension));
    if (!fecore::DoesFileExist(name)) return name;
  }
  return {};
}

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

std::vector<std::string> EngineArguments(const std::string& program_folder, const std::string& listing,
                                         const std::string& status_file, const std::string& command_file) {
  return {platform::join_path(program_folder, fecore::kEngineProgram), "-O" + platform::blank_to_question(listing),
          "-X" + platform::blank_to_question(status_file), "-I" + platform::blank_to_question(command_file)};
}

void TempCommandFile::set(const std::string& name) {
  if (!name_.empty() && fecore::DoesFileExist(name_)) {
    std::error_code ec;
    std::filesystem::remove(name_, ec);
  }
  name_ = name;
}

void ScreenTextFilter::insert_at_end(std::string_view text) {
  // ESC "[" parameters and intermediates, ended by a byte from "@" to "~";
  // ESC followed by anything else is a two-byte sequence.
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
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
  if (!kept.empty()) shown_.insert_at_end(kept);
}

}  // namespace femain
