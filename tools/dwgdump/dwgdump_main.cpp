// dwgdump: prints the vehicle drawing of one vehicle, one item a line.
//   dwgdump --vehicle 'DKP=0.9,DT=0.35;FO=1.2,w=1.25,Tr=1.25,LR=8,LT=0,LA=5,DA1=1.3' [--svg OUT]
//   dwgdump --cus FILE --name NAME [--svg OUT]
// --svg writes the whole-vehicle drawing (side view above plan view) as SVG.

#include <iostream>
#include <string>
#include <vector>

#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "platform/files/safe_write.hpp"
#include "tools/dwgdump/dwgdump.hpp"

namespace {

// The 2 it returns becomes the exit status for wrong arguments, the same status as a spec that
// fails to parse.
int usage() {
  std::cerr << "usage: dwgdump --vehicle 'DKP=..,DT=..;FO=..,w=..,Tr=..,LR=..,LT=..,LA=..,DA1=..,DA2=..,DA3=..;...'"
               " [--svg OUT]\n"
               "       dwgdump --cus FILE --name NAME [--svg OUT]\n";
  return 2;
}

}  // namespace

// Every option takes a value, so an option with nothing after it ends in usage. The index moves
// past both option and value, and a repeated option keeps its last value.
int main(int argc, char** argv) {
  std::string spec;
  std::string cus;
  std::string name;
  std::string svg;
  bool have_spec = false;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return usage();
    const std::string& value = args[i + 1];
    if (args[i] == "--vehicle") {
      spec = value;
      have_spec = true;
    } else if (args[i] == "--cus") {
      cus = value;
    } else if (args[i] == "--name") {
      name = value;
    } else if (args[i] == "--svg") {
      svg = value;
    } else {
      return usage();
    }
    ++i;
  }
  // Exactly one source is allowed, and --cus and --name must come together. For example, --cus
  // without --name, or --vehicle together with --cus, both end in usage.
  if (have_spec == !cus.empty() || cus.empty() != name.empty()) return usage();

  // own receives a parsed spec, while list owns a loaded file. vehicle points into one of them, so
  // both stay alive to the end of main.
  fecore::VehicleObject own;
  fecore::VehicleListObject list;
  fecore::VehicleObject* vehicle = &own;
  if (have_spec) {
    std::string error;
    if (!dwgdump::ParseVehicleSpec(spec, own, error)) {
      std::cerr << "dwgdump: " << error << "\n";
      return 2;
    }
  } else {
    fecore::StderrMessageUi ui;
    fecore::StderrStatusLine status;
    bool unexpected = false;
    try {
      // A failure that throws while loading exits with 1, unlike spec errors, which exit with 2.
      fecore::LoadVehicleFile(cus, list, fecore::kCustomList, unexpected, ui, status);
    } catch (const std::exception& e) {
      std::cerr << "dwgdump: " << e.what() << "\n";
      return 1;
    }
    std::int16_t kind = 0;
    std::int16_t index = 0;
    // Only index is used afterwards, to pick the vehicle from the custom list.
    if (!list.DoesVehicleExist(name, kind, index)) {
      std::cerr << "dwgdump: no vehicle \"" << name << "\" in " << cus << "\n";
      return 1;
    }
    vehicle = list.CustomVehicle(index);
  }

  // The text dump is written before the SVG, so an SVG write failure returns 1 after the dump is
  // already on standard output.
  dwgdump::DumpVehicleDrawing(*vehicle, std::cout);
  if (!svg.empty()) {
    const platform::FileResult written =
        platform::write_file_safely(svg, dwgdump::EdgesToSvg(dwgdump::AssembledVehicleDrawing(*vehicle)));
    if (!written) {
      std::cerr << "dwgdump: " << written.error << "\n";
      return 1;
    }
  }
  // A failed write to standard output turns success into exit status 1.
  return std::cout.good() ? 0 : 1;
}
