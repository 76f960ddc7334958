// Vehicle commands in whole runs of the engine: job files (and typed
// commands) read by the command loop, the library named in KURVO.INI.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine_services.hpp"
#include "engine/tests/engine_support.hpp"

namespace engine_test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

std::string vehicle(const std::string& name, const std::string& la = "3.4") {
  return name + "\nVEHICLE/IDENT " + name + "\nVEHICLE/TYPE 1 0.8 0.1\nVEHICLE/UNIT 0.9 1.05 0.9 4.9 0 " + la +
         " 0 0 0 9000 0 0 0 900 0 0 0\n";
}

// A unit that tows (LT 4.0) with DA1 1.3, DA2 0 and DA3 1.3: two trailing axles.
constexpr const char* kTowingUnit = "VEHICLE/UNIT 1.0 1.25 1.2 6.0 4.0 3.35 1.3 0 1.3 53900 53900 0 0 7700 7700 0 0\n";
constexpr const char* kLastUnit = "VEHICLE/UNIT 0.9 1.3 1.25 12.0 0 10.75 1.3 0 0 53900 53900 0 0 7700 7700 0 0\n";

struct Job {
  TempDir dir;
  explicit Job(const std::string& library) {
    prepare(dir);
    dir.write("VEHICLES.STD", library);
  }
  // Runs the job with the engine's own computation.
  Ran run(const std::string& job) {
    dir.write("j.dat", job);
    engine::EngineServices services;
    return run_kurvo(dir, {"-Ij.dat", "-Ol.out", "-Xs.end"}, {}, &services);
  }
  [[nodiscard]] std::string status() const { return dir.read("s.end"); }
};

int count_of(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(VehicleJobs, NamesListsTwoVehiclesOnOneLine) {
  Job job(vehicle("FIRST") + vehicle("SECOND") + "END-OF-VEHICLES\n");
  const Ran ran = job.run("SV NAMES\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 0);
  EXPECT_THAT(lines_of(ran.listing), Contains(at(9, "FIRST") + std::string(20, ' ') + "SECOND" + std::string(14, ' ')));
}

TEST(VehicleJobs, MossListNumbersEveryVehicleInLibraryOrder) {
  std::string library;
  for (int i = 1; i <= 12; ++i) {
    std::string name = std::to_string(i);
    name.insert(0, 1, 'V');
    library += vehicle(name);
  }
  Job job(library);
  const Ran ran = job.run("SV MOSS-LIST names.lst\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 0);
  const auto lines = lines_of(job.dir.read("names.lst"));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "*  LIST OF KURVO STANDARD VEHICLE NAMES PRODUCED ON 14/12/2026");
  EXPECT_EQ(lines[1], "*");
  EXPECT_EQ(lines[2], "*");
  EXPECT_EQ(lines[3], "VEH01$              V1                  ");
  EXPECT_EQ(lines[14], "VEH12$              V12                 ");
}

TEST(VehicleJobs, UnknownNameIsACountedError) {
  Job job(vehicle("CAR"));
  const Ran ran = job.run("SV NOSUCH\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 1);
  EXPECT_THAT(lines_of(ran.listing), Contains("ERROR: NOSUCH IS NOT A STANDARD VEHICLE, NOR IN A CUSTOM LIBRARY NAMED BY STANDARD/VEHICLE FILE"));
  EXPECT_THAT(lines_of(ran.screen), Contains("ERROR: NOSUCH IS NOT A STANDARD VEHICLE, NOR IN A CUSTOM LIBRARY NAMED BY STANDARD/VEHICLE FILE"));
  EXPECT_EQ(job.status(), "   1\nKURVO: END OF RUN\n");
}

TEST(VehicleJobs, FileWithoutANameKeepsTheLibraryAndRevertGoesBack) {
  Job job(vehicle("CAR"));
  job.dir.write("my lib.cus", vehicle("MINE"));
  const Ran ran = job.run("SV FILE\nSV CAR\nSV FILE my?lib.cus\nSV MINE\nSV REVERT\nSV CAR\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 1);
  const auto listing = lines_of(ran.listing);
  EXPECT_THAT(listing, Contains(" ERROR: NO FILE NAME SPECIFIED.  COMMAND IGNORED"));
  EXPECT_EQ(count_of(listing, "VEHICLE NAME: CAR"), 2);
  EXPECT_EQ(count_of(listing, "VEHICLE NAME: MINE"), 1);
}

TEST(VehicleJobs, ALibraryUnitWithoutAxleDistanceAbandonsTheRun) {
  Job job(vehicle("CAR", "0"));
  const Ran ran = job.run("SV CAR\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 255);
  const std::string file = job.dir.path() + "VEHICLES.STD";
  EXPECT_EQ(job.status(), "  -1\nSTDVEH: ERROR IN " + file + " AT LINE 4, VEHICLE CAR\n");
  const auto listing = lines_of(ran.listing);
  const auto corrupt = std::find(listing.begin(), listing.end(),
                                 "THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD - LINE 4 OF " + file +
                                     ", VEHICLE CAR: UNIT 1 REFUSED");
  ASSERT_NE(corrupt, listing.end());
  EXPECT_EQ(*(corrupt - 1), "ERROR: PARAMETER LA <= 0 OR > 30 - LINE 4 OF " + file + ", VEHICLE CAR, UNIT 1");
  EXPECT_EQ(*(corrupt + 1), "VEHICLE/UNIT 0.9 1.05 0.9 4.9 0 0 0 0 0 9000 0 0 0 900 0 0 0");
  EXPECT_EQ(listing.back(), "RUN ABANDONED");
  EXPECT_THAT(lines_of(ran.screen), Contains("RUN ABANDONED"));
}

TEST(VehicleJobs, ALibraryEndingInsideAVehicleAbandonsTheRun) {
  Job job("CAR\nVEHICLE/IDENT CAR\nVEHICLE/TYPE 2 0.8 0.1\n" + std::string(kTowingUnit));
  const Ran ran = job.run("SV CAR\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 255);
  const std::string after = job.dir.path() + "VEHICLES.STD AFTER LINE 4, VEHICLE CAR: VEHICLE/UNIT 2 OF 2 EXPECTED";
  EXPECT_EQ(job.status(), "  -1\n STDVEH: END OF STANDARD VEHICLES FILE UNEXPECTED - " + after + "\n");
  const auto listing = lines_of(ran.listing);
  EXPECT_THAT(listing, Contains("STDVEH: END OF STANDARD VEHICLES FILE UNEXPECTED - "));
  EXPECT_THAT(listing, Contains(after));
}

// A record of a vehicle file runs up to 256 characters; one longer would be
// read cut, its last numbers taken from the records after it (up to the end
// of the file). The run ends instead, naming the file, the line and the limit.
TEST(VehicleJobs, AVehicleFileRecordLongerThanARecordEndsTheRunNamingFileLineAndLimit) {
  const std::string unit = "VEHICLE/UNIT 0.9 1.05 0.9 4.9 0 3.4 0 0 0 9000 0 0 0";
  const std::string loads = " 900 0 0 0";
  const std::string head = "* custom vehicles\n\nCAR\nVEHICLE/IDENT CAR\nVEHICLE/TYPE 1 0.8 0.1\n";
  const std::string too_long = "STDVEH: LINE 6 OF custom.cus IS LONGER THAN 256 BYTES, VEHICLE CAR";
  const struct {
    std::string name;
    std::string file;
    std::string status;  // the exit-status file; empty for a clean run
  } cases[] = {
      {"the loads past column 256", head + unit + std::string(200, ' ') + loads + "\nEND-OF-VEHICLES\n",
       "  -1\n" + too_long + "\n"},
      {"a character in column 257", head + unit + loads + std::string(256 - unit.size() - loads.size(), ' ') +
                                        "x\nEND-OF-VEHICLES\n",
       "  -1\n" + too_long + "\n"},
      {"a name record", "CAR" + std::string(300, ' ') + "x\n", "  -1\nSTDVEH: LINE 1 OF custom.cus IS LONGER THAN 256 BYTES\n"},
      {"blanks alone past column 256", head + unit + loads + std::string(400, ' ') + "\nEND-OF-VEHICLES\n", ""},
      {"a long comment", "*" + std::string(500, '-') + "\n" + head + unit + loads + "\nEND-OF-VEHICLES\n", ""},
      {"all of 256 characters", head + unit + std::string(256 - unit.size() - loads.size(), ' ') + loads +
                                    "\nEND-OF-VEHICLES\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Job job(vehicle("TRUCK"));
    job.dir.write("custom.cus", c.file);
    const Ran ran = job.run("SV FILE custom.cus\nSV CAR\n$END\n");
    if (c.status.empty()) {
      EXPECT_EQ(ran.result.exit_code, 0) << ran.listing;
      EXPECT_EQ(job.status().substr(0, 5), "   0\n");
      continue;
    }
    EXPECT_EQ(ran.result.exit_code, 255);
    EXPECT_EQ(job.status(), c.status);
    const auto listing = lines_of(ran.listing);
    EXPECT_THAT(listing, Contains(c.status.substr(5, c.status.size() - 6)));
    EXPECT_EQ(listing.back(), "RUN ABANDONED");
    EXPECT_THAT(ran.listing, Not(HasSubstr("END OF STANDARD VEHICLES FILE UNEXPECTED")));
  }
}

// A number of the library that cannot be taken is said, then the record.
TEST(VehicleJobs, ALibraryNumberThatCannotBeTakenIsSaidBeforeTheCorruptRecord) {
  Job job("CAR\nVEHICLE/IDENT CAR\nVEHICLE/TYPE 1 0.8 0.1\n"
          "VEHICLE/UNIT 0.9 1.05 0.9 4.9 0 3.4 0 0 0 9e99 0 0 0 900 0 0 0\n");
  const Ran ran = job.run("SV CAR\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 255);
  const auto listing = lines_of(ran.listing);
  const std::string where = " - LINE 4 OF " + job.dir.path() + "VEHICLES.STD, VEHICLE CAR";
  const auto corrupt = std::find(listing.begin(), listing.end(),
                                 "THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD" + where + ": NUMBER REFUSED");
  ASSERT_NE(corrupt, listing.end());
  EXPECT_EQ(*(corrupt - 1), "ERROR: 9e99 IS TOO LARGE FOR A NUMBER (AT MOST 3.4E38)" + where);
}

TEST(VehicleJobs, ElevenUnitsDefinedInPlace) {
  Job job(vehicle("CAR"));
  std::string text = "VEHICLE/IDENT ROAD TRAIN\nVEHICLE/TYPE 11 1.1 0.15\n";
  for (int u = 1; u < 11; ++u) text += kTowingUnit;
  const Ran ran = job.run(text + kLastUnit + "$END\n");
  EXPECT_EQ(ran.result.exit_code, 0);
  const auto listing = lines_of(ran.listing);
  EXPECT_THAT(listing, Contains(at(7, "VEHICLE UNIT NUMBER 1;   NUMBER OF TRAILING AXLES = 2")));
  EXPECT_THAT(listing, Contains(at(7, "VEHICLE UNIT NUMBER 11;   NUMBER OF TRAILING AXLES = 2")));
}

TEST(VehicleJobs, NoCouplingOnlyOnTheLastUnit) {
  Job job(vehicle("CAR"));
  std::string no_coupling = kTowingUnit;
  no_coupling.replace(no_coupling.find(" 4.0 "), 5, " 0 ");
  // The last unit (LT 0) is accepted; the same on the first unit is not, and
  // in file mode the rest of that vehicle is then out of order. The unit out
  // of order is still checked as unit 1, so its own LT 0 is reported too.
  const Ran accepted = job.run("VEHICLE/IDENT T\nVEHICLE/TYPE 2 1.1 0.15\n" + std::string(kTowingUnit) + kLastUnit +
                               "$END\n");
  EXPECT_EQ(accepted.result.exit_code, 0);
  const Ran ran = job.run("VEHICLE/IDENT T\nVEHICLE/TYPE 2 1.1 0.15\n" + no_coupling + kLastUnit + "$END\n");
  EXPECT_EQ(ran.result.exit_code, 3);
  EXPECT_THAT(lines_of(ran.listing), Contains("ERROR: PARAMETER LT <= 0 OR > 30"));
  EXPECT_THAT(lines_of(ran.listing), Contains(HasSubstr("COMMAND OUT OF ORDER")));
}

TEST(VehicleJobs, ARejectedUnitIsTypedAgainInCommandMode) {
  Job job(vehicle("CAR"));
  std::string no_axle = kTowingUnit;
  no_axle.replace(no_axle.find(" 3.35 "), 6, " 0 ");
  const std::string typed = std::string("VEHICLE/IDENT T\nVEHICLE/TYPE 3 1.1 0.15\n") + kTowingUnit + no_axle +
                            kTowingUnit + kLastUnit + "$END\n";
  const Ran ran = run_kurvo(job.dir, {"-K", "-Ol.out"}, typed);
  EXPECT_EQ(ran.result.exit_code, 1);
  const auto listing = lines_of(ran.listing);
  EXPECT_THAT(listing, Contains(at(7, "VEHICLE UNIT NUMBER 2;   NUMBER OF TRAILING AXLES = 2")));
  EXPECT_THAT(listing, Contains(at(7, "VEHICLE UNIT NUMBER 3;   NUMBER OF TRAILING AXLES = 2")));
  EXPECT_THAT(listing, Not(Contains(HasSubstr("OUT OF ORDER"))));
}

TEST(VehicleJobs, ALongNameIsMatchedOnItsFirstTwentyCharacters) {
  Job job(vehicle("CAR") + vehicle("ABCDEFGHIJKLMNOPQRST"));
  const Ran ran = job.run("SV abcdefghijklmnopqrstUVW\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 0);
  EXPECT_THAT(lines_of(ran.listing), Contains("VEHICLE NAME: ABCDEFGHIJKLMNOPQRST"));
}

TEST(VehicleJobs, ListMakesNoVehicleCurrent) {
  Job job(vehicle("CAR"));
  const Ran ran = job.run("SV CAR\nSV LIST\nSP 1 R 0.6\nSS 15 90 10\nPRINT\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 1);
  EXPECT_THAT(lines_of(ran.listing), Contains("ERROR: NO VEHICLE SPECIFIED"));
}

// A job folder whose KURVO.INI names the installed standard vehicle library.
struct ShippedLibraryJob : Job {
  ShippedLibraryJob() : Job("") {
    std::string ini = kurvo_ini(dir);
    const std::string named = dir.path() + "VEHICLES.STD";
    ini.replace(ini.find(named), named.size(), std::string(KURVO_BIN_DIR) + "/VEHICLES.STD");
    dir.write("KURVO.INI", ini);
  }
};

TEST(VehicleJobs, TheShippedLibraryListsWithoutAnError) {
  ShippedLibraryJob job;
  const Ran ran = job.run("SV LIST\n$END\n");
  EXPECT_EQ(ran.result.exit_code, 0);
  EXPECT_EQ(count_of(lines_of(ran.listing), "VEHICLE NAME: "), 7);
  EXPECT_EQ(count_of(lines_of(ran.listing), "ERROR"), 0);
}

TEST(VehicleJobs, EveryShippedVehicleTurnsAFifteenMetreCorner) {
  for (const char* name : {"P", "SU", "CITY-BUS", "WB-12", "WB-15", "WB-19", "WB-20D"}) {
    SCOPED_TRACE(name);
    ShippedLibraryJob job;
    const Ran ran = job.run(std::string("SV ") + name + "\nSP 1 R 0.6\nSS 15 90 10\nPRINT\n$END\n");
    EXPECT_EQ(ran.result.exit_code, 0);
    EXPECT_THAT(lines_of(ran.listing), Contains(HasSubstr("MAXIMUM STEERING ANGLES FOR PRIME MOVER")));
    EXPECT_EQ(count_of(lines_of(ran.listing), "ITERATION LIMIT"), 0);
  }
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// Values too wide for their listing fields show every digit after a blank,
// as the listing's numbers do elsewhere: a vehicle's print, the segment
// heading and the carry-over lines of an eleven-unit vehicle, the defaults
// a refused SCALE or PLOTTER/SIZE falls back on. No field of asterisks.
TEST(VehicleJobs, ValuesTooWideForTheirListingFieldsShowEveryDigit) {
  const std::string big = "BIG\nVEHICLE/IDENT BIG\nVEHICLE/TYPE 1 0.8 0.1\n"
                          "VEHICLE/UNIT 0.9 1000.5 0.9 4.9 0 3.4 0 0 0 150000 0 0 0 900 0 0 0\n";
  std::string road_train = "VEHICLE/IDENT ROAD TRAIN\nVEHICLE/TYPE 11 1.1 0.15\n";
  for (int u = 1; u < 11; ++u) road_train += kTowingUnit;
  road_train += kLastUnit;
  const struct {
    const char* what;
    std::string job;
    std::vector<std::string> lines;  // parts of listing lines, in order
  } cases[] = {
      {"a tyre stiffness of 150000 and a half width of 1000.5", "SV LIST\n$END\n",
       {"\n 1     0.900  1000.500   0.900   4.900   0.000   3.400  0.000  0.000  0.000   150.00   0.00"}},
      {"eleven units", road_train + "SP 2 R 0.6\nSS 15 5 1\nSS -15 5 1\nPRINT\n$END\n",
       {"NUMBER OF UNITS IN VEHICLE =  11", "\nI,FTP,L = 11 "}},
      {"the defaults of a refused SCALE and PLOTTER/SIZE", "SCALE 0\nPLOTTER/SIZE 0 0\n$END\n",
       {"ERROR: INVALID SCALE. 1: 1000000.0 ASSUMED", "ERROR: INVALID DIMENSION. PLOTTER SIZE OF  100000.X  594. ASSUMED"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Job job(big);
    std::string ini = job.dir.read("KURVO.INI");
    ini.replace(ini.find("Scale = 250"), 11, "Scale = 1000000");
    ini.replace(ini.find("plotter = 840"), 13, "plotter = 100000");
    job.dir.write("KURVO.INI", ini);
    const Ran ran = job.run(c.job);
    std::size_t from = 0;
    for (const std::string& line : c.lines) {
      const std::size_t at = ran.listing.find(line, from);
      EXPECT_NE(at, std::string::npos) << line << "\n" << ran.listing;
      if (at != std::string::npos) from = at + 1;
    }
    std::string listing = ran.listing;
    for (const std::string mark : {"\n***** ", "***  PROGRAM  ZELVO: END OF RUN  ***"})
      for (std::size_t at; (at = listing.find(mark)) != std::string::npos;) listing.erase(at, mark.size());
    EXPECT_EQ(listing.find('*'), std::string::npos) << listing;
  }
}

}  // namespace
}  // namespace engine_test
