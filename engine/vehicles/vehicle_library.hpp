#pragma once
// The vehicle library reader STDVEH. A library file holds named vehicles,
// each a name record, a VEHICLE/IDENT record, a VEHICLE/TYPE record and one
// VEHICLE/UNIT record a unit, ended by END-OF-VEHICLES or the end of the
// file; blank records and "*" comments may stand anywhere. The library in
// use is VEHFIL of the job; it is open only while STDVEH reads it, and
// between NAME calls.

#include <string>
#include <string_view>

#include "engine/listing.hpp"
#include "platform/text/vehicle_name.hpp"

namespace engine {

class Engine;
struct JobState;

inline constexpr std::string_view kEndOfVehicles = "END-OF-VEHICLES";
inline constexpr int kVehicleNameWidth = static_cast<int>(platform::kVehicleNameBytes);
// The longest library file name that is opened; a longer one is refused as
// a file that cannot be opened.
inline constexpr std::size_t kLibraryNameWidth = 255;
// The vehicle library's channel number, named in read errors.
inline constexpr int kLibraryUnit = 11;

// What a library is called in its messages: the library of KURVO.INI is the
// standard vehicles file; one that a job names with SV FILE (the front end's
// custom file) is a vehicles file.
inline constexpr std::string_view kStandardLibrary = "STANDARD VEHICLES FILE";
inline constexpr std::string_view kNamedLibrary = "VEHICLES FILE";

// The messages as they read for the standard library; every one of them goes
// on to name the file, the line and the vehicle (or why it cannot be opened).
inline constexpr std::string_view kUnableToOpenLibrary = "STDVEH: UNABLE TO OPEN STANDARD VEHICLES FILE ";
inline constexpr std::string_view kLibraryEndsEarly = " STDVEH: END OF STANDARD VEHICLES FILE UNEXPECTED";
inline constexpr std::string_view kLibraryCorrupt = " THE STANDARD VEHICLES FILE IS CORRUPT AT RECORD";
inline constexpr std::string_view kErrorInLibrary = "STDVEH: ERROR IN ";
// "STDVEH: LINE " + line + " OF " + file + " IS LONGER THAN 256 BYTES",
// then ", VEHICLE " + the vehicle when the line is one of a vehicle's: a
// record the reader would take cut, without the numbers it lost.
[[nodiscard]] std::string library_line_too_long(long line, std::string_view file, std::string_view vehicle = {});
inline constexpr std::string_view kNoLibraryName = " ERROR: NO FILE NAME SPECIFIED.  COMMAND IGNORED";

enum class LibraryMode {
  List,   // print every vehicle of the library in the listing
  Name,   // read the next vehicle; the library stays open between calls
  Match,  // read up to the vehicle of the given name and print it
  Close,  // close the library
};

// Reads the library in the given mode. Every vehicle read is checked
// (CHKTYPE, CHKUNIT) and stored into the job's vehicle, whatever the mode.
// Returns the found name, 20 characters as in the file, or END-OF-VEHICLES
// padded to 20 at the end of the library (for Match: when no vehicle has the
// name). After a found Match VEHLEN is worked out. A library that cannot be
// opened, ends inside a vehicle or holds a wrong record abandons the run.
std::string STDVEH(Engine& run, LibraryMode mode, std::string_view name = {});

// The library in use as it is opened and named in messages: without leading
// and trailing blanks; and whether it is the one of KURVO.INI.
[[nodiscard]] std::string library_name(const JobState& job);
[[nodiscard]] bool is_standard_library(const JobState& job);

// A name as compared: upper case, first 20 characters, blank-padded.
[[nodiscard]] std::string vehicle_key(std::string_view name);

// True when `found` (as STDVEH returns it) marks the end of the library.
[[nodiscard]] bool is_end_of_vehicles(std::string_view found);

// SETVEHFILE: the library in use becomes the rest of the record with every
// "?" turned into a blank. A blank rest is a counted error in the listing
// and leaves the library as it was.
void SETVEHFILE(Engine& run, std::string_view rest);

}  // namespace engine
