/*
 * Reads the DOGS line-style file into a DogsStyleTable and turns the outcome into setup values for
 * the macro. read_dogs_style_table finds the file by a case-insensitive name and reads it line by
 * line. It skips comment lines and lines without values, takes the first value line as the title
 * and every later line as an entry. set_up_dogs_styles maps the resulting status to the version
 * word, the style flag and the message, and empties the table when the file is corrupt.
 */
#include "plotlib/devices/dogs_styles.hpp"

#include <optional>
#include <vector>

#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "plotfiles/fields.hpp"

namespace plotlib {

namespace {

// Every value, quoted or not, is cut to this many characters.
constexpr size_t kNameLength = 20;

// The values of a free-format line: quoted strings, or runs of characters
// up to a blank, comma or slash; a slash ends the line.
std::vector<std::string> values_of(std::string_view line) {
  std::vector<std::string> values;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == ',' || c == '\t') {
      ++i;
      continue;
    }
    if (c == '/') break;
    std::string value;
    if (c == '\'' || c == '"') {
      // A quote with no closing quote runs to the end of the line. Inside quotes a slash does not
      // end the line: 'A/B' 3 gives "A/B" and "3".
      const size_t end = line.find(c, i + 1);
      value = std::string(line.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
      i = end == std::string_view::npos ? line.size() : end + 1;
    } else {
      // An unquoted value stops at a blank, comma, slash or tab. A slash then ends the line on the
      // next pass: "1,2/x" gives "1" and "2".
      const size_t end = line.find_first_of(" ,/\t", i);
      value = std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      i = end == std::string_view::npos ? line.size() : end;
    }
    values.push_back(value.substr(0, kNameLength));
  }
  return values;
}

std::optional<int> integer_of(const std::string& text) {
  const auto v = plotfiles::read_i(text);
  // Values outside plus or minus 2147483647 are rejected rather than narrowed to int.
  if (!v || *v < -2147483647 || *v > 2147483647) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace

DogsStyleStatus read_dogs_style_table(const std::string& path, DogsStyleTable& table) {
  // The table is reset first, so a failed read never keeps entries from an earlier file.
  table = {};
  const auto found = platform::find_existing_nocase(path);
  if (!found) return DogsStyleStatus::Missing;
  platform::RecordFile file;
  if (!file.open(*found, platform::Form::Text, platform::Intent::Read)) return DogsStyleStatus::CannotOpen;
  bool have_title = false;
  std::string record;
  for (;;) {
    const platform::FileResult read = file.read_line(record, 256);
    if (read.at_end()) break;
    // End of file ends the loop normally; any other read failure makes the file Corrupt.
    if (!read) return DogsStyleStatus::Corrupt;
    if (!record.empty() && record.front() == '*') continue;
    const auto values = values_of(record);
    if (values.empty()) continue;
    if (!have_title) {
      table.title = values[0];
      have_title = true;
      continue;
    }
    // An entry line needs at least four values; any after the fourth are ignored.
    if (values.size() < 4) return DogsStyleStatus::Corrupt;
    const auto type = integer_of(values[0]), pen = integer_of(values[1]), ink = integer_of(values[2]);
    if (!type || !pen || !ink) return DogsStyleStatus::Corrupt;
    // The line that would be entry 101 makes the file Corrupt.
    if (table.entries.size() == DogsStyleTable::kMaxEntries) return DogsStyleStatus::Corrupt;
    table.entries.push_back({*type, *pen, *ink, values[3]});
  }
  return DogsStyleStatus::Read;
}

DogsStyleSetup set_up_dogs_styles(const std::string& path, DogsStyleTable& table) {
  DogsStyleSetup setup;
  setup.status = read_dogs_style_table(path, table);
  switch (setup.status) {
    case DogsStyleStatus::Read:
      setup.styles = true;
      setup.version = kDogsVersionStyles;
      break;
    case DogsStyleStatus::Missing:
      setup.message = kNoDogsStyleFile;
      break;
    case DogsStyleStatus::CannotOpen:
      setup.message = kInputFileCorrupt;
      break;
    case DogsStyleStatus::Corrupt:
      setup.message = kDogsStyleFileCorrupt;
      // Entries read before the fault are thrown away. For Missing and CannotOpen the table is
      // already empty, and the version word stays the plain one.
      table = {};
      break;
  }
  return setup;
}

}  // namespace plotlib
