/*
 * Default file and text operations every kit inherits, plus two answers shared by all kits: world
 * limits read from the frame, and hard-copy values from fixed numbers or the options the program
 * set.
 */
#include "plotdriver/kit/kit.hpp"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files/file_access.hpp"
#include "platform/files/paths.hpp"

namespace plotdriver::kit {

namespace {

// Names in order without regard to case; names that differ only in case in byte order.
bool listed_before(const std::string& a, const std::string& b) {
  // Ties under case folding fall back to byte order, so "A.txt" comes before "a.txt" and the
  // result never depends on the order the folder lists them.
  if (platform::less_nocase(a, b)) return true;
  return !platform::less_nocase(b, a) && a < b;
}

}  // namespace

int Kit::iosdirlist(std::string_view folder, std::string_view pattern, std::vector<std::string>& names) {
  std::vector<std::string> found;
  // Both sides in upper case: fnmatch's own case folding follows the locale.
  const std::string pat = platform::to_upper(pattern);
  std::error_code ec;
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  // The error-code overloads end the loop on a missing or unreadable folder instead of throwing;
  // the names matched until then are still returned.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // FNM_PERIOD lets a leading dot match only a literal dot, so "*" skips names starting with a
    // dot.
    if (::fnmatch(pat.c_str(), platform::to_upper(name).c_str(), FNM_PERIOD) == 0) found.push_back(name);
  }
  // Sorting comes before the cut, so with room for two the first two names in order are stored,
  // not the first two found; names is never resized.
  std::sort(found.begin(), found.end(), listed_before);
  const std::size_t n = std::min(found.size(), names.size());
  std::copy_n(found.begin(), n, names.begin());
  return static_cast<int>(n);
}

// A failed removal is ignored.
void Kit::iosdeletefile(std::string_view path) { (void)platform::remove_file(std::string(path)); }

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

void Kit::ilowercase(std::string& text) { text = platform::to_lower(text); }

}  // namespace plotdriver::kit
