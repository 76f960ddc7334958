#pragma once
// A program's current folder for the plot-file service tests: a path table
// naming three folders that exist, a fixed clock and a capturing sink.

#include <filesystem>
#include <string>

#include "platform/tests/temp_dir.hpp"
#include "plotfiles/oskaio.hpp"

namespace plotfiles_testing {

inline const platform::DateTime kRunTime{2026, 12, 4, 8, 5, 9, 0};

struct Program {
  explicit Program(plotfiles::BuildProfile profile = plotfiles::BuildProfile::Sheetcut, bool write_table = true)
      : clock(kRunTime), io(profile, sink, clock) {
    for (const char* folder : {"work", "plots", "sys"}) std::filesystem::create_directory(dir.file(folder));
    if (write_table) table(dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\nfree text\n");
    io.set_current_folder(dir.path());
  }
  void table(const std::string& text) const { dir.write("PLPTHNAM.INI", text); }
  plotfiles::OskaioStatus init(const std::string& command_line = "000123 CALCSR000123", int unit = 0) {
    io.set_command_line(command_line);
    std::string name(20, ' ');
    return io.init(unit, name);
  }
  int call(int& unit, std::string name, int mode) { return io.OSKAIO(unit, name, mode); }

  testing_support::TempDir dir;
  plotfiles::CapturingSink sink;
  platform::FixedClock clock;
  plotfiles::Oskaio io;
};

}  // namespace plotfiles_testing
