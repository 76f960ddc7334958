#pragma once
// The bounds of the job dialogs' number fields: a value is taken only when
// the job file carries it (fecore::FormatJobNumber) as a number the engine
// reads, and the engine takes what it reads (engine/rules); a refusal names
// the field and the bound it broke, with the bound as the engine keeps it.

#include <string>

#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/main/dialogs/field_form.hpp"

namespace fedialogs {

// A number the engine reads as the job writes it in `form`, and no more.
[[nodiscard]] Bound EngineNumberBound(std::string name, fecore::JobNumberForm form);

// The radius of `what` (a segment, a turning template): at least 1 m either way.
[[nodiscard]] Bound RadiusBound(std::string name, std::string what);

// A coefficient of friction: above 0.01.
[[nodiscard]] Bound FrictionBound(std::string name, fecore::JobNumberForm form);

// The angle a segment turns through: from 0 to 360 degrees.
[[nodiscard]] Bound TurnBound(std::string name);

// A start position within plus or minus `largest` (`fits` says whether it is).
[[nodiscard]] Bound StartBound(std::string name, bool (*fits)(double), double largest);

// The scale of SCALE (1:N): from 0.01, the least the engine draws at, to the
// largest a job keeps (fecore::kLargestKeptScale).
[[nodiscard]] Bound ScaleBound(std::string name);

// The scale of a stationery: above 0.01.
[[nodiscard]] Bound StationeryScaleBound(std::string name);

// A stationery's drawing area (mm): above 0.
[[nodiscard]] Bound SheetSizeBound(std::string name);

}  // namespace fedialogs
