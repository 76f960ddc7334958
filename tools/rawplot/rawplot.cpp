// rawplot SCRIPT OUTPUT: writes the raw plot records of a text script as a
// file of framed binary records.

#include <cstdio>
#include <iterator>
#include <string>

#include "platform/files/file_read.hpp"
#include "platform/files/record_file.hpp"
#include "tools/rawplot/raw_script.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rawplot SCRIPT OUTPUT\n");
    return 1;
  }
  const platform::FileText script = platform::read_file(argv[1]);
  if (!script) {
    std::fprintf(stderr, "rawplot: %s\n", script.error.c_str());
    return 1;
  }
  const rawplot::ScriptResult parsed = rawplot::parse_script(script.bytes);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "rawplot: %s: %s\n", argv[1], parsed.error.c_str());
    return 1;
  }
  platform::RecordFile out;
  bool ok = out.open(argv[2], platform::Form::Binary, platform::Intent::Replace).ok;
  for (const auto& r : parsed.records) ok = ok && out.write_binary(r.to_bytes());
  // The output replaces the old file only when every record was written.
  ok = out.close(ok ? platform::CloseAction::Keep : platform::CloseAction::Delete) && ok;
  if (!ok) {
    std::fprintf(stderr, "rawplot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
