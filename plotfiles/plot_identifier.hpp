#pragma once
// The plot identifier names one plot-file set: "PLOT", a two-letter type code
// saying which program or subsystem produced it, and a job name of up to six
// characters: twelve characters, blank-padded.

#include <optional>
#include <string>
#include <string_view>

namespace plotfiles {

inline constexpr std::string_view kEngineTypeCode = "KP";

// The type code of a producing subsystem's name (COGO gives CG, CALC PS, ...).
[[nodiscard]] std::optional<std::string_view> type_code_for(std::string_view subsystem);

// "PLOT" + type code + job name, blank-padded to twelve characters.
[[nodiscard]] std::string plot_identifier(std::string_view type_code, std::string_view job);

// True when `job` can name a plot-file set and be found again under that
// name: 1 to 6 bytes, without a blank (the identifier is blank-padded, and a
// blank ends a logical name), without "?" (which stands for a blank in job
// files and on command lines), without "/" or "\" and without control
// characters (they would name other files).
[[nodiscard]] bool is_plot_set_name(std::string_view job);

}  // namespace plotfiles
