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

// Path number p of `segments` segments, tabulated and drawn for the current
// vehicle.
inline std::string steering_path(int p, int segments) {
  std::string path = "STEERING/PATH " + std::to_string(segments) + (p % 2 == 0 ? " R" : " L") + " 0.6\n";
  for (int s = 0; s < segments; ++s) {
    const int radius = 15 + (7 * p + 11 * s) % 46;
    const int angle = 20 + (13 * p + 29 * s) % 100;
    const int tangent = 5 + (3 * p + 7 * s) % 26;
    path += "STEERING/SEGMENT " + std::string(s % 2 == 0 ? "" : "-") + std::to_string(radius) + " " +
            std::to_string(angle) + " " + std::to_string(tangent) + "\n";
  }
  return path + "PRINT\nPLOT/SWEPT/PATH\n";
}

// The job: paths of varied radii, turns and tangents, both sides, both hands.
inline std::string large_job(const std::string& plot_file) {
  std::string job = "$JOB LARGE JOB FOR THE WHOLE-RUN BENCHMARK\nSCALE 500\nPLOTTER/SIZE 840 594\n";
  job += "PLOT/FILE " + plot_file + "\nPLOT/VEHICLE 10\n";
  for (int p = 0; p < kPaths; ++p) {
    job += std::string("STANDARD/VEHICLE ") + kVehicles[p % 7] + "\n";
    job += steering_path(p, 3 + p % 3);
  }
  return job + "$END\n";
}

// A junction study: 20 vehicles (the seven of the shipped library and the
// thirteen of junction_vehicles) each taken along the same 16 steering paths,
// every swept path tabulated and drawn into one plot file: 320 swept paths.
inline constexpr int kStudyPaths = 16;
inline constexpr int kStudyCustomVehicles = 13;

// The names of the study's custom vehicles, in their order.
inline std::string junction_vehicle_name(int v) {
  return (v < 7 ? "TRUCK-" + std::to_string(v + 1) : "SEMI-" + std::to_string(v - 6));
}

// The custom vehicle file of the study: seven rigid trucks and six
// semi-trailers of growing length.
inline std::string junction_vehicles() {
  std::string file = "* Custom vehicles of the junction study.\n";
  for (int v = 0; v < kStudyCustomVehicles; ++v) {
    const std::string name = junction_vehicle_name(v);
    file += name + "\nVEHICLE/IDENT STUDY VEHICLE " + name + "\n";
    if (v < 7) {
      file += "VEHICLE/TYPE 1 1.0 0.15\nVEHICLE/UNIT 1.2 1.2 1.15 " + std::to_string(7.0 + 0.5 * v) + " 0 " +
              std::to_string(5.0 + 0.4 * v) + " 0 0 0\n  63000 0 0 0 9000 0 0 0\n";
    } else {
      const int t = v - 7;
      file += "VEHICLE/TYPE 2 1.1 0.15\nVEHICLE/UNIT 0.9 1.3 1.25 5.75 3.9 3.85 1.3 0 0\n"
              "  53900 53900 0 0 7700 7700 0 0\nVEHICLE/UNIT 0.9 1.3 1.25 " +
              std::to_string(9.0 + 0.8 * t) + " 0 " + std::to_string(7.5 + 0.8 * t) +
              " 1.3 0 0\n  53900 53900 0 0 7700 7700 0 0\n";
    }
  }
  return file + "END-OF-VEHICLES\n";
}

// The study's job; `custom_file` is where junction_vehicles() lies.
inline std::string junction_study_job(const std::string& plot_file, const std::string& custom_file) {
  std::string job = "$JOB JUNCTION STUDY OF 20 VEHICLES ON 16 PATHS\nSCALE 500\nPLOTTER/SIZE 840 594\n";
  job += "PLOT/FILE " + plot_file + "\nPLOT/VEHICLE 10\n";
  for (int v = 0; v < 7 + kStudyCustomVehicles; ++v) {
    // The library's vehicles first, then the custom file's.
    if (v == 7) job += "STANDARD/VEHICLE FILE " + custom_file + "\n";
    job += "STANDARD/VEHICLE " + (v < 7 ? std::string(kVehicles[v]) : junction_vehicle_name(v - 7)) + "\n";
    for (int p = 0; p < kStudyPaths; ++p) job += steering_path(p, 1 + p % 3);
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
