#pragma once
// A program's current folder for the plot-file fuzz targets: work, plot and
// system folders and the path table naming them, fresh for every input.

#include <filesystem>

#include "platform/tests/temp_dir.hpp"

namespace fuzzing {

struct ProgramFolder {
  ProgramFolder() {
    for (const char* f : {"work", "plots", "sys"}) std::filesystem::create_directory(dir.file(f));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
  }
  testing_support::TempDir dir;
};

}  // namespace fuzzing
