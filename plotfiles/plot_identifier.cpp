/*
 * Maps producing subsystems to plot type codes, builds the twelve-character plot identifier, and
 * checks whether a job name can name a set.
 */
#include "plotfiles/plot_identifier.hpp"

#include "platform/files/paths.hpp"
#include "plotfiles/fields.hpp"

namespace plotfiles {

std::optional<std::string_view> type_code_for(std::string_view subsystem) {
  static constexpr struct { std::string_view subsystem, code; } kCodes[] = {
      {"COGO", "CG"}, {"CALC", "PS"}, {"FLBK", "FB"}, {"CONT", "SC"}, {"PLNV", "PV"},
      {"LITE", "LC"}, {"LSLS", "LS"}, {"LGLG", "LG"}, {"LTLT", "LT"}, {"LPLP", "LP"},
      {"MDMD", "MD"}, {"TRAF", "TR"}, {"LNLN", "LN"},
  };
  for (const auto& c : kCodes) {
    // The match is exact and case-sensitive; an unknown subsystem gives no code.
    if (c.subsystem == subsystem) return c.code;
  }
  return std::nullopt;
}

std::string plot_identifier(std::string_view type_code, std::string_view job) {
  // For example, type code "CG" with job "ABC" gives "PLOTCGABC" followed by three blanks.
  return "PLOT" + format_a(type_code, 2) + format_a(job, kJobNameBytes);
}

SetNameFault plot_set_name_fault(std::string_view job) {
  if (job.empty()) return SetNameFault::Empty;
  // Characters are tested before length, so a seven-character name holding a blank reports
  // Character, not TooLong.
  if (job.find_first_of(" ?/\\") != std::string_view::npos || platform::has_control_character(job))
    return SetNameFault::Character;
  return job.size() > kJobNameBytes ? SetNameFault::TooLong : SetNameFault::None;
}

}  // namespace plotfiles
