#pragma once
// Whether a program that another program started on its own (the plot
// driver the launcher starts in a session of its own) still runs: a test
// waits for its end by the program file it runs, which the test copied to a
// folder of its own.

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

// Whether some process runs the program file at `path`. A process that has
// ended and not yet been reaped runs nothing.
inline bool ProgramRuns(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code failed;
  const fs::path program = fs::canonical(path, failed);
  if (failed) return false;
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", failed)) {
    std::error_code gone;
    if (fs::read_symlink(process.path() / "exe", gone) == program) return true;
  }
  return false;
}

}  // namespace testing_support
