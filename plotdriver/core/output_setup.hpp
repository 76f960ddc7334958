#pragma once
// The output set-up of the file devices, the first step of each record
// interpreter call: the output dialog of the family (file name and the
// device's options), the output file, the device's initialisation and, for
// DOGS, the line-style table DOGLINE.CFG.

#include <string>
#include <string_view>

#include "plotdriver/core/record_interpreter.hpp"

namespace plotdriver {

inline constexpr std::string_view kCanNotOpen = "CAN NOT OPEN ";
inline constexpr std::string_view kCanNotWrite = "CAN NOT WRITE ";
inline constexpr std::string_view kDogsStyleFile = "DOGLINE.CFG";

// The output line and the output file name are blank-padded to at least
// this width; a longer name is kept whole, never cut.
inline constexpr int kOutputLineWidth = 120;

// Dialog fields of the output dialogs.
inline constexpr int kFieldFileName = 11;
inline constexpr int kFieldCopies = 12;
inline constexpr int kFieldHardwareCharacters = 14;
inline constexpr int kFieldOption1 = 15;  // landscape, rotate, or set scale
inline constexpr int kFieldA3 = 16;
inline constexpr int kButtonOk = 23;
inline constexpr int kButtonCancel = 24;

enum class SetupResult { Go, Cancelled, Failed };

// The output dialog of the current family (0 when it has none) and the
// extension of its files.
struct OutputDialog {
  int dialog = 0;
  std::string_view extension;
};
[[nodiscard]] OutputDialog output_dialog(const plotlib::PlotContext& ctx);

// The name the dialog proposes: the output line, then characters 5 to 12
// of the plot identifier, then the extension, all trimmed.
[[nodiscard]] std::string proposed_name(std::string_view output_line, std::string_view identifier,
                                        std::string_view extension);

SetupResult set_up_output(PlotRun& run, std::string& outname, int& newfile);

// Opens `name` as the device output file (closing one still open): the
// drawings go to a temporary file beside it and take its name only when
// they are complete. A failure shows "CAN NOT OPEN ", the name and the
// system's reason, and gives false.
bool open_output(PlotRun& run, const std::string& name);

// Opens the port of a directly connected plotter as the device output: a
// device node or a pipe, written as it goes, or a file, which takes the
// drawings when they are complete. A pipe that no plotter reads is not
// connected. False, with nothing shown, when the port cannot be opened.
bool open_port(PlotRun& run, const std::string& path);

// The drawings written into the output file are complete: the file takes
// them. A failure shows "CAN NOT WRITE ", the name and the reason, and
// gives false; the file is then as it was before them.
[[nodiscard]] bool complete_output(PlotRun& run);
// Later drawings are to go into a complete output file (a later overlaid
// set of the run); a failure is shown as by complete_output.
[[nodiscard]] bool resume_output(PlotRun& run);
// Drops what was written since the output file was last complete, and
// closes it: the file stays as it was.
void abandon_output(PlotRun& run);
// Completes and closes the output file (DXF and DOGS after each drawing,
// any file when the program ends); false as complete_output.
bool close_output(PlotRun& run);

}  // namespace plotdriver
