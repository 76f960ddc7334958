#include "plotdriver/kit/kit.hpp"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/paths.hpp"

namespace plotdriver::kit {

namespace {

bool less_nocase(const std::string& a, const std::string& b) {
  const std::string ua = platform::to_upper(a), ub = platform::to_upper(b);
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

int Kit::iosdirlist(std::string_view folder, std::string_view pattern, std::vector<std::string>& names) {
  std::vector<std::string> found;
  const std::string pat(pattern);
  std::error_code ec;
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (::fnmatch(pat.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) found.push_back(name);
  }
  std::sort(found.begin(), found.end(), less_nocase);
  const std::size_t n = std::min(found.size(), names.size());
  std::copy_n(found.begin(), n, names.begin());
  return static_cast<int>(n);
}

void Kit::iosdeletefile(std::string_view path) {
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(path), ec);
}

double world_limit(const GraphicsFrame& frame, GraphicsInfo what) {
  const Box& u = frame.units();
  switch (what) {
    case GraphicsInfo::LeftX: return u.x1;
    case GraphicsInfo::BottomY: return u.y1;
    case GraphicsInfo::RightX: return u.x2;
    case GraphicsInfo::TopY: return u.y2;
  }
  return 0;
}

double hardcopy_value(int option, const std::map<int, int>& options) {
  switch (option) {
    case 101:
    case 102: return kHardCopyCharacterScale;
    case 103:
    case 104: return kHardCopyResolution;
    case 105: return 0;
    default: {
      const auto it = options.find(option);
      return it != options.end() ? it->second : 0;
    }
  }
}

// Letters A to Z only, whatever the locale.
void Kit::iuppercase(std::string& text) { text = platform::to_upper(text); }

void Kit::ilowercase(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

}  // namespace plotdriver::kit
