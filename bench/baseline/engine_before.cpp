// Compiled into the engine of before (bench/CMakeLists.txt), where the
// engine's namespace has a name of its own.
#include "bench/baseline/engine_before.hpp"

#include "bench/engine_job_run.hpp"

namespace bench::baseline {

double run_engine_before(const std::string& folder) { return engine::bench_run::run_job(folder); }

}  // namespace bench::baseline
