#pragma once
// The drawing of a computed result into the run's output: the steering path
// or template geometry (DRAWPATH), the vehicle outlines (OUTLINES) and the
// paths of the chosen vehicle points (PLTPTS, PTPATH), read back from the
// work file. Every piece goes through the primitives of the output.

#include <string>
#include <string_view>

#include "engine/job_state.hpp"
#include "engine/output/output.hpp"
#include "platform/files/record_file.hpp"

namespace engine {

class Engine;

// Counted when the work file cannot be read back while a result is drawn:
// the drawing would be incomplete.
inline constexpr std::string_view kWorkFileReadFailed = " ERROR: UNABLE TO READ WORK FILE";

// DRAWPATH: the steering path as one polyline with arcs after a lead-in of
// the vehicle's length, with ticks at the ends of every arc and a cross at
// every centre; for a template its six turns. Turned by STANG, in PEN1/INK1.
void DRAWPATH(Output& out, const JobState& job);

// OUTLINES: the outline of every unit, and a circle at every coupling, at the
// first record and then every PVINT metres along the path, from the first
// `records` records of the work file. False when the file could not be read.
[[nodiscard]] bool OUTLINES(Output& out, const JobState& job, platform::RecordFile& work, int records);

// PTPATH: the path of output point `point` (1 to 6) of unit `unit` through the
// first `records` records, broken where a template turn starts again. False
// when the file could not be read.
[[nodiscard]] bool PTPATH(Output& out, platform::RecordFile& work, int point, int unit, int records);

// " CURVE FOR POINT " label " ON VEHICLE UNIT " unit (I1) " FINISHED".
[[nodiscard]] std::string curve_finished_record(std::string_view label, int unit);

// The drawing steps on the job of a run, into its output. OUTLINES and
// PLTPTS report an unreadable work file.
void DRAWPATH(Engine& run);
void OUTLINES(Engine& run);
void PTCODES(Engine& run);
void PLTPTS(Engine& run);

}  // namespace engine
