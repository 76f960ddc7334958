#pragma once
// A run folder of the engine's benchmarks, laid out by bench::prepare with
// a job as job.dat, and the median of a benchmark's samples.

#include <algorithm>
#include <string>
#include <vector>

#include "bench/large_job.hpp"
#include "platform/tests/temp_dir.hpp"

namespace bench {

// A run folder with the job in it; its path ends with a slash.
struct RunFolder {
  testing_support::TempDir dir;
  explicit RunFolder(const std::string& job) {
    prepare(dir);
    dir.write("job.dat", job);
  }
  [[nodiscard]] bool ran_cleanly() const {
    const std::string listing = dir.read("work/job.out");
    return !listing.empty() && listing.find("ERROR") == std::string::npos &&
           listing.find("ABANDONED") == std::string::npos && !dir.read("work/job.end").empty();
  }
};

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace bench
