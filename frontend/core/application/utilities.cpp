/*
 * Shared helpers for the front end: text replacement, angle and rounding arithmetic, number and
 * file tests built on the engine's number reading and the platform's file look-up, and forwarding
 * of status and progress to a StatusLine. The two IsWriteProtected forms share one path: the one
 * taking a path looks the file up, then defers to the handle form, which tells the user through
 * the MessageUi whenever it answers true.
 */
#include "frontend/core/application/utilities.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "frontend/core/jobs/command_lines.hpp"
#include "platform/files/file_handle.hpp"

namespace fecore {

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // compare limits the compared length to what remains, so a partial match at the end is copied
    // as it stands; "aaa" with "aa" replaced by "b" gives "ba".
    if (text.compare(pos, find.size(), find) == 0) {
      out.append(replacement);
      pos += find.size();
    } else {
      out.push_back(text[pos]);
      ++pos;
    }
  }
  return out;
}

double RadToDeg(double radians) { return radians * 180.0 / kPi; }

double RoundTo(double value, std::int16_t decimals) {
  const double p = std::pow(10.0, decimals);
  // Example: RoundTo(-1.25, 1) scales to -12.5, subtracts 0.5 and truncates to -13, giving -1.3.
  return value > 0.0 ? std::trunc(value * p + 0.5) / p : std::trunc(value * p - 0.5) / p;
}

double VectorAngle(PlanPoint p1, PlanPoint p2) {
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  if (dx > 0.0) return std::atan(dy / dx);
  // A leftward vector lands past pi/2: from (0,0) to (-1,-1) gives atan(1) + pi, which is 5 pi/4.
  if (dx < 0.0) return std::atan(dy / dx) + kPi;
  if (dy > 0.0) return kPi / 2.0;
  if (dy < 0.0) return -kPi / 2.0;
  return 0.0;
}

bool IsWholeNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const std::optional<double> value = ReadNumber(text);
  if (!value) return false;
  // The conversion to a 16-bit integer rounds halves to the even neighbour;
  // a value it cannot hold is not a whole number of this kind.
  const double converted = std::nearbyint(*value);
  if (converted < -32768.0 || converted > 32767.0) return false;
  // "2.5" rounds to 2 and differs from it, so it is refused; "40000" already fails the range test.
  return converted == *value;
}

bool DoesFileExist(const std::string& path) {
  platform::FileHandle file;
  return static_cast<bool>(platform::look_up(path, platform::kFollowLast | platform::kRegularFile, file));
}

bool IsWriteProtected(const std::string& path, MessageUi& ui) {
  platform::FileHandle file;
  if (!platform::look_up(path, platform::kFollowLast | platform::kRegularFile, file)) return false;
  return IsWriteProtected(file, ui);
}

bool IsWriteProtected(const platform::FileHandle& file, MessageUi& ui) {
  // The file found is judged in the folder that holds it. Only a look,
  // opening nothing: a pipe or device planted under the name is neither
  // waited on nor touched.
  if (file.folder() < 0 || file.stream() >= 0 || file.name().empty()) return false;
  struct stat st{};
  if (::fstatat(file.folder(), file.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
    return false;
  if (::faccessat(file.folder(), file.name().c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0) return false;
  ui.message(std::string(kUnableToAccess) + file.path(), kFileAccessTitle, Icon::Exclamation, Buttons::Ok);
  return true;
}

void GetFileNamePart(std::string_view path, std::int32_t& start, std::string& name) {
  // A start below 1 counts as 1. For "a/b/c.txt" from 1, the slashes at offsets 1 and 3 move start
  // to 5, and name becomes "c.txt".
  std::size_t from = start >= 1 ? static_cast<std::size_t>(start - 1) : 0;
  for (;;) {
    const std::size_t slash = from < path.size() ? path.find('/', from) : std::string_view::npos;
    if (slash == std::string_view::npos) break;
    from = slash + 1;
    start = static_cast<std::int32_t>(from + 1);
  }
  name = from < path.size() ? std::string(path.substr(from)) : std::string();
}

void ShowStatus(StatusLine& status, std::string_view text) { status.set_status_text(text); }

void ShowPercentage(StatusLine& status, std::int16_t percentage) {
  status.set_percentage(percentage);
  if (percentage == 0) status.show_progress_bar(true);
  if (percentage == 100) status.show_progress_bar(false);
}

}  // namespace fecore
