#pragma once
// GETREC: the next meaningful record of an input. Blank records and comments
// (records that begin with "*") are skipped; with echo on, comments are
// written to the listing and the screen first.

#include <string>

#include "engine/record_source.hpp"

namespace engine {

class Engine;

// Reads from `source` (channel number `unit`) the next record that is neither
// blank over `width` nor a comment, blank-padded to `width`. A command or
// vehicle-library line blank over `width` with text after it is given back
// (its source says it is over-long). False at the end
// of the input. A read error ends the run.
[[nodiscard]] bool GETREC(Engine& run, RecordSource& source, int unit, std::string& record, bool echo,
                          int width);

// The command-mode prompt, on the current line.
void prompt_for_command(Engine& run);

}  // namespace engine
