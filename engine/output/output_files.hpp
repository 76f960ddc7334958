#pragma once
// Opening and closing the one output of a run (POPEN, PCLOSE): the kind
// follows from the ending of the PLOT/FILE name.

#include <memory>
#include <string>
#include <string_view>

#include "engine/output/output.hpp"
#include "platform/processes/clock.hpp"

namespace engine {

// + " " + the name + ": " + why ("TURN.dxf: MORE THAN 6 BYTES FOR A
// PLOT-FILE SET", ".DXF: NO NAME BEFORE .DXF"); not counted.
inline constexpr std::string_view kInvalidPlotName = " ERROR: INVALID PLOT FILE NAME";
// + what follows the longest layer + " AFTER THE LAYER NAME " + the layer +
// " IS NOT READ: A LAYER NAME HAS AT MOST 48 CHARACTERS"; not counted.
inline constexpr std::string_view kNotRead = " WARNING: ";
// A script answers a prompt at every blank, so a layer name with blanks
// would spill into the prompts that follow it.
inline constexpr std::string_view kScriptLayerBlanks = " ERROR: LAYER NAME WITH BLANKS NOT ALLOWED IN A SCRIPT";
// A control character in a layer name would break the CAD file's lines.
inline constexpr std::string_view kLayerControl = " ERROR: LAYER NAME WITH CONTROL CHARACTERS NOT ALLOWED";

// The folders and run values an output is opened with.
struct OutputPlaces {
  std::string DXFDIR;   // DXF files
  std::string SCRDIR;   // script and AutoLISP files
  std::string MOSDIR;   // MOSS GENIO files
  std::string DATDIR;   // the script and AutoLISP templates
  std::string RUNDAT;   // dd/mm/yyyy
  std::string RUNTIM;   // hh:mm:ss
  std::string TITLE;    // the job title
  // Where a plot-file set's path table is found, and the clock that dates its header.
  std::string current_folder;
  const platform::Clock* clock = &platform::system_clock();
};

// The kind that a PLOT/FILE name asks for: by its last four characters, as
// they stand, when it is longer than four.
[[nodiscard]] OutputKind output_kind(std::string_view name);

// The layer of a CAD output from the rest of the PLOT/FILE record: left-
// adjusted, "?" read as a blank, at most 48 characters; empty for the
// default layer.
[[nodiscard]] std::string layer_name(std::string_view rest);

// POPEN: opens the output named `name` and writes its heading, reporting the
// opened file. Nothing when the name is refused (reported); a CAD file that
// cannot be opened ends the run.
[[nodiscard]] std::unique_ptr<Output> POPEN(OutputHost& host, std::string_view name, std::string_view rest,
                                            const OutputPlaces& places);

// PCLOSE: writes the trailer and closes the output.
void PCLOSE(Output& output);

}  // namespace engine
