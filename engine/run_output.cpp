#include "engine/run_output.hpp"

#include "engine/engine.hpp"
#include "engine/output/output_files.hpp"
#include "engine/records.hpp"

namespace engine {

void EngineOutputHost::newlines(int lines) { run_.listing.NEWLINES(lines, run_.job.TITLE); }

void EngineOutputHost::to_listing(std::string_view record) { run_.listing.record(record); }

void EngineOutputHost::to_screen(std::string_view record) { run_.screen.record(record); }

void EngineOutputHost::count_error() { ++run_.job.NERR; }

void EngineOutputHost::end_run(std::string_view message) { run_.ENDRUN(EndStatus::Abort, message); }

namespace {

// A folder of KURVO.INI as the engine finds it: a blank one is the current folder.
std::string folder_of(const Engine& run, std::string_view folder) {
  folder = trimmed(folder);
  return folder.empty() ? run.options.current_folder : run.resolve(folder);
}

}  // namespace

void open_output(Engine& run, const std::string& name, const std::string& rest) {
  OutputPlaces places;
  places.DXFDIR = folder_of(run, run.job.DXFDIR);
  places.SCRDIR = folder_of(run, run.job.SCRDIR);
  places.MOSDIR = folder_of(run, run.job.MOSDIR);
  places.DATDIR = folder_of(run, run.job.DATDIR);
  places.RUNDAT = run.job.RUNDAT;
  places.RUNTIM = run.job.RUNTIM;
  places.TITLE = run.job.TITLE;
  places.current_folder = run.options.current_folder;
  places.clock = &run.clock;
  run.output = POPEN(run.output_host, name, rest, places);
  if (run.output) run.output->set_drawing_limit(run.options.most_drawing_bytes);
  run.job.PLTOPN = run.output != nullptr;
}

void close_output(Engine& run) {
  if (run.output) PCLOSE(*run.output);
}

}  // namespace engine
