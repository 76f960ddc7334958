#pragma once
// Lists of the vehicle names of a library: three to a line in the listing
// (STANDARD/VEHICLE NAMES), or one a record in a file for MOSS or DOGS
// (CADD_LIST).

#include <string>
#include <string_view>

namespace engine {

class Engine;

inline constexpr std::string_view kNoNameListFile = "CADD_LIST: NO FILE SPECIFIED FOR LISTING OF VEHICLE NAMES";
// "CADD_LIST: UNABLE TO OPEN " + file name + " FOR LISTING VEHICLE NAMES"
[[nodiscard]] std::string unable_to_open_name_list(std::string_view file_name);
inline constexpr std::string_view kMossListHeader = "*  LIST OF KURVO STANDARD VEHICLE NAMES PRODUCED ON ";

enum class NameListKind { Moss, Dogs };

// Every vehicle name of the library, three to a listing line at columns 9,
// 34 and 59; each line also goes to the screen.
void list_vehicle_names(Engine& run);

// CADD_LIST: writes the names of the library to the file named by the first
// word of `rest` (the record after MOSS-LIST or DOGS-LIST), the MOSS list
// dated with RUNDAT. A missing name or a file that cannot be written
// abandons the run.
void CADD_LIST(Engine& run, NameListKind kind, std::string_view rest);

}  // namespace engine
