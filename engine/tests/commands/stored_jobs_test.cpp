// The jobs and libraries a designer already keeps read exactly as before the
// engine's number rule was tightened: the examples, the jobs the front end
// writes (a job of every kind of setting, an AutoCAD pick of a path and of a
// template), a hand-written job in short forms, and the shipped libraries
// listed whole. Each listing is compared byte for byte with the one kept in
// golden/listings/, the run's date and time aside; so is the exit code.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"

using namespace engine_test;

namespace {

const std::string kGolden = KURVO_SOURCE_DIR "/engine/tests/golden/listings/";

// The listing without the run's date and time.
std::string without_moment(const std::string& listing) {
  static const std::regex date("DATE [0-9]{2}/[0-9]{2}/[0-9]{4}");
  static const std::regex time("TIME [0-9]{2}:[0-9]{2}:[0-9]{2}");
  return std::regex_replace(std::regex_replace(listing, date, "DATE dd/mm/yyyy"), time, "TIME hh:mm:ss");
}

}  // namespace

TEST(StoredJobs, ReadAndListExactlyAsBefore) {
  const struct {
    const char* name;
    std::string job;
    int exit_code;
  } cases[] = {
      {"demo", KURVO_SOURCE_DIR "/examples/demo.job", 0},
      {"demo-plot", KURVO_SOURCE_DIR "/examples/demo-plot.job", 0},
      {"junction", KURVO_SOURCE_DIR "/examples/junction.job", 0},
      {"written", kGolden + "written.job", 0},
      {"pick-path", kGolden + "pick-path.job", 0},
      {"pick-template", kGolden + "pick-template.job", 0},
      {"short-forms", kGolden + "short-forms.job", 9},
      {"standard-library", kGolden + "standard-library.job", 0},
      {"custom-library", kGolden + "custom-library.job", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    prepare(dir);
    for (const char* f : {"plots", "sys", "my vehicles"}) std::filesystem::create_directory(dir.file(f));
    dir.write("PLPTHNAM.INI", dir.file("work/") + "\n" + dir.file("plots/") + "\n" + dir.file("sys/") + "\n");
    std::filesystem::copy_file(KURVO_SOURCE_DIR "/installation/CUSTOM_VEHICLE_EXAMPLES.CUS", dir.file("CUSTOM.CUS"));
    std::filesystem::copy_file(KURVO_SOURCE_DIR "/frontend/core/tests/fixtures/mybus.cus",
                               dir.file("my vehicles/mybus.cus"));
    dir.write("JOB.DAT", TempDir::read_file(c.job));
    engine::EngineServices services;  // the jobs open their plot and CAD files
    const Ran ran = run_kurvo(dir, {"-I" + dir.file("JOB.DAT"), "-O" + dir.file("JOB.LST"), "-X" + dir.file("STATUS")},
                              {}, &services);
    EXPECT_EQ(ran.result.exit_code, c.exit_code);
    EXPECT_EQ(without_moment(ran.listing), without_moment(TempDir::read_file(kGolden + c.name + ".LST")));
  }
}
