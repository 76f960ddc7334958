#pragma once
// A program's current folder for the plot-file fuzz targets: work, plot and
// system folders and the path table naming them, fresh for every input.

#include <filesystem>
#include <string>

#include "platform/tests/temp_dir.hpp"
#include "plotfiles/oskaio.hpp"

namespace fuzzing {

struct ProgramFolder {
  ProgramFolder() {
    for (const char* f : {"work", "plots", "sys"}) std::filesystem::create_directory(dir.file(f));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
  }
  // The set KPSET in plots/: a header, a drawing index of one drawing with
  // one area, and that area's file (extension 011) holding `area`.
  void write_set(const std::string& area) const {
    const std::string used = "1" + std::string(99, '0') + "\n";
    std::string index = used + used;
    for (int k = 0; k < 9; ++k) index += std::string(100, '0') + "\n";
    dir.write("plots/KPSET.HDR",
              "  31   1000007      TEST SET                                                                        "
              "14/ 12/26   13: 02: 13  \n");
    dir.write("plots/KPSET.IDX", index + "   1   6  11   1   0 420 297\n");
    dir.write("plots/KPSET.011", area);
  }
  // The logical-file service started in this folder as the plot driver
  // starts it; false when it does not start.
  bool start(plotfiles::Oskaio& io) const {
    io.set_current_folder(dir.path());
    std::string name(6, ' ');
    return io.init(1, name) == plotfiles::OskaioStatus::Done;
  }
  testing_support::TempDir dir;
};

}  // namespace fuzzing
