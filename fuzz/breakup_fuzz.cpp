// sheetcut's breakup and sort reading arbitrary bytes as a raw plot file.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files/record_file.hpp"
#include "sheetcut/breakup.hpp"
#include "sheetcut/external_sort.hpp"

namespace {

using platform::Form;
using platform::Intent;
using platform::RecordFile;

// A work file emptied and open for reading and writing.
bool open_empty(RecordFile& f, const std::string& path) {
  // Opening for Write and closing empties a file left by the previous input before it is reopened
  // for Update; the && chain stops at the first failure.
  return f.open(path, Form::Binary, Intent::Write) && f.close() && f.open(path, Form::Binary, Intent::Update);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Worked out once per process; the process id keeps parallel fuzzing processes from sharing
  // files.
  static const std::string dir = [] {
    std::string d =
        std::filesystem::temp_directory_path().string() + "/kurvo-fuzz-breakup-" + std::to_string(::getpid()) + "/";
    ::mkdir(d.c_str(), 0700);
    return d;
  }();
  // Each input overwrites IN whole, so breakup reads these bytes as the raw plot file.
  if (std::FILE* f = std::fopen((dir + "IN").c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  RecordFile in, broken_up, sorted;
  std::array<RecordFile, 4> work;
  if (!in.open(dir + "IN", Form::Binary, Intent::Read) ||
      !open_empty(broken_up, dir + "CALCPF") || !open_empty(sorted, dir + "PLTSRT"))
    return 0;
  const sheetcut::Reports reports{};
  // The sort runs only when breakup reports Done.
  if (sheetcut::temp(in, broken_up, true, reports) != sheetcut::BreakupStatus::Done) return 0;
  std::array<sheetcut::SortFile, 4> units;
  for (std::size_t k = 0; k < 4; ++k) {
    if (!open_empty(work[k], dir + "SORT" + std::to_string(k + 1))) return 0;
    // Work file SORTk+1 is paired with 94+k, so SORT1 gets 94 and SORT4 gets 97.
    units[k] = {&work[k], static_cast<int>(94 + k)};
  }
  (void)sheetcut::sort_records({&broken_up, 93}, {&sorted, 92}, units, reports);
  return 0;
}
