#pragma once
// The engine as it stood before the vehicle's heading was set from its
// steering angle and straight running was taken up only where no drawing
// shows it (main at e744e57): today's engine built once more by the
// benchmark build under a namespace of its own, with the unit mechanics and
// the swept-path computation of that time (bench/baseline/mechanics_before/,
// copied unchanged). Every other part of the run is today's in both, so a
// pair of runs differs only in the mechanics. Nothing but bench/ uses it.

#include <string>

namespace bench::baseline {

// A whole run of the engine of before on the job.dat of a run folder
// (ending with a slash): the processor time of the thread it took.
double run_engine_before(const std::string& folder);

}  // namespace bench::baseline
