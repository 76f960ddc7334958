#include "engine/output/output_files.hpp"

#include "engine/output/cad_output.hpp"
#include "engine/output/oska_output.hpp"
#include "engine/records.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/text/utf8_text.hpp"
#include "plotfiles/plot_identifier.hpp"

namespace engine {

namespace {

constexpr size_t kMaxLayer = 48;

std::string_view trim_leading(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

OutputKind output_kind(std::string_view name) {
  if (name.size() <= 4) return OutputKind::Oska;
  const std::string_view ending = name.substr(name.size() - 4);
  if (ending == ".DXF") return OutputKind::Dxf;
  if (ending == ".SCR") return OutputKind::Script;
  if (ending == ".LSP") return OutputKind::Lisp;
  if (ending == ".CRD" || ending == ".TXT") return OutputKind::Moss;
  return OutputKind::Oska;
}

std::string layer_name(std::string_view rest) {
  std::string layer = platform::question_to_blank(trim_leading(rest));
  return std::string(platform::trim_trailing_blanks(platform::utf8_cut(layer, kMaxLayer)));
}

std::unique_ptr<Output> POPEN(OutputHost& host, std::string_view name, std::string_view rest,
                              const OutputPlaces& places) {
  name = platform::trim_trailing_blanks(trim_leading(name));
  const OutputKind kind = output_kind(name);

  OutputSetup setup;
  setup.name = std::string(name);
  setup.layer = layer_name(rest);
  setup.data_folder = places.DATDIR;
  setup.run_date = places.RUNDAT;
  setup.run_time = places.RUNTIM;
  setup.title = places.TITLE;

  const auto refuse = [&host](std::string_view message) {
    host.newlines(1);
    host.to_listing(message);
    host.to_screen(message);
    host.count_error();
  };
  if (kind == OutputKind::Script && setup.layer.find_first_of(" \t") != std::string::npos) {
    refuse(kScriptLayerBlanks);
    return nullptr;
  }
  if (kind != OutputKind::Oska && platform::has_control_character(setup.layer)) {
    refuse(kLayerControl);
    return nullptr;
  }

  std::unique_ptr<Output> output;
  switch (kind) {
    case OutputKind::Dxf:
      setup.path = JOINPATH(places.DXFDIR, name);
      output = std::make_unique<DxfOutput>(host, std::move(setup));
      break;
    case OutputKind::Script:
      setup.path = JOINPATH(places.SCRDIR, name);
      output = std::make_unique<ScriptOutput>(host, std::move(setup));
      break;
    case OutputKind::Lisp:
      setup.path = JOINPATH(places.SCRDIR, name);
      output = std::make_unique<LispOutput>(host, std::move(setup));
      break;
    case OutputKind::Moss:
      setup.path = JOINPATH(places.MOSDIR, name);
      output = std::make_unique<MossOutput>(host, std::move(setup));
      break;
    case OutputKind::Oska:
      // A set name is at most six characters and names no folder; a control
      // character would cut the names of its files short, and a "?" (a
      // blank) could never be found again under the set's identifier.
      if (!plotfiles::is_plot_set_name(name)) {
        host.newlines(1);
        host.to_listing(kInvalidPlotName);
        host.to_screen(kInvalidPlotName);
        return nullptr;
      }
      output = std::make_unique<OskaOutput>(host, std::move(setup), places.current_folder, *places.clock);
      break;
  }

  // Only a CAD file comes back unopened; a plot-file set ends the run itself.
  if (!output->open()) {
    const auto& cad = static_cast<CadOutput&>(*output);
    const std::string path = platform::control_to_blank(platform::trim_trailing_blanks(cad.path())) +
                             platform::error_reason(cad.open_error(), ": ");
    host.to_listing(std::string(kOpenFailed) + path);
    host.to_listing(kRunAbandoned);
    host.abandon(std::string(kOpenFailed.substr(1)) + path);
  }

  const std::string opened = "       PLOT/CAD FILE " + std::string(name) + " OPENED";
  host.newlines(2);
  for (const std::string_view record : {std::string_view(" "), std::string_view(opened)}) {
    host.to_listing(record);
    host.to_screen(record);
  }
  return output;
}

void PCLOSE(Output& output) { output.close(); }

}  // namespace engine
