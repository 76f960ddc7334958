/*
 * Both spool routines share one helper, so HP-GL and PostScript device files reach their printer
 * programs in the same way.
 */
#include "plotlib/devices/spool.hpp"

#include <string>
#include <vector>

#include "platform/files/paths.hpp"

namespace plotlib {

namespace {

plotfiles::OskaioStatus spool(plotfiles::Oskaio& io, std::string_view program, std::string_view a,
                              std::string_view b) {
  std::vector<std::string> argv = {platform::trim_spaces(program)};
  // A program name of only blanks fails before any command runs.
  if (argv.front().empty()) return plotfiles::OskaioStatus::Failed;
  // The arguments keep their order; an empty first one is dropped, which makes the second one the
  // first item after the program.
  for (const std::string_view text : {a, b})
    if (std::string t = platform::trim_spaces(text); !t.empty()) argv.push_back(std::move(t));
  return io.run_command(argv);
}

}  // namespace

plotfiles::OskaioStatus hp_spool(plotfiles::Oskaio& io, std::string_view program, std::string_view a,
                                 std::string_view b) {
  return spool(io, program, a, b);
}

plotfiles::OskaioStatus pspool(plotfiles::Oskaio& io, std::string_view program, std::string_view a,
                               std::string_view b) {
  return spool(io, program, a, b);
}

}  // namespace plotlib
