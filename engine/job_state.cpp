#include "engine/job_state.hpp"

namespace engine {

void DEFTOL(JobState& job) { job.tol = Tolerances{}; }

}  // namespace engine
