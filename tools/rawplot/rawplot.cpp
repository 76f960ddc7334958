// rawplot SCRIPT OUTPUT: writes the raw plot records of a text script as a
// file of framed binary records.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/record_file.hpp"
#include "tools/rawplot/raw_script.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rawplot SCRIPT OUTPUT\n");
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "rawplot: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const rawplot::ScriptResult parsed = rawplot::parse_script(script);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "rawplot: %s: %s\n", argv[1], parsed.error.c_str());
    return 1;
  }
  platform::RecordFile out;
  bool ok = out.open(argv[2], platform::Form::Binary, platform::Intent::Replace) == platform::IoStatus::Ok;
  for (const auto& r : parsed.records) ok = ok && out.write_binary(r.to_bytes()) == platform::IoStatus::Ok;
  // The output replaces the old file only when every record was written.
  ok = out.close(ok ? platform::CloseAction::Keep : platform::CloseAction::Delete) == platform::IoStatus::Ok && ok;
  if (!ok) {
    std::fprintf(stderr, "rawplot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
