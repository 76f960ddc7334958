// Settings files of sections and keys on arbitrary bytes: the bytes are kept
// as read, a changed key reads back, and a change keeps every other line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.hpp"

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

  // Every old line is still there, in order, but the one that held the key.
  const auto before = lines_of(bytes);
  const auto after = lines_of(changed);
  std::size_t j = 0;
  int replaced = 0;
  for (std::string_view line : before) {
    std::size_t k = j;
    while (k < after.size() && after[k] != line) ++k;
    if (k < after.size()) {
      j = k + 1;
    } else {
      ++replaced;
    }
  }
  if (replaced > 1) std::abort();
  return 0;
}
