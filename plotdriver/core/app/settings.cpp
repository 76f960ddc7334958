/*
 * Reads the program's settings file and its command line. oz_configure finds the file regardless
 * of letter case and passes its lines to read_settings. read_settings takes the value lines in a
 * fixed order through ValueLines, and every field keeps its default once the lines run out.
 * read_command_line fills slot one of the selection from the set name, drawing and area list given
 * as arguments.
 */
#include "plotdriver/core/app/settings.hpp"

#include <cerrno>
#include <charconv>
#include <optional>

#include "platform/text/letter_case.hpp"
#include "platform/files/file_read.hpp"
#include "platform/files/paths.hpp"
#include "plotfiles/fields.hpp"

namespace plotdriver::app {

namespace {

// The value lines of a settings file in order: comment lines ("*" first)
// and blank lines skipped, each line left-adjusted and cut before its first "*".
class ValueLines {
 public:
  explicit ValueLines(const std::vector<std::string>& lines) : lines_(lines) {}

  std::optional<std::string> next() {
    while (at_ < lines_.size()) {
      // Each line is cut to 80 characters first, so a star beyond that is not seen.
      std::string line = lines_[at_++].substr(0, 80);
      // Only a star in the first column makes a comment line. A star after leading blanks cuts the
      // line to an empty value, which is still returned.
      if (!line.empty() && line[0] == '*') continue;
      const std::size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      line = line.substr(first);
      if (const std::size_t star = line.find('*'); star != std::string::npos) line.resize(star);
      return line;
    }
    return std::nullopt;
  }

 private:
  const std::vector<std::string>& lines_;
  std::size_t at_ = 0;
};

// The first integer on a value line.
std::optional<int> first_integer(std::string_view line) {
  std::size_t k = 0;
  while (k < line.size() && line[k] == ' ') ++k;
  int value = 0;
  const char* begin = line.data() + k;
  const char* end = line.data() + line.size();
  // Allows one leading "+", which from_chars does not take, and ignores what follows the digits:
  // "+12 pens" gives 12, and "x" gives nothing.
  if (begin < end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr == begin) return std::nullopt;
  return value;
}

// The words of a line separated by blanks or commas.
std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> out;
  std::string word;
  for (char c : line) {
    // Runs of separators give no empty words: "1,, 2" gives "1" and "2".
    if (c == ' ' || c == ',' || c == '\t') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

std::vector<PenWidth> default_pens() {
  // Every pen starts with the same default, and pens 1 to 3 then get their own values.
  std::vector<PenWidth> pens(kMaxPens, PenWidth{103, 5.0});
  pens[1] = {1, 5.0};
  pens[2] = {25, 7.086614};
  pens[3] = {35, 9.921260};
  return pens;
}

}  // namespace

Settings read_settings(const std::vector<std::string>& lines) {
  Settings s;
  s.descriptions.assign(kMaxDescriptions, "PREV  (Preview Graphics on screen)");
  s.pens = default_pens();
  ValueLines values(lines);
  auto integer = [&](int& target) {
    const auto line = values.next();
    // A line with no integer is still used up and leaves the target at its default, so the later
    // values stay in place.
    if (!line) return false;
    if (const auto v = first_integer(*line)) target = *v;
    return true;
  };
  auto text = [&](std::string& target, std::size_t width) {
    const auto line = values.next();
    if (!line) return false;
    target = trimmed(line->substr(0, width));
    return true;
  };
  auto letter = [&](char& target) {
    const auto line = values.next();
    if (!line) return false;
    target = (*line)[0];
    return true;
  };
  // The reserved values and colour lines are read only to keep the order of the lines.
  int reserved = 0;
  std::string colour;
  if (!text(s.path_table, 100) || !integer(s.palette) || !integer(reserved) || !text(s.plotter_setup, 10))
    return s;
  for (int k = 0; k < 3; ++k)
    if (!text(colour, 7)) return s;
  if (!letter(s.hardware_characters) || !letter(s.mode_letter) || !integer(reserved) || !integer(reserved)) return s;
  // count starts at 1, so a count line with no number still reads one description line.
  int count = 1;
  if (!integer(count)) return s;
  // Every description line is read so that the settings after them stay in
  // place; the first twenty are kept.
  for (int k = 0; k < count; ++k) {
    const auto line = values.next();
    if (!line) return s;
    if (k < kMaxDescriptions) s.descriptions[static_cast<std::size_t>(k)] = plotfiles::format_a(*line, 50);
  }
  if (!integer(s.zoom_step)) return s;
  // A step of 0 or less would divide by zero or turn the view inside out.
  if (s.zoom_step <= 0) s.zoom_step = 2;
  int pens = kMaxPens;
  if (!integer(pens)) return s;
  // The pen count is clamped to 0 to kMaxPens, and the list is cut to it, which drops the default
  // pens beyond that count.
  pens = std::clamp(pens, 0, kMaxPens);
  s.pens.resize(static_cast<std::size_t>(pens));
  for (int k = 0; k < pens; ++k) {
    const auto line = values.next();
    if (!line) return s;
    const std::vector<std::string> w = words_of(*line);
    PenWidth& pen = s.pens[static_cast<std::size_t>(k)];
    if (!w.empty())
      if (const auto number = first_integer(w[0])) pen.pen = *number;
    if (w.size() > 1)
      if (const auto width = plotfiles::read_f(w[1], 0)) pen.width = *width >= 0 ? *width * kPenWidthScale : 5.0;
  }
  return s;
}

// Splits at each newline and drops one carriage return before it. A final newline adds no empty
// line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string> text_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

Settings oz_configure(const std::string& folder, std::string* not_read) {
  const auto path = platform::find_existing_nocase(folder + std::string(kSettingsFile));
  // A missing file gives the defaults and leaves not_read unchanged.
  if (!path) return read_settings({});
  const platform::FileText text = platform::read_file(*path, platform::Trust::Steering);
  if (!text) {
    // A folder of that name is no settings file, as a missing one.
    if (not_read != nullptr && text.number != ENOENT && text.number != EISDIR) *not_read = text.error;
    return read_settings({});
  }
  return read_settings(text_lines(text.bytes));
}

// Joins the arguments with single blanks and cuts the result to 80 characters, so anything beyond
// that is lost.
void read_command_line(const std::vector<std::string>& arguments, Selection& selection) {
  std::string line;
  for (const std::string& a : arguments) {
    if (!line.empty()) line += ' ';
    line += a;
  }
  if (line.size() > 80) line.resize(80);
  auto word_at = [&](std::size_t& at) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ') ++at;
    return line.substr(start, at - start);
  };
  std::size_t at = 0;
  const std::string name = word_at(at);
  if (name.empty()) return;
  // The name is formatted to eight characters after "PLOT", and the whole identifier is
  // uppercased.
  const std::string identifier = platform::to_upper("PLOT" + plotfiles::format_a(name, 8));
  selection.overlays[0].identifier = identifier;
  selection.named = true;
  const std::string drawing = word_at(at);
  if (drawing.empty()) return;
  // The drawing goes into every slot, so overlays keep it. Only its first three characters are
  // kept.
  for (Slot& slot : selection.overlays) slot.drawing = plotfiles::format_a(drawing.substr(0, 3), 3);
  selection.drawing_given = true;
  // Everything after the drawing word, trimmed and cut to 33 characters, becomes slot one's area
  // list.
  const std::string rest = trimmed(std::string_view(line).substr(std::min(at, line.size())));
  if (rest.empty()) return;
  selection.overlays[0].areas = plotfiles::format_a(rest.substr(0, 33), 33);
  selection.area_list_given = true;
}

}  // namespace plotdriver::app
