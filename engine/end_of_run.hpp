#pragma once
// The normal end of a job, at $END, END or the end of the command input.

namespace engine {

class Engine;

// Closes the plot or CAD file, deletes the work file, writes the end-of-run
// line to the listing and the title screen, and ends the run normally.
[[noreturn]] void end_job(Engine& run);

}  // namespace engine
