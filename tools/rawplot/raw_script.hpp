#pragma once
// The text script of the rawplot tool: one raw plot record per line (see README.md).

#include <string>
#include <string_view>
#include <vector>

#include "sheetcut/raw_plot_record.hpp"

namespace rawplot {

struct ScriptResult {
  std::vector<sheetcut::RawPlotRecord> records;
  std::string error;  // empty when the script was read whole; else "line N: ..."
};

[[nodiscard]] ScriptResult parse_script(std::string_view script);

}  // namespace rawplot
