#pragma once
// The label block of a drawing (PLABEL): the title, the vehicle, the steering
// path's segments or the template's radius, the coefficient of friction and
// the scale, laid out near the sheet origin in 2.5 mm text on 5 mm lines.

#include <string>
#include <vector>

#include "engine/job_state.hpp"
#include "engine/output/output.hpp"

namespace engine {

class Engine;

inline constexpr std::string_view kPathLabelHeading =
    " RADIUS   ANGLE OF TURN   EXIT TANGENT    C.OF FRICTION    SCALE";

// One line of the block: its text and the word a failed plot-file write names.
struct LabelText {
  std::string text;
  std::string word;
};

// The longest text a line of the output kind holds (npos: no bound).
[[nodiscard]] std::size_t longest_text(OutputKind kind);

// The lines of the block, top to bottom, as the output kind writes them. A
// line of numbers longer than the kind holds throws plotfiles::FieldTooWide.
[[nodiscard]] std::vector<LabelText> label_texts(const JobState& job, OutputKind kind);

// PLABEL: the block into the output, nothing while the label is off.
void PLABEL(Output& out, const JobState& job);
void PLABEL(Engine& run);

}  // namespace engine
