// fecore-tool: the front end's core from the shell, for checks by hand and by tests.
//   fecore-tool ini-get FILE SECTION KEY [DEFAULT]
//   fecore-tool ini-set FILE SECTION KEY VALUE
//   fecore-tool run -- PROG ARGS...
//   fecore-tool lock-hold SECS
//   fecore-tool lock-try
//   fecore-tool classify LINE
//   fecore-tool veh-roundtrip IN OUT --kind std|custom
//   fecore-tool job-roundtrip IN OUT [--std FILE] [--cus FILE]
//   fecore-tool settings --install D --apps D --data D
// Messages go to standard error, one a line as "title: text".

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/core/application/app_settings.hpp"
#include "frontend/core/jobs/command_lines.hpp"
#include "frontend/core/application/file_object.hpp"
#include "frontend/core/jobs/job_file_reader.hpp"
#include "frontend/core/jobs/job_file_writer.hpp"
#include "frontend/core/application/program_runner.hpp"
#include "frontend/core/application/single_instance.hpp"
#include "frontend/core/application/ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"

namespace {

// Every message box as one line of standard error, "title: text", so that a
// test or a shell reads each message whole with one line read; a text of
// several lines keeps its line breaks.
class ToolMessageUi : public fecore::MessageUi {
 protected:
  fecore::Answer show_message(std::string_view text, std::string_view title, fecore::Icon,
                              fecore::Buttons buttons) override {
    std::cerr << title << ": " << fecore::with_lf_line_breaks(text) << std::endl;
    return fecore::UnansweredAnswer(buttons);
  }
  std::string show_input(std::string_view prompt, std::string_view title, std::string_view) override {
    std::cerr << title << ": " << fecore::with_lf_line_breaks(prompt) << std::endl;
    return {};
  }
};

int usage() {
  std::cerr << "usage: fecore-tool ini-get FILE SECTION KEY [DEFAULT]\n"
               "       fecore-tool ini-set FILE SECTION KEY VALUE\n"
               "       fecore-tool run -- PROG ARGS...\n"
               "       fecore-tool lock-hold SECS\n"
               "       fecore-tool lock-try\n"
               "       fecore-tool classify LINE\n"
               "       fecore-tool veh-roundtrip IN OUT --kind std|custom\n"
               "       fecore-tool job-roundtrip IN OUT [--std FILE] [--cus FILE]\n"
               "       fecore-tool settings --install D --apps D --data D\n";
  return 2;
}

int ini_get(const std::vector<std::string>& args) {
  if (args.size() != 3 && args.size() != 4) return usage();
  fecore::FileObject file;
  file.SetFileName(args[0]);
  std::cout << file.KeyValueString(args[1], args[2], args.size() == 4 ? args[3] : std::string()) << "\n";
  return 0;
}

int ini_set(const std::vector<std::string>& args) {
  if (args.size() != 4) return usage();
  fecore::FileObject file;
  file.SetFileName(args[0]);
  try {
    file.KeyValueWrite(args[1], args[2], args[3]);
  } catch (const fecore::FileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

int run(const std::vector<std::string>& args) {
  if (args.size() < 2 || args[0] != "--") return usage();
  const std::vector<std::string> argv(args.begin() + 1, args.end());
  fecore::StringOutputText text;
  ToolMessageUi ui;
  const fecore::RunOutcome outcome = fecore::RunWithOutput(argv, text, ui);
  std::cout << text.text() << std::flush;
  return outcome == fecore::RunOutcome::Ended ? 0 : 1;
}

int lock(bool hold, const std::vector<std::string>& args) {
  if (hold ? args.size() != 1 : !args.empty()) return usage();
  ToolMessageUi ui;
  auto lock = fecore::ClaimSingleInstance(ui);
  if (!lock) return 1;
  if (!lock->result()) {
    std::cerr << lock->result().error << "\n";
    return 1;
  }
  std::cout << (hold ? "holding " : "free ") << lock->path() << std::endl;
  if (hold) ::sleep(static_cast<unsigned>(std::strtoul(args[0].c_str(), nullptr, 10)));
  return 0;
}

// Progress is not shown: the tool's standard error holds only messages.
class QuietStatusLine : public fecore::StatusLine {
 public:
  void set_status_text(std::string_view) override {}
  void set_percentage(std::int16_t) override {}
  void show_progress_bar(bool) override {}
};

int classify(const std::vector<std::string>& args) {
  if (args.size() != 1) return usage();
  std::string argument;
  const std::int16_t code = fecore::GetCommandCode(args[0], argument);
  std::cout << code << "|" << argument << "\n";
  return 0;
}

int veh_roundtrip(const std::vector<std::string>& args) {
  if (args.size() != 4 || args[2] != "--kind" || (args[3] != "std" && args[3] != "custom")) return usage();
  const std::int16_t kind = args[3] == "std" ? fecore::kStandardList : fecore::kCustomList;
  ToolMessageUi ui;
  QuietStatusLine status;
  fecore::VehicleListObject list;
  bool unexpected = false;
  try {
    // Nobody here can agree to losing what the reader could not take.
    if (!fecore::LoadVehicleFile(args[0], list, kind, unexpected, ui, status)) {
      std::cerr << args[0] << " was not read whole: " << args[1] << " is not written\n";
      return 1;
    }
    return fecore::SaveVehicleFile(args[1], list, kind, ui, status) ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

// The values of "--name value" pairs; false when an argument is not one of `names`.
bool options(const std::vector<std::string>& args, std::size_t from, const std::vector<std::string>& names,
             std::vector<std::string>& values) {
  values.assign(names.size(), std::string());
  for (std::size_t i = from; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return false;
    std::size_t n = 0;
    while (n < names.size() && args[i] != names[n]) ++n;
    if (n == names.size()) return false;
    values[n] = args[i + 1];
  }
  return true;
}

int job_roundtrip(const std::vector<std::string>& args) {
  std::vector<std::string> values;
  if (args.size() < 2 || !options(args, 2, {"--std", "--cus"}, values)) return usage();
  const std::string standard = values[0].empty() ? std::string(KURVO_BIN_DIR "/VEHICLES.STD") : values[0];
  const std::string& custom = values[1];
  ToolMessageUi ui;
  QuietStatusLine status;
  fecore::VehicleListObject list;
  bool unexpected = false;
  try {
    fecore::LoadVehicleFile(standard, list, fecore::kStandardList, unexpected, ui, status);
    if (!custom.empty()) fecore::LoadVehicleFile(custom, list, fecore::kCustomList, unexpected, ui, status);
    fecore::KurvoDataObject job;
    const bool loaded = fecore::LoadJobFile(args[0], job, list, ui, status);
    fecore::SaveJobFile(args[1], job, list, custom, ui, status);
    return loaded ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

int settings(const std::vector<std::string>& args) {
  std::vector<std::string> values;
  if (!options(args, 0, {"--install", "--apps", "--data"}, values) || values[0].empty()) return usage();
  ToolMessageUi ui;
  fecore::AppSettings app(ui, fecore::AppFolders{values[0], values[1], values[2]});
  std::cout << "program folder: " << app.ProgramFolder() << "\n"
            << "data folder: " << app.KurvoDataFolder() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "ini-get") return ini_get(args);
  if (command == "ini-set") return ini_set(args);
  if (command == "run") return run(args);
  if (command == "lock-hold") return lock(true, args);
  if (command == "lock-try") return lock(false, args);
  if (command == "classify") return classify(args);
  if (command == "veh-roundtrip") return veh_roundtrip(args);
  if (command == "job-roundtrip") return job_roundtrip(args);
  if (command == "settings") return settings(args);
  return usage();
}
