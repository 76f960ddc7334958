// Stands in for the plot driver in the launcher's tests. Records its current
// folder and its arguments in "oskaplot.record" beside its own program file,
// then waits for "oskaplot.release" there before writing "oskaplot.done", so
// that a test can tell that its starter did not wait. It stops waiting when
// its folder is gone (the test is over) and after five minutes, a limit that
// only guards a hang.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path own = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return 2;

  std::string record = fs::current_path(ec).string() + "\n" + std::to_string(argc - 1) + "\n";
  for (int i = 1; i < argc; ++i) record += std::string(argv[i]) + "\n";
  {
    std::ofstream out(own / "oskaplot.record.tmp", std::ios::binary);
    out << record;
  }
  fs::rename(own / "oskaplot.record.tmp", own / "oskaplot.record", ec);

  const auto hang = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!fs::exists(own / "oskaplot.release") && fs::exists(own) && std::chrono::steady_clock::now() < hang)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ofstream(own / "oskaplot.done") << "done\n";
  return 0;
}
