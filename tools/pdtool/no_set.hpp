#pragma once
// Why the plot driver's reader found no plot-file set (its status 1, which
// it gives without a word): the header that was looked for, and what is
// wrong with it.

#include <string>
#include <string_view>

#include "plotfiles/oskaio.hpp"

namespace pdtool {

// "PLOT-FILE SET NOT READ: " and the reason, for the set of `identifier`
// whose prefix `service` holds (set_plot). The header is opened once, and
// everything said of it is what that open found.
[[nodiscard]] std::string why_no_set(plotfiles::Oskaio& service, std::string_view identifier);

}  // namespace pdtool
