// Settings files of sections and keys on arbitrary bytes: the bytes are kept
// as read, a changed key reads back, and a change keeps every other line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/ini_file.hpp"

namespace {

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    lines.push_back(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::IniFile ini(bytes);
  if (ini.bytes() != bytes) std::abort();
  (void)ini.get("General", "Editor");
  (void)ini.get("", "");
  ini.set("Path", "Data_Default", "/home/a/Kurvo");
  const std::string changed = ini.bytes();
  const auto value = platform::IniFile(changed).get("path", "data_default");
  if (!value || *value != "/home/a/Kurvo") std::abort();

  // Every old line is still there, in order, but the one that held the key:
  // the old lines less at most one are a subsequence of the new lines.
  const auto before = lines_of(bytes);
  const auto after = lines_of(changed);
  const std::size_t n = before.size();
  const std::size_t none = after.size() + 1;
  // first[i]: where in `after` the greedy match of before[0..i) ends (none if it fails);
  // last[i]: where the latest match of before[i..n) starts (0 with failed = true if it fails).
  std::vector<std::size_t> first(n + 1, none);
  first[0] = 0;
  for (std::size_t i = 0; i < n && first[i] != none; ++i) {
    std::size_t k = first[i];
    while (k < after.size() && after[k] != before[i]) ++k;
    first[i + 1] = k < after.size() ? k + 1 : none;
  }
  std::vector<std::size_t> last(n + 1, 0);
  std::vector<bool> failed(n + 1, false);
  last[n] = after.size();
  for (std::size_t i = n; i-- > 0;) {
    if (failed[i + 1]) { failed[i] = true; continue; }
    std::size_t k = last[i + 1];
    while (k > 0 && after[k - 1] != before[i]) --k;
    if (k == 0) { failed[i] = true; } else { last[i] = k - 1; }
  }
  bool kept = first[n] != none;
  for (std::size_t i = 0; i < n && !kept; ++i) {
    kept = first[i] != none && !failed[i + 1] && first[i] <= last[i + 1];
  }
  if (!kept) std::abort();
  return 0;
}
