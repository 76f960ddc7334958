#pragma once
// The large job of the benchmarks: 56 steering paths of three to five
// segments each, taken by every vehicle of the shipped library in turn, each
// tabulated and drawn, and the run folder it runs in.

#include <filesystem>
#include <string>

#include "platform/tests/temp_dir.hpp"

namespace bench {

inline constexpr int kPaths = 56;
inline const char* const kVehicles[] = {"P", "SU", "CITY-BUS", "WB-12", "WB-15", "WB-19", "WB-20D"};

// The job: paths of varied radii, turns and tangents, both sides, both hands.
inline std::string large_job(const std::string& plot_file) {
  std::string job = "$JOB LARGE JOB FOR THE WHOLE-RUN BENCHMARK\nSCALE 500\nPLOTTER/SIZE 840 594\n";
  job += "PLOT/FILE " + plot_file + "\nPLOT/VEHICLE 10\n";
  for (int p = 0; p < kPaths; ++p) {
    job += std::string("STANDARD/VEHICLE ") + kVehicles[p % 7] + "\n";
    const int segments = 3 + p % 3;
    job += "STEERING/PATH " + std::to_string(segments) + (p % 2 == 0 ? " R" : " L") + " 0.6\n";
    for (int s = 0; s < segments; ++s) {
      const int radius = 15 + (7 * p + 11 * s) % 46;
      const int angle = 20 + (13 * p + 29 * s) % 100;
      const int tangent = 5 + (3 * p + 7 * s) % 26;
      job += "STEERING/SEGMENT " + std::string(s % 2 == 0 ? "" : "-") + std::to_string(radius) + " " +
             std::to_string(angle) + " " + std::to_string(tangent) + "\n";
    }
    job += "PRINT\nPLOT/SWEPT/PATH\n";
  }
  return job + "$END\n";
}

// A run's folder: its KURVO.INI, the shipped library, work and output folders
// and the path table.
inline void prepare(const testing_support::TempDir& dir) {
  for (const char* f : {"work", "plot", "cad"}) std::filesystem::create_directory(dir.file(f));
  dir.write("KURVO.INI", "q\nf\n" + dir.path() + "\nn\n" + dir.file("kpout.out") + "\nn\n" + dir.file("work/") + "\n" +
                             KURVO_SOURCE_DIR "/engine/data/VEHICLES.STD\n" + dir.file("HELP.TXT") + "\n" +
                             dir.file("cad/") + "\n" + dir.file("cad/") + "\n" + dir.file("cad/") +
                             "\n840 594\n250\nRED BLACK\n");
  dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plot/") + "\n\n");
}

}  // namespace bench
