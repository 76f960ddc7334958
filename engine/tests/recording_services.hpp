#pragma once
// A stand-in for the computation and the outputs that records every call the
// command handlers make, in order.

#include "engine/engine.hpp"
#include "engine/drawing/result_drawing.hpp"
#include "engine/services.hpp"

#include <string>
#include <vector>

namespace engine_test {

using Calls = std::vector<std::string>;

// Records every call in order. The computation succeeds when the path is
// complete (unless told to fail); the default sheet has the size the test
// sets; the default pens are those of a plot-file set; the outlines find the
// work file unreadable when told to.
class RecordingServices final : public engine::Services {
 public:
  Calls calls;
  bool computation_fails = false;
  float sheet_x = 400, sheet_y = 300;
  bool sheet_is_default_stationery = true;
  bool work_file_unreadable = false;  // OUTLINES reports the work file unreadable

  void SWPATH(engine::Engine& run, bool tabulate) override {
    calls.push_back(std::string("SWPATH ") + (tabulate ? "tabulated" : "untabulated") +
                    (run.job.path.TMPL ? " template" : ""));
    run.job.DONE = run.job.path.PATHOK && !computation_fails;
  }
  void POPEN(engine::Engine& run, const std::string& name, const std::string& rest) override {
    calls.push_back("POPEN " + name + (rest.empty() ? std::string() : "|" + rest));
    run.job.PLTOPN = true;
  }
  void PCLOSE(engine::Engine&) override { calls.push_back("PCLOSE"); }
  void AUTOSHEET(engine::Engine& run, float template_radius) override {
    calls.push_back("AUTOSHEET " + std::to_string(static_cast<int>(template_radius)));
    run.job.DRWX = sheet_x;
    run.job.DRWY = sheet_y;
    run.job.ORGX = -10;
    run.job.ORGY = -5;
    run.job.STANG = 0;
    run.job.DEFSTA = sheet_is_default_stationery;
  }
  void DEFPENS(engine::Engine& run) override {
    calls.push_back("DEFPENS");
    run.job.PEN2 = 25;
    run.job.INK2 = 3;
  }
  void PSTART(engine::Engine&) override { calls.push_back("PSTART"); }
  void DRAWPATH(engine::Engine&) override { calls.push_back("DRAWPATH"); }
  void OUTLINES(engine::Engine& run) override {
    calls.push_back("OUTLINES");
    if (work_file_unreadable) run.report(engine::kWorkFileReadFailed, engine::Counted::Yes);
  }
  void PCOLOR(engine::Engine&, int pen, int ink, int mode) override {
    calls.push_back("PCOLOR " + std::to_string(pen) + " " + std::to_string(ink) + " " +
                    std::to_string(mode));
  }
  void PLABEL(engine::Engine&) override { calls.push_back("PLABEL"); }
  void PTCODES(engine::Engine&) override { calls.push_back("PTCODES"); }
  void PLTPTS(engine::Engine& run) override {
    std::string codes;
    for (std::size_t i = 0; i < static_cast<std::size_t>(3 * run.job.vehicle.NUNITS); ++i) codes += " " + run.job.PTCODE[i];
    calls.push_back("PLTPTS" + codes);
  }
  void PENDA(engine::Engine&) override { calls.push_back("PENDA"); }
};

}  // namespace engine_test
