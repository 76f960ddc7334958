#pragma once
// The plot identifier names one plot-file set: "PLOT", a two-letter type code
// saying which program or subsystem produced it, and a job name of up to six
// characters: twelve characters, blank-padded.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plotfiles {

inline constexpr std::string_view kEngineTypeCode = "KP";

// The type code of a producing subsystem's name (COGO gives CG, CALC PS, ...).
[[nodiscard]] std::optional<std::string_view> type_code_for(std::string_view subsystem);

// "PLOT" + type code + job name, blank-padded to twelve characters.
[[nodiscard]] std::string plot_identifier(std::string_view type_code, std::string_view job);

// The bytes of the job name in the identifier.
inline constexpr std::size_t kJobNameBytes = 6;

// Why `job` cannot name a plot-file set and be found again under that name.
enum class SetNameFault {
  None,
  Empty,
  TooLong,   // more bytes than the identifier holds
  Character, // a blank (the identifier is blank-padded, and a blank ends a
             // logical name), "?" (which stands for a blank in job files and
             // on command lines), "/" or "\" or a control character (they
             // would name other files)
};
[[nodiscard]] SetNameFault plot_set_name_fault(std::string_view job);
[[nodiscard]] inline bool is_plot_set_name(std::string_view job) {
  return plot_set_name_fault(job) == SetNameFault::None;
}

}  // namespace plotfiles
