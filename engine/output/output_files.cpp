#include "engine/output/output_files.hpp"

#include "engine/output/cad_output.hpp"
#include "engine/output/oska_output.hpp"
#include "engine/records.hpp"
#include "engine/rules/setting_rules.hpp"
#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"
#include "platform/text/letter_case.hpp"
#include "platform/text/utf8_text.hpp"
#include "plotfiles/plot_identifier.hpp"

namespace engine {

namespace {

constexpr size_t kMaxLayer = kLongestLayerName;

std::string_view trim_leading(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The endings that name a CAD file.
constexpr std::string_view kCadEndings[] = {".DXF", ".SCR", ".LSP", ".CRD", ".TXT"};

// What is wrong with the name of an output, in the system's words; empty
// for a name that can be opened. A name that is an ending alone (".DXF", or
// "plots/.DXF") names no file, only a kind: as a plot-file set it would be
// the set KP.DXF.
std::string name_fault(std::string_view name, OutputKind kind) {
  const size_t folder = name.find_last_of("/\\:");
  const std::string base = platform::to_upper(name.substr(folder == std::string_view::npos ? 0 : folder + 1));
  for (const std::string_view ending : kCadEndings)
    if (base == ending) return "NO NAME BEFORE " + std::string(ending);
  if (kind != OutputKind::Oska) return {};
  switch (plotfiles::plot_set_name_fault(name)) {
    case plotfiles::SetNameFault::None: return {};
    case plotfiles::SetNameFault::Empty: return "NO NAME";
    case plotfiles::SetNameFault::TooLong:
      return "MORE THAN " + std::to_string(plotfiles::kJobNameBytes) + " BYTES FOR A PLOT-FILE SET";
    case plotfiles::SetNameFault::Character: return "A BLANK, ?, / OR \\ OR A CONTROL CHARACTER IN A PLOT-FILE SET NAME";
  }
  return {};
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
  const std::string layer = setup.layer;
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

  // Said as " ERROR: INVALID PLOT FILE NAME" followed by the name
  // and why; nothing is opened, and it is not counted.
  if (const std::string fault = name_fault(name, kind); !fault.empty()) {
    const std::string named = name.empty() ? std::string() : " " + platform::control_to_blank(name);
    const std::string message = std::string(kInvalidPlotName) + named + ": " + fault;
    host.newlines(1);
    host.to_listing(message);
    host.to_screen(message);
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
      // The name is a set name (name_fault): at most six characters naming
      // no folder; a control character would cut the names of its files
      // short, and a "?" (a blank) could never be found again under the
      // set's identifier.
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
  // The rest of the record is the layer, which a set draws without: the
  // front end writes the job's layer after a set's name as after a CAD
  // file's. Only what lies beyond the longest layer is left unread.
  if (kind != OutputKind::Oska) {
    const std::string written = platform::question_to_blank(trim_leading(rest));
    const std::string_view beyond =
        trim_leading(platform::trim_trailing_blanks(std::string_view(written).substr(layer.size())));
    if (!beyond.empty()) {
      const std::string warning = std::string(kNotRead) + platform::control_to_blank(beyond) + " AFTER THE LAYER NAME " +
                                  layer + " IS NOT READ: A LAYER NAME HAS AT MOST " + std::to_string(kMaxLayer) +
                                  " CHARACTERS";
      host.newlines(1);
      host.to_listing(warning);
      host.to_screen(warning);
    }
  }
  return output;
}

void PCLOSE(Output& output) { output.close(); }

}  // namespace engine
