#include "tools/pdtool/no_set.hpp"

#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/files/record_file.hpp"
#include "plotdriver/core/plot_reader.hpp"
#include "plotfiles/fields.hpp"

namespace pdtool {

std::string why_no_set(plotfiles::Oskaio& service, std::string_view identifier) {
  constexpr std::string_view lead = "PLOT-FILE SET NOT READ: ";
  if (identifier.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return std::string(lead) + "A PLOT IDENTIFIER NAMES NO FOLDER: " + std::string(identifier);
  // The header's whole name, found without looking at the file: the open
  // that follows is the one look, and decides what is said.
  int unit = 0;
  std::string name = "HEADER";
  int mode = static_cast<int>(plotfiles::OskaioMode::Resolve);
  (void)service.OSKAIO(unit, name, mode);
  const std::string path = service.full_name();
  const std::string header = "ITS HEADER " + path;
  platform::RecordFile file;
  if (const platform::FileResult opened = file.open(path, platform::Form::Text, platform::Intent::Read); !opened) {
    const int err = opened.number;
    if (err == ENOENT || err == ENOTDIR || err == EISDIR) return std::string(lead) + header + " IS MISSING";
    return std::string(lead) + header + platform::error_reason(err, ": ");
  }
  std::string line;
  const platform::FileResult text = file.read_line(line, 8);
  if (text.at_end()) return std::string(lead) + header + " IS EMPTY";
  const auto claims = [&](long long words) {
    return std::string(lead) + header + " CLAIMS " + std::to_string(words) + " WORDS (A HEADER HOLDS " +
           std::to_string(plotdriver::kHeaderWords) + ")";
  };
  // The text form's record begins with its length in four columns.
  if (text)
    if (const auto words = plotfiles::read_i(plotfiles::column_field(line, 1, 4));
        words && *words != plotdriver::kHeaderWords)
      return claims(*words);
  // The binary form's record, read from the start of the same file, begins
  // with its word count.
  std::vector<std::uint8_t> bytes;
  if (file.rewind() && file.read_binary(bytes, 4 * plotdriver::kHeaderWords) && bytes.size() >= 4) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
    if (static_cast<std::int32_t>(word) != plotdriver::kHeaderWords) return claims(static_cast<std::int32_t>(word));
  }
  return std::string(lead) + header + " IS NO HEADER: NEITHER A LINE BEGINNING \"  31\" NOR A RECORD OF 31 WORDS";
}

}  // namespace pdtool
