#include "tools/rawplot/raw_script.hpp"

#include <charconv>
#include <cstdint>
#include <optional>

#include "tools/common/script_items.hpp"

namespace rawplot {

namespace {

std::optional<std::int32_t> parse_int(std::string_view s) {
  std::int32_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parse_real(std::string_view s) {
  double v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

using tool_scripts::split;

}  // namespace

ScriptResult parse_script(std::string_view script) {
  ScriptResult out;
  std::vector<std::string_view> items;
  int line_no = 0;
  while (!script.empty()) {
    ++line_no;
    const std::size_t nl = script.find('\n');
    const std::string_view line = script.substr(0, nl);
    script = nl == std::string_view::npos ? std::string_view() : script.substr(nl + 1);
    std::string error;
    auto fail = [&](const std::string& what) {
      out.records.clear();
      out.error = "line " + std::to_string(line_no) + ": " + what;
      return out;
    };
    if (!split(line, items, error)) return fail(error);
    if (items.empty()) continue;
    if (items.size() < 4) return fail("a record needs drawing, area, record number and code");
    std::int32_t head[4];
    for (std::size_t k = 0; k < 4; ++k) {
      const auto v = parse_int(items[k]);
      if (!v) return fail("not an integer: " + std::string(items[k]));
      head[k] = *v;
    }
    sheetcut::RawPlotRecord r(head[0], head[1], head[2], head[3]);
    for (std::size_t k = 4; k < items.size(); ++k) {
      const std::string_view item = items[k];
      if (item.front() == '"') {
        r.add_text(item.substr(1, item.size() - 2));
      } else if (item.find_first_of(".eE") != std::string_view::npos) {
        const auto v = parse_real(item);
        if (!v) return fail("not a real: " + std::string(item));
        r.add_real(*v);
      } else {
        const auto v = parse_int(item);
        if (!v) return fail("not an integer: " + std::string(item));
        r.add_int(*v);
      }
    }
    out.records.push_back(std::move(r));
  }
  return out;
}

}  // namespace rawplot
